// Windows of the framework: registered messages, control notifications and
// their reflection, the pre-translate chain, disabled commands, the maps of
// window objects and the end of a window's object.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kButtonId = 17;
// Used as the code both for WM_COMMAND and for WM_NOTIFY, so one number tries both kinds of
// reflection.
constexpr UINT kReflectedCode = 5;
constexpr UINT kParentCode = 6;
constexpr UINT kMenuCommand = 40001;

// The system picks the number at run time, so it cannot be a constant. The static asks once and
// keeps the answer.
UINT PingMessage() {
  static const UINT message = RegisterWindowMessage("TvFrameworkTestPing");
  return message;
}
// The message map keeps the address of this variable, not its value, so the map can be built
// before the number is known. SetUp fills it in before the first message.
UINT g_pingMessage = 0;

// Handlers add a line as they run, so its order shows who was asked first and its length who was
// not asked.
std::vector<std::string> g_log;

class CChild : public CWnd {
 public:
  // Decides what the reflected notify handler returns: TRUE from it ends the matter at the child,
  // FALSE passes the notification on to the parent.
  BOOL bLetParentSeeNotify = FALSE;
  BOOL bClaimKeys = FALSE;

  // Logs before deciding, so the log names each window asked and not just the one that took the
  // message. The parent's version works the same way.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    g_log.push_back("child pretranslate");
    return bClaimKeys && pMsg->message == WM_KEYDOWN;
  }

 protected:
  void OnReflected() { g_log.push_back("child reflected command"); }
  BOOL OnReflectedNotify(NMHDR*, LRESULT* pResult) {
    g_log.push_back("child reflected notify");
    *pResult = 42;
    return !bLetParentSeeNotify;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChild, CWnd)
  ON_CONTROL_REFLECT(kReflectedCode, OnReflected)
  ON_NOTIFY_REFLECT_EX(kReflectedCode, OnReflectedNotify)
END_MESSAGE_MAP()

class CParent : public CWnd {
 public:
  BOOL bMenuEnabled = TRUE;
  BOOL bClaimKeys = FALSE;
  int nPostNcDestroy = 0;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    g_log.push_back("parent pretranslate");
    return bClaimKeys && pMsg->message == WM_KEYDOWN;
  }
  // Counts and does not delete the object, which is a member of the fixture.
  void PostNcDestroy() override { ++nPostNcDestroy; }

 protected:
  // Adds one so that a handled message can be told from an unhandled one, which answers 0.
  LRESULT OnPing(WPARAM wParam, LPARAM) { return (LRESULT)wParam + 1; }
  void OnControl() { g_log.push_back("parent command"); }
  void OnNotifyFromChild(NMHDR* pNMHDR, LRESULT* pResult) {
    g_log.push_back("parent notify " + std::to_string(pNMHDR->idFrom));
    *pResult = 7;
  }
  void OnMenu() { g_log.push_back("parent menu"); }
  // The framework asks this before it runs the command, so the flag decides whether OnMenu is
  // reached.
  void OnUpdateMenu(CCmdUI* pCmdUI) { pCmdUI->Enable(bMenuEnabled); }
  DECLARE_MESSAGE_MAP()
};

// The parent also has entries for kReflectedCode. If reflection did not stop at the child, "parent
// command" or "parent notify" would turn up in the log.
BEGIN_MESSAGE_MAP(CParent, CWnd)
  ON_REGISTERED_MESSAGE(g_pingMessage, OnPing)
  ON_CONTROL(kReflectedCode, kButtonId, OnControl)
  ON_CONTROL(kParentCode, kButtonId, OnControl)
  ON_NOTIFY(kReflectedCode, kButtonId, OnNotifyFromChild)
  ON_COMMAND(kMenuCommand, OnMenu)
  ON_UPDATE_COMMAND_UI(kMenuCommand, OnUpdateMenu)
END_MESSAGE_MAP()

