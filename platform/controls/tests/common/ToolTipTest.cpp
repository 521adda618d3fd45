// Tooltips: tools added and looked up, the tip showing after the initial
// delay for a subclassed tool, texts from the tool, the string table or the
// parent (TTN_NEEDTEXTA, TTN_NEEDTEXTW only for a Unicode window), and the
// 79-character limit of the callback record's buffer.
#include "CommonTestSupport.h"

#include <chrono>
#include <cstring>
#include <string>

using namespace cctest;

namespace {

// Drives a native tooltip control through its messages and checks which text it shows, where and
// when. Setup gives each test a new tip and a plain child window to act as the tool. A test then
// either moves the simulated pointer and pumps messages until the delay timers fire, or uses
// tracking to show a text without waiting. Callback texts come from the parent's answer hook,
// which has to be in place before the tip asks for its text.
constexpr UINT kStringTip = 5001;

class ToolTipTest : public ControlTest {
 protected:
  HWND tip = nullptr;
  HWND target = nullptr;
  int wideAsks = 0;
  int ansiAsks = 0;

  void SetUp() override {
    ControlTest::SetUp();
    // A tooltip is a popup, so the window passed as parent becomes its owner. TTS_ALWAYSTIP lets
    // the tip show even while that owner is inactive.
    tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, TTS_ALWAYSTIP, 0, 0, 0, 0, TheParent().hwnd, nullptr,
                         nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    WNDCLASS wc{};
    // The bare DefWindowProc gives the tool a known procedure, which the deletion test compares
    // against once the tip has let go of the window.
    wc.lpfnWndProc = &DefWindowProc;
    wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = "CcToolTarget";
    // This runs before every test. If the name is still registered the call fails, and the class
    // registered earlier serves instead.
    RegisterClass(&wc);
    target = CreateChild("CcToolTarget", WS_BORDER, 20, 20, 120, 40, 7);
  }

  // Describes the target window as a tool. With TTF_IDISHWND the id is a window handle, and
  // TTF_SUBCLASS makes the tip watch that window's messages itself, so no test has to relay
  // events. The text pointer is stored as given, which is how LPSTR_TEXTCALLBACK and resource ids
  // pass through.
  TOOLINFO Info(LPSTR text, UINT flags = TTF_IDISHWND | TTF_SUBCLASS, HINSTANCE hinst = nullptr) {
    TOOLINFO ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = flags;
    ti.hwnd = TheParent().hwnd;
    ti.uId = reinterpret_cast<UINT_PTR>(target);
    ti.hinst = hinst;
    ti.lpszText = text;
    return ti;
  }

  std::string Shown() {
    char buffer[256] = {};
    GetWindowText(tip, buffer, sizeof(buffer));
    return buffer;
  }

