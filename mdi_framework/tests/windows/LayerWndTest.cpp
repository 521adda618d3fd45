// The layer window driven by its messages and by injected clicks, with its
// notifications to the parent, its beeps and its picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestApp.h"
#include "display/Headless.h"
#include "framont/LayerWnd.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"
#include "win32/WinMessageBox.h"

namespace framonttest::layer_wnd_test {
namespace {

constexpr WORD kStripId = 77;
// The window's answer for no layer or no position: the largest 16-bit value, which the tests
// compare as a positive number and not as -1.
constexpr LRESULT kNone = 65535;

// Handles the messages waiting now and returns as soon as the queue is empty. Injected clicks
// reach the window only through this loop, so the checks on their effect come after it.
void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// Opens the window's batches and handlers to the tests.
class CProbeLayerWnd : public CLayerWnd {
 public:
  using CLayerWnd::BeginUpdt;
  using CLayerWnd::ChangeState;
  using CLayerWnd::EndUpdt;
  using CLayerWnd::OnAddLayer;
  using CLayerWnd::OnGetCount;
  using CLayerWnd::OnGetSel;
  using CLayerWnd::SelectLayer;
};

// The owner: records the strip's notifications.
class CStripOwner : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> commands;

 protected:
  // Returning TRUE marks the command as handled and ends its routing here.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.emplace_back(wParam, lParam);
    return TRUE;
  }
};

// Holds the owner window and the strip inside it. Tests send the strip its LWM messages and read
// the outcome from the answers, from further messages or from the commands the owner recorded.
class LayerWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetMessageBoxes();
    const char* cls = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), HBRUSH(COLOR_WINDOW + 1));
    ASSERT_TRUE(owner.CreateEx(0, cls, "Lag", WS_POPUP | WS_VISIBLE, 10, 10, 560, 60, nullptr, nullptr));
    strip = new CProbeLayerWnd;
    ASSERT_TRUE(strip->Create(&owner, kStripId, 100, WS_VISIBLE, FALSE));
    Pump();
  }
  void TearDown() override {
    // The check is for a test that has already destroyed the owner itself.
    if (::IsWindow(owner.m_hWnd)) owner.DestroyWindow();  // the strip goes with it and deletes itself
  }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return strip->SendMessage(message, wParam, lParam); }
  // Returns the window's raw answer. The position matters for LWM_INSERTLAYER; adding leaves it at
  // 0.
  LRESULT Add(const char* name, const char* code, WORD state, UINT message = LWM_ADDLAYER, WPARAM at = 0) {
    // The layer points to this local string, so the pointer is good only until Add returns.
    CString text(name);
    SOneLayer layer;
    layer.m_pName = &text;
    // Copies at most three characters and stops at the end of a shorter code, leaving the rest of
    // the array as SOneLayer set it up.
    for (size_t i = 0; i < 3 && code[i]; ++i) layer.m_szCode[i] = code[i];
    layer.m_wState = state;
    return Send(message, at, LPARAM(&layer));
  }
  // LWM_GETLAYER answers with the state and also allocates a name in the target, which the caller
  // has to delete. For an index without a layer the result is 65535, with each state bit set.
  WORD State(int index) {
    SOneLayer target;
    const LRESULT state = Send(LWM_GETLAYER, index, LPARAM(&target));
    delete target.m_pName;
    return WORD(state);
  }
  std::string Name(int index) {
    SOneLayer target;
    Send(LWM_GETLAYER, index, LPARAM(&target));
    std::string name = target.m_pName ? static_cast<const char*>(*target.m_pName) : "";
    delete target.m_pName;
    return name;
  }
  // Five layers, the third selected and the fourth disabled.
  void AddFive() {
    // The first layer is selected on arrival, and Vern, at index 2, takes the selection over
    // later. Both changes can notify the owner, so tests that count notifications clear the record
    // after AddFive.
    Add("Fundament", "FU", LAYER_ENABLED);
    Add("Skinner", "SK", LAYER_ENABLED);
    Add("Vern", "VE", LAYER_ENABLED | LAYER_SELECTED);
    Add("Kabler", "KA", 0);
    Add("Tekst", "TE", LAYER_ENABLED);
    Pump();
  }
  CPoint TabPoint(int index) {
    const CRect& rect = strip->GetLayer(index)->m_rcItem;
    // Aims 8 pixels inside the tab's right edge at half its height. The result is in screen
    // coordinates, as the injected mouse expects.
    CPoint at(rect.right - 8, rect.top + rect.Height() / 2);
    strip->ClientToScreen(&at);
    return at;
  }
  size_t Notifications() {
    size_t n = 0;
    // Counts the commands with the strip's identifier, notification code 0 and the strip's own
    // handle; anything else the owner received is left out.
    for (const auto& [wParam, lParam] : owner.commands)
      n += LOWORD(wParam) == kStripId && HIWORD(wParam) == 0 && HWND(lParam) == strip->m_hWnd;
    return n;
  }
  CStripOwner owner;
  CProbeLayerWnd* strip = nullptr;
};

