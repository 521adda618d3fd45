// A functional group on the clipboard (also read by another process), its
// summary drawn into a device context, and matching by characteristic.
#include <afxole.h>

#include <memory>

#include "GroupDb.h"
#include "framework/DC.h"
#include "gdi/GdiSupport.h"
#include "kelvane/FunctGrpOleDataSource.h"
#include "testsupport/MemoryCanvas.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/SecondProcess.h"
#include "win32/WinClipboard.h"

namespace {

using kelvanetest::GroupDatabases;
using kelvanetest::ClipboardBytes;

// Starts OLE for each clipboard test and takes it down again, so that no data source, clipboard
// content or window state reaches the next test.
class GroupClipboard : public GroupDatabases {
 protected:
  void SetUp() override {
    GroupDatabases::SetUp();
    ASSERT_TRUE(AfxOleInit());
  }
  // The order matters. The clipboard may still hold a data source whose group points to the
  // catalogue connection, so OLE and the clipboard are emptied before the base class disconnects
  // the databases.
  void TearDown() override {
    CloseClipboard();
    AfxOleTerm(FALSE);
    tv::ResetOle();
    tv::ResetClipboard();
    tv::ResetWindowManager();
    GroupDatabases::TearDown();
  }
  // A catalogue "Cat1" of the provider "P1" with one article "A".
  void AddCatalogueOfA() {
    // Both rows must exist before a group is built on them, because the constructor resolves the
    // provider, the catalogue and the label "A:1" at once. The article row refers to the catalogue
    // by its id 9.
    OnCatalogue("INSERT INTO Catalog VALUES (9, 'Cat1', 'Katalog 1', 1.0, '', 1, 'P1', '2026-11-02 08:00:00')");
    OnCatalogue("INSERT INTO Ref (nIdRef, nIdCat, szRef, nRefType) VALUES (90, 9, 'A', 16384)");
  }
};

// A group that tells when it is deleted.
class WatchedGroup : public CFunctGrp {
 public:
  // The flag is written in the destructor, so it must outlive the group.
  WatchedGroup(CSqlUser* connection, bool* deleted) : CFunctGrp(connection, "P1", "Cat1", "A:1"), deleted_(deleted) {}
  // The base destructor is virtual, so the flag is also set when the group is deleted through a
  // CFunctGrp pointer.
  ~WatchedGroup() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

TEST_F(GroupClipboard, TextAndStringKeyCarryTheExtendedLabel) {
  AddCatalogueOfA();
  // There is no delete in this test: after the copy the data source is the group's one holder, and
  // its release deletes the group.
  auto* group = new CFunctGrp(catalogue_.get(), "P1", "Cat1", "A:1");
  ASSERT_EQ(group->GetLabelEx(), CString("1/P1/Cat1/A:1"));
  group->CopyToClipboard(TRUE);
  EXPECT_EQ(group->GetUseCount(), 1);
  EXPECT_EQ(CFunctGrp::m_cfPrivateNatif, RegisterClipboardFormat("Ulvarn Functional Group"));
  // The label has 13 characters and the text format also carries the closing zero, hence 14 bytes.
  // The length is passed explicitly because a string built from the bare literal would stop at
  // that zero.
  EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("1/P1/Cat1/A:1\0", 14));
  // The string key is one length byte, 0x0d for 13, followed by the label without a closing zero.
  // The literal is split because the "1" after "\x0d" would otherwise be read as another hex
  // digit.
  EXPECT_EQ(ClipboardBytes(CFunctGrp::m_cfPrivateStringKey), "\x0d" "1/P1/Cat1/A:1");
  // The group's own format is promised; its serialisation writes nothing.
  EXPECT_TRUE(IsClipboardFormatAvailable(CFunctGrp::m_cfPrivateNatif));
}

TEST_F(GroupClipboard, ImmediateCopyOffersTheSameBlocks) {
  AddCatalogueOfA();
  auto* group = new CFunctGrp(catalogue_.get(), "P1", "Cat1", "A:1");
  // FALSE puts the blocks on the clipboard at once instead of promising them, and a reader must
  // see no difference in the bytes.
  group->CopyToClipboard(FALSE);
  EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("1/P1/Cat1/A:1\0", 14));
  EXPECT_EQ(ClipboardBytes(CFunctGrp::m_cfPrivateStringKey), "\x0d" "1/P1/Cat1/A:1");
}

TEST_F(GroupClipboard, SourceWithoutGroupRendersNothing) {
  CFunctGrpOleDataSource source(nullptr);
  FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  HGLOBAL block = nullptr;
  // A refused request must leave the handle null, so the caller has no block to free.
  EXPECT_FALSE(source.OnRenderGlobalData(&format, &block));
  EXPECT_EQ(block, nullptr);
}

