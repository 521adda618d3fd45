// The drawing document's lifecycle, modified flag, repaint hints and paste.
#include <gtest/gtest.h>

#include <cstring>

#include "PlandorTestSupport.h"
#include "plandor/BriselView.h"
#include "testsupport/MemoryCanvas.h"
#include "win32/WinMessageBox.h"

using namespace plandortest;

namespace {

// A packed drawing of n vertical lines.
HPACKED Lines(int n) {
  HMGU source = SK_CreateBrisel(0);
  for (int i = 0; i < n; ++i) {
    POINT line[2] = {{i % 100, 0}, {i % 100, 10}};
    SK_CreateObject(source, SK_LINE, 2, line, nullptr, 0, nullptr, 0);
  }
  HPACKED packed = SK_CreatePacked(source, '!');
  SK_DestroyBrisel(source);
  return packed;
}

}  // namespace

TEST(BriselDoc, NewDocumentIsModifiedWithTheFiveFontsAndTolerance5) {
  DocFixture f;
  ASSERT_NE(nullptr, f.D());
  EXPECT_TRUE(f.doc.IsModified());
  char names[64 * 32];
  f.doc.GetListFont(names);
  const char* expected[] = {"Arial", "Courier New", "Times New Roman", "Symbol", "Wingdings"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(expected[i], names + 32 * i);
  BYTE tolerance = 0;
  SK_GetControl(f.D(), 24, &tolerance);
  EXPECT_EQ(5, tolerance);
  EXPECT_FALSE(f.doc.IsSelect());
  EXPECT_FALSE(f.doc.IsImageSelectionnee());
}

TEST(BriselDoc, IsModifiedAnswersEitherFlag) {
  DocFixture f;
  f.doc.SetModifiedFlag(FALSE);
  EXPECT_FALSE(f.doc.IsModified());
  BYTE on = 1;
  SK_SetControl(f.D(), 23, &on);  // the engine's own flag
  EXPECT_TRUE(f.doc.IsModified());
  f.doc.SetModifiedFlag(FALSE);
  f.doc.CDocument::SetModifiedFlag(TRUE);  // the framework's flag only
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_EQ(0, SK_GetControl(f.D(), 23, nullptr));
}

TEST(BriselDoc, WithoutDrawingTheFrameworkFlagAnswers) {
  CBriselDoc doc;
  doc.m_bAutoDelete = FALSE;
  EXPECT_EQ(nullptr, doc.GetMGU());
  EXPECT_FALSE(doc.IsModified());
  doc.SetModifiedFlag(TRUE);
  EXPECT_TRUE(doc.IsModified());
  doc.Invalidate(0);  // no drawing: nothing happens
  CDrawStyle style(3);
  doc.SetCurrentDrawStyle(&style);
  EXPECT_EQ(0, doc.GetDrawStyle()->m_nLineStyle);  // ignored without a drawing
}

TEST(BriselDoc, InvalidateSendsEverythingOrTheObjectGrownBy2) {
  DocFixture f;
  const WORD label = WORD(Create(f.doc, SK_RECTANGLE, {{10, 50}, {40, 20}}));
  ASSERT_NE(0, label);
  f.view.hints.clear();
  f.doc.Invalidate(0);
  f.doc.Invalidate(label);
  f.doc.Invalidate(999);  // no such object: everything
  const auto hints = f.view.Of(HINT_BRISEL_REPAINT);
  ASSERT_EQ(3u, hints.size());
  EXPECT_FALSE(hints[0].hasRect);
  ASSERT_TRUE(hints[1].hasRect);
  RECT r = ObjectRect(f.D(), label);
  EXPECT_TRUE(SameRect(hints[1].rect, RECT{r.left - 2, r.top + 2, r.right + 2, r.bottom - 2}));
  EXPECT_FALSE(hints[2].hasRect);
}

// Each collected area is grown by 2, and their union by 2 more when it is
// finally repainted, in one hint.
TEST(BriselDoc, RefreshOffCollectsTheChangesIntoOneHint) {
  DocFixture f;
  f.doc.SetRefresh(FALSE);
  POINT a[2] = {{0, 100}, {50, 60}}, b[2] = {{200, 20}, {260, -30}};
  f.doc.CreateObject(SK_RECTANGLE, 2, a, nullptr, 0, 0);
  const RECT first = ObjectRect(f.D(), 1);
  f.doc.CreateObject(SK_RECTANGLE, 2, b, nullptr, 0, 0);
  const RECT second = ObjectRect(f.D(), 2);
  EXPECT_TRUE(f.view.Of(HINT_BRISEL_REPAINT).empty());
  f.doc.SetRefresh(TRUE);
  const auto hints = f.view.Of(HINT_BRISEL_REPAINT);
  ASSERT_EQ(1u, hints.size());
  ASSERT_TRUE(hints[0].hasRect);
  const RECT expected{std::min(first.left, second.left) - 4, std::max(first.top, second.top) + 4,
                      std::max(first.right, second.right) + 4, std::min(first.bottom, second.bottom) - 4};
  EXPECT_TRUE(SameRect(hints[0].rect, expected))
      << hints[0].rect.left << "," << hints[0].rect.top << "," << hints[0].rect.right << "," << hints[0].rect.bottom;
  f.doc.SetRefresh(TRUE);  // nothing pending any more
  EXPECT_EQ(1u, f.view.Of(HINT_BRISEL_REPAINT).size());
}

TEST(BriselDoc, PasteResults) {
  struct Case {
    int lines;
    bool smallWork;
    BOOL result;
    bool modified;
    const char* message;
  } cases[] = {
      {3, false, TRUE, true, nullptr},
      {3, true, FALSE, false, nullptr},                         // 7: outside the work rectangle, silent
      {2500, false, FALSE, false, "Segmentgrense overskredet"},  // 4, the second time
  };
  for (const Case& c : cases) {
    DocFixture f;
    HPACKED packed = Lines(c.lines);
    ASSERT_NE(nullptr, packed);
    CPoint at(1000, 1000);
    if (c.lines > 100) {
      ASSERT_TRUE(f.doc.PasteObject(0, packed, &at));
    }
    if (c.smallWork) {
      RECT work{-100, 100, 100, -100};
      SK_SetControl(f.D(), 25, &work);
    }
    f.doc.SetModifiedFlag(FALSE);
    f.view.hints.clear();
    tv::ResetMessageBoxes();
    EXPECT_EQ(c.result, f.doc.PasteObject(0, packed, &at)) << c.lines;
    EXPECT_EQ(c.modified, bool(f.doc.IsModified()));
    EXPECT_EQ(c.result ? 1u : 0u, f.view.Of(HINT_BRISEL_SELCHANGE).size());
    ExpectOnlyMessage(c.message);
    if (c.result) {
      WORD selected = 0;
      SK_GetControl(f.D(), 95, &selected);
      EXPECT_EQ(3, selected);  // the copies are the selection
    }
    SK_DestroyPacked(packed);
  }
}

// Added at the origin, the engine keeps the packed drawing where it lay.
TEST(BriselDoc, PackedDrawingOpensAndSaves) {
  DocFixture source;
  Create(source.doc, SK_RECTANGLE, {{100, 300}, {200, 200}});
  void* packed = nullptr;
  ASSERT_TRUE(source.doc.OnSaveDocument(&packed));
  EXPECT_FALSE(source.doc.IsModified());
  DocFixture target;
  ASSERT_TRUE(target.doc.OnOpenDocument(packed));
  EXPECT_FALSE(target.doc.IsModified());
  EXPECT_TRUE(SameRect(ObjectRect(source.D(), 1), ObjectRect(target.D(), 1)));
  SK_DestroyPacked(static_cast<HPACKED>(packed));
  CBriselDoc empty;
  empty.m_bAutoDelete = FALSE;
  empty.OnNewDocument();
  void* none = &empty;
  EXPECT_FALSE(empty.OnSaveDocument(&none));  // nothing to pack
  EXPECT_EQ(nullptr, none);
}

TEST(BriselDoc, ResetDrawGivesAnEmptyDrawingAndRepaintsAll) {
  DocFixture f;
  Create(f.doc, SK_LINE, {{0, 0}, {10, 10}});
  f.view.hints.clear();
  ASSERT_TRUE(f.doc.ResetDraw());
  EXPECT_EQ(1, SK_GetControl(f.D(), 28, nullptr));  // no object
  ASSERT_EQ(1u, f.view.Of(HINT_BRISEL_REPAINT).size());
  EXPECT_FALSE(f.view.hints[0].hasRect);
}

// A decor snapshot that no commit or roll-back ended goes with the document.
TEST(BriselDoc, DestructorFreesAnUnendedSnapshot) {
  HMGU snapshot = nullptr;
  {
    CBriselDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    snapshot = doc.DuplicateBrisel(doc.GetMGU(), '!', nullptr);
    ASSERT_NE(nullptr, snapshot);
    doc.SetOldhGM(snapshot);
    EXPECT_NE(0u, SK_GlobalSize(snapshot));
  }
  EXPECT_EQ(0u, SK_GlobalSize(snapshot));
}

TEST(BriselDoc, SerialisableClassOfSchema1) {
  const CRuntimeClass* cls = RUNTIME_CLASS(CBriselDoc);
  EXPECT_EQ(1u, cls->m_wSchema);
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(nullptr, dynamic_cast<CBriselDoc*>(made.get()));
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CBaseDoc)));
}