TEST_F(LayerWndTest, TheStripLiesAlongTheBottomOfItsParent) {
  CRect client, rect;
  owner.GetClientRect(client);
  strip->GetWindowRect(rect);
  owner.ScreenToClient(rect);
  // The strip is 26 pixels high and as wide as the client area. With a client area of 560 x 60 it
  // lies at (0, 34, 560, 60).
  EXPECT_EQ(rect, CRect(0, client.bottom - 26, client.right, client.bottom));
  EXPECT_EQ(UINT(strip->GetDlgCtrlID()), kStripId);
  EXPECT_EQ(Send(LWM_GETCOUNT), 0);
  EXPECT_EQ(Send(LWM_GETSEL), kNone);
  EXPECT_GT(strip->GetCodeWidth(), 0);
  // The 100 given to Create is the width for the name; the code's width comes on top of it.
  EXPECT_EQ(strip->GetSelWidth(), 100 + strip->GetCodeWidth());
}

TEST_F(LayerWndTest, MessagesBeforeTheWindowExistsAnswer65535) {
  auto* probe = new CProbeLayerWnd;
  // The handlers are called directly, since an object without a window cannot be sent messages.
  EXPECT_EQ(probe->OnGetCount(0, 0), kNone);
  EXPECT_EQ(probe->OnGetSel(0, 0), kNone);
  SOneLayer layer;
  EXPECT_EQ(probe->OnAddLayer(0, LPARAM(&layer)), kNone);
  EXPECT_EQ(probe->GetCount(), 0);
  // This object never had a window, so no window destruction will free it and the test has to.
  delete probe;
}

TEST_F(LayerWndTest, TheFirstLayerEndsEnabledSelectedAndNotified) {
  EXPECT_EQ(Add("Fundament", "FUN", 0), kNone);  // the position passed on
  EXPECT_EQ(Send(LWM_GETCOUNT), 1);
  // It was added with state 0, but a strip with layers keeps one enabled layer selected, so the
  // first one gets both bits.
  EXPECT_EQ(State(0), LAYER_ENABLED | LAYER_SELECTED);
  EXPECT_EQ(Send(LWM_GETSEL), 0);
  EXPECT_EQ(Notifications(), 1u);
  SOneLayer copy;
  Send(LWM_GETLAYER, 0, LPARAM(&copy));
  EXPECT_STREQ(copy.m_szCode, "FUN");
  delete copy.m_pName;
}

TEST_F(LayerWndTest, InsertingPastTheEndAppendsAndKeepsTheSelection) {
  Add("A", "A", LAYER_ENABLED);
  Add("B", "B", LAYER_ENABLED);
  Add("C", "C", LAYER_ENABLED);
  // The answer is the position asked for, 40, although the layer ends up at index 3.
  EXPECT_EQ(Add("D", "D", LAYER_ENABLED, LWM_INSERTLAYER, 40), 40);
  EXPECT_EQ(Name(3), "D");
  EXPECT_EQ(Add("Z", "Z", LAYER_ENABLED, LWM_INSERTLAYER, 0), 0);
  EXPECT_EQ(Name(0), "Z");
  // The layer that was selected (A) still is, one place further on.
  EXPECT_EQ(Send(LWM_GETSEL), 1);
  EXPECT_EQ(State(1) & LAYER_SELECTED, LAYER_SELECTED);
  EXPECT_EQ(State(0) & LAYER_SELECTED, 0);
}

TEST_F(LayerWndTest, ChangingStatesEnablesAndDisablesAndMovesTheSelection) {
  AddFive();
  owner.commands.clear();
  struct Case {
    WPARAM index;
    // The high word holds the bits to set and the low word the bits to clear. 0x00010000 sets bit
    // 1, enabled; 0x00000001 clears it; 0x00200000 sets 0x20. The answer is the state before the
    // change.
    LPARAM bits;
    LRESULT former;
    LRESULT selection;
  };
  const Case cases[] = {
      {3, 0x00010000, 0, 2},                           // enables Kabler
      {2, 0x00000001, LAYER_ENABLED | LAYER_SELECTED, 0},  // disables the selected: the first enabled takes over
      {9, 0x00010000, 0, 0},                           // no such layer
      {1, 0x00200000, LAYER_ENABLED, 0},               // an owner's bit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Send(LWM_CHANGESTATE, c.index, c.bits), c.former) << c.index;
    EXPECT_EQ(Send(LWM_GETSEL), c.selection) << c.index;
  }
  EXPECT_EQ(State(3), LAYER_ENABLED);
  EXPECT_EQ(State(1), LAYER_ENABLED | 0x20);
  // Three of the four cases touch an existing layer and notify; the one with index 9 does not.
  EXPECT_EQ(Notifications(), 3u);
  // LWM_SETSEL answers with the former selection, also when it refuses. The first call returns 0
  // and moves to 4; the second returns 4 and leaves it there.
  EXPECT_EQ(Send(LWM_SETSEL, 4), 0);
  EXPECT_EQ(Send(LWM_SETSEL, 2), 4);  // disabled: refused
  EXPECT_EQ(Send(LWM_GETSEL), 4);
}

