// The drawing-style and font bars in the drawing frame: their controls and
// lists, a width typed and entered, the refresh from a mixed selection, the
// decor-layer combo box, the command states, the colour button at item 16.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BriselApp.h"
#include "PlandorTestSupport.h"
#include "controls/CommonDialogDriver.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "ostrel/CtrlStyleBrush.h"
#include "ostrel/CtrlStyleLine.h"
#include "plandor/DecorData.h"
#include "plandor/DessinToolBar.h"
#include "plandor/FontToolBar.h"
#include "plandor/PlandorIds.h"
#include "plandor/ToolBarComboBoxes.h"

using namespace plandortest;

namespace stylebarstest {

// Checks both directions between the document and its two bars: what they show for a selection or
// the layers, and what typing or clicking in them does. A test makes objects by a routed command,
// selects them, then calls Refresh to bring the controls up to date; button states need an idle
// pass, and injected input is pumped before its result is read. The layer list and the refusal
// flag are static in CLayerDoc, so they outlive a test and have to be reset.
class StyleBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CLayerDoc::s_layers.clear();
    ASSERT_TRUE(app.Start(RUNTIME_CLASS(CLayerDoc)));
    for (UINT id : {IDR_BRISEL_BAR_STYLE, IDR_BRISEL_BAR_FONT}) app.Frame()->ShowToolBar(id, TRUE, FALSE);
    app.Idle();
  }
  void TearDown() override {
    CLayerDoc::s_layers.clear();
    CLayerDoc::s_refuseShowStyle = false;
    app.Stop();
  }

  CBriselDoc& D() { return *app.Doc(); }
  CDessinToolBar& Style() { return *dynamic_cast<CDessinToolBar*>(app.Frame()->GetToolBar(IDR_BRISEL_BAR_STYLE)); }
  CFontToolBar& Font() { return *dynamic_cast<CFontToolBar*>(app.Frame()->GetToolBar(IDR_BRISEL_BAR_FONT)); }
  BOOL Routed(UINT id, void* record) { return app.m_pMainWnd->OnCmdMsg(id, CN_COMMAND, record, nullptr); }
  WORD Make(int kind, std::vector<POINT> points, const char* text = nullptr) {
    return WORD(CreateWith([&](SDecorData* r) { return Routed(ID_BRISEL_CREATE, r); }, kind, std::move(points), text));
  }
  CString Text(CWnd* wnd) {
    CString text;
    wnd->GetWindowText(text);
    return text;
  }
  // The idle pass comes first because that is where the buttons get their state; without it the
  // style read could be the old one.
  UINT StyleOf(CBaseToolBar& bar, UINT id) {
    app.Idle();
    return bar.GetButtonStyle(bar.CommandToIndex(id));
  }
  // The check state the idle update gave a button: 0, 1 or 2 (indeterminate).
  int CheckOf(CBaseToolBar& bar, UINT id) {
    const UINT style = StyleOf(bar, id);
    if (style & TBBS_INDETERMINATE) return 2;
    return (style & TBBS_CHECKED) ? 1 : 0;
  }
  // FALSE is the direction towards the controls, so a test calls this after it has changed the
  // selection or the document and before it reads a box.
  void Refresh() {
    Style().UpdateData(FALSE);
    Font().UpdateData(FALSE);
  }

  CBriselTestApp app;
};

// A combo box with an edit field has it as a child window, and typing must go there. One without a
// child takes the keys itself.
HWND EditOf(CComboBox* combo) {
  HWND edit = ::GetWindow(combo->m_hWnd, GW_CHILD);
  return edit ? edit : combo->m_hWnd;
}

}  // namespace stylebarstest

using namespace stylebarstest;

TEST_F(StyleBarsTest, TheBarsHaveTheirControlsAndLists) {
  Refresh();
  ASSERT_NE(nullptr, Style().GetComboWidth());
  ASSERT_NE(nullptr, Style().GetComboCouche());
  ASSERT_NE(nullptr, Style().GetStyleLine());
  ASSERT_NE(nullptr, Style().GetStyleBrush());
  EXPECT_EQ(IDC_STYLE_LINE, Style().GetStyleLine()->GetDlgCtrlID());
  EXPECT_EQ(13, Style().GetComboWidth()->GetCount());
  CString text;
  Style().GetComboWidth()->GetLBText(12, text);
  EXPECT_EQ("12", text);
  ASSERT_NE(nullptr, Font().GetComboFont());
  ASSERT_NE(nullptr, Font().GetComboSize());
  EXPECT_EQ(nullptr, Font().GetColorBkFont());  // the shipped bar has a button at item 16
  ASSERT_EQ(24, Font().GetComboSize()->GetCount());
  Font().GetComboSize()->GetLBText(0, text);
  EXPECT_EQ("4", text);
  Font().GetComboSize()->GetLBText(23, text);
  EXPECT_EQ("500", text);
  // The document's five fonts, each with item data 4.
  EXPECT_EQ(5, Font().GetComboFont()->GetCount());
  EXPECT_EQ(DWORD_PTR(4), Font().GetComboFont()->GetItemData(0));
  EXPECT_NE(CB_ERR, Font().GetComboFont()->FindStringExact(-1, "Courier New"));
}

