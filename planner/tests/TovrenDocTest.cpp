// The project document without windows: its title, a save and open round
// trip of every class with the bill of materials' files, the companions'
// rules (".dat" missing, damaged or not filled, ".vis" kept or dropped),
// and saves that fail: a file-size limit hit half-way, a ".txt" that
// cannot be written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProjectFileTestSupport.h"
#include "configurators/SymbolConfigTessikIP4New.h"
#include "configurators/SymbolConfigTessikIP5.h"
#include "configurators/SymbolConfigZelvor.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolDynamic.h"
#include "symbols/SymbolText.h"

namespace plannertest::tovrendoctest {

namespace fs = std::filesystem;

template <class T>
T* Placed(CSymbolParent* parent, const char* name, int x, int y) {
  auto* s = new T();
  s->SetSymbolName(name);
  s->SetProvider("Quenor");
  parent->AddChild(s, x, y);
  s->LoadFromLibrary();
  return s;
}

CTovrenNomenclatureItem Line(const char* reference, int count, float price) {
  CTovrenNomenclatureItem item;
  item.m_strProvider = "Quenor", item.m_strReference = reference, item.m_nCount = count;
  item.m_nPackages = count, item.m_fPrice = price, item.m_strLabel = "Vern";
  return item;
}

// Every class of the project file in one tree, and a filled bill.
void FillWithEveryClass(ProjectDoc& doc) {
  doc.MakeTree();
  CSymbolWorksheet* root = doc.GetLayout()->GetRoot();
  auto* zelvor = Placed<CSymbolConfigZelvor>(root, "ZELVORN-2", 0, 0);
  Placed<CSymbolConfigTessikIP4New>(root, "TESSIKIP4", 6000, 0);
  Placed<CSymbolConfigTessikIP5>(root, "TESSIKIP5", 9000, 0);
  Placed<CSymbolConfigTessikPlus>(root, "TESSIKIP5", 12000, 0);
  Placed<CSymbolConfigBoard>(root, "ZELVORN-1", 15000, 0);
  auto* kit = Placed<CSymbolParent>(zelvor, "TPSKAP", 200, 400);
  Placed<CSymbol>(kit, "QDISJ1M", 20, 40)->SetLabel("Q2");
  auto* bars = Placed<CSymbolBusbarMecanique>(zelvor, "ARM1", 200, 3000);
  Placed<CSymbolBusBar>(bars, "BUSBAR", 0, 0)->SetLength(1200);
  Placed<CSymbolBusbarSupport>(bars, "TPKAMM", 0, 0);
  Placed<CSymbolDynamic>(zelvor, "Terminal", 300, 1500)->SetLength(400);
  auto* text = new CSymbolText;
  root->AddChild(text, 500, 500);
  auto* attribute = new CAttribut;
  attribute->SetName("PROSJEKT"), attribute->SetUserText("Tavle 1");
  root->GetAttributes().AddTail(attribute);
  doc.GetLayout()->RecomputeTotals();
  doc.SetFamilyId(1);
  CTovrenNomenclatureDoc* bill = doc.GetBillOfMaterials();
  bill->MergeItem(Line("QDISJ1M", 3, 12.5f));
  bill->MergeItem(Line("TPSKAP", 1, 99.0f));
  bill->SetFilled(TRUE);
}

// The drawing part stores the engine's block handles of the run that wrote
// it (a reader clears them): they are the only bytes two saves of one
// project may differ in.
Bytes WithoutHandles(Bytes file) {
  constexpr std::size_t kDescriptors = 4 + 12;
  for (std::size_t b = 0; b < 13 && kDescriptors + 8 * b + 4 <= file.size(); ++b)
    std::fill_n(file.begin() + long(kDescriptors + 8 * b), 4, 0);
  return file;
}

class Documents : public ProjectFiles {
 protected:
  // The names in the project folder.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Documents, TheTitleLosesItsExtension) {
  const std::vector<std::pair<const char*, const char*>> table = {
      {"Skap.qtv", "Skap"}, {".qtv", ".qtv"}, {"a.b.qtv", "a.b"}, {"Skap", "Skap"}, {"", ""}};
  for (const auto& [title, name] : table) {
    ProjectDoc doc;
    doc.SetTitle(title);
    EXPECT_EQ(doc.GetTitle(), name) << title;
    EXPECT_EQ(doc.GetProjectName(), name) << title;
  }
  ProjectDoc doc;
  doc.SetTitle("Tavle 7.qtv");
  doc.SetTitle("x\\_@typemode");
  EXPECT_EQ(doc.GetTitle(), "Tavle 7");
  const std::string path = doc.GetPathName().GetString();
  EXPECT_EQ(path.substr(path.find_last_of("\\/") + 1), "Tavle 7");
}

TEST_F(Documents, SaveOpenAndSaveAgainGiveTheSameBytes) {
  ProjectDoc doc;
  FillWithEveryClass(doc);
  doc.SetModifiedFlag(TRUE);
  ASSERT_TRUE(doc.OnSaveDocument(Path("every.qtv").c_str()));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_FALSE(doc.GetBillOfMaterials()->IsModified());
  EXPECT_EQ(Listing(), (std::vector<std::string>{"every.dat", "every.qtv", "every.txt"}));
  EXPECT_EQ(ReadText(Path("every.txt")).substr(0, 12), "Version5.0\r\n");

  ProjectDoc read;
  ASSERT_TRUE(read.OnOpenDocument(Path("every.qtv").c_str()));
  EXPECT_TRUE(read.GetLayout()->IsBillMountingValid());
  EXPECT_FALSE(read.GetLayout()->IsTreeMountingValid());
  EXPECT_TRUE(read.GetBillOfMaterials()->IsFilled());
  EXPECT_EQ(read.GetBillOfMaterials()->Items().GetCount(), 2);
  EXPECT_EQ(read.GetUsedLabels().GetCount(), 2);
  fs::create_directory(folder + "/again");
  ASSERT_TRUE(read.OnSaveDocument((folder + "/again/every.qtv").c_str()));
  ProjectDoc third;
  ASSERT_TRUE(third.OnOpenDocument((folder + "/again/every.qtv").c_str()));
  fs::create_directory(folder + "/third");
  ASSERT_TRUE(third.OnSaveDocument((folder + "/third/every.qtv").c_str()));
  const std::size_t drawing = doc.DrawingPart().size();
  for (const char* ext : {".qtv", ".dat", ".txt"}) {
    const Bytes first = FileBytes(Path(std::string("every") + ext));
    const Bytes second = FileBytes(folder + "/again/every" + ext);
    const Bytes again = FileBytes(folder + "/third/every" + ext);
    ASSERT_FALSE(first.empty()) << ext;
    if (std::string(ext) != ".qtv") {
      EXPECT_EQ(first, second) << ext;
      EXPECT_EQ(second, again) << ext;
      continue;
    }
    // A new drawing is stored as modified, a read one is not: the project
    // part is the same from the first save on, the whole file from the
    // second.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(Bytes(first.begin() + long(drawing), first.end()), Bytes(second.begin() + long(drawing), second.end()));
    EXPECT_EQ(WithoutHandles(second), WithoutHandles(again));
  }
}

TEST_F(Documents, WithoutDatTheBillAndMountingFlagsAreCleared) {
  ProjectDoc doc;
  FillWithEveryClass(doc);
  doc.GetBillOfMaterials()->SetFilled(FALSE);
  WriteFile(Path("plain.dat"), "an old bill");
  ASSERT_TRUE(doc.OnSaveDocument(Path("plain.qtv").c_str()));
  // A bill that is not filled has no ".dat": an old one goes; the ".txt" is written.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"plain.qtv", "plain.txt"}));
  tv::ResetMessageBoxes();
  ProjectDoc read;
  read.GetLayout()->SetBillMountingValid(TRUE);
  ASSERT_TRUE(read.OnOpenDocument(Path("plain.qtv").c_str()));
  EXPECT_FALSE(read.GetLayout()->IsBillMountingValid());
  EXPECT_FALSE(read.GetLayout()->IsTreeMountingValid());
  EXPECT_FALSE(read.GetBillOfMaterials()->IsFilled());
  EXPECT_FALSE(read.GetBillOfMaterials()->IsModified());
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

TEST_F(Documents, ADamagedDatIsReportedAndTheProjectStillOpens) {
  ProjectDoc doc;
  FillWithEveryClass(doc);
  ASSERT_TRUE(doc.OnSaveDocument(Path("bill.qtv").c_str()));
  Bytes dat = FileBytes(Path("bill.dat"));
  dat.resize(dat.size() - 3);
  WriteBytes(Path("bill.dat"), dat);
  tv::ResetMessageBoxes();
  ProjectDoc read;
  ASSERT_TRUE(read.OnOpenDocument(Path("bill.qtv").c_str()));
  EXPECT_EQ(BoxesWith("Feil ved lesing av data :"), 1);
  EXPECT_FALSE(read.GetLayout()->IsBillMountingValid());
  EXPECT_FALSE(read.GetBillOfMaterials()->IsFilled());
  EXPECT_TRUE(read.GetBillOfMaterials()->HasNoItem());  // half a bill reaches no ".txt"
}

TEST_F(Documents, TheLayoutTreeFileStaysWhileItMatchesTheTree) {
  ProjectDoc doc;
  FillWithEveryClass(doc);
  ASSERT_TRUE(doc.OnSaveDocument(Path("tree.qtv").c_str()));
  WriteFile(Path("tree.vis"), "layout tree");
  ProjectDoc read;
  ASSERT_TRUE(read.OnOpenDocument(Path("tree.qtv").c_str()));
  ASSERT_TRUE(read.GetLayout()->IsTreeMountingValid());
  // Nothing mounted since: Save keeps it, Save As takes a copy along.
  ASSERT_TRUE(read.DoSave(Path("tree.qtv").c_str(), TRUE));
  EXPECT_EQ(ReadText(Path("tree.vis")), "layout tree");
  ASSERT_TRUE(read.DoSave(Path("copy.qtv").c_str(), TRUE));
  EXPECT_EQ(ReadText(Path("copy.vis")), "layout tree");
  EXPECT_EQ(ReadText(Path("tree.vis")), "layout tree");
  read.GetLayout()->SetTreeMountingValid(FALSE);
  ASSERT_TRUE(read.DoSave(Path("copy.qtv").c_str(), TRUE));
  EXPECT_FALSE(fs::exists(Path("copy.vis")));
  EXPECT_EQ(std::string(read.GetPathName()).find("copy.qtv") != std::string::npos, true);
}

// The process may write no more than a few bytes: the project file cannot
// be written whole.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  sighandler_t previous_ = nullptr;
};

TEST_F(Documents, ASaveFailingHalfWayLeavesTheOldFilesAsTheyWere) {
  ProjectDoc doc;
  FillWithEveryClass(doc);
  ASSERT_TRUE(doc.OnSaveDocument(Path("kept.qtv").c_str()));
  const std::vector<std::string> before = Listing();
  std::vector<Bytes> old;
  for (const char* ext : {".qtv", ".dat", ".txt"}) old.push_back(FileBytes(Path(std::string("kept") + ext)));
  doc.GetLayout()->GetRoot()->GetChildren().GetHead()->SetLabel("changed");
  doc.SetModifiedFlag(TRUE);
  tv::ResetMessageBoxes();
  BOOL saved = TRUE;
  {
    const FileSizeLimit limit(old[0].size() / 2);
    saved = doc.DoSave(Path("kept.qtv").c_str(), TRUE);
  }
  EXPECT_FALSE(saved);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(Listing(), before);  // no temporary file left
  int i = 0;
  for (const char* ext : {".qtv", ".dat", ".txt"}) EXPECT_EQ(FileBytes(Path(std::string("kept") + ext)), old[i++]) << ext;
  EXPECT_EQ(BoxesWith("kept.qtv"), 1);
}

TEST_F(Documents, ACompanionThatCannotBeWrittenIsShownButTheProjectIsSaved) {
  ProjectDoc doc;
  FillWithEveryClass(doc);
  fs::create_directory(Path("stuck.txt"));  // no file can take its name
  tv::ResetMessageBoxes();
  EXPECT_TRUE(doc.OnSaveDocument(Path("stuck.qtv").c_str()));
  EXPECT_EQ(BoxesWith("Feil ved lagring :"), 1);
  EXPECT_TRUE(fs::exists(Path("stuck.dat")));
  for (const std::string& name : Listing()) EXPECT_EQ(name.find("tv~"), std::string::npos) << name;
}

// The ".dat" is read by the version of its project: a -1 bill has nine
// fields a line, which a -6 reading would run past.
TEST_F(Documents, TheBillIsReadByTheVersionOfItsProject) {
  fs::copy_file(tvtest::TestData("planner") + "/project-v1.qtv", Path("old.qtv"));
  Bytes dat;
  Append(dat, 1L);
  Append(dat, std::string("Quenor")), Append(dat, 2L), Append(dat, 0L), Append(dat, std::string("BOM-PAKKE4"));
  Append(dat, 491104L), Append(dat, std::string("Kabelbinder")), AppendFloat(dat, 12.35f), Append(dat, 8L);
  AppendFloat(dat, 4.0f);
  WriteBytes(Path("old.dat"), dat);
  tv::ResetMessageBoxes();
  ProjectDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(Path("old.qtv").c_str()));
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_EQ(CDocVersion::Get(), CDocVersion::kCurrent);
  ASSERT_EQ(doc.GetBillOfMaterials()->Items().GetCount(), 1);
  const CTovrenNomenclatureItem& item = doc.GetBillOfMaterials()->Items().GetHead();
  EXPECT_EQ(item.m_strReference, "BOM-PAKKE4");
  EXPECT_EQ(item.m_nCount, 8);
  EXPECT_TRUE(item.m_strLocalReference.IsEmpty());
  EXPECT_TRUE(doc.GetBillOfMaterials()->IsFilled());
  EXPECT_TRUE(doc.GetLayout()->IsBillMountingValid());
  // Saved again, both files are the current format.
  ASSERT_TRUE(doc.OnSaveDocument(Path("new.qtv").c_str()));
  EXPECT_GT(FileBytes(Path("new.dat")).size(), dat.size());
}

