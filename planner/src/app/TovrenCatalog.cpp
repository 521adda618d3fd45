// The catalogue tables file. The error texts, the source name ".\TovrenCatalog"
// and the line numbers are shown to the user and kept as the installation's
// support knows them.
#include "TovrenCatalog.h"

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "../../resources/TovrenIds.h"
#include "XException.h"

namespace {

// Size in characters, closing zeros included. ReadSection takes a result of 20478, two less than
// this, as a section that did not fit.
constexpr DWORD kSectionBuffer = 20480;
constexpr size_t kMaxLine = 1023;
constexpr const char* kSource = ".\\TovrenCatalog";
constexpr const char* kReadError = "CTovrenCatalog::CTovrenCatalog: File read error.";
constexpr const char* kTooBig = "CTovrenCatalog::CTovrenCatalog: Section too big.";

// The line numbers are fixed values put into the exceptions, not the real positions of the throws,
// so editing this file does not change what the user sees.
struct SectionChecks {
  UINT nameId;
  int readErrorLine;
  int tooBigLine;
};

constexpr SectionChecks kFamily{IDS_TOVREN_SECTION_FAMILY, 56, 58};
constexpr SectionChecks kVignette{IDS_TOVREN_SECTION_VIGNETTE, 91, 93};
constexpr SectionChecks kTablette{IDS_TOVREN_SECTION_TABLETTE, 128, 130};

// The section's lines (zero-separated in the buffer), each cut to 1023
// characters.
// The buffer is not cleared first: the call ends what it writes with zeros
// and nothing past that is read.
std::vector<std::string> ReadSection(const CString& path, const SectionChecks& checks) {
  CString name;
  name.LoadString(checks.nameId);
  const std::unique_ptr<char[]> buffer(new char[kSectionBuffer]);
  const DWORD length = GetPrivateProfileSection(name, buffer.get(), kSectionBuffer, path);
  // A length of 0 covers a missing file, a missing section and an empty one; the call does not
  // tell them apart.
  if (length == 0) throw XFile(kReadError, kSource, checks.readErrorLine, __TIMESTAMP__);
  // When the buffer is too small the call cuts the text and returns the size less two. A section
  // of exactly that length is refused as well.
  if (length == kSectionBuffer - 2) throw XFile(kTooBig, kSource, checks.tooBigLine, __TIMESTAMP__);
  std::vector<std::string> lines;
  const char* at = buffer.get();
  const char* end = at + length;
  while (at < end && *at) {
    const std::string_view line(at);
    lines.emplace_back(line.substr(0, kMaxLine));
    // Steps by the full length plus the closing zero, not by the cut length; otherwise the rest of
    // a long line would be read as a line of its own.
    at += line.size() + 1;
  }
  return lines;
}

// The fields after "=", split at ";"; the last of `count` fields takes the
// rest of the line. False for a line without "=".
bool SplitFields(const std::string& line, size_t count, std::vector<std::string>& fields) {
  const size_t equal = line.find('=');
  if (equal == std::string::npos) return false;
  std::string_view rest = std::string_view(line).substr(equal + 1);
  fields.clear();
  // Splits off count - 1 fields. With count 3, "A=5;Name;1" gives "5", "Name" and "1"; "A=5;Name"
  // gives an empty third field, which Number turns into 0.
  for (size_t i = 0; i + 1 < count; ++i) {
    const size_t semicolon = rest.find(';');
    fields.emplace_back(rest.substr(0, semicolon));
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
  }
  fields.emplace_back(rest);
  return true;
}

// Text that does not start with a number gives 0, so a bad key or number is not reported.
int Number(const std::string& text) { return std::atoi(text.c_str()); }

// Appends to `names` without clearing it, so a caller that wants only these entries must pass an
// empty array.
void AppendFirsts(const std::vector<CTovrenCatalog::CTableEntry>& table, CStringArray& names, int key) {
  for (const auto& entry : table)
    if (key == 0 || entry.m_nKey == key) names.Add(entry.m_strFirst);
}

}  // namespace

// Entries are added to the tables, which are not cleared first, so a second call would double
// them. Lines without "=" are skipped silently, while a section that cannot be read ends the load
// by exception.
void CTovrenCatalog::Load(const CString& path) {
  std::vector<std::string> fields;
  for (const std::string& line : ReadSection(path, kFamily)) {
    if (!SplitFields(line, 3, fields)) continue;
    m_families.push_back({Number(fields[0]), fields[1].c_str(), CString(), Number(fields[2])});
  }
  for (const std::string& line : ReadSection(path, kVignette)) {
    if (!SplitFields(line, 4, fields)) continue;
    m_vignettes.push_back({Number(fields[0]), fields[1].c_str(), fields[2].c_str(), Number(fields[3])});
  }
  for (const std::string& line : ReadSection(path, kTablette)) {
    if (!SplitFields(line, 2, fields)) continue;
    // Only two fields are split off, so this one may still carry a marker. "7;Tab" and "7;Tab;1"
    // are both kept as "Tab", "7;Tab;2" is dropped, and so is "7;Tab;1;x", because the marker is
    // everything after the first semicolon.
    std::string tablet = fields[1];
    const size_t semicolon = tablet.find(';');
    if (semicolon != std::string::npos) {
      const std::string marker = tablet.substr(semicolon + 1);
      if (marker != "1" && marker != "3") continue;
      tablet.resize(semicolon);
    }
    m_tablets.push_back({Number(fields[0]), tablet.c_str(), CString(), 0});
  }
}

void CTovrenCatalog::GetFamilyNames(CStringArray& names, int id) const { AppendFirsts(m_families, names, id); }

// Leaves out the families whose number is 0, including those whose line has no third field;
// GetFamilyNames still lists them.
void CTovrenCatalog::GetFamiliesForSystemChange(CStringArray& names) const {
  for (const auto& entry : m_families)
    if (entry.m_nNumber != 0) names.Add(entry.m_strFirst);
}

// Compares with regard to case and takes the first match. The 0 for an unknown name means "every
// line" to the list methods, so check it before passing it on.
int CTovrenCatalog::GetFamilyId(const CString& name) const {
  for (const auto& entry : m_families)
    if (entry.m_strFirst == name) return entry.m_nKey;
  return 0;
}

void CTovrenCatalog::GetVignetteNames(CStringArray& names, int familyId) const {
  AppendFirsts(m_vignettes, names, familyId);
}

void CTovrenCatalog::GetMatrixNames(CStringArray& names, int familyId) const {
  for (const auto& entry : m_vignettes)
    if (familyId == 0 || entry.m_nKey == familyId) names.Add(entry.m_strSecond);
}

// A result of 0 means either an unknown name or a line whose number is 0.
int CTovrenCatalog::GetVignetteNumber(const CString& name) const {
  for (const auto& entry : m_vignettes)
    if (entry.m_strFirst == name) return entry.m_nNumber;
  return 0;
}

void CTovrenCatalog::GetTabletNames(CStringArray& names, int key) const { AppendFirsts(m_tablets, names, key); }

// Here 0 is an ordinary key and does not stand for every family, unlike in the list methods.
bool CTovrenCatalog::HasFamily(int id) const {
  for (const CTableEntry& entry : m_families)
    if (entry.m_nKey == id) return true;
  return false;
}
