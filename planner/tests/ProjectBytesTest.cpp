// A project of many symbols as the document saves it: the bytes after its
// drawing part byte for byte as stored (tests/data/project-many-tree.bin),
// the tree it opens into, and every cut or spoiled copy of it refused
// without a half-read tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProjectFileTestSupport.h"
#include "symbols/SymbolParent.h"

namespace plannertest::projectbytes {

// More than the document archive's 64 KB buffer holds, so that records
// lie across its refills; labels, accessories, ids, turns and places of
// every length the archive writes (a length byte, 0xFF and a word).
constexpr int kDevices = 1600;

const char* const kReferences[] = {"", "Q60C10-1", "Q60C16-1", "", "QR40-2-30", "Q60B16-1"};

CString LabelOf(int i) {
  switch (i % 97) {
    case 3: return "";
    case 5: return CString('L', 254);
    case 7: return CString('M', 255);
    case 11: return CString('N', 300) + "\xC5";
    default: return CString("Q") + std::to_string(i + 1).c_str();
  }
}

CSymbol* DeviceOf(int i) {
  CStringArray accessories;
  for (int a = 0; a < i % 4; ++a) accessories.Add(CString("QH1") + std::to_string(a).c_str());
  if (i % 131 == 9) accessories.Add(CString('A', 260));
  const char* reference = kReferences[i % 6];
  auto* device = new CSymbol(i % 10 == 4 ? "QDIFF2M" : "QDISJ1M", reference, "Quenor", &accessories);
  device->SetLabel(LabelOf(i));
  device->SetRotation(i % 13 == 2 ? 7 : i % 13 == 6 ? -1 : i % 4);
  device->SetId(i % 9 == 1 ? i : i % 17 == 3 ? -3 : ULVARN_ID_UNDEFINED);
  return device;
}

// One line per symbol of a tree, in walk order: class, names, label,
// place, turn, id, accessories, and what its library and catalogue gave.
void TreeLines(CSymbol& symbol, int depth, std::vector<std::string>& lines) {
  std::string line = std::string(2 * depth, ' ') + symbol.GetRuntimeClass()->m_lpszClassName;
  for (const CString* s : {&symbol.GetSymbolName(), &symbol.GetReferenceName(), &symbol.GetProvider(), &symbol.GetLabel()})
    line += " [" + s->str() + "]";
  line += " at " + std::to_string(symbol.GetPosition().x) + "," + std::to_string(symbol.GetPosition().y);
  line += " turn " + std::to_string(symbol.GetRotation()) + " id " + std::to_string(symbol.GetId());
  for (INT_PTR a = 0; a < symbol.GetAccessories().GetSize(); ++a) line += " +" + symbol.GetAccessories()[a].str();
  line += symbol.GetLibrarySymbol() ? " sym" : " nosym";
  line += " modules " + std::to_string(symbol.GetHalfModules()) + "/" + std::to_string(symbol.GetSecondHalfModules());
  lines.push_back(line);
  if (auto* parent = dynamic_cast<CSymbolParent*>(&symbol))
    for (POSITION pos = parent->GetChildren().GetHeadPosition(); pos;)
      TreeLines(*parent->GetChildren().GetNext(pos), depth + 1, lines);
}

std::vector<std::string> TreeLines(CTovrenDoc& doc) {
  std::vector<std::string> lines;
  if (CSymbol* root = doc.GetLayout()->GetRoot()) TreeLines(*root, 0, lines);
  return lines;
}

// The labels of a tree that has some, in walk order.
void WalkLabels(CSymbol& symbol, std::vector<std::string>& labels) {
  if (!symbol.GetLabel().IsEmpty()) labels.push_back(symbol.GetLabel().str());
  if (auto* parent = dynamic_cast<CSymbolParent*>(&symbol))
    for (POSITION pos = parent->GetChildren().GetHeadPosition(); pos;) WalkLabels(*parent->GetChildren().GetNext(pos), labels);
}

std::vector<std::string> Labels(CTovrenDoc& doc) {
  std::vector<std::string> labels;
  for (POSITION pos = doc.GetUsedLabels().GetHeadPosition(); pos;) labels.push_back(doc.GetUsedLabels().GetNext(pos).str());
  return labels;
}

std::size_t Where(const Bytes& bytes, const std::string& text) {
  const Bytes pattern(text.begin(), text.end());
  const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(at, bytes.end()) << text;
  return std::size_t(at - bytes.begin());
}

// Where the last `text` before `end` starts.
std::size_t Before(const Bytes& bytes, std::size_t end, const std::string& text) {
  const Bytes pattern(text.begin(), text.end());
  const auto at = std::find_end(bytes.begin(), bytes.begin() + long(end), pattern.begin(), pattern.end());
  EXPECT_NE(at, bytes.begin() + long(end)) << text;
  return std::size_t(at - bytes.begin());
}

// What follows the drawing part: the version (-6), the family (1), and on
// from there to the end, the root worksheet's class among it.
Bytes TreePart(const Bytes& file) {
  const std::size_t root = Where(file, std::string("\x10\x00" "CSymbolWorksheet", 18));
  const std::size_t start = Before(file, root, std::string("\xFA\xFF\xFF\xFF\x01\x00\x00\x00", 8));
  return Bytes(file.begin() + long(start), file.end());
}

class ProjectBytes : public ProjectFiles {
 protected:
  // A worksheet with its title block, a Zelvor board of kDevices devices
  // in rows and three devices loose beside it.
  void MakeProject(ProjectDoc& doc) {
    doc.SetFamilyId(1);
    auto* root = new CSymbolWorksheet("PgTovTaH", "Root", "");
    doc.GetLayout()->SetRoot(root);
    root->LoadFromLibrary();
    auto* board = new CSymbolParent("ZELVORN-3", "", "Quenor", nullptr);
    root->AddChild(board, 10, 20);
    board->LoadFromLibrary();
    for (int i = 0; i < kDevices; ++i) {
      CSymbol* device = DeviceOf(i);
      board->AddChild(device, 200 + (i % 40) * 180 - (i % 7 == 0 ? 9000 : 0), 400 + (i / 40) * 100);
      device->LoadFromLibrary();
    }
    for (int i = 0; i < 3; ++i) {
      CSymbol* device = DeviceOf(kDevices + i);
      root->AddChild(device, -500 * i, 3000);
      device->LoadFromLibrary();
    }
    doc.GetLayout()->RecomputeTotals();
  }
  // The project file of the stored tree part: a new document's drawing
  // part (its numbers depend on the document and the process's history,
  // so only the tree's part is stored) and the tree's.
  std::string StoredProject() {
    Bytes bytes = ProjectDoc().DrawingPart();
    Append(bytes, FileBytes(StoredTree()));
    WriteBytes(Path("stored.qtv"), bytes);
    return Path("stored.qtv");
  }
  static std::string StoredTree() { return tvtest::TestData("planner") + "/project-many-tree.bin"; }
};

// Saved through the document as the program saves it, the project's part
// after its drawing is the stored tree part's bytes (kept from
// before the archive wrote records in one step: TOVREN_UPDATE_PICTURES=1
// stores it anew); opened, it is the tree it was made from, and saved
// again the same bytes.
TEST_F(ProjectBytes, AManySymbolProjectIsSavedAndOpenedAsStored) {
  ProjectDoc made;
  MakeProject(made);
  const std::string path = Path("many.qtv");
  ASSERT_TRUE(made.OnSaveDocument(path.c_str()));
  const Bytes saved = FileBytes(path);
  const Bytes tree = TreePart(saved);
  ASSERT_GT(tree.size(), std::size_t(65536 + 4096));
  if (const char* update = std::getenv("TOVREN_UPDATE_PICTURES"); update && *update == '1') WriteBytes(StoredTree(), tree);
  EXPECT_TRUE(tree == FileBytes(StoredTree())) << "the saved tree differs from " << StoredTree();

  ProjectDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(StoredProject().c_str()));
  const std::vector<std::string> lines = TreeLines(opened);
  ASSERT_EQ(lines.size(), std::size_t(kDevices + 5));
  EXPECT_EQ(lines, TreeLines(made));
  std::vector<std::string> labels;
  WalkLabels(*made.GetLayout()->GetRoot(), labels);
  EXPECT_GT(labels.size(), std::size_t(kDevices - 20));
  EXPECT_EQ(Labels(opened), labels);
  EXPECT_EQ(opened.GetLayout()->GetModuleTotal(), made.GetLayout()->GetModuleTotal());
  EXPECT_EQ(opened.GetLayout()->GetTerminalTotal(), made.GetLayout()->GetTerminalTotal());
  EXPECT_GT(opened.GetLayout()->GetModuleTotal(), kDevices);
  EXPECT_EQ(opened.GetFamilyId(), 1);

