// The bar registry in a headless frame application: toolbars built once
// from their descriptions by the children that register them, with their
// embedded controls, payload commands, layouts and profile records;
// dialog bars of the frame and of a child; a palette bar; the toolbar
// list dialog.
#include <gtest/gtest.h>

#include <afxpriv.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "TestApp.h"
#include "controls/DialogDriver.h"
#include "display/Headless.h"
#include "framework/DockBar.h"
#include "framont/BaseDialogBar.h"
#include "framont/BaseMainFrame.h"
#include "framont/BaseMdiChild.h"
#include "framont/BasePaletteBar.h"
#include "framont/BaseToolBar.h"
#include "framont/DlgToolBars.h"
#include "framont/FramontIds.h"
#include "htmlhelp.h"
#include "ostrel/DynComboBox.h"
#include "ostrel/DynWnd.h"
#include "ostrel/OsFunctions.h"
#include "testsupport/ReviewCopy.h"

namespace framonttest {

// Resource identifiers of the test script's bars.
constexpr UINT kPlanner = 6101, kStyle = 19200, kTurning = 19210, kBytes = 19211, kWide = 19212, kCut = 19213,
               kEmpty = 19214, kMissing = 19215, kPalette = 19220, kDialogBar = 19230, kModeless = 19231,
               kNoHandler = 19232, kHandled = 19233, kOwnerList = 19234;
// A payload command that only the frame handles.
constexpr UINT kFramePayload = 50003;

// The drawing framework's kind of bar: its controls take the frame's font.
class CStyleBar : public CBaseToolBar {
  // The run-time class lets a registration name this type with RUNTIME_CLASS(CStyleBar) and have
  // the bar created from it.
  DECLARE_DYNCREATE(CStyleBar)

 public:
  // A counter instead of a flag, so a second initialisation would show as 2.
  int initialised = 0;
  std::vector<CFont*> fonts;  // given to the controls' creation
  // Records the font and passes the arguments on unchanged, so the controls are the ones the base
  // class would create.
  CWnd* CreateCustomControl(UINT nIndex, CString& strClass, CString& strText, DWORD dwStyle, const RECT& rect,
                            CWnd* pParent, UINT nID, CFont* pFont) override {
    fonts.push_back(pFont);
    return CBaseToolBar::CreateCustomControl(nIndex, strClass, strText, dwStyle, rect, pParent, nID, pFont);
  }
  void InitToolBar() override { ++initialised; }
};
IMPLEMENT_DYNCREATE(CStyleBar, CBaseToolBar)

// Records what reaches it: payloads, owner-draw messages, a handled button.
class CBarsFrame : public CBaseMainFrame {
 public:
  std::vector<void*> payloads;
  std::vector<UINT> ownerDraw;
  using CBaseMainFrame::IsRegToolBarExist;

 protected:
  // Notes the two owner-draw messages before the base class sees them, so they are recorded
  // whatever the base then does with them. The base still supplies the result.
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override {
    if (nMsg == WM_MEASUREITEM || nMsg == WM_DRAWITEM) ownerDraw.push_back(nMsg);
    return CBaseMainFrame::WindowProc(nMsg, wParam, lParam);
  }
  // Keeps the pointer itself, so a test can compare it with the address of its own variable.
  afx_msg BOOL OnPayload(void* pData) {
    payloads.push_back(pData);
    return TRUE;
  }
  // Empty on purpose: its message map entry is what keeps the kHandled button enabled during an
  // idle update, while kNoHandler has no entry and is greyed.
  afx_msg void OnHandled() {}
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarsFrame, CBaseMainFrame)
  ON_COMMAND(kFramePayload, OnPayload)
  ON_COMMAND(kHandled, OnHandled)
END_MESSAGE_MAP()

// Registers the planner's bar and the drawing framework's style bar.
class CBarsChild : public CBaseMdiChild {
  DECLARE_DYNCREATE(CBarsChild)

 public:
  // TRUE once both registrations in OnCreate have succeeded; with && the second is not tried if
  // the first fails.
  BOOL registered = FALSE;
  using CBaseMdiChild::LoadPosition;
  using CBaseMdiChild::SavePosition;