TEST_F(StyleBarsTest, AWidthTypedAndEnteredChangesTheSelectedObjects) {
  const WORD a = Make(SK_RECTANGLE, {{100, 300}, {300, 100}});
  const WORD b = Make(SK_ELLIPSE, {{400, 300}, {600, 100}});
  SelectAll(D());
  Refresh();
  app.Pump();
  HWND edit = EditOf(Style().GetComboWidth());
  ::SetFocus(edit);
  ::SetWindowText(edit, "");
  tv::headless::TypeKeys("1a2");
  app.Pump();
  EXPECT_EQ("12", Text(Style().GetComboWidth()));
  // Cleared just before Enter, so that a repaint hint found below comes from the entered width and
  // not from the set-up.
  app.View()->hints.clear();
  tv::headless::PressKey(VK_RETURN);
  tv::headless::ReleaseKey(VK_RETURN);
  app.Pump();
  EXPECT_EQ(12, Describe(D().GetMGU(), a).lineWidth);
  EXPECT_EQ(12, Describe(D().GetMGU(), b).lineWidth);
  const auto& hints = app.View()->hints;
  EXPECT_NE(hints.end(), std::find(hints.begin(), hints.end(), LPARAM(HINT_BRISEL_REPAINT)));  // repainted
  EXPECT_EQ("12", Text(Style().GetComboWidth()));
}

TEST_F(StyleBarsTest, MixedWidthsLeaveTheWidthFieldEmpty) {
  Make(SK_RECTANGLE, {{100, 300}, {300, 100}});
  SelectAll(D());
  CDrawStyle wide;
  wide.m_nLineWidth = 5;
  // The mask limits the change to the line width, and it reaches the one rectangle selected so
  // far. The rectangle made afterwards does not take over the 5, hence the mixed selection.
  wide.m_nMask = CDrawStyle::LINE_WIDTH;
  wide.m_bApply = TRUE;
  Routed(ID_BRISEL_MODIFY_DRAWSTYLE, &wide);
  Make(SK_RECTANGLE, {{400, 300}, {600, 100}});
  SelectAll(D());
  Refresh();
  EXPECT_EQ("", Text(Style().GetComboWidth()));
  // One width: its item is selected.
  D().UnSelectAll();
  SSelectRectData around;
  // Encloses the first rectangle, 100 to 300 both ways, and leaves out the second, which starts at
  // x = 400. Only the width 5 is left to show.
  around.rect = RECT{50, 350, 350, 50};
  Routed(ID_BRISEL_SELECT_RECT, &around);
  Refresh();
  EXPECT_EQ("5", Text(Style().GetComboWidth()));
}

TEST_F(StyleBarsTest, WithoutEditableLayersTheLayerBoxIsHidden) {
  Refresh();
  EXPECT_FALSE(Style().GetComboCouche()->IsWindowVisible());
}

TEST_F(StyleBarsTest, ADocumentThatRefusesTheFirstLayerDoesNotMakeTheRefreshRecurse) {
  CLayerDoc::s_layers = {{3, "Front"}, {7, "Skinner"}};
  CShowStyle show;
  show.m_nCurrentLayer = 5;
  D().SetShowStyle(&show);
  // Set only after the current layer 5 is in place. The bar does not find 5 in its list and shows
  // 3, while the document stays at 5, so the second refresh meets the same mismatch.
  CLayerDoc::s_refuseShowStyle = true;
  Refresh();
  Refresh();
  CComboBox& box = *Style().GetComboCouche();
  ASSERT_EQ(2, box.GetCount());
  EXPECT_EQ(DWORD_PTR(3), box.GetItemData(box.GetCurSel()));
  EXPECT_EQ(5, D().GetShowStyle()->m_nCurrentLayer);  // the document kept its own
}

