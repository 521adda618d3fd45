// The wait monitor's clients without a running monitor: every report is a
// no-op, the interrupt event decides IsAborted, and the waits still wait.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "UserStateProbes.h"

using ostreltest::Reporter;
using WaitState = ostreltest::Waiter;

TEST(UserStateWithoutMonitor, StartLeavesTheProcessInactiveSoStepAndEndDoNothing) {
  // The message given to the constructor also becomes the first detail, until Start replaces it.
  Reporter process(5, WAIT_FLAG_BOX, 16522, 0, FALSE);
  ASSERT_NE(process.Record(), nullptr);
  EXPECT_EQ(process.Record()->wTotal, 5);
  EXPECT_EQ(process.Record()->nDetailID, 16522u);
  process.Start(16523, 2);
  EXPECT_FALSE(process.Active());
  // Start fills in the record even though no monitor accepts the process; only the active flag
  // stays off.
  EXPECT_EQ(process.Record()->nDetailID, 16523u);
  EXPECT_EQ(process.Record()->wStep, 2);
  // Since the process is inactive, the step of 2 set by Start must not move the position.
  process.Step(0, 1);
  process.End();
  EXPECT_EQ(process.Record()->wPosition, 0);
  EXPECT_EQ(process.GetCurrentState(), TS_NONE);
}

TEST(UserStateWithoutMonitor, NothingToBorrow) {
  // Without arguments a client makes no record of its own. It could only borrow one from a
  // monitor, so its record stays null here.
  Reporter borrower;
  EXPECT_EQ(borrower.Record(), nullptr);
  EXPECT_FALSE(borrower.InheritLastParams(TS_PROCESS));
  WaitState waiting;
  EXPECT_EQ(waiting.Record(), nullptr);
}

TEST(UserStateWithoutMonitor, ModelsGiveWhatIsNotGiven) {
  SProcessParams model{};
  WaitInitProcessParams(&model, WAIT_FLAG_STATUSBAR, 300, nullptr, 9, 16007);
  // Each 0 among the arguments means "not given" and is filled from the model: flags, message and
  // animation.
  Reporter fromModel(&model, 4, 0, 0, 0, FALSE);
  EXPECT_EQ(fromModel.Record()->wFlags, WAIT_FLAG_STATUSBAR);
  EXPECT_EQ(fromModel.Record()->nMessageID, 300u);
  EXPECT_EQ(fromModel.Record()->nAnimID, 16007u);
  EXPECT_EQ(fromModel.Record()->wTotal, 4);  // never the model's total
  // Values that are given win over the model's, so 301 is kept and not 300.
  Reporter own(&model, 4, WAIT_FLAG_BOX, 301, 0, FALSE);
  EXPECT_EQ(own.Record()->wFlags, WAIT_FLAG_BOX);
  EXPECT_EQ(own.Record()->nMessageID, 301u);
  WaitFreeStateParams(&model);

  SWaitStateParams waitModel{};
  WaitInitWaitStateParams(&waitModel, WAIT_FLAG_BOX, 302, nullptr, 77);
  // The waited thread is passed as 0, so the model's 77 is taken.
  WaitState wait(&waitModel, 0, 0, 0, FALSE);
  auto* record = static_cast<SWaitStateParams*>(wait.Record());
  EXPECT_EQ(record->dwWaitedThread, 77u);
  EXPECT_EQ(record->wFlags, WAIT_FLAG_BOX);
  EXPECT_EQ(record->nMessageID, 302u);
  WaitFreeStateParams(&waitModel);
}

// Kept as the system has it: without an event (or a record) a state counts
// as aborted.
TEST(UserStateWithoutMonitor, IsAbortedFollowsTheInterruptEvent) {
  Reporter none;
  EXPECT_TRUE(none.IsAborted());
  // This one has a record but no event, the second way to count as aborted.
  Reporter plain(3, 0, 0, 0, FALSE);
  EXPECT_TRUE(plain.IsAborted());
  // The last argument asks for an interrupt event of its own, which starts unsignalled.
  Reporter interruptible(3, 0, 0, 0, TRUE);
  ASSERT_NE(interruptible.Record()->hInterrupt, nullptr);
  EXPECT_FALSE(interruptible.IsAborted());
  SetEvent(interruptible.Record()->hInterrupt);
  EXPECT_TRUE(interruptible.IsAborted());
  interruptible.ResetInterupt();
  EXPECT_FALSE(interruptible.IsAborted());
  // A borrowed event is not closed when the state lets it go.
  HANDLE outside = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  // The event was created signalled, so the state counts as aborted as soon as it takes the event
  // over.
  plain.InheritInterupt(outside);
  EXPECT_TRUE(plain.IsAborted());
  plain.FreeInterupt();
  EXPECT_EQ(plain.Record()->hInterrupt, nullptr);
  // A closed handle would give WAIT_FAILED here. The event is of the manual-reset kind, so the
  // earlier look by IsAborted did not use up its signal.
  EXPECT_EQ(WaitForSingleObject(outside, 0), WAIT_OBJECT_0);
  CloseHandle(outside);
}

TEST(UserStateWithoutMonitor, WaitGivesTheObjectTheTimeOutOrTheInterrupt) {
  HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr), set = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  WaitState plain(0, 0, 0, FALSE);
  EXPECT_EQ(plain.Wait(never, 100), WR_TIMEOUT);
  EXPECT_EQ(plain.Wait(set, 100), WR_SIGNALED);
  WaitState interruptible(0, 0, 0, TRUE);
  // The interrupt is signalled before the wait begins, so the wait ends with it and not with the
  // time-out, although the object itself is never set.
  SetEvent(interruptible.Record()->hInterrupt);
  EXPECT_EQ(interruptible.Wait(never, 100), WR_INTERRUPTED);
  CloseHandle(never);
  CloseHandle(set);
}