 protected:
  // The base class runs first and its -1 aborts the creation. A failed registration does not abort
  // it but is left in registered for the tests to check. Each new child runs this, so a second
  // child registers the same two identifiers again.
  afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
    if (CBaseMdiChild::OnCreate(lpcs) == -1) return -1;
    // The third argument is the visible flag: the planner's bar starts shown and the style bar
    // hidden. The child's entries keep it in their lowest bit.
    registered = RegisterToolBar(kPlanner, TRUE, TRUE, nullptr) &&
                 RegisterToolBar(kStyle, TRUE, FALSE, RUNTIME_CLASS(CStyleBar));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CBarsChild, CBaseMdiChild)
BEGIN_MESSAGE_MAP(CBarsChild, CBaseMdiChild)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// Empties the queue and returns without any idle processing, which is why tests that depend on
// command updates send WM_IDLEUPDATECMDUI themselves.
void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

class BarsTest : public ::testing::Test {
 protected:
  // The frame factory and the child class must be set before Start, which creates the frame and
  // the first child from them. The dialog driver and the help call list are shared between tests,
  // so they are reset first.
  void SetUp() override {
    tv::ResetDialogDriver();
    tv::help::ResetCalls();
    app.makeFrame = [] { return new CBarsFrame; };
    app.childClass = RUNTIME_CLASS(CBarsChild);
    ASSERT_TRUE(framonttest::ImportRegFixture("grids.reg"));  // the help file's folder
    ASSERT_TRUE(app.Start());
    // The cast gives null if the application built another frame class, and the assertion then
    // stops the test before frame is used.
    frame = dynamic_cast<CBarsFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    Pump();
  }
  // The driver is reset again after the application stops, so a dialog action left over from a
  // failed test cannot reach the next one.
  void TearDown() override {
    app.Stop();
    tv::ResetDialogDriver();
  }
  // Null when no child is active or when the active one is of another class.
  CBarsChild* ActiveChild() { return dynamic_cast<CBarsChild*>(frame->MDIGetActive()); }
  // The decoded record of a description of the test script.
  void Decode(UINT nID, CRegToolBar& reg, const char* type = "TOOLBAR32") {
    // The block is local memory that the caller frees. The assertion below leaves just this helper
    // when the resource is missing; the calling test goes on with an undecoded record.
    HLOCAL block = OS_ReadResource(type, MAKEINTRESOURCE(nID));
    ASSERT_NE(block, nullptr) << nID;
    if (std::string(type) == "TOOLBAR32")
      EXPECT_TRUE(frame->DecodeResourceHor(block, &reg));
    else
      EXPECT_TRUE(frame->DecodeResourceVer(block, &reg));
    // The tests read reg after this point, so whatever the decoder stores there must not point
    // into the block.
    LocalFree(block);
  }
  // Lists the object types in description order. GetNext returns the current object and moves pos
  // on, and pos turns null after the last one.
  static std::vector<UINT> Types(const CRegToolBar& reg) {
    std::vector<UINT> types;
    for (POSITION pos = reg.m_listObjects.GetHeadPosition(); pos;) types.push_back(reg.m_listObjects.GetNext(pos)->m_nType);
    return types;
  }
  // Copies the item words into a vector, so a whole layout can be compared at once and printed
  // when it differs.
  static std::vector<DWORD> Words(const CDWordArray& items) {
    std::vector<DWORD> words;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) words.push_back(items[i]);
    return words;
  }
  // Separators come out as 0, so the result shows both the order of the buttons and the gaps
  // between them.
  static std::vector<UINT> ItemIds(CToolBar* bar) {
    std::vector<UINT> ids;
    for (int i = 0; i < bar->GetCount(); ++i) ids.push_back(bar->GetItemID(i));
    return ids;
  }
  CTestApp app;
  // Borrowed from the application and set in SetUp; not to be used once app has stopped.
  CBarsFrame* frame = nullptr;
};

// ---- Descriptions ----

TEST_F(BarsTest, ThePlannersBarDecodesIntoItsItemsAndObjects) {
  CRegToolBar reg(kPlanner);
  Decode(kPlanner, reg);
  EXPECT_EQ(reg.m_strTitle, "Tovren Toolbar");
  EXPECT_EQ(reg.m_dwStyle, 0x00402832u | 0x50000000u);
  // Array and object list run in parallel, one entry per item: 22 buttons, 11 separators and 1
  // combo box make 34.
  EXPECT_EQ(reg.m_arrHorz.GetSize(), 34);
  EXPECT_EQ(reg.m_listObjects.GetCount(), 34);
  const std::vector<UINT> types = Types(reg);
  EXPECT_EQ(std::count(types.begin(), types.end(), UINT(TB32_BUTTON)), 22);
  EXPECT_EQ(std::count(types.begin(), types.end(), UINT(TB32_SEPARATOR)), 11);
  EXPECT_EQ(std::count(types.begin(), types.end(), UINT(TB32_COMBO)), 1);
  // A button is stored as its identifier in the high word with a low word of 0. A separator is
  // stored as its plain width, as the 12 below shows.
  EXPECT_EQ(reg.m_arrHorz[0], DWORD(32770) << 16);
  EXPECT_EQ(reg.m_arrHorz[2], 12u);
  // Decoding leaves the bar's own identifier here; the fallback to the framework's strip comes
  // when the bar is built.
  EXPECT_EQ(reg.m_nBitmapHorz, kPlanner);
  EXPECT_EQ(reg.m_sizeButton, CSize(0, 0));
  EXPECT_EQ(reg.m_arrVert.GetSize(), 0);
}

TEST_F(BarsTest, RecordsDecodeAsTheirTagsSay) {
  // For one description, the words expected in m_arrHorz and the types expected in the object
  // list, both in order.
  struct Case {
    UINT id;
    std::vector<DWORD> items;
    std::vector<UINT> types;
  };
  const Case cases[] = {
      // A separator followed by a tag has width 0 and takes only its tag.
      {kBytes, {0, DWORD(300) << 16}, {TB32_SEPARATOR, TB32_BUTTON}},
      // A separator WORD of exactly 10000 is a width.
      {kWide, {10000, DWORD(301) << 16}, {TB32_SEPARATOR, TB32_BUTTON}},
      // A string that does not end inside the block ends the decoding.
      {kCut, {DWORD(302) << 16}, {TB32_BUTTON}},
      {kEmpty, {}, {}},
  };
  // The identifier is printed with each failure, since the cases share these two checks.
  for (const Case& c : cases) {
    CRegToolBar reg(c.id);
    Decode(c.id, reg);
    EXPECT_EQ(Words(reg.m_arrHorz), c.items) << c.id;
    EXPECT_EQ(Types(reg), c.types) << c.id;
  }
}