UINT g_lateMessage = 0;  // registered after the first look-ups

class CMapBase : public CWnd {
 public:
  // GetMessageMap is a protected virtual, so this opens it to the lookup test without any window
  // being created.
  const AFX_MSGMAP* MapOf() const { return GetMessageMap(); }

 protected:
  LRESULT OnFirst(WPARAM, LPARAM) { return 1; }
  LRESULT OnLate(WPARAM, LPARAM) { return 3; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMapBase, CWnd)
  ON_MESSAGE(WM_USER + 1, OnFirst)
  ON_REGISTERED_MESSAGE(g_lateMessage, OnLate)
END_MESSAGE_MAP()

class CMapDerived : public CMapBase {
 public:
  // The temporary object is there just to make the virtual call. The map is static data, so the
  // pointer stays good after the object is gone.
  static const AFX_MSGMAP* Map() { return CMapDerived().MapOf(); }
  static const AFX_MSGMAP* BaseMap() { return CMapBase().MapOf(); }

 protected:
  // Answers the same message number as OnFirst in the base class. The derived map is searched
  // before its base, so this entry is the one found for CMapDerived.
  LRESULT OnFirstAgain(WPARAM, LPARAM) { return 2; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMapDerived, CMapBase)
  ON_MESSAGE(WM_USER + 1, OnFirstAgain)
END_MESSAGE_MAP()

class WndMessageMap : public ::testing::Test {
 protected:
  // An ASSERT that fails here keeps the test body from running, so the tests may rely on both
  // windows existing.
  void SetUp() override {
    g_log.clear();
    g_pingMessage = PingMessage();
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 50), &parent, kButtonId));
  }
  // A test may already have destroyed the parent, hence the check. The child window goes with its
  // parent, and the maps are emptied after that so no handle is carried into the next test.
  void TearDown() override {
    if (parent.m_hWnd) parent.DestroyWindow();
    tv::ResetWindowMaps();
  }
  LRESULT SendCommand(UINT code) {
    // Packs the control's id in the low word and the code in the high word: code 5 from control 17
    // is 5 * 65536 + 17 = 327697. The child's handle in lParam marks it as coming from a control
    // and not from a menu.
    return parent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, code), (LPARAM)child.m_hWnd);
  }
  CParent parent;
  CChild child;
};

TEST_F(WndMessageMap, CreatedWindowsArePermanentObjects) {
  EXPECT_EQ(CWnd::FromHandlePermanent(parent.m_hWnd), &parent);
  EXPECT_EQ(CWnd::FromHandle(child.m_hWnd), &child);
  EXPECT_EQ(child.GetParent(), &parent);
  EXPECT_EQ(child.GetOwner(), &parent);
  EXPECT_EQ(child.GetDlgCtrlID(), (int)kButtonId);
  EXPECT_EQ(child.GetParentFrame(), nullptr);
}

TEST_F(WndMessageMap, RegisteredMessageReachesItsHandlerAndUnknownOnesAnswerZero) {
  EXPECT_EQ(parent.SendMessage(g_pingMessage, 41, 0), 42);
  // Registered, but no map has an entry for it, so it falls through to the default handling, which
  // answers 0.
  const UINT unknown = RegisterWindowMessage("TvFrameworkTestNobodyKnows");
  EXPECT_EQ(parent.SendMessage(unknown, 41, 0), 0);
}

TEST_F(WndMessageMap, ControlNotificationIsReflectedToTheControlFirst) {
  struct Case {
    UINT code;
    std::vector<std::string> expected;
  } cases[] = {{kReflectedCode, {"child reflected command"}}, {kParentCode, {"parent command"}}};
  for (const Case& c : cases) {
    g_log.clear();
    // Not zero means that somebody handled the command, whether the child through reflection or
    // the parent. The log tells which.
    EXPECT_NE(SendCommand(c.code), 0) << c.code;
    EXPECT_EQ(g_log, c.expected) << c.code;
  }
}