  // The drawing part of an opened document is not a new one's: the tree's
  // part is compared.
  ASSERT_TRUE(opened.OnSaveDocument(Path("again.qtv").c_str()));
  EXPECT_TRUE(TreePart(FileBytes(Path("again.qtv"))) == tree);
}

// Cut anywhere (inside a record, at a refill of the buffer, short of the
// last byte) or with a tag, a length or a count spoiled, the stored
// project is refused with the failed-open message and the document holds
// no tree and no labels.
TEST_F(ProjectBytes, ACutOrSpoiledProjectIsRefusedWithNothingHalfRead) {
  const Bytes whole = FileBytes(StoredProject());
  ASSERT_GT(whole.size(), std::size_t(65536) + 4096);
  const std::size_t drawing = ProjectDoc().DrawingPart().size();
  std::vector<Bytes> damaged;
  std::vector<std::size_t> cuts = {drawing + 10, drawing + 200, 65535, 65536, 65537, 65536 + 45, whole.size() - 1};
  for (std::size_t cut = drawing + 500; cut < whole.size(); cut += 3677) cuts.push_back(cut);
  for (std::size_t cut : cuts) damaged.emplace_back(whole.begin(), whole.begin() + long(cut));
  // A device's class tag made a reference to the worksheet being read,
  // and the board's child count raised beyond the file.
  const std::size_t label = Where(whole, std::string("\x04Q801"));
  const std::size_t record = Before(whole, label, std::string("\x07QD")) - 2;
  Bytes spoiled = whole;
  spoiled[record] = 2, spoiled[record + 1] = 0;
  damaged.push_back(spoiled);
  const std::size_t count = Where(whole, std::string("\x09ZELVORN-3")) + 10 + 1 + 7 + 1 + 20;
  ASSERT_EQ(whole[count], BYTE(kDevices & 0xFF));
  spoiled = whole;
  spoiled[count + 2] = 0x10;
  damaged.push_back(spoiled);
  Bytes appended = whole;
  appended.push_back(0);
  damaged.push_back(appended);
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    WriteBytes(Path("damaged.qtv"), damaged[i]);
    tv::ResetMessageBoxes();
    ProjectDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(Path("damaged.qtv").c_str()));
    EXPECT_EQ(BoxesWith("damaged.qtv"), 1);
    EXPECT_EQ(doc.GetLayout()->GetRoot(), nullptr);
    EXPECT_TRUE(doc.GetUsedLabels().IsEmpty());
    EXPECT_EQ(doc.GetLayout()->GetModuleTotal(), 0);
    EXPECT_EQ(CDocVersion::Get(), CDocVersion::kCurrent);
  }
}

}  // namespace plannertest::projectbytes