TEST_F(BarsTest, SizesCustomControlsAndTheVerticalDescriptionDecode) {
  CRegToolBar style(kStyle);
  Decode(kStyle, style);
  EXPECT_EQ(style.m_sizeButton, CSize(31, 22));
  EXPECT_EQ(style.m_sizeImage, CSize(24, 15));
  // FindIndex counts from 0, so this is the fourth object, the one whose place in the layout is
  // m_arrHorz[3].
  const CRegObjectBar* custom = style.m_listObjects.GetAt(style.m_listObjects.FindIndex(3));
  EXPECT_EQ(custom->m_nType, UINT(TB32_CUSTOM));
  EXPECT_EQ(custom->m_nID, 33010u);
  EXPECT_EQ(custom->m_strText, "Title");
  EXPECT_TRUE(custom->m_strClass.IsEmpty());
  EXPECT_EQ(custom->m_nHeight, 18u);
  EXPECT_EQ(custom->m_dwStyle, 0x50000000u);
  // A control's place holds its width, like a separator: 60 with nothing in the high word.
  EXPECT_EQ(style.m_arrHorz[3], 60u);

  // The second argument type sends this block to the vertical decoder, which fills m_arrVert and
  // not m_arrHorz.
  CRegToolBar turning(kTurning);
  Decode(kTurning, turning, "TOOLBAR32_VERTICAL");
  // Only separators, buttons and bitmaps count; the rest is stepped over.
  EXPECT_EQ(Words(turning.m_arrVert),
            (std::vector<DWORD>{DWORD(33104) << 16, 0, DWORD(33103) << 16, DWORD(33101) << 16}));
  // Title and objects are left alone by the vertical decoder, so a complete record needs the
  // horizontal description as well.
  EXPECT_TRUE(turning.m_strTitle.IsEmpty());
  EXPECT_EQ(turning.m_listObjects.GetCount(), 0);
}

TEST_F(BarsTest, ADescriptionWithoutItemsOrResourceBuildsNoBar) {
  // The child opened in SetUp has already registered its bars, so the test compares with this
  // count and not with 0.
  const INT_PTR before = frame->GetToolBars().GetCount();
  // kEmpty has a resource that decodes to no items, and kMissing has no resource. Both must fail
  // without leaving a record behind.
  for (UINT id : {kEmpty, kMissing}) {
    EXPECT_FALSE(frame->CreateToolBar(nullptr, id, TRUE, TRUE, nullptr)) << id;
    EXPECT_FALSE(frame->IsRegToolBarExist(id)) << id;
  }
  // This overload takes a ready record in place of an identifier; its failure must not add that
  // record to the list either.
  EXPECT_FALSE(frame->CreateToolBar(new CRegToolBar(kEmpty), TRUE, nullptr));
  EXPECT_EQ(frame->GetToolBars().GetCount(), before);
}

// ---- Bars of two children ----

TEST_F(BarsTest, TwoChildrenShareEachBarBuiltOnce) {
  CBarsChild* first = ActiveChild();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->registered);
  // Opens a second child, whose OnCreate registers the same two bars again.
  app.OnFileNew();
  Pump();
  CBarsChild* second = ActiveChild();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_TRUE(second->registered);
  EXPECT_EQ(frame->GetToolBars().GetCount(), 2);
  // A second creation of a registered identifier builds nothing.
  EXPECT_TRUE(frame->CreateToolBar(nullptr, kPlanner, TRUE, TRUE, nullptr));
  EXPECT_EQ(frame->GetToolBars().GetCount(), 2);
  for (CBarsChild* child : {first, second}) {
    // Starts at a value that is neither shown nor hidden, so an output that was never written
    // would be noticed.
    int visible = -1;
    EXPECT_TRUE(child->IsToolBarOwner(kPlanner, &visible));
    EXPECT_EQ(visible, 1);
    EXPECT_TRUE(child->IsToolBarOwner(kStyle, &visible));
    EXPECT_EQ(visible, 0);
    EXPECT_FALSE(child->IsToolBarOwner(kPalette, &visible));
    std::vector<DWORD> entries;
    for (POSITION pos = child->GetBarEntries().GetHeadPosition(); pos;) entries.push_back(child->GetBarEntries().GetNext(pos));
    // An entry is the identifier in the high word and the visible flag in bit 0: 6101 << 16 | 1 is
    // 399835137 for the planner's bar, and the style bar has bit 0 clear.
    EXPECT_EQ(entries, (std::vector<DWORD>{DWORD(kPlanner) << 16 | 1, DWORD(kStyle) << 16}));
  }
  // Registering again keeps one entry with the new flag.
  EXPECT_TRUE(second->RegisterToolBar(kStyle, TRUE, TRUE, RUNTIME_CLASS(CStyleBar)));
  EXPECT_EQ(second->GetBarEntries().GetCount(), 2);
  int visible = 0;
  second->IsToolBarOwner(kStyle, &visible);
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(frame->GetToolBars().GetCount(), 2);
}