TEST_F(WndMessageMap, ReflectedNotifyCanLetTheParentHandleItToo) {
  // The fields are the sender's window, its id and the code; the parent's handler logs the id as
  // 17.
  NMHDR nmhdr{child.m_hWnd, kButtonId, kReflectedCode};
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kButtonId, (LPARAM)&nmhdr), 42);
  EXPECT_EQ(g_log, (std::vector<std::string>{"child reflected notify"}));

  g_log.clear();
  // Both handlers now write to the same result. The child sets 42 first, then the parent
  // overwrites it with 7.
  child.bLetParentSeeNotify = TRUE;
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, kButtonId, (LPARAM)&nmhdr), 7);
  EXPECT_EQ(g_log, (std::vector<std::string>{"child reflected notify", "parent notify 17"}));
}

TEST_F(WndMessageMap, MenuCommandDisabledByItsUpdateHandlerIsIgnored) {
  parent.bMenuEnabled = FALSE;
  // A zero lParam and a zero high word make this a menu command, which is not reflected.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kMenuCommand, 0), 0);
  EXPECT_TRUE(g_log.empty());
  parent.bMenuEnabled = TRUE;
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(kMenuCommand, 0), 0);
  EXPECT_EQ(g_log, (std::vector<std::string>{"parent menu"}));
}

