// Command routing through message maps: payload commands, ranges, _EX
// handlers, update handlers with CCmdUI, base-class maps.
#include <gtest/gtest.h>

#include <afxwin.h>

namespace {

struct Payload {
  int value;
};

// Holds the handlers that a derived map can inherit or override. 300 is mapped only here, while
// 301 is mapped again in CTarget, so the two ids tell fallback apart from override.
class CBaseTarget : public CCmdTarget {
 public:
  int nBaseCommand = 0;
  void OnBaseCommand() { ++nBaseCommand; }
  void OnShared() { sharedBy = "base"; }
  // Points at the literal written by whichever OnShared ran, so a test can tell which map won; it
  // stays "" if neither did.
  const char* sharedBy = "";
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
  ON_COMMAND(300, OnBaseCommand)
  ON_COMMAND(301, OnShared)
END_MESSAGE_MAP()

class CTarget : public CBaseTarget {
 public:
  void* pLastPayload = nullptr;
  UINT nRangeId = 0;
  int nPlain = 0;
  BOOL bExAnswer = FALSE;
  BOOL bEnable = TRUE;
  BOOL bContinue = FALSE;

 protected:
  // Dereferences pData unchecked, so command 100 must be sent with a real Payload. The pointer is
  // stored before the answer is worked out, which lets a test see that the handler ran even when
  // it refuses: 5 gives TRUE, -1 gives FALSE.
  BOOL OnPayload(void* pData) {
    pLastPayload = pData;
    return static_cast<Payload*>(pData)->value > 0;
  }
  void OnPlain() { ++nPlain; }
  void OnRange(UINT nID) { nRangeId = nID; }
  BOOL OnEx(UINT) { return bExAnswer; }
  // Enable comes before ContinueRouting, so the state is set even when the update then counts as
  // unhandled.
  void OnUpdate(CCmdUI* pCmdUI) {
    pCmdUI->Enable(bEnable);
    if (bContinue) pCmdUI->ContinueRouting();
  }
  void OnShared() { sharedBy = "derived"; }
  DECLARE_MESSAGE_MAP()
};

// Naming CBaseTarget as the base links the two maps: an id with no entry here is looked up there
// next.
BEGIN_MESSAGE_MAP(CTarget, CBaseTarget)
  ON_COMMAND(100, OnPayload)
  ON_COMMAND(101, OnPlain)
  ON_COMMAND_RANGE(200, 210, OnRange)
  ON_COMMAND_EX(102, OnEx)
  ON_UPDATE_COMMAND_UI(101, OnUpdate)
  ON_COMMAND(301, OnShared)
END_MESSAGE_MAP()

// Records what update handlers set.
class CRecordingCmdUI : public CCmdUI {
 public:
  // The base call keeps CCmdUI's own state going, including the m_bEnableChanged flag that a test
  // reads.
  void Enable(BOOL bOn) override {
    CCmdUI::Enable(bOn);
    enabled = bOn;
  }
  // Neither TRUE nor FALSE, so an item that was never touched differs from a disabled one.
  int enabled = -1;
};

TEST(CmdTargetRouting, PayloadCommandReachesHandlerWithItsPointerAndAnswer) {
  CTarget target;
  Payload accepted{5}, refused{-1};
  EXPECT_TRUE(target.OnCmdMsg(100, CN_COMMAND, &accepted, nullptr));
  EXPECT_EQ(target.pLastPayload, &accepted);
  EXPECT_FALSE(target.OnCmdMsg(100, CN_COMMAND, &refused, nullptr));
  EXPECT_EQ(target.pLastPayload, &refused);
}

TEST(CmdTargetRouting, UnknownCommandIsNotHandled) {
  CTarget target;
  Payload payload{1};
  EXPECT_FALSE(target.OnCmdMsg(999, CN_COMMAND, &payload, nullptr));
  EXPECT_EQ(target.pLastPayload, nullptr);
}

TEST(CmdTargetRouting, HandlerInfoProbeFindsTargetWithoutCalling) {
  CTarget target;
  AFX_CMDHANDLERINFO info{nullptr};
  // With a handler info passed, the lookup fills in the target and skips the call, hence nPlain
  // stays 0.
  EXPECT_TRUE(target.OnCmdMsg(101, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &target);
  EXPECT_EQ(target.nPlain, 0);
}

TEST(CmdTargetRouting, RangeHandlerGetsTheId) {
  struct Case {
    UINT id;
    BOOL handled;
    UINT seen;
  } cases[] = {{199, FALSE, 0}, {200, TRUE, 200}, {205, TRUE, 205}, {210, TRUE, 210}, {211, FALSE, 0}};
  for (const Case& c : cases) {
    CTarget target;
    EXPECT_EQ(target.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled) << c.id;
    EXPECT_EQ(target.nRangeId, c.seen) << c.id;
  }
}

TEST(CmdTargetRouting, ExHandlerAnswerIsTheRoutingAnswer) {
  CTarget target;
  target.bExAnswer = FALSE;
  EXPECT_FALSE(target.OnCmdMsg(102, CN_COMMAND, nullptr, nullptr));
  target.bExAnswer = TRUE;
  EXPECT_TRUE(target.OnCmdMsg(102, CN_COMMAND, nullptr, nullptr));
}

TEST(CmdTargetRouting, DerivedMapWinsAndBaseMapStillServes) {
  CTarget target;
  EXPECT_TRUE(target.OnCmdMsg(301, CN_COMMAND, nullptr, nullptr));
  EXPECT_STREQ(target.sharedBy, "derived");
  EXPECT_TRUE(target.OnCmdMsg(300, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(target.nBaseCommand, 1);
}

TEST(CmdTargetRouting, UpdateHandlerSetsTheStateOfTheCmdUI) {
  CTarget target;
  target.bEnable = FALSE;
  CRecordingCmdUI ui;
  ui.m_nID = 101;
  EXPECT_TRUE(ui.DoUpdate(&target, TRUE));
  EXPECT_EQ(ui.enabled, FALSE);
  EXPECT_TRUE(ui.m_bEnableChanged);
}

TEST(CmdTargetRouting, ContinueRoutingMakesTheUpdateUnhandled) {
  CTarget target;
  target.bContinue = TRUE;
  CRecordingCmdUI ui;
  ui.m_nID = 101;
  EXPECT_FALSE(ui.DoUpdate(&target, FALSE));
  // bEnable is still TRUE here, so this value proves the handler ran although DoUpdate answered
  // FALSE.
  EXPECT_EQ(ui.enabled, TRUE);
}

TEST(CmdTargetRouting, ItemWithoutAnyHandlerIsDisabledOnRequest) {
  struct Case {
    UINT id;
    BOOL disableIfNoHandler;
    int expected;  // -1: left alone
  } cases[] = {{555, TRUE, FALSE}, {555, FALSE, -1}, {300, TRUE, -1} /* has a command handler */};
  for (const Case& c : cases) {
    CTarget target;
    CRecordingCmdUI ui;
    ui.m_nID = c.id;
    EXPECT_FALSE(ui.DoUpdate(&target, c.disableIfNoHandler));
    EXPECT_EQ(ui.enabled, c.expected) << c.id;
  }
}

}  // namespace
