// The project file: golden bytes of a small tree, every version of the
// symbol-tree format and the oldest format read and written back as the
// current one, the page orientation, the version in force, and damaged or
// newer files refused with a message naming them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectFileTestSupport.h"
#include "configurators/SymbolConfigBoard.h"

namespace plannertest::projectfile {

// What follows the drawing part in a file.
Bytes AfterDrawing(ProjectDoc& doc, const Bytes& file) {
  const std::size_t drawing = doc.DrawingPart().size();
  return Bytes(file.begin() + long(std::min(drawing, file.size())), file.end());
}

TEST_F(ProjectFiles, ASmallTreeIsStoredByteForByteAsTheArchiveRulesSay) {
  ProjectDoc doc;
  doc.MakeTree();
  doc.SetFamilyId(1);
  doc.SetZelvorHS(1);
  const Bytes file = ArchiveBytes([&doc](CArchive& ar) { doc.Serialize(ar); });
  const Bytes drawing = doc.DrawingPart();
  ASSERT_GT(file.size(), drawing.size());
  EXPECT_TRUE(std::equal(drawing.begin(), drawing.end(), file.begin()));
  // -6, family 1, system type -1 (none made), HS 1, then the root object:
  // its class, the CSymbol record, one child (its class and record), the
  // scale and no attributes.
  Bytes expected = {0xFA, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0};
  AppendWord(expected, 0xFFFF), AppendWord(expected, 2), AppendWord(expected, 16);
  for (char c : std::string("CSymbolWorksheet")) expected.push_back(BYTE(c));
  for (const char* s : {"PgTovTaH", "Root", "", ""}) Append(expected, std::string(s));
  for (long v : {0L, 0L, 0L, -1L, 0L}) Append(expected, v);
  Append(expected, 1L);
  AppendWord(expected, 0xFFFF), AppendWord(expected, 2), AppendWord(expected, 7);
  for (char c : std::string("CSymbol")) expected.push_back(BYTE(c));
  for (const char* s : {"QDISJ1M", "", "Quenor", "Q1"}) Append(expected, std::string(s));
  for (long v : {100L, 200L, 0L, -1L, 0L}) Append(expected, v);
  for (BYTE b : {0xCD, 0xCC, 0xCC, 0x3D}) expected.push_back(b);  // 0.1f
  Append(expected, 0L);
  EXPECT_EQ(Bytes(file.begin() + long(drawing.size()), file.end()), expected);
}

// Each version of the symbol-tree format: what it holds, read by the
// version in force, and saved back as -6.
TEST_F(ProjectFiles, EveryTreeVersionOpensAndIsSavedAsTheCurrentOne) {
  for (int version = -1; version >= -6; --version) {
    SCOPED_TRACE(version);
    const std::string path =
        WriteProject("v" + std::to_string(-version) + ".qtv",
                     [&] {
                       Bytes b = TreeHeader(version, 2, 260, 1);
                       Append(b, RootObject(version, "PgTovTaH", "Q7"));
                       return b;
                     }());
    ProjectDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(CDocVersion::Get(), CDocVersion::kCurrent);
    EXPECT_EQ(doc.GetFamilyId(), 2);
    EXPECT_EQ(doc.GetPreviousFamilyId(), 2);
    EXPECT_EQ(doc.GetSystemType(), 260);
    EXPECT_EQ(doc.GetZelvorHS(), version == -6 ? 1 : 0);  // older files have no HS flag
    ASSERT_EQ(doc.GetUsedLabels().GetCount(), 1);
    EXPECT_EQ(doc.GetUsedLabels().GetHead(), "Q7");
    CSymbol* device = doc.GetLayout()->GetRoot()->GetChildren().GetHead();
    EXPECT_EQ(device->GetProvider(), version == -1 ? "quenor" : "Quenor");
    EXPECT_EQ(std::string(doc.GetProjectName()), "v" + std::to_string(-version));

    const std::string again = Path("again.qtv");
    ASSERT_TRUE(doc.OnSaveDocument(again.c_str()));
    const Bytes rest = AfterDrawing(doc, FileBytes(again));
    Bytes header = TreeHeader(-6, 2, 260, version == -6 ? 1 : 0);
    ASSERT_GE(rest.size(), header.size());
    EXPECT_EQ(Bytes(rest.begin(), rest.begin() + 16), header);
  }
}

TEST_F(ProjectFiles, AFirstNumberOfZeroOrMoreIsTheOldestFormatsFamily) {
  const Bytes tree = FileBytes(tvtest::TestData("planner") + "/oldest-tree.bin");
  ASSERT_FALSE(tree.empty());
  Bytes rest;
  Append(rest, 3L), Append(rest, tree);
  const std::string path = WriteProject("oldest.qtv", rest);
  ProjectDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
  EXPECT_EQ(doc.GetFamilyId(), 3);
  EXPECT_EQ(doc.GetPreviousFamilyId(), 3);
  EXPECT_EQ(doc.GetZelvorHS(), 0);
  EXPECT_TRUE(doc.GetUsedLabels().IsEmpty());  // not rebuilt for the oldest format
  EXPECT_EQ(doc.GetSystemType(), doc.GetLayout()->GetRoot()->GetBoardSystemType());
  EXPECT_EQ(doc.GetLayout()->GetRoot()->GetChildren().GetCount(), 2);
  EXPECT_EQ(doc.GetLayout()->GetPageModel(), "PgTovTaH");
  const std::string again = Path("oldest-again.qtv");
  ASSERT_TRUE(doc.OnSaveDocument(again.c_str()));
  const Bytes saved = AfterDrawing(doc, FileBytes(again));
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 8), (Bytes{0xFA, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}));
}