// The walk starts at the window the message is for and goes up through its parents until one
// claims it. The stop window itself is still asked: in the last case the child is logged, while
// the parent, which would have claimed the key, is not reached.
TEST_F(WndMessageMap, PreTranslateChainRunsInnermostFirstUpToTheStopWindow) {
  MSG msg{child.m_hWnd, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
  struct Case {
    BOOL childClaims, parentClaims;
    HWND stop;
    BOOL taken;
    std::vector<std::string> expected;
  } cases[] = {
      {FALSE, FALSE, nullptr, FALSE, {"child pretranslate", "parent pretranslate"}},
      {TRUE, TRUE, nullptr, TRUE, {"child pretranslate"}},
      {FALSE, TRUE, nullptr, TRUE, {"child pretranslate", "parent pretranslate"}},
      {FALSE, TRUE, child.m_hWnd, FALSE, {"child pretranslate"}},
  };
  for (const Case& c : cases) {
    g_log.clear();
    child.bClaimKeys = c.childClaims;
    parent.bClaimKeys = c.parentClaims;
    EXPECT_EQ(CWnd::WalkPreTranslateTree(c.stop, &msg), c.taken);
    EXPECT_EQ(g_log, c.expected);
  }
}

TEST_F(WndMessageMap, ForeignWindowGetsATemporaryObjectUntilIdleTime) {
  // Made with the plain system call, so the framework has no object for this window until it is
  // asked for one.
  HWND hWnd = CreateWindowEx(0, AFX_WND_CLASS, "plain", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, nullptr,
                             AfxGetInstanceHandle(), nullptr);
  ASSERT_NE(hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  CWnd* pTemp = CWnd::FromHandle(hWnd);
  ASSERT_NE(pTemp, nullptr);
  EXPECT_EQ(pTemp->m_hWnd, hWnd);
  // Asking again gives the same object for as long as the temporary map lives. DeleteTempMap ends
  // that, so pTemp must not be used after it.
  EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);
  CWnd::DeleteTempMap();
  EXPECT_TRUE(IsWindow(hWnd));  // a stand-in never destroys its window
}

TEST_F(WndMessageMap, DestroyedWindowDetachesItsObjectAndTellsIt) {
  // Kept aside because destroying the window sets parent.m_hWnd to null.
  HWND hWnd = parent.m_hWnd;
  EXPECT_TRUE(parent.DestroyWindow());
  EXPECT_EQ(parent.m_hWnd, nullptr);
  // The system destroys children with their parent, so the child's object is detached as well,
  // though nobody called it.
  EXPECT_EQ(child.m_hWnd, nullptr);
  EXPECT_EQ(parent.nPostNcDestroy, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
  EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(WndMessageMap, SubclassedWindowIsHandledByItsObject) {
  HWND hWnd = CreateWindowEx(0, AFX_WND_CLASS, "plain", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd, nullptr,
                             AfxGetInstanceHandle(), nullptr);
  CParent other;
  ASSERT_TRUE(other.SubclassWindow(hWnd));
  // The window now answers through the map of CParent: 1 + 1 = 2. Once it is unsubclassed, the
  // same message gets the default 0.
  EXPECT_EQ(SendMessage(hWnd, g_pingMessage, 1, 0), 2);
  EXPECT_EQ(other.UnsubclassWindow(), hWnd);
  EXPECT_EQ(SendMessage(hWnd, g_pingMessage, 1, 0), 0);
  // The object has already let go, so the window is destroyed through its handle.
  DestroyWindow(hWnd);
}

}  // namespace

// Each class's map answers for itself, however often and in whatever order
// the maps are asked (a kept answer is never another map's or message's),
// and a message registered after the first questions is found then.
TEST(MessageMapLookup, AnswersStayEachMapsOwnAndARegisteredMessageIsFoundOnceKnown) {
  const AFX_MSGMAP* base = CMapDerived::BaseMap();
  const AFX_MSGMAP* derived = CMapDerived::Map();
  const AFX_MSGMAP_ENTRY* first = tv::FindMessageEntry(base, WM_USER + 1);
  const AFX_MSGMAP_ENTRY* again = tv::FindMessageEntry(derived, WM_USER + 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(first, again);  // the derived class's own handler
  // Index 0 holds the answers of the base map and index 1 those of the derived map, as found in
  // the first pass.
  std::vector<const AFX_MSGMAP_ENTRY*> answers[2];
  for (int pass = 0; pass < 3; ++pass) {
    std::vector<const AFX_MSGMAP_ENTRY*> seen[2];
    for (UINT m = 0; m < 0x1400; ++m) {  // more than any table of kept answers holds
      // The middle pass asks the two maps in the opposite order, so an answer kept from one of
      // them would show up as the other's. The swap after the loop puts the lists back in the
      // order base, derived.
      seen[0].push_back(tv::FindMessageEntry(pass == 1 ? derived : base, m));
      seen[1].push_back(tv::FindMessageEntry(pass == 1 ? base : derived, m));
    }
    if (pass == 1) std::swap(seen[0], seen[1]);
    // The first pass supplies the answers that the two later ones are measured against.
    if (pass == 0) {
      answers[0] = seen[0];
      answers[1] = seen[1];
    }
    EXPECT_EQ(seen[0], answers[0]) << pass;
    EXPECT_EQ(seen[1], answers[1]) << pass;
  }
  EXPECT_EQ(answers[0][WM_USER + 1], first);
  EXPECT_EQ(answers[1][WM_USER + 1], again);
  EXPECT_EQ(answers[0][WM_USER + 2], nullptr);

  const UINT late = RegisterWindowMessage("TvFrameworkTestRegisteredLate");
  // Registered messages lie from 0xC000 up, well above the numbers asked in the loop, so this one
  // has not been looked up yet.
  ASSERT_GE(late, 0xC000u);
  // This miss is part of the test: it must not be remembered once the variable holds the number.
  EXPECT_EQ(tv::FindMessageEntry(derived, late), nullptr);
  g_lateMessage = late;
  const AFX_MSGMAP_ENTRY* found = tv::FindMessageEntry(derived, late);
  ASSERT_NE(found, nullptr);
  // CMapDerived has no entry for this message, so its search goes on into the base map and ends at
  // the very same entry.
  EXPECT_EQ(found, tv::FindMessageEntry(base, late));
  // Sets the shared variable back, so the entry matches no registered message afterwards.
  g_lateMessage = 0;
}