TEST_F(BarsTest, ThePlannersBarHasItsComboBoxDefaultsAndSides) {
  CBaseToolBar* bar = frame->GetToolBar(kPlanner);
  ASSERT_NE(bar, nullptr);
  // No class was given at registration (nullptr), so the plain base class is used.
  EXPECT_EQ(bar->GetRuntimeClass(), RUNTIME_CLASS(CBaseToolBar));
  EXPECT_EQ(frame->GetID(bar), kPlanner);
  EXPECT_EQ(frame->GetRegistre(bar), bar->GetRegistre());
  EXPECT_EQ(bar->GetCount(), 34);
  EXPECT_EQ(bar->GetToolBarFont(), frame->GetToolBarFont());
  EXPECT_TRUE(bar->IsWindowVisible());
  CString title;
  bar->GetWindowText(title);
  EXPECT_EQ(title, "Tovren Toolbar");
  // No bitmap 6101 in any module: the framework's strip stands in.
  EXPECT_EQ(bar->GetRegistre()->m_nBitmapHorz, UINT(IDB_FRAMONT_TOOLBAR));
  // The description gives a button size of 0 by 0, so the bar keeps its default sizes.
  EXPECT_EQ(bar->m_sizeButton, CSize(24, 22));
  EXPECT_EQ(bar->m_sizeImage, CSize(16, 15));
  // A combo box and no vertical layout: top and bottom only.
  EXPECT_EQ(bar->m_dwDockStyle & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
  ASSERT_EQ(bar->GetControls().GetCount(), 1);
  CWnd* combo = bar->GetControls().GetHead();
  EXPECT_EQ(combo->GetRuntimeClass(), RUNTIME_CLASS(CDynComboBox));
  EXPECT_EQ(combo->GetDlgCtrlID(), 32801);
  EXPECT_EQ(combo->GetParent(), bar);
  // The combo box stands over a separator that carries the control's identifier, which is how
  // CommandToIndex finds its place. The separator's width of 200 is the room kept for the control.
  const int index = bar->CommandToIndex(32801);
  ASSERT_GE(index, 0);
  UINT nID, nStyle;
  int width;
  bar->GetButtonInfo(index, nID, nStyle, width);
  EXPECT_TRUE(nStyle & TBBS_SEPARATOR);
  EXPECT_EQ(width, 200);
  CRect item, placed;
  bar->GetItemRect(index, item);
  combo->GetWindowRect(placed);
  // GetWindowRect gives screen coordinates while GetItemRect gives the bar's own, so one has to be
  // converted before they are compared.
  bar->ScreenToClient(placed);
  EXPECT_EQ(placed.left, item.left);
  EXPECT_EQ(placed.Width(), 200);
  // The control sits one pixel below the top of its item.
  EXPECT_EQ(placed.top, item.top + 1);
  // Separators of 12 keep their width.
  bar->GetButtonInfo(2, nID, nStyle, width);
  EXPECT_EQ(width, 12);
  const std::string png = SavePng(frame, "bars-frame.png");
  tvtest::KeepForReview(png);
}

TEST_F(BarsTest, TheStyleBarIsItsOwnClassWithCustomControls) {
  auto* bar = dynamic_cast<CStyleBar*>(frame->GetToolBar(kStyle));
  ASSERT_NE(bar, nullptr);
  // InitToolBar must have run exactly once for the bar.
  EXPECT_EQ(bar->initialised, 1);
  // Registered with the visible flag FALSE, so the window exists but is not shown.
  EXPECT_FALSE(bar->IsWindowVisible());
  // The string table's title wins over the description's.
  EXPECT_EQ(bar->GetRegistre()->m_strTitle, "Stil");
  EXPECT_EQ(bar->m_sizeButton, CSize(31, 22));
  EXPECT_EQ(bar->m_sizeImage, CSize(24, 15));
  ASSERT_EQ(bar->GetControls().GetCount(), 2);
  const UINT ids[] = {33010, 33011};
  // Expected heights in the order of ids; 0 marks a control whose height is not checked.
  const int heights[] = {18, 0};
  int k = 0;
  for (POSITION pos = bar->GetControls().GetHeadPosition(); pos; ++k) {
    CWnd* control = bar->GetControls().GetNext(pos);
    EXPECT_EQ(control->GetRuntimeClass(), RUNTIME_CLASS(CDynWnd));
    EXPECT_EQ(UINT(control->GetDlgCtrlID()), ids[k]);
    EXPECT_EQ(control->GetParent(), bar);
    CString text;
    control->GetWindowText(text);
    EXPECT_EQ(text, "Title");
    CRect item, placed;
    bar->GetItemRect(bar->CommandToIndex(ids[k]), item);
    control->GetWindowRect(placed);
    bar->ScreenToClient(placed);
    EXPECT_EQ(placed.left, item.left) << k;
    EXPECT_EQ(placed.top, item.top + 1) << k;
    if (heights[k]) {
      EXPECT_EQ(placed.Height(), heights[k]) << k;
    }
  }
  // One font per custom control, in creation order, and both times the frame's own toolbar font.
  EXPECT_EQ(bar->fonts, (std::vector<CFont*>{frame->GetToolBarFont(), frame->GetToolBarFont()}));
  LOGFONT font{};
  frame->GetToolBarFont()->GetLogFont(&font);
  // A negative lfHeight asks for a character height, here 6, and not for the height of the whole
  // cell.
  EXPECT_EQ(font.lfHeight, -6);
  EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
}

TEST_F(BarsTest, PayloadCommandsReachTheDocumentAndTheMainWindow) {
  CBaseToolBar* bar = frame->GetToolBar(kPlanner);
  ASSERT_NE(bar, nullptr);
  int value = 7;
  // The call's result is not looked at here; the proof is the pointer found in the document's
  // list.
  bar->SendCommandToDocument(ID_TEST_PAYLOAD, &value);
  CDocument* document = frame->MDIGetActive()->GetActiveView()->GetDocument();
  auto* doc = dynamic_cast<CTestDoc*>(document);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->payloads, (std::vector<void*>{&value}));
  // The main window's routing passes the document first.
  EXPECT_TRUE(bar->SendCommandToFrame(ID_TEST_PAYLOAD, &value));
  // The first payload came through the document command, the second through the main window's
  // routing.
  EXPECT_EQ(doc->payloads.size(), 2u);
  EXPECT_TRUE(bar->SendCommandToFrame(kFramePayload, &value));
  EXPECT_EQ(frame->payloads, (std::vector<void*>{&value}));
  // Neither document nor frame handles 50999, so the command is reported as not handled.
  EXPECT_FALSE(bar->SendCommandToFrame(50999, &value));
  // The bar's own route ends at its frame.
  EXPECT_TRUE(bar->OnCmdMsg(kFramePayload, CN_COMMAND, nullptr, nullptr));
  // One payload came from SendCommandToFrame and one from the bar's own OnCmdMsg.
  EXPECT_EQ(frame->payloads.size(), 2u);
}