// A file holding a project and more (here a copy of itself appended) is
// not the project that was saved: it is refused as damaged, and the same
// project alone still opens.
TEST_F(Documents, AProjectWithACopyOfItselfAppendedIsRefused) {
  ProjectDoc doc;
  FillWithEveryClass(doc);
  ASSERT_TRUE(doc.OnSaveDocument(Path("twice.qtv").c_str()));
  const Bytes once = FileBytes(Path("twice.qtv"));
  Bytes twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  WriteBytes(Path("twice.qtv"), twice);
  tv::ResetMessageBoxes();
  {
    ProjectDoc read;
    EXPECT_FALSE(read.OnOpenDocument(Path("twice.qtv").c_str()));
  }
  EXPECT_EQ(BoxesWith("twice.qtv"), 1);
  EXPECT_EQ(CDocVersion::Get(), CDocVersion::kCurrent);
  WriteBytes(Path("twice.qtv"), once);
  ProjectDoc read;
  EXPECT_TRUE(read.OnOpenDocument(Path("twice.qtv").c_str()));
}

TEST_F(Documents, ADamagedProjectIsRefusedWhateverItsDatGives) {
  ProjectDoc doc;
  FillWithEveryClass(doc);
  ASSERT_TRUE(doc.OnSaveDocument(Path("half.qtv").c_str()));
  Bytes qtv = FileBytes(Path("half.qtv"));
  qtv.resize(qtv.size() - 20);
  WriteBytes(Path("half.qtv"), qtv);
  tv::ResetMessageBoxes();
  ProjectDoc read;
  EXPECT_FALSE(read.OnOpenDocument(Path("half.qtv").c_str()));
  EXPECT_EQ(BoxesWith("half.qtv"), 1);
  EXPECT_EQ(CDocVersion::Get(), CDocVersion::kCurrent);
}

TEST_F(Documents, ClosingWritesTheBillToTheSharedFile) {
  const std::string main = MakeInstallation();
  SetString(HKEY_LOCAL_MACHINE, kMachineKey, "SharedFile", "Delt.txt");
  ProjectDoc doc;
  FillWithEveryClass(doc);
  doc.OnCloseDocument();
  const std::string shared = ReadText(main + "/Delt.txt");
  EXPECT_EQ(shared.substr(0, 12), "Version5.0\r\n");
  EXPECT_NE(shared.find("QDISJ1M"), std::string::npos);
  EXPECT_NE(Log().find("Closing document"), std::string::npos);
}

}  // namespace plannertest::tovrendoctest