// DrawData hands the context's mapping to the engine and draws the whole
// drawing (51102) or the selection (51106); other modes draw nothing.
TEST(BriselDoc, DrawDataDrawsTheDrawingOrTheSelection) {
  DocFixture f;
  CDrawStyle solid(0, 1, RGB(0, 0, 0), 0, 0, RGB(0, 0, 0));
  f.doc.SetCurrentDrawStyle(&solid);
  Create(f.doc, SK_RECTANGLE, {{100, 900}, {900, 100}});
  struct Case {
    UINT mode;
    bool selected, drawn;
  } cases[] = {{DRAW_BRISEL_ALL, false, true},
               {DRAW_BRISEL_SELECTION, true, true},
               {DRAW_BRISEL_SELECTION, false, false},
               {HINT_BRISEL_CHANGED, true, false}};
  for (const Case& c : cases) {
    tvtest::MemoryCanvas canvas(100, 100);  // logical 0..1000 with y up
    CDC* dc = CDC::FromHandle(canvas.dc());
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowOrg(0, 0);
    dc->SetWindowExt(1000, 1000);
    dc->SetViewportOrg(0, 100);
    dc->SetViewportExt(100, -100);
    if (c.selected) SelectAll(f.doc);
    else f.doc.UnSelectAll();
    f.doc.DrawData(nullptr, dc, c.mode, nullptr);
    // GetPixel takes logical units: (500, 500) is the canvas's centre.
    EXPECT_EQ(c.drawn, GetPixel(canvas.dc(), 500, 500) == RGB(0, 0, 0)) << c.mode << " " << c.selected;
  }
  tagORGEXT window{}, viewport{};
  SK_GetMap(f.D(), 46, nullptr, &window);
  SK_GetMap(f.D(), 47, nullptr, &viewport);
  EXPECT_EQ(1000, window.extentX);
  EXPECT_EQ(100, viewport.originY);
  EXPECT_EQ(-100, viewport.extentY);
}