TEST_F(BarsTest, ThePositionRecordRoundTripsThroughTheProfile) {
  CBarsChild* child = ActiveChild();
  CBaseToolBar* bar = frame->GetToolBar(kPlanner);
  ASSERT_NE(bar, nullptr);
  // Docked without naming a side; the DOCKBAR entry read below shows that it lands at the top.
  frame->DockControlBar(bar);
  Pump();
  CString prefix("Tovren");
  child->SavePosition(bar, &prefix);
  // The section name is the prefix, a space, CONTROL_BAR ID: and the identifier. Without a prefix
  // it begins with the space, as in the section written further down.
  const CString section = "Tovren CONTROL_BAR ID:6101";
  CRect rect;
  bar->GetWindowRect(rect);
  CString expected;
  // SIZE holds the four edges in screen coordinates: left, top, right, bottom.
  expected.Format("%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom);
  EXPECT_EQ(app.GetProfileString(section, "SIZE"), expected);
  // The default of -1 differs from the expected 0, so a missing entry cannot pass for a stored
  // one.
  EXPECT_EQ(app.GetProfileInt(section, "FLOATING", -1), 0u);
  EXPECT_EQ(app.GetProfileInt(section, "DOCKBAR", 0), UINT(AFX_IDW_DOCKBAR_TOP));
  tagPOSITIONBAR pos{};
  ASSERT_TRUE(child->LoadPosition(bar, &pos, &prefix));
  EXPECT_EQ(CRect(pos.rcBar), rect);
  EXPECT_FALSE(pos.bFloating);
  EXPECT_EQ(pos.nDockBar, AFX_IDW_DOCKBAR_TOP);
  // Orientation is worked out from the rectangle: 1 when it is wider than tall, 2 when taller than
  // wide.
  EXPECT_EQ(pos.nOrientation, 1);

  struct Case {
    const char* size;
    BOOL loaded;
    int orientation;
  };
  // Three numbers instead of four are refused, and so is an empty value. 0,0,30,200 is 30 wide and
  // 200 high, which gives orientation 2.
  for (const Case& c : {Case{"1,2,3", FALSE, 0}, Case{"0,0,30,200", TRUE, 2}, Case{"", FALSE, 0}}) {
    app.WriteProfileString(" CONTROL_BAR ID:6101", "SIZE", c.size);
    tagPOSITIONBAR read{};
    EXPECT_EQ(bar->LoadPosition(&read, nullptr), c.loaded) << c.size;
    // After a refused record there is nothing to check in read.
    if (!c.loaded) continue;
    EXPECT_EQ(read.nOrientation, c.orientation);
    // This section was given SIZE alone, so the dock bar and the floating flag come back as their
    // defaults.
    EXPECT_EQ(read.nDockBar, 10240);
    EXPECT_FALSE(read.bFloating);
  }
  // The planner's bar exists, so the expression passes nullptr: a null bar has to be answered with
  // FALSE, not dereferenced.
  EXPECT_FALSE(child->LoadPosition(frame->GetToolBar(kPlanner) ? nullptr : bar, &pos, &prefix));
}

TEST_F(BarsTest, ABarWithAVerticalDescriptionTurnsWhenTallerThanWide) {
  ASSERT_TRUE(ActiveChild()->RegisterToolBar(kTurning, TRUE, TRUE, nullptr));
  CBaseToolBar* bar = frame->GetToolBar(kTurning);
  ASSERT_NE(bar, nullptr);
  // Both layouts exist: any side.
  EXPECT_EQ(bar->m_dwDockStyle & CBRS_ALIGN_ANY, DWORD(CBRS_ALIGN_ANY));
  const std::vector<UINT> across{33101, 33102, 0, 33103, 33104};
  // The vertical layout has its own order and leaves out 33102, so the two lists cannot be
  // mistaken for each other.
  const std::vector<UINT> down{33104, 0, 33103, 33101};
  EXPECT_EQ(ItemIds(bar), across);
  // Each layout brings its own bitmap back: the framework's strip across
  // (the bar's own is missing), bitmap 19216 (two images) down.
  auto imageWidth = [&] {
    BITMAP info{};
    ::GetObject(bar->m_hbmImageWell, sizeof info, &info);
    // Width of the whole strip in pixels, the images standing side by side. The handle is read
    // afresh on each call, since a turn may replace the bitmap.
    return info.bmWidth;
  };
  EXPECT_EQ(bar->GetRegistre()->m_nBitmapVert, 19216u);
  frame->FloatControlBar(bar, CPoint(200, 200));
  Pump();
  // Two rounds, so that coming back to a layout is tested as well as the first change to it.
  for (int turn = 0; turn < 2; ++turn) {
    // 40 wide and 200 high: taller than wide, so the vertical items and their bitmap are expected.
    bar->MoveWindow(0, 0, 40, 200);
    EXPECT_EQ(ItemIds(bar), down);
    // Two images of 16 pixels each.
    EXPECT_EQ(imageWidth(), 32);
    bar->MoveWindow(0, 0, 200, 40);
    EXPECT_EQ(ItemIds(bar), across);
    // Eight images of 16 pixels make 128, the width of the framework's strip.
    EXPECT_EQ(imageWidth(), 16 * 8);
  }
  // A bar without one keeps its items in both shapes; the places of its
  // controls carry their identifiers only while across.
  CBaseToolBar* planner = frame->GetToolBar(kPlanner);
  const std::vector<UINT> before = ItemIds(planner);
  // 2 is the same orientation value that a position record uses for a bar taller than wide.
  planner->SetPosition(2);
  std::vector<UINT> column = before;
  // In a column the combo box's place turns into a nameless separator: 32801 becomes 0 while the
  // other 33 items stay as they were.
  std::replace(column.begin(), column.end(), 32801u, 0u);
  EXPECT_EQ(ItemIds(planner), column);
  planner->SetPosition(1);
  EXPECT_EQ(ItemIds(planner), before);
  // The size worked out for orientation 1 must agree with the one the bar keeps in m_sizeHorz.
  EXPECT_EQ(planner->CalcSizes(1), planner->m_sizeHorz);
}

TEST_F(BarsTest, DestroyingABarTakesItOutOfTheRegistryAndTheChild) {
  CBarsChild* child = ActiveChild();
  // The bar has to vanish from three places: the frame's registry, the child's entries and the
  // frame's list of control bars.
  child->DestroyToolBar(kStyle, FALSE);
  EXPECT_EQ(frame->GetToolBar(kStyle), nullptr);
  EXPECT_FALSE(child->IsToolBarOwner(kStyle, nullptr));
  EXPECT_EQ(frame->GetControlBar(kStyle), nullptr);
  child->DestroyToolBar(kMissing, FALSE);  // not registered: nothing
  // Two bars were registered in SetUp, so the planner's bar is the one left.
  EXPECT_EQ(frame->GetToolBars().GetCount(), 1);
}

// ---- Palette bars ----

TEST_F(BarsTest, APaletteBarStandsInColumns) {
  ASSERT_TRUE(frame->CreateToolBar(nullptr, kPalette, TRUE, TRUE, RUNTIME_CLASS(CBasePaletteBar)));
  auto* bar = dynamic_cast<CBasePaletteBar*>(frame->GetToolBar(kPalette));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetColumns(), 3u);
  // Counts the different left edges and the different top edges of the items, which gives the
  // number of columns and the number of rows.
  auto shape = [&] {
    std::set<int> lefts, tops;
    for (int i = 0; i < bar->GetCount(); ++i) {
      CRect rect;
      bar->GetItemRect(i, rect);
      lefts.insert(rect.left);
      tops.insert(rect.top);
    }
    return std::pair<size_t, size_t>(lefts.size(), tops.size());
  };
  bar->SetPosition(200, 40);
  // Three columns of four rows; with the two sizes swapped below, the grid turns to four columns
  // of three rows.
  EXPECT_EQ(shape(), (std::pair<size_t, size_t>(3, 4)));
  bar->SetPosition(40, 200);
  EXPECT_EQ(shape(), (std::pair<size_t, size_t>(4, 3)));
  // No columns count as one.
  bar->GetRegistre()->m_nColumns = 0;
  // The column count is cleared both in the record and in the bar, so neither can supply the old
  // 3.
  bar->SetColumns(0);
  bar->SetPosition(40, 200);
  // With the count taken as one, twelve items lie in twelve columns in this shape and in a single
  // column in the other.
  EXPECT_EQ(bar->GetLayoutColumns(), 12u);
  bar->SetPosition(200, 40);
  EXPECT_EQ(bar->GetLayoutColumns(), 1u);
  CString prefix;
  bar->SavePosition(&prefix);
  // Palette bars save under PALETTE_BAR, apart from the CONTROL_BAR sections of the toolbars.
  EXPECT_FALSE(app.GetProfileString(" PALETTE_BAR ID:19220", "SIZE").IsEmpty());
}