TEST_F(LayerWndTest, RemovingKeepsExactlyOneEnabledLayerSelected) {
  AddFive();
  // Vern moves from index 2 to 1 but stays selected, which is why the next removal uses 1.
  EXPECT_EQ(Send(LWM_REMOVELAYER, 0), 0);  // before the selected one
  EXPECT_EQ(Name(Send(LWM_GETSEL)), "Vern");
  owner.commands.clear();
  EXPECT_EQ(Send(LWM_REMOVELAYER, 1), 1);  // the selected one
  // Skinner, disabled Kabler and Tekst remain. The selection goes to an enabled layer, here the
  // first.
  EXPECT_EQ(Name(Send(LWM_GETSEL)), "Skinner");
  EXPECT_GE(Notifications(), 1u);
  EXPECT_EQ(Send(LWM_REMOVELAYER, 7), kNone);
  int selected = 0;
  // Counts over the layers that are left, so a second selected layer would show as well as a
  // missing one.
  for (int i = 0; i < Send(LWM_GETCOUNT); ++i) selected += (State(i) & LAYER_SELECTED) != 0;
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(Send(LWM_RESETCONTENTS), 0);
  EXPECT_EQ(Send(LWM_GETCOUNT), 0);
  EXPECT_EQ(Send(LWM_GETSEL), kNone);
}

TEST_F(LayerWndTest, FindingAndReadingLayers) {
  AddFive();
  EXPECT_EQ(Send(LWM_FINDLAYER, 0, LPARAM("Kabler")), 3);
  // Names are compared with regard to case.
  EXPECT_EQ(Send(LWM_FINDLAYER, 0, LPARAM("kabler")), kNone);
  EXPECT_EQ(Send(LWM_FINDLAYERCODE, 0, LPARAM("TE")), 4);
  EXPECT_EQ(Send(LWM_FINDLAYERCODE, 0, LPARAM("XX")), kNone);
  // A target without a name gets one; a former one is replaced.
  SOneLayer target;
  EXPECT_EQ(Send(LWM_GETLAYER, 1, LPARAM(&target)), LAYER_ENABLED);
  ASSERT_NE(target.m_pName, nullptr);
  EXPECT_EQ(*target.m_pName, "Skinner");
  delete target.m_pName;
  target.m_pName = new CString("gammel");  // the window frees it
  Send(LWM_GETLAYER, 0, LPARAM(&target));
  EXPECT_EQ(*target.m_pName, "Fundament");
  delete target.m_pName;
  // The window frees a name it finds in the target, so a pointer already deleted must not stay
  // there for a later call.
  target.m_pName = nullptr;
  // Without a target the message just answers with the state, and there is no name to free.
  EXPECT_EQ(Send(LWM_GETLAYER, 0, 0), LAYER_ENABLED);
  EXPECT_EQ(Send(LWM_GETLAYER, 5, LPARAM(&target)), kNone);
}

TEST_F(LayerWndTest, NestedBatchesNotifyOnceWhenTheOutermostEnds) {
  AddFive();
  owner.commands.clear();
  // BeginUpdt returns TRUE for the outermost batch and FALSE for a nested one. Each EndUpdt must
  // get the value of its own BeginUpdt, as that tells it whether to notify and repaint.
  const BOOL outer = strip->BeginUpdt();
  ASSERT_TRUE(outer);
  const BOOL inner = strip->BeginUpdt();
  EXPECT_FALSE(inner);
  strip->ChangeState(3, 0, LAYER_ENABLED, TRUE);
  strip->SelectLayer(3, TRUE);
  strip->ChangeState(0, LAYER_ENABLED, 0, TRUE);
  strip->EndUpdt(inner);
  EXPECT_EQ(Notifications(), 0u);
  // Empties the update region, so the pending repaint found at the end must come from closing the
  // outer batch.
  strip->ValidateRect(nullptr);
  strip->EndUpdt(outer);
  EXPECT_EQ(Notifications(), 1u);
  CRect pending;
  EXPECT_TRUE(::GetUpdateRect(strip->m_hWnd, &pending, FALSE));
}