// Without a graphic view there is no page to take as the work rectangle:
// the engine's stays, and objects can still be made.
TEST(SuperScale, WithoutAViewTheWorkRectangleStays) {
  DocFixture f;
  RECT before{};
  SK_GetControl(f.D(), 25, &before);
  f.doc.SetSuperScale(2.0f);
  RECT after{};
  SK_GetControl(f.D(), 25, &after);
  EXPECT_TRUE(SameRect(before, after));
  tv::ResetMessageBoxes();
  const int made = CreateWith([&](SDecorData* r) { return Send(f.doc, ID_BRISEL_CREATE, r); }, SK_RECTANGLE,
                              {{100, 300}, {400, 100}});
  EXPECT_NE(0, made);
  ExpectOnlyMessage(nullptr);
}

// The destructor frees the snapshot of a decor-editing mode that never
// ended (the sanitised run sees the leak otherwise).
TEST(DecorSnapshot, TheDestructorFreesAnOpenSnapshot) {
  auto* doc = new CBriselDoc;
  doc->m_bAutoDelete = FALSE;
  ASSERT_TRUE(doc->OnNewDocument());
  CreateWith([&](SDecorData* r) { return Send(*doc, ID_BRISEL_CREATE, r); }, SK_RECTANGLE, {{100, 300}, {400, 100}});
  CBriselView view;
  ASSERT_TRUE(doc->BeginEditMObject(&view, 0));
  ASSERT_NE(nullptr, doc->GetOldMGU());
  delete doc;
}