// ---- Dialog bars ----

TEST_F(BarsTest, AFrameRegisteredDialogBarPassesOwnerDrawAndGreysUnhandledControls) {
  CBarsChild* child = ActiveChild();
  ASSERT_TRUE(child->RegisterDialogBar(kDialogBar, WS_CHILD | WS_VISIBLE | CBRS_TOP, TRUE, TRUE, nullptr));
  // Registering a second time succeeds without building another bar: the count below is 3, the two
  // toolbars and this one.
  EXPECT_TRUE(child->RegisterDialogBar(kDialogBar, WS_CHILD | WS_VISIBLE | CBRS_TOP, TRUE, TRUE, nullptr));
  auto* bar = dynamic_cast<CBaseDialogBar*>(frame->GetRegisteredBar(kDialogBar));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(frame->GetToolBars().GetCount(), 3);
  EXPECT_EQ(frame->GetToolBar(kDialogBar), nullptr);  // not a toolbar
  EXPECT_EQ(frame->GetID(bar), kDialogBar);
  EXPECT_EQ(bar->GetRegistre()->m_strTitle, "Dialoglinje");
  EXPECT_TRUE(bar->GetDisableIfNoHndler());
  EXPECT_TRUE(child->IsToolBarOwner(kDialogBar, nullptr));
  EXPECT_TRUE(bar->IsWindowVisible());
  // Owner-drawn list rows are measured and drawn by the frame.
  frame->ownerDraw.clear();
  MEASUREITEMSTRUCT measure{ODT_LISTBOX, kOwnerList, 0, 0, 0, 0};
  // Sent straight to the bar, as its list box would do; the frame must then have recorded both
  // messages in this order.
  bar->SendMessage(WM_MEASUREITEM, kOwnerList, LPARAM(&measure));
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_LISTBOX;
  draw.CtlID = kOwnerList;
  bar->SendMessage(WM_DRAWITEM, kOwnerList, LPARAM(&draw));
  EXPECT_EQ(frame->ownerDraw, (std::vector<UINT>{WM_MEASUREITEM, WM_DRAWITEM}));
  // The TRUE asks for controls without a command handler to be disabled. It is sent by hand
  // because Pump does no idle work.
  bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(bar->GetDlgItem(kNoHandler)->IsWindowEnabled());
  EXPECT_TRUE(bar->GetDlgItem(kHandled)->IsWindowEnabled());
  // OK of a frame-registered bar finds no modeless bar: it stays.
  bar->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  // Compares with the pointer from before OK, so a bar destroyed and built anew would not go
  // unnoticed.
  EXPECT_EQ(frame->GetRegisteredBar(kDialogBar), bar);
}