TEST_F(LayerWndTest, ACallersFontIsUsedWithoutRepaintAndNeverDeleted) {
  AddFive();
  HFONT font = ::CreateFont(24, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
  const int before = strip->GetCodeWidth();
  strip->ValidateRect(nullptr);
  Send(WM_SETFONT, WPARAM(font), FALSE);
  EXPECT_EQ(HFONT(Send(WM_GETFONT)), font);
  // The code column is measured with the font in use, so a new font changes its width at once,
  // even when no repaint is asked for.
  EXPECT_NE(strip->GetCodeWidth(), before);
  CRect pending;
  EXPECT_FALSE(::GetUpdateRect(strip->m_hWnd, &pending, FALSE));
  Send(WM_SETFONT, WPARAM(font), TRUE);
  EXPECT_TRUE(::GetUpdateRect(strip->m_hWnd, &pending, FALSE));
  // Destroys the strip while the font still exists. GetObject then returns the size of the LOGFONT
  // for a living font, where a deleted one would give 0.
  owner.DestroyWindow();
  LOGFONT description{};
  EXPECT_EQ(::GetObject(font, sizeof description, &description), int(sizeof description));
  ::DeleteObject(font);
}

TEST_F(LayerWndTest, ClicksSelectToggleAndBeep) {
  AddFive();
  owner.commands.clear();
  const CPoint first = TabPoint(0);
  tv::headless::ClickMouse(first.x, first.y);
  Pump();
  EXPECT_EQ(Send(LWM_GETSEL), 0);
  EXPECT_EQ(Notifications(), 1u);
  const CPoint fourth = TabPoint(3);
  // Disabled: refused (away from the next press, which is then no double click).
  tv::headless::ClickMouse(fourth.x - 16, fourth.y);
  Pump();
  EXPECT_EQ(Send(LWM_GETSEL), 0);
  // Shift or Ctrl toggles the enabled bit (two places, so that the second
  // press is no double click).
  const CPoint second = TabPoint(1);
  struct Press {
    UINT key;
    CPoint at;
  };
  // Shift on Kabler turns its enabled bit on, and Ctrl on Skinner turns it off. The key is held
  // down around the click and released again before the next round.
  for (const Press& press : {Press{VK_SHIFT, fourth}, Press{VK_CONTROL, second}}) {
    tv::headless::PressKey(press.key);
    tv::headless::ClickMouse(press.at.x, press.at.y);
    tv::headless::ReleaseKey(press.key);
    Pump();
  }
  EXPECT_EQ(State(3) & LAYER_ENABLED, LAYER_ENABLED);
  EXPECT_EQ(State(1) & LAYER_ENABLED, 0);
  // One for the selection and one for each toggle. The click on the disabled layer adds none, and
  // it does not beep either.
  EXPECT_EQ(Notifications(), 3u);
  EXPECT_TRUE(tv::MessageBeeps().empty());
  CRect client;
  strip->GetClientRect(client);
  // Four pixels from the strip's right end, past the last tab, and at half of its 26 pixels of
  // height. A click there hits no layer, so it beeps once and leaves the selection alone.
  CPoint outside(client.right - 4, client.top + 13);
  strip->ClientToScreen(&outside);
  tv::headless::ClickMouse(outside.x, outside.y);
  Pump();
  EXPECT_EQ(tv::MessageBeeps(), (std::vector<UINT>{MB_ICONEXCLAMATION}));
  EXPECT_EQ(Send(LWM_GETSEL), 0);
}

TEST_F(LayerWndTest, FiveLayersMatchTheStoredPicture) {
  AddFive();
  strip->Invalidate();
  // Paints at once, so that the saved picture shows the five layers and not an earlier state.
  strip->UpdateWindow();
  const std::string png = tvtest::Folder("png") + "/layers.png";
  ASSERT_TRUE(tv::headless::SaveWindowPng(strip->m_hWnd, png.c_str()));
  tvtest::KeepForReview(png);
  const std::string reference = tvtest::TestData("mdi_framework") + "/layers.png";
  // As with the view's picture, setting the variable stores the new picture as the reference
  // before the two are compared.
  if (std::getenv("FRAMONT_WRITE_PICTURES")) std::filesystem::copy_file(png, reference, std::filesystem::copy_options::overwrite_existing);
  EXPECT_LT(Difference(png, reference), 0.01) << png;
}

}  // namespace
}  // namespace framonttest::layer_wnd_test