  // Shows the tool's tip at once through tracking.
  std::string TrackedText(TOOLINFO ti) {
    // The flags from Info are replaced, so the tool is a plain numbered one and no window gets
    // subclassed. The record is a by-value copy, so the caller's stays as it was.
    ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    ti.uId = 1;
    EXPECT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    SendMessage(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
    // The text has to be read before tracking is switched off. An empty result means either that
    // the tip stayed hidden or that it had no text.
    const std::string text = IsWindowVisible(tip) ? Shown() : "";
    SendMessage(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
    // Without this the next call would add id 1 for the same window again, and a duplicate add is
    // refused.
    SendMessage(tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
    return text;
  }

  // Installs a hook that counts each kind of request. A null text leaves the record untouched, so
  // the request counts as made but unanswered. The pointers are captured as they are, so the texts
  // must outlive the hook.
  void AnswerTexts(const char* ansi, const wchar_t* wide) {
    TheParent().answer = [this, ansi, wide](NMHDR* hdr) -> LRESULT {
      if (hdr->code == TTN_NEEDTEXTA) {
        ++ansiAsks;
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(hdr);
        if (ansi) lstrcpyn(info->szText, ansi, sizeof(info->szText));
      } else if (hdr->code == TTN_NEEDTEXTW) {
        ++wideAsks;
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(hdr);
        if (wide) std::wcsncpy(info->szText, wide, 79);
      }
      return 0;
    };
  }
};

TEST_F(ToolTipTest, TipIsATopLevelPopupInTheInfoColours) {
  EXPECT_TRUE(GetWindowLong(tip, GWL_STYLE) & WS_POPUP);
  EXPECT_FALSE(GetWindowLong(tip, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(GetWindowLong(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(SendMessage(tip, TTM_GETTIPBKCOLOR, 0, 0), static_cast<LRESULT>(GetSysColor(COLOR_INFOBK)));
}

TEST_F(ToolTipTest, ShowsAfterTheInitialDelayAndGoesOnAClick) {
  TOOLINFO ti = Info(const_cast<char*>("Opens the drawing"));
  ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 80);
  POINT pt{40, 20};
  ClientToScreen(target, &pt);
  const auto start = std::chrono::steady_clock::now();
  tv::headless::MoveMouse(pt.x, pt.y);
  Pump();
  EXPECT_FALSE(IsWindowVisible(tip)) << "not before the delay";
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 2000));
  // The limit is 10 ms under the 80 ms set above, which leaves room for timer granularity.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(70));
  EXPECT_EQ(Shown(), "Opens the drawing");
  EXPECT_EQ(Count(TheParent(), TTN_SHOW), 1);
  RECT rc;
  GetWindowRect(tip, &rc);
  EXPECT_GT(rc.top, pt.y) << "below the pointer";
  // Forces the pending paint now, since the pixels are read straight from the window.
  UpdateWindow(tip);
  HDC dc = GetDC(tip);
  EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_INFOBK));
  // GetDC covers the client area, so the frame is expected inside it: one pixel wide at (0,0),
  // with the fill starting at (1,1).
  EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
  ReleaseDC(tip, dc);
  SavePng(tip, "tooltip-shown");
  Click(target, 40, 20);
  EXPECT_FALSE(IsWindowVisible(tip));
  EXPECT_EQ(Count(TheParent(), TTN_POP), 1);
  // 200 ms is well past the 80 ms delay, so a restarted delay would have brought the tip back by
  // now.
  PumpFor(200);
  EXPECT_FALSE(IsWindowVisible(tip)) << "a click keeps the tip away on the same tool";
}

TEST_F(ToolTipTest, AutoPopHidesTheTip) {
  TOOLINFO ti = Info(const_cast<char*>("Brief"));
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 10);
  SendMessage(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 300);
  POINT pt{10, 10};
  ClientToScreen(target, &pt);
  tv::headless::MoveMouse(pt.x, pt.y);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(tip) != FALSE; }, 1000));
  EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(tip); }, 1000));
}

TEST_F(ToolTipTest, InactiveTooltipShowsNothing) {
  TOOLINFO ti = Info(const_cast<char*>("Never"));
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 10);
  SendMessage(tip, TTM_ACTIVATE, FALSE, 0);
  POINT pt{10, 10};
  ClientToScreen(target, &pt);
  tv::headless::MoveMouse(pt.x, pt.y);
  // Long enough for the 10 ms delay to have run out many times over.
  PumpFor(150);
  EXPECT_FALSE(IsWindowVisible(tip));
}

TEST_F(ToolTipTest, TextRequestsFollowTheNotifyFormat) {
  // The ANSI request comes first whatever the format, hence one ANSI ask in every row. The wide
  // request follows only for a Unicode parent whose ANSI answer was empty: row three asks both
  // ways, row four stops at "ansi first".
  struct Case {
    LRESULT format;
    const char* ansi;
    const wchar_t* wide;
    std::string expected;
    int wideAsks;
  } cases[] = {
      {NFR_ANSI, "ansi text", L"wide text", "ansi text", 0},
      {NFR_ANSI, nullptr, L"wide text", "", 0},
      {NFR_UNICODE, nullptr, L"wide \x00e5 text", "wide \xe5 text", 1},
      {NFR_UNICODE, "ansi first", L"wide text", "ansi first", 0},
  };
  for (const Case& c : cases) {
    ansiAsks = wideAsks = 0;
    // The tip already exists, so the new format has to take effect for a tool added afterwards.
    TheParent().notifyFormat = c.format;
    AnswerTexts(c.ansi, c.wide);
    EXPECT_EQ(TrackedText(Info(LPSTR_TEXTCALLBACK)), c.expected);
    EXPECT_EQ(ansiAsks, 1);
    EXPECT_EQ(wideAsks, c.wideAsks);
  }
}

TEST_F(ToolTipTest, CallbackTextIsCutTo79Characters) {
  TheParent().answer = [](NMHDR* hdr) -> LRESULT {
    if (hdr->code == TTN_NEEDTEXTA) {
      // A full buffer without its terminator.
      std::memset(reinterpret_cast<NMTTDISPINFOA*>(hdr)->szText, 'x', 80);
    }
    return 0;
  };
  EXPECT_EQ(TrackedText(Info(LPSTR_TEXTCALLBACK)), std::string(79, 'x'));
  // A pointer to a text of its own is taken whole.
  static const std::string longText(120, 'y');
  TheParent().answer = [](NMHDR* hdr) -> LRESULT {
    if (hdr->code == TTN_NEEDTEXTA) reinterpret_cast<NMTTDISPINFOA*>(hdr)->lpszText = const_cast<char*>(longText.c_str());
    return 0;
  };
  EXPECT_EQ(TrackedText(Info(LPSTR_TEXTCALLBACK)), longText);
}