TEST_F(ProjectFiles, ThePageModelGivesTheOrientation) {
  const std::vector<std::pair<const char*, int>> table = {
      {"PgTovTaH", 2}, {"PgTovreH", 2}, {"PgTovTaV", 1}, {"PgVisuH", 1}};
  for (const auto& [page, orientation] : table) {
    SCOPED_TRACE(page);
    Bytes rest = TreeHeader(-6, 1, 4, 0);
    Append(rest, RootObject(-6, page, ""));
    const std::string path = WriteProject("page.qtv", rest);
    ProjectDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.GetOrientation(), orientation);
    const CSize size = doc.GetPage().Get();
    EXPECT_EQ(size, orientation == 2 ? CSize(8400, 5940) : CSize(5940, 8400));
    EXPECT_EQ(doc.GetMapPage().OrgY(), size.cy == 5940 ? 5940 : 8400);
  }
}

TEST_F(ProjectFiles, ANewerFormatIsRefusedNamingTheFile) {
  Bytes rest = TreeHeader(-7, 1, 4, 0);
  Append(rest, 0L), Append(rest, RootObject(-6, "PgTovTaH", ""));
  const std::string path = WriteProject("newer.qtv", rest);
  ProjectDoc doc;
  EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
  EXPECT_EQ(CDocVersion::Get(), CDocVersion::kCurrent);
  EXPECT_EQ(BoxesWith("newer.qtv"), 1);
  EXPECT_NE(Log().find("newer than this program"), std::string::npos);
}

// Every cut of a good file, and a few wrong bytes after the drawing part:
// refused with the failed-open message naming the file, the version in
// force back at -6, nothing left half read.
TEST_F(ProjectFiles, DamagedFilesAreRefusedWithoutHarm) {
  Bytes rest = TreeHeader(-3, 1, 4, 0);
  Append(rest, RootObject(-3, "PgTovTaH", "Q1"));
  const std::string good = WriteProject("good.qtv", rest);
  const Bytes bytes = FileBytes(good);
  ProjectDoc probe;
  const std::size_t drawing = probe.DrawingPart().size();
  std::vector<Bytes> damaged;
  for (std::size_t cut : {std::size_t(0), std::size_t(3), drawing / 2, drawing, drawing + 2})
    damaged.emplace_back(bytes.begin(), bytes.begin() + long(cut));
  for (std::size_t cut = drawing + 4; cut < bytes.size(); cut += 7) damaged.emplace_back(bytes.begin(), bytes.begin() + long(cut));
  for (std::size_t at : {drawing + 12, drawing + 14, drawing + 20, bytes.size() - 8}) {
    Bytes wrong = bytes;
    wrong[at] ^= 0xFF;
    damaged.push_back(wrong);
  }
  int refused = 0;
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    tv::ResetMessageBoxes();
    WriteBytes(Path("damaged.qtv"), damaged[i]);
    ProjectDoc doc;
    CDocVersion::Set(-3);
    const BOOL opened = doc.OnOpenDocument(Path("damaged.qtv").c_str());
    EXPECT_EQ(CDocVersion::Get(), CDocVersion::kCurrent) << i;
    if (opened) continue;  // a flipped text byte can leave a readable file
    ++refused;
    EXPECT_EQ(BoxesWith("damaged.qtv"), 1) << i;
  }
  EXPECT_GE(refused, int(damaged.size()) - 4);
}

