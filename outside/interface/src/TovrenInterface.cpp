// The service-mode exchange files (format: TovrenInterface.h).
#include "tovreninterface/TovrenInterface.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ExchangeText.h"

using namespace tovrenexchange;

const char* const CTovrenInterface::INPUT_FILENAME = "TovrenInput.txt";
const char* const CTovrenInterface::OUTPUT_LIST_FILENAME = "TovrenOutput.txt";
const char* const CTovrenInterface::OUTPUT_TREE_FILENAME = "TovrenOutput.vis";

CTovrenInterface::CTovrenInterface() = default;
CTovrenInterface::~CTovrenInterface() = default;

BOOL CTovrenInterface::LoadInput(const char* pszFileName) { return TovrenExchange::ReadInput(pszFileName, m_input); }

BOOL CTovrenInterface::SaveOutput(const char* pszFileName) {
  return TovrenExchange::WriteOutputList(pszFileName, m_output.GetMountInfoList());
}

namespace {

using Input = CTovrenInterface::CTovrenInputData;

// The keys of a record's texts and numbers, in the order they are written.
template <class Record>
struct Fields {
  // Pointers to members let one table serve ReadField and AppendFields, so a key added to a table
  // is both read and written.
  std::vector<std::pair<const char*, CString Record::*>> texts;
  std::vector<std::pair<const char*, long Record::*>> numbers;
};

// "label" is not in the table because it may repeat; ReadInputEntry and WriteInput handle it.
const Fields<Input> kInputFields = {
    {{"project", &Input::m_strNomProjet}, {"location", &Input::m_strNomEmplacement}},
    {{"family", &Input::m_nFamilyId},
     {"modulaire", &Input::m_nModulaire},
     {"bornier", &Input::m_nBornier},
     {"zelvorhs", &Input::m_nZelvorHS},
     {"retour", &Input::m_nRetourTovren}}};

const Fields<CTovrenKitData> kKitFields = {{{"symbol", &CTovrenKitData::m_strConfigSymbol},
                                            {"reference", &CTovrenKitData::m_strReference},
                                            {"designation", &CTovrenKitData::m_strDesignation},
                                            {"symbolreference", &CTovrenKitData::m_strSymbolReference},
                                            {"symbolname", &CTovrenKitData::m_strSymbolName},
                                            {"label", &CTovrenKitData::m_strLabel}},
                                           {{"id", &CTovrenKitData::m_nId}, {"locked", &CTovrenKitData::m_bLocked}}};

// AppendFields writes texts ahead of numbers, so "provider", which closes the record, is handled
// apart by AppendMount and ReadMountEntry.
const Fields<CTovrenMountInfo> kMountFields = {
    {{"reference", &CTovrenMountInfo::m_strReference}, {"label", &CTovrenMountInfo::m_strLabel}},
    {{"id", &CTovrenMountInfo::m_nId},
     {"item", &CTovrenMountInfo::m_nItem},
     {"quantity", &CTovrenMountInfo::m_nQuantity},
     {"placed", &CTovrenMountInfo::m_nPlaced}}};

// True when the key is one of the record's fields.
template <class Record>
bool ReadField(Record& record, const Fields<Record>& fields, std::string_view key, std::string_view value) {
  // The comma operator stores the text and then returns true; a key given twice keeps its last
  // value.
  for (const auto& [name, member] : fields.texts)
    if (key == name) return record.*member = ToCString(value), true;
  // A known key counts as handled even when its number does not read; ReadLong then leaves the
  // member at its earlier value.
  for (const auto& [name, member] : fields.numbers)
    if (key == name) return ReadLong(value, record.*member), true;
  return false;
}

template <class Record>
void AppendFields(std::string& text, const Record& record, const Fields<Record>& fields) {
  for (const auto& [name, member] : fields.texts) AppendEntry(text, name, record.*member);
  for (const auto& [name, member] : fields.numbers) AppendEntry(text, name, record.*member);
}

// image \t label \t reference \t description; missing texts stay empty.
CTovrenKitPart ReadPart(std::string_view value) {
  CTovrenKitPart part;
  CString* texts[] = {&part.m_strLabel, &part.m_strReference, &part.m_strDescription};
  size_t tab = value.find('\t');
  // Without a tab the whole value is taken as the number; one that does not read leaves the image
  // at 0.
  ReadLong(value.substr(0, tab), part.m_nImage);
  // Each turn steps past one tab and takes the text up to the next. "3\tA1\tR7" gives image 3,
  // label "A1" and reference "R7"; no tab is then left, so the loop stops with an empty
  // description. Whatever follows a fourth tab is dropped.
  for (CString* text : texts) {
    if (tab == std::string_view::npos) break;
    value = value.substr(tab + 1);
    tab = value.find('\t');
    *text = ToCString(value.substr(0, tab));
  }
  return part;
}

void ReadKitEntry(CTovrenKitData& kit, std::string_view key, std::string_view value) {
  if (!ReadField(kit, kKitFields, key, value) && key == "part") kit.m_parts.push_back(ReadPart(value));
}

void ReadInputEntry(Input& input, std::string_view key, std::string_view value) {
  if (!ReadField(input, kInputFields, key, value) && key == "label") input.m_usedLabels.AddTail(ToCString(value));
}

void ReadMountEntry(CTovrenMountInfo& info, std::string_view key, std::string_view value) {
  if (!ReadField(info, kMountFields, key, value) && key == "provider") info.m_strProvider = ToCString(value);
}

// Cleaning matters here for the tabs: one left inside a label would push the rest of it into the
// reference when ReadPart splits the line.
void AppendPart(std::string& text, const CTovrenKitPart& part) {
  text += "part=" + std::to_string(part.m_nImage) + '\t' + Clean(part.m_strLabel) + '\t' +
          Clean(part.m_strReference) + '\t' + Clean(part.m_strDescription) + '\n';
}

void AppendKit(std::string& text, const CTovrenKitData& kit) {
  text += "[kit]\n";
  AppendFields(text, kit, kKitFields);
  for (const CTovrenKitPart& part : kit.m_parts) AppendPart(text, part);
}

void AppendMount(std::string& text, const CTovrenMountInfo& info) {
  text += "[mount]\n";
  AppendFields(text, info, kMountFields);
  AppendEntry(text, "provider", info.m_strProvider);
}

}  // namespace