TEST_F(BarsTest, AModelessDialogBarClosesWithOkAndIgnoresYes) {
  CBarsChild* child = ActiveChild();
  // A modeless bar belongs to the child: the child finds it and lists it among its own entries,
  // while the frame's registry does not know it. It is still one of the frame's control bars, so
  // GetControlBar finds it.
  ASSERT_TRUE(child->CreateModelessDialogBar(kModeless, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, FALSE, nullptr));
  CBaseDialogBar* bar = child->FindModelessDialogBar(kModeless);
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(child->GetModelessDialogBar(kModeless), nullptr);
  EXPECT_EQ(frame->GetRegisteredBar(kModeless), nullptr);
  int visible = 0;
  EXPECT_TRUE(child->IsToolBarOwner(kModeless, &visible));
  EXPECT_EQ(visible, 1);
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_EQ(frame->GetControlBar(kModeless), bar);
  child->HideModelessDialogBar(child);
  child->HideModelessDialogBar(nullptr);
  // Visibility is checked after an idle update, because that is when MFC control bars carry out a
  // delayed show or hide.
  bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_FALSE(bar->IsWindowVisible());
  child->ShowModelessDialogBar(child);
  bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
  EXPECT_TRUE(bar->IsWindowVisible());
  ::SendMessage(bar->m_hWnd, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  EXPECT_EQ(child->FindModelessDialogBar(kModeless), bar);
  // After OK the bar is looked up again by its identifier, and the old pointer is not used any
  // more.
  tv::ClickControl(bar->m_hWnd, IDOK);
  Pump();
  EXPECT_EQ(child->GetModelessDialogBar(kModeless), nullptr);
  EXPECT_EQ(frame->GetControlBar(kModeless), nullptr);
}

// ---- The toolbar list dialog ----

TEST_F(BarsTest, TheToolbarListShowsEveryEntryAndWritesTheChecksBack) {
  CBarsChild* child = ActiveChild();
  ASSERT_TRUE(child->RegisterToolBar(kTurning, FALSE, FALSE, nullptr));  // not enabled, still listed
  std::vector<std::string> rows;
  std::vector<int> checks;
  std::string name;
  // Queued before DoModal, which does not return until the dialog closes. The action runs inside
  // that call and stores its findings in the variables above, to be compared afterwards.
  tv::QueueDialogAction("Verktøylinje", [&](HWND dialog) {
    HWND list = tv::FindDialogControl(dialog, IDC_FRAMONT_BAR_LIST);
    // FromHandlePermanent returns the dialog's own list object, not a temporary wrapper, so the
    // cast to CChkListbox reaches its item data.
    auto* box = static_cast<CChkListbox*>(CWnd::FromHandlePermanent(list));
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < box->GetCount(); ++i) {
      CString text;
      box->GetText(i, text);
      rows.push_back(static_cast<const char*>(text));
      checks.push_back(box->GetItemInfo(i)->m_bChecked);
    }
    char text[64] = "";
    ::GetDlgItemText(dialog, IDC_FRAMONT_BAR_NAME, text, sizeof text);
    name = text;
    tv::SaveDialogPng(dialog, tvtest::Folder("png") + "/toolbar-list.png");
    tvtest::KeepForReview(tvtest::Folder("png") + "/toolbar-list.png");
    // Row 0 is selected: one click toggles it; row 2 needs two.
    auto click = [&](int row) {
      CRect rect;
      box->GetItemRect(row, rect);
      // Aims 30 pixels into the row at half its height. The point is then converted, because
      // injected clicks take screen coordinates.
      POINT at{rect.left + 30, rect.top + rect.Height() / 2};
      ::ClientToScreen(list, &at);
      tv::headless::ClickMouse(at.x, at.y);
      Pump();
    };
    // Row 0 goes from checked to unchecked. For row 2 the first click selects and the second turns
    // its check on; row 1 is left alone.
    click(0);
    click(2);
    click(2);
    ::GetDlgItemText(dialog, IDC_FRAMONT_BAR_NAME, text, sizeof text);
    // The name field follows the selection and now shows the title of row 2.
    EXPECT_STREQ(text, "Snu");
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDC_FRAMONT_HELP, BN_CLICKED), 0);
    tv::ClickControl(dialog, IDOK);
  });
  CDlgToolBars dialog(frame);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(rows, (std::vector<std::string>{"Tovren Toolbar", "Stil", "Snu"}));
  EXPECT_EQ(checks, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(name, "Tovren Toolbar");
  std::vector<DWORD> entries;
  for (POSITION pos = child->GetBarEntries().GetHeadPosition(); pos;) entries.push_back(child->GetBarEntries().GetNext(pos));
  // The checks are now in bit 0 of the child's entries: planner 1 to 0, style still 0, turning 0
  // to 1.
  EXPECT_EQ(entries, (std::vector<DWORD>{DWORD(kPlanner) << 16, DWORD(kStyle) << 16, DWORD(kTurning) << 16 | 1}));
  // The records keep their flags.
  EXPECT_TRUE(frame->GetToolBar(kPlanner)->GetRegistre()->m_bVisible);
  const auto calls = tv::help::Calls();
  // One click on Help gives one call. SetUp emptied the list, so calls from earlier tests are not
  // counted.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].data, DWORD_PTR(HID_FRAMONT_TOOLBARS));
  EXPECT_EQ(calls[0].command, UINT(HH_HELP_CONTEXT));
}