TEST_F(GroupClipboard, LastReleaseDeletesTheGroup) {
  AddCatalogueOfA();
  bool deleted = false;
  auto* group = new WatchedGroup(catalogue_.get(), &deleted);
  // The use count goes 1 here, 2 with the copy and back to 1 with downcount, so the group survives
  // until the clipboard releases it.
  group->upcount();
  group->CopyToClipboard(TRUE);
  group->downcount();
  EXPECT_FALSE(deleted);
  // The clipboard lets go of the data source, the group's last holder.
  COleDataSource::FlushClipboard();
  EXPECT_TRUE(deleted);
}

// Run in the second process only: reads the group's text formats.
TEST(KelvaneGroupClipboardHelper, Reader) {
  // In an ordinary run there is no output path and the test skips itself. It does its work when
  // CompletedGroupIsReadByAnotherProcess starts it by name.
  const char* out = tvtest::HelperOut();
  if (!out) GTEST_SKIP() << "helper of the cross-process clipboard test";
  std::string report = "text=" + ClipboardBytes(CF_TEXT) + "\n";
  // The format is registered by its name: the system gives the same id for the same name in both
  // processes.
  report += "string key=" + ClipboardBytes(RegisterClipboardFormat("Ulvarn Functional Group string key")) + "\n";
  tv::ResetClipboard();
  // The report comes last because the first process stops serving messages as soon as the file has
  // content.
  tvtest::TellFirstProcess(out, report);
}