TEST_F(StyleBarsTest, LayersThreeAndSevenWithCurrentFiveShowThreeAlone) {
  CLayerDoc::s_layers = {{3, "Front"}, {7, "Skinner"}};
  CShowStyle show;
  show.m_nCurrentLayer = 5;
  D().SetShowStyle(&show);
  // Layer 5 is not in the list, so the refresh takes the first entry, 3, and this time the
  // document accepts it. Refreshing thus changes the document, not just the box.
  Refresh();
  CComboBox& box = *Style().GetComboCouche();
  EXPECT_TRUE(box.IsWindowVisible());
  ASSERT_EQ(2, box.GetCount());
  EXPECT_EQ(DWORD_PTR(3), box.GetItemData(box.GetCurSel()));
  const CShowStyle& now = *D().GetShowStyle();
  EXPECT_EQ(3, now.m_nCurrentLayer);
  for (int layer = 0; layer < CShowStyle::kLayers; ++layer)
    EXPECT_EQ(layer == 0 || layer == 3 ? 1 : 0, now.m_layers[layer]) << layer;
}

TEST_F(StyleBarsTest, TransparentButtonShowsItsThreeStates) {
  Make(SK_RECTANGLE, {{100, 300}, {300, 100}});
  SelectAll(D());
  CDrawStyle mode;
  mode.m_nMask = CDrawStyle::BK_MODE;
  mode.m_bApply = TRUE;
  mode.m_nBkMode = 1;
  Routed(ID_BRISEL_MODIFY_DRAWSTYLE, &mode);
  Refresh();
  EXPECT_EQ(1, CheckOf(Style(), ID_STYLE_BKMODE));
  mode.m_nBkMode = 2;
  Routed(ID_BRISEL_MODIFY_DRAWSTYLE, &mode);
  Refresh();
  EXPECT_EQ(0, CheckOf(Style(), ID_STYLE_BKMODE));
  // The first rectangle now has mode 2 and the next one gets the current mode 1, so the two
  // differ. The 2 expected from CheckOf means indeterminate and is not the mode.
  D().UnSelectAll();
  Make(SK_RECTANGLE, {{400, 300}, {600, 100}});  // made with the current (transparent) mode
  SelectAll(D());
  Refresh();
  EXPECT_EQ(2, CheckOf(Style(), ID_STYLE_BKMODE));
}

TEST_F(StyleBarsTest, MixedBoldTextsShowBoldIndeterminate) {
  Make(SK_TEXT, {{100, 300}, {300, 260}}, "Tavle");
  SelectAll(D());
  CTextStyle bold;
  bold.m_bBold = TRUE;
  bold.m_nMask = CTextStyle::BOLD;
  bold.m_bApply = TRUE;
  Routed(ID_BRISEL_MODIFY_TEXTSTYLE, &bold);
  Refresh();
  EXPECT_EQ(1, CheckOf(Font(), ID_FONT_BOLD));
  // Bold was applied to the first text only, so the pair gives 2 for bold. Neither is italic,
  // which gives 0, and both are aligned left, which gives 1.
  D().UnSelectAll();
  Make(SK_TEXT, {{100, 600}, {300, 560}}, "Skap");
  SelectAll(D());
  Refresh();
  EXPECT_EQ(2, CheckOf(Font(), ID_FONT_BOLD));
  EXPECT_EQ(0, CheckOf(Font(), ID_FONT_ITALIC));
  EXPECT_EQ(1, CheckOf(Font(), ID_FONT_ALIGN_LEFT));
}

// Item 16 of the shipped font bar is a button: its click is the document's
// colour dialog for the text background.
TEST_F(StyleBarsTest, TheTextBackgroundButtonOpensTheDocumentsColourDialog) {
  const WORD text = Make(SK_TEXT, {{100, 300}, {300, 260}}, "Tavle");
  SelectAll(D());
  app.Idle();
  CRect item;
  Font().GetItemRect(Font().CommandToIndex(ID_FONT_BKCOLOR), &item);
  CPoint centre = item.CenterPoint();
  // GetItemRect gives bar coordinates and the injected mouse needs screen ones.
  Font().ClientToScreen(&centre);
  bool shown = false;
  // Queued before the click, since the dialog runs while the input is pumped; the flag is captured
  // by reference and read afterwards.
  tv::QueueDialogAction([&](HWND dialog) {
    shown = true;
    tv::EndDialogWith(dialog, IDCANCEL);
  });
  tv::headless::ClickMouse(centre.x, centre.y);
  app.Pump();
  EXPECT_TRUE(shown);
  (void)text;
}