TEST_F(BarsTest, WithoutAFrameworkChildTheListIsEmptyAndOkChangesNothing) {
  // Closing the documents takes their child windows along, so the dialog finds no active child
  // whose entries it could list.
  app.CloseAllDocuments(TRUE);
  Pump();
  ASSERT_EQ(frame->MDIGetActive(), nullptr);
  // Starts at -1, so an action that never ran would not look like an empty list.
  int count = -1;
  tv::QueueDialogAction("Verktøylinje", [&](HWND dialog) {
    count = int(::SendDlgItemMessage(dialog, IDC_FRAMONT_BAR_LIST, LB_GETCOUNT, 0, 0));
    tv::ClickControl(dialog, IDOK);
  });
  CDlgToolBars dialog(frame);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(count, 0);
  // The two bars live in the frame's registry and outlast the children that registered them.
  EXPECT_EQ(frame->GetToolBars().GetCount(), 2);
}

// A plain TEST without the fixture: the number must be there although this test starts no
// application.
TEST(RefreshDisplay, TheMessageIsRegisteredWhenTheLibraryLoads) {
  // RegisterWindowMessage returns 0 on failure, so this keeps the comparison below from passing as
  // 0 == 0.
  EXPECT_NE(CBaseMdiChild::ZN_REFRESHDISPLAY, 0u);
  EXPECT_EQ(CBaseMdiChild::ZN_REFRESHDISPLAY, ::RegisterWindowMessage("RefreshDisplay"));
}

}  // namespace
}  // namespace framonttest