TEST_F(ToolTipTest, TextsComeFromTheStringTable) {
  HINSTANCE module = GetModuleHandle(nullptr);
  EXPECT_EQ(TrackedText(Info(MAKEINTRESOURCE(kStringTip), 0, module)), "Tip from the string table");
  TheParent().answer = [module](NMHDR* hdr) -> LRESULT {
    if (hdr->code == TTN_NEEDTEXTA) {
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(hdr);
      // The text pointer carries only a resource number, so the module to load it from has to be
      // set with it.
      info->hinst = module;
      info->lpszText = MAKEINTRESOURCE(kStringTip);
    }
    return 0;
  };
  EXPECT_EQ(TrackedText(Info(LPSTR_TEXTCALLBACK)), "Tip from the string table");
}

TEST_F(ToolTipTest, ToolsAreAddedFoundUpdatedAndDeleted) {
  TOOLINFO ti{};
  ti.cbSize = TTTOOLINFOA_V1_SIZE;  // an older record is taken too
  ti.hwnd = target;
  ti.uId = 5;
  ti.rect = RECT{0, 0, 50, 20};
  ti.lpszText = const_cast<char*>("rectangle tool");
  ASSERT_TRUE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_FALSE(SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti))) << "the same tool twice";
  // This tool belongs to the parent and has the target's handle as its id, so it differs from tool
  // 5 although both cover the same window.
  TOOLINFO second = Info(const_cast<char*>("window tool"));
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&second));
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
  char buffer[80] = {};
  TOOLINFO query{};
  query.cbSize = sizeof(query);
  query.hwnd = target;
  query.uId = 5;
  query.lpszText = buffer;
  SendMessage(tip, TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&query));
  EXPECT_STREQ(buffer, "rectangle tool");
  query.lpszText = const_cast<char*>("changed");
  SendMessage(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&query));
  // The record must point back at the buffer before the next read, or the control would write into
  // the literal.
  query.lpszText = buffer;
  SendMessage(tip, TTM_GETTEXT, sizeof(buffer), reinterpret_cast<LPARAM>(&query));
  EXPECT_STREQ(buffer, "changed");
  TTHITTESTINFO hit{};
  hit.hwnd = target;
  // Both tools cover (10,10); the rectangle tool, added first, is the one expected to answer.
  hit.pt = POINT{10, 10};
  hit.ti.cbSize = sizeof(TOOLINFO);
  EXPECT_TRUE(SendMessage(tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(hit.ti.uId, 5u);
  // The rectangle now starts at x = 60, so the point (10,10) falls outside it.
  query.rect = RECT{60, 0, 100, 20};
  SendMessage(tip, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&query));
  ASSERT_TRUE(SendMessage(tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  EXPECT_EQ(hit.ti.uId, reinterpret_cast<UINT_PTR>(target)) << "now only the window tool is there";
  SendMessage(tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&query));
  SendMessage(tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&second));
  EXPECT_EQ(SendMessage(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtr(target, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&DefWindowProc))
      << "the tool's window gets its procedure back";
}

TEST_F(ToolTipTest, TrackingPlacesTheTipWhereAsked) {
  TOOLINFO ti = Info(const_cast<char*>("tracked"), TTF_TRACK | TTF_ABSOLUTE);
  // Info filled in the window handle; a tracking tool here goes by a plain number.
  ti.uId = 9;
  SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessage(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(150, 160));
  SendMessage(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&ti));
  ASSERT_TRUE(IsWindowVisible(tip));
  RECT rc;
  GetWindowRect(tip, &rc);
  EXPECT_EQ(rc.left, 150);
  EXPECT_EQ(rc.top, 160);
  SendMessage(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(200, 210));
  GetWindowRect(tip, &rc);
  EXPECT_EQ(rc.left, 200);
  SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, 60);
  ti.lpszText = const_cast<char*>("a long tip that wraps onto several lines");
  SendMessage(tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
  GetWindowRect(tip, &rc);
  // The 60 limits the text, and the margins and border come on top, hence the allowance up to 80.
  EXPECT_LE(rc.right - rc.left, 80);
  EXPECT_GT(rc.bottom - rc.top, 30);
  SavePng(tip, "tooltip-wrapped");
  SendMessage(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&ti));
  EXPECT_FALSE(IsWindowVisible(tip));
}

}  // namespace