// An empty file (what a save cut short by a crash or a full disk leaves)
// and a file of the drawing part alone hold no project: refused, not
// opened as a project without worksheet.
TEST_F(ProjectFiles, AFileWithoutProjectIsRefusedNamingTheFile) {
  for (const Bytes& bytes : {Bytes{}, ProjectDoc().DrawingPart()}) {
    SCOPED_TRACE(bytes.size());
    WriteBytes(Path("empty.qtv"), bytes);
    tv::ResetMessageBoxes();
    ProjectDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(Path("empty.qtv").c_str()));
    EXPECT_EQ(BoxesWith("empty.qtv"), 1);
    EXPECT_EQ(CDocVersion::Get(), CDocVersion::kCurrent);
  }
}

TEST_F(ProjectFiles, ANewProjectAfterAnOlderOneIsWrittenCurrent) {
  Bytes rest = TreeHeader(-3, 1, 4, 0);
  Append(rest, RootObject(-3, "PgTovTaH", "Q1"));
  const std::string old = WriteProject("old.qtv", rest);
  {
    ProjectDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(old.c_str()));
  }
  ProjectDoc fresh;
  fresh.MakeTree();
  ASSERT_TRUE(fresh.OnSaveDocument(Path("fresh.qtv").c_str()));
  const Bytes saved = AfterDrawing(fresh, FileBytes(Path("fresh.qtv")));
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 4), (Bytes{0xFA, 0xFF, 0xFF, 0xFF}));
}

// The projects kept in tests/data (written by this test's writer with
// TOVREN_UPDATE_PICTURES=1): each opens as its version says; the cut one
// is refused.
TEST_F(ProjectFiles, TheStoredProjectsOpenAsTheirVersionsSay) {
  struct Stored {
    const char* name;
    int version;
    long hs;
    bool opens;
  };
  const Stored stored[] = {{"project-v1.qtv", -1, 0, true},    {"project-v3.qtv", -3, 0, true},
                           {"project-v5.qtv", -5, 0, true},    {"project-v6.qtv", -6, 1, true},
                           {"project-oldest.qtv", 1, 0, true}, {"project-cut.qtv", -6, 0, false}};
  const std::string data = tvtest::TestData("planner");
  const char* update = std::getenv("TOVREN_UPDATE_PICTURES");
  for (const Stored& s : stored) {
    SCOPED_TRACE(s.name);
    if (update && *update == '1') {
      Bytes rest;
      if (s.version >= 0) {
        Append(rest, long(s.version)), Append(rest, FileBytes(data + "/oldest-tree.bin"));
      } else {
        rest = TreeHeader(s.version, 1, 4, s.hs);
        Append(rest, RootObject(s.version, "PgTovTaH", "Q1"));
      }
      Bytes bytes = FileBytes(WriteProject(s.name, rest));
      if (!s.opens) bytes.resize(bytes.size() - 9);
      WriteBytes(data + "/" + s.name, bytes);
    }
    ProjectDoc doc;
    tv::ResetMessageBoxes();
    EXPECT_EQ(doc.OnOpenDocument((data + "/" + s.name).c_str()), s.opens);
    if (!s.opens) {
      EXPECT_EQ(BoxesWith(s.name), 1);
      continue;
    }
    EXPECT_EQ(doc.GetFamilyId(), 1);
    EXPECT_EQ(doc.GetZelvorHS(), s.hs);
  }
}

}  // namespace plannertest::projectfile