TEST_F(GroupClipboard, CompletedGroupIsReadByAnotherProcess) {
  auto* group = new CFunctGrp(catalogue_.get(), "Quenor", "Quenor", "");
  ASSERT_EQ(group->SetLabel("2/KM-KLEMME:1", FALSE, nullptr, nullptr, nullptr), 0);
  // Complete adds the accessory that KM-KLEMME still needs, which turns "KM-KLEMME:1" into
  // "KM-KLEMME:1(KE-PLATE:1)".
  ASSERT_TRUE(group->Complete());
  const CString expected = "2/Quenor/Quenor/KM-KLEMME:1(KE-PLATE:1)";
  ASSERT_EQ(group->GetLabelEx(), expected);
  // The formats are promised, not rendered, so this process has to stay alive and answer when the
  // other one asks for them.
  group->CopyToClipboard(TRUE);

  const std::string out = tvtest::Folder("group-reader") + "/report.txt";
  const pid_t child = tvtest::StartSecondProcess("KelvaneGroupClipboardHelper.Reader", out);
  ASSERT_GT(child, 0);
  const DWORD start = GetTickCount();
  // Waits at most 10 seconds for the report. The unsigned subtraction stays right even if the tick
  // counter wraps in between.
  while (tvtest::Slurp(out).empty() && GetTickCount() - start < 10000) {
    // There are no handles to wait for: the call returns on a message or after 10 ms, so the file
    // is looked at again soon. Dispatching the messages is what lets the other process's request
    // be served; a plain sleep would leave it waiting.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  const std::string label = expected.GetString();
  // The text keeps its closing zero, so a zero byte stands before the line break. The string key
  // starts with the length, 39 for this label, which fits in one byte.
  EXPECT_EQ(tvtest::Slurp(out), "text=" + label + '\0' + "\nstring key=" +
                                    static_cast<char>(label.size()) + label + "\n");
}

// A suite of its own for the summary, which needs the databases but no OLE.
class Dump : public GroupDatabases {};

TEST_F(Dump, TenLinesOneBelowTheOther) {
  std::unique_ptr<CFunctGrp> group(Quenor("3/KSKAP-1:1(KE-PLATE:1)"));
  CStringArray lines;
  group->GetDumpLines(lines);
  // The accented letters are single Latin-1 bytes. A literal is split where the next letter, such
  // as the "f" after "\xe9", would be taken as part of the hex number.
  const char* expected[] = {
      "constructeur: Quenor",
      "identifiant du catalogue: 1",
      "nom du catalogue: Quenor",
      "libell\xe9 du catalogue: Quenor Modul\xe6r",
      "version du catalogue: 5.200000",
      "titre du catalogue papier \xe9quivalent: Quenor hovedkatalog 2026/2027",
      "type du catalogue: 1",
      "nombre d'occurences du groupe fonctionnel: 3",
      "les r\xe9" "f\xe9rences contenues dans le groupe fonctionnel sont issues d'un catalogue constructeur",
      "vignettes a demander individuellement sur chaque r\xe9" "f\xe9rence",
  };
  ASSERT_EQ(lines.GetSize(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(lines[i], CString(expected[i])) << i;

  std::unique_ptr<CFunctGrp> trunk(Quenor("1/KSKAP-T:1"));
  CStringArray trunkLines;
  trunk->GetDumpLines(trunkLines);
  // The last line depends on where the panels come from: this group has panel names for the whole
  // group and lists them, while the one above refers to each reference.
  EXPECT_EQ(trunkLines[9], CString("noms des vignettes: T1,T2"));

  tvtest::MemoryCanvas canvas(800, 240);
  CDC dc;
  dc.Attach(canvas.dc());
  group->DumpInDC(dc);
  // The metrics are read after the drawing and from the same context, so the step of height plus
  // external leading matches the lines drawn.
  TEXTMETRIC metrics{};
  dc.GetTextMetrics(&metrics);
  // The context belongs to the canvas. Left attached, it would be deleted by the destructor of
  // CDC.
  dc.Detach();
  const int step = metrics.tmHeight + metrics.tmExternalLeading;
  // A step of 0 would make the bands empty and the checks below meaningless.
  ASSERT_GT(step, 0);
  // Ink in each of the ten line bands, none below the last.
  auto inked = [&](int top, int bottom) {
    // The scan stops at the canvas edge, so a band lying beyond it counts as having no ink. Ten
    // steps must therefore fit into the 240 rows.
    for (int y = top; y < bottom && y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x)
        if (GetPixel(canvas.dc(), x, y) != RGB(255, 255, 255)) return true;
    return false;
  };
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(inked(k * step, (k + 1) * step)) << k;
  EXPECT_FALSE(inked(10 * step, canvas.height()));
  const std::string png = tvtest::Folder("dump") + "/group-dump.png";
  ASSERT_TRUE(tv::SaveBitmapPng(canvas.bitmap(), png));
  tvtest::KeepForReview(png);
}

// The protected matching helpers, opened for the test.
class MatchingGroup : public CFunctGrp {
 public:
  using CFunctGrp::CFunctGrp;
  using CFunctGrp::GetCharactMatchIds;
  using CFunctGrp::GetModel;
  using CFunctGrp::GetUnicValue;
  using CFunctGrp::IsMatchingCharact;
  using CFunctGrp::UpdateRefIds;
};

// The operators compare the article's interval with the value asked for, in that order. "Less"
// looks at the lower bound and "greater" at the upper one: for 25, 10 <= 25 holds but 20 >= 25
// does not. For 10.9, cut to 10, 10 <= 10 holds and 10 < 10 does not.
TEST(Matching, IntervalOfLongs) {
  _UValue v{};
  v.l3.lValue1 = 10, v.l3.lValue2 = 20;
  const struct {
    float value;
    bool ops[5];  // <=, <, =, >=, >
  } cases[] = {
      {15, {true, true, true, true, true}},
      {25, {true, true, false, false, false}},
      {5, {false, false, false, true, true}},
      {10.9f, {true, false, true, true, true}},  // truncated to 10
  };
  for (const auto& c : cases)
    for (short op = 0; op < 5; ++op)
      EXPECT_EQ(MatchingGroup::IsMatchingCharact(op, c.value, 1, 0x800, v), c.ops[op]) << c.value << " op " << op;
  // Operators run from 0 to 4. Anything beyond, like a value type or a kind that cannot be
  // compared, is no match rather than an error.
  EXPECT_FALSE(MatchingGroup::IsMatchingCharact(5, 15, 1, 0x800, v));
  EXPECT_FALSE(MatchingGroup::IsMatchingCharact(2, 15, 32, 0x800, v));
  EXPECT_FALSE(MatchingGroup::IsMatchingCharact(2, 15, 1, 0x200, v));
}

TEST(Matching, ListsSeriesAndSingleValues) {
  _UValue list{};
  // The list is kept as text with semicolons. Equality means being one of its items, so 2 matches
  // and 3 does not, although 3 lies between 1 and 5.
  std::strcpy(list.n3.szOther, "1;2;5");
  EXPECT_TRUE(MatchingGroup::IsMatchingCharact(2, 2, 128, 0x4000, list));
  EXPECT_FALSE(MatchingGroup::IsMatchingCharact(2, 3, 128, 0x4000, list));
  EXPECT_TRUE(MatchingGroup::IsMatchingCharact(3, 5, 128, 0x4000, list));   // last >= 5
  EXPECT_FALSE(MatchingGroup::IsMatchingCharact(4, 5, 128, 0x4000, list));  // last > 5
  EXPECT_TRUE(MatchingGroup::IsMatchingCharact(1, 2, 128, 0x4000, list));   // first < 2
  _UValue series{};
  // Start 100, end 2000, step 100. 1500 is reached after 14 steps and the end itself belongs to
  // the series; 150 falls between two terms, and 0 and 2100 lie outside.
  series.n3.nValue1 = 100, series.n3.nValue2 = 2000, series.n3.nValue3 = 100;
  const struct {
    float value;
    bool member;
  } terms[] = {{100, true}, {1500, true}, {2000, true}, {150, false}, {2100, false}, {0, false}};
  for (const auto& t : terms) EXPECT_EQ(MatchingGroup::IsMatchingCharact(2, t.value, 128, 0x1000, series), t.member) << t.value;
  // A step of 0 (or below): the start alone; a start above the end ends too.
  _UValue flat{};
  flat.n3.nValue1 = 5, flat.n3.nValue2 = 50, flat.n3.nValue3 = 0;
  EXPECT_TRUE(MatchingGroup::IsMatchingCharact(2, 5, 128, 0x1000, flat));
  EXPECT_FALSE(MatchingGroup::IsMatchingCharact(2, 10, 128, 0x1000, flat));
  _UValue reversed{};
  reversed.n3.nValue1 = 50, reversed.n3.nValue2 = 5, reversed.n3.nValue3 = 5;
  // 45 is one step of 5 below the start, but the series does not run downwards.
  EXPECT_FALSE(MatchingGroup::IsMatchingCharact(2, 45, 128, 0x1000, reversed));
  _UValue bounds{};
  bounds.l3.lValue1 = 24, bounds.l3.lValue2 = 48;
  // This kind joins the two numbers with the list in the text: 48 comes from the second number and
  // 230 from the text. 100 is in neither, though it lies between 48 and 110.
  std::strcpy(bounds.l3.szOther, "110;230");
  EXPECT_TRUE(MatchingGroup::IsMatchingCharact(2, 230, 1, 0x2000, bounds));
  EXPECT_TRUE(MatchingGroup::IsMatchingCharact(2, 48, 1, 0x2000, bounds));
  EXPECT_FALSE(MatchingGroup::IsMatchingCharact(2, 100, 1, 0x2000, bounds));
  _UValue one{};
  one.fValue = 6.5f;
  EXPECT_TRUE(MatchingGroup::IsMatchingCharact(2, 6.5f, 2, 0x100, one));
  // Operator 4 asks whether the article's 6.5 is greater than 6.0.
  EXPECT_TRUE(MatchingGroup::IsMatchingCharact(4, 6.0f, 2, 0x100, one));
  EXPECT_FLOAT_EQ(MatchingGroup::GetUnicValue(2, one), 6.5f);
  // A type without a single value gives 0.
  EXPECT_FLOAT_EQ(MatchingGroup::GetUnicValue(32, one), 0.0f);
}

using MatchingDb = GroupDatabases;

TEST_F(MatchingDb, ArticlesAreSelectedAndCandidatesNarrowed) {
  MatchingGroup group(catalogue_.get(), "Quenor", "Quenor", "");
  CWordArray in16;
  // The arguments are the characteristic's name, the operator (2 is equality), the value and the
  // array that receives the article ids.
  ASSERT_TRUE(group.GetCharactMatchIds("In", 2, 16, in16));
  EXPECT_EQ(in16.GetSize(), 6);  // Q60C16-1, Q60B16-1, Q60C16-3, QSP-16, Q60C16-2, Q60C16-4
  CWordArray interval;
  ASSERT_TRUE(group.GetCharactMatchIds("KTempOmr", 2, 15, interval));
  // Article 50 is found here through an interval that contains 15, and below through a list that
  // contains 5.
  ASSERT_EQ(interval.GetSize(), 1);
  EXPECT_EQ(interval[0], 50);
  CWordArray list;
  ASSERT_TRUE(group.GetCharactMatchIds("KModuler", 2, 5, list));
  ASSERT_EQ(list.GetSize(), 1);
  EXPECT_EQ(list[0], 50);
  CWordArray none;
  // For an unknown name the call may fail or succeed with an empty array; what it must not do is
  // deliver ids.
  EXPECT_FALSE(group.GetCharactMatchIds("Nope", 2, 5, none) && none.GetSize() > 0);

  // The first set of ids becomes the candidates, and later sets narrow them: of 2, 3 and 99, two
  // remain. An empty set leaves no candidate and returns FALSE.
  EXPECT_TRUE(group.UpdateRefIds(in16));
  EXPECT_EQ(group.GetCandidateIds().GetSize(), 6);
  CWordArray some;
  some.Add(2), some.Add(3), some.Add(99);
  EXPECT_TRUE(group.UpdateRefIds(some));
  EXPECT_EQ(group.GetCandidateIds().GetSize(), 2);
  CWordArray empty;
  EXPECT_FALSE(group.UpdateRefIds(empty));
  EXPECT_EQ(group.GetCandidateIds().GetSize(), 0);

  // The table name in this model row contains a blank, so it is not a plain name and the search
  // must return FALSE.
  OnCatalogue("INSERT INTO Model VALUES (91, 'KBadTab', 'Bad', '', 1, 128, 256, '%d', 'DatShort_1 x')");
  CWordArray bad;
  EXPECT_FALSE(group.GetCharactMatchIds("KBadTab", 2, 5, bad));
}

}  // namespace