namespace TovrenExchange {

// A FALSE return leaves input untouched. Otherwise labels and kits are added to the lists input
// already holds, so pass a fresh one; absent keys leave their members as they are.
BOOL ReadInput(const char* pszPath, CTovrenInterface::CTovrenInputData& input) {
  std::string text;
  if (!ReadFileText(pszPath, text)) return FALSE;
  // An empty file is no order, and a text of this exchange holds no zero
  // byte: a binary or UTF-16 file would read as an order with nothing set.
  if (text.empty() || text.find('\0') != std::string::npos) return FALSE;
  // The kit that entries go to, null outside a kit block. It points at the element in the list,
  // which stays put as more are added.
  CTovrenKitData* kit = nullptr;
  bool inBlock = false;  // entries of a block of another kind are skipped
  ParseLines(
      text,
      [&](std::string_view name) {
        // Cleared first, so the entries of an unknown block do not land in the kit before it.
        kit = nullptr;
        inBlock = true;
        if (name != "kit") return;
        // AddTail stores a copy, so the entries must go to the list's element, not to fresh.
        CTovrenKitData fresh;
        POSITION pos = input.m_kits.AddTail(fresh);
        kit = &input.m_kits.GetAt(pos);
      },
      [&](std::string_view key, std::string_view value) {
        if (kit) ReadKitEntry(*kit, key, value);
        else if (!inBlock) ReadInputEntry(input, key, value);
      });
  return TRUE;
}

BOOL WriteInput(const char* pszPath, CTovrenInterface::CTovrenInputData& input) {
  std::string text = "; Tovren service-mode input\n";
  // The top-level entries must come before the first kit: ReadInput takes them only until a block
  // opens, and a "label" after "[kit]" would become that kit's marking.
  AppendFields(text, input, kInputFields);
  for (POSITION pos = input.m_usedLabels.GetHeadPosition(); pos;)
    AppendEntry(text, "label", input.m_usedLabels.GetNext(pos));
  for (POSITION pos = input.m_kits.GetHeadPosition(); pos;) AppendKit(text, input.m_kits.GetNext(pos));
  return WriteFileText(pszPath, text) ? TRUE : FALSE;
}

// There are no top-level keys here, so a null info is enough to skip entries outside a mount
// block. Records are added at the end of list, and a readable file without any still gives TRUE.
BOOL ReadOutputList(const char* pszPath, CTovrenMountInfoList& list) {
  std::string text;
  if (!ReadFileText(pszPath, text)) return FALSE;
  CTovrenMountInfo* info = nullptr;
  ParseLines(
      text,
      [&](std::string_view name) {
        info = nullptr;
        if (name != "mount") return;
        CTovrenMountInfo fresh;
        POSITION pos = list.AddTail(fresh);
        info = &list.GetAt(pos);
      },
      [&](std::string_view key, std::string_view value) {
        if (info) ReadMountEntry(*info, key, value);
      });
  return TRUE;
}

// An empty list still writes a file, holding just the comment line, so the reader can tell no
// mounts from no file.
BOOL WriteOutputList(const char* pszPath, CTovrenMountInfoList& list) {
  std::string text = "; Tovren service-mode output\n";
  for (POSITION pos = list.GetHeadPosition(); pos;) AppendMount(text, list.GetNext(pos));
  return WriteFileText(pszPath, text) ? TRUE : FALSE;
}

}  // namespace TovrenExchange
