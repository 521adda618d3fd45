// The wait monitor's rules: stacks per thread, weights, the description and
// progress shown, waits followed to the thread that works.
#include <gtest/gtest.h>

#include <deque>

#include "ostrel/WaitStack.h"

namespace {

// Plain numbers in place of thread ids: the stack is asked about them as keys, and no thread is
// started.
constexpr DWORD kUser = 100, kWorker = 200, kOther = 300;

// Records kept alive for the stack, as reporting threads keep theirs.
class Records {
 public:
  // Frees what the init functions set up. The tests declare their Records before the stack, so the
  // stack is destroyed first and does not outlive the records it points to.
  ~Records() {
    for (auto& p : processes_) WaitFreeStateParams(&p);
    for (auto& w : waits_) WaitFreeStateParams(&w);
  }
  SProcessParams* Process(WORD total, WORD position, WORD step = 1, UINT message = 0, UINT detail = 0,
                          WORD flags = 0, HANDLE interrupt = nullptr, UINT anim = 0) {
    SProcessParams& p = processes_.emplace_back();
    WaitInitProcessParams(&p, flags, message, interrupt, total, anim);
    // Position, step and detail are no arguments of the init function, so they are set after it.
    p.wPosition = position;
    p.wStep = step;
    p.nDetailID = detail;
    return &p;
  }
  SWaitStateParams* Wait(DWORD waited, UINT message = 0, WORD flags = 0, HANDLE interrupt = nullptr) {
    SWaitStateParams& w = waits_.emplace_back();
    WaitInitWaitStateParams(&w, flags, message, interrupt, waited);
    return &w;
  }

 private:
  // Deques, because adding at the end does not move the existing elements: the pointers already
  // handed to the stack stay valid, which a growing vector would break.
  std::deque<SProcessParams> processes_;
  std::deque<SWaitStateParams> waits_;
};

SProcessParams Shown(CWaitStack& stack, DWORD user) {
  SProcessParams p{};
  stack.FillVirtualParams(user, p);
  return p;
}

TEST(WaitStack, NestedProgressTable) {
  // Bottom first: {total, position, step}; the shown total and position.
  struct Level {
    WORD total, position, step;
  };
  // Every nested level multiplies the total below it by its own total plus one. For {10, 3} and
  // {4, 2} the weight is 5: total 10 x 5 = 50, position 3 x 5 + 2 = 17, or 3 x 5 + 2 x 2 = 19 when
  // the outer step is 2. With three levels the weights are 20, 5 and 1, so the total is 2 x 20 =
  // 40 and the position 20 + 5 + 2 = 27. A total over 500 is scaled down to 500: 353 x 500 / 1010
  // gives 174.
  const struct {
    std::vector<Level> levels;
    WORD total, position;
    bool locked;
  } cases[] = {
      {{{20, 5, 1}}, 20, 5, false},
      {{{10, 3, 1}, {4, 2, 1}}, 50, 17, false},
      {{{10, 3, 2}, {4, 2, 1}}, 50, 19, false},
      {{{2, 1, 1}, {3, 1, 1}, {4, 2, 1}}, 40, 27, false},
      {{{10, 3, 1}, {100, 50, 1}}, 500, 174, true},  // 353 of 1010
      {{{1, 0, 1}}, 1, 0, false},
  };
  for (const auto& c : cases) {
    Records records;
    CWaitStack stack;
    for (const Level& l : c.levels) ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(l.total, l.position, l.step)));
    const SProcessParams p = Shown(stack, kUser);
    EXPECT_EQ(p.wTotal, c.total) << c.levels.size() << " levels, first total " << c.levels[0].total;
    EXPECT_EQ(p.wPosition, c.position) << c.levels.size() << " levels, first total " << c.levels[0].total;
    EXPECT_EQ(stack.IsNestingLocked(kUser), c.locked);
  }
}

TEST(WaitStack, OverFiveHundredRefusesNestedStartsUntilAPop) {
  Records records;
  CWaitStack stack;
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(10, 3)));
  // The nested 100 raises the total to 10 x 101 = 1010, beyond the limit of 500.
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(100, 50)));
  Shown(stack, kUser);
  ASSERT_TRUE(stack.IsNestingLocked(kUser));
  EXPECT_FALSE(stack.Push(kUser, TS_PROCESS, records.Process(5, 0)));
  // Kept in a variable so that Holds can be asked about it afterwards. A wait is refused just like
  // a process.
  SWaitStateParams* refused = records.Wait(kWorker);
  EXPECT_FALSE(stack.Push(kUser, TS_WAIT, refused));
  EXPECT_EQ(stack.GetState(kUser), TS_PROCESS);
  // The refused record is none of the thread's states; the pushed ones are.
  EXPECT_FALSE(stack.Holds(kUser, refused));
  EXPECT_TRUE(stack.Holds(kUser, stack.GetParams(kUser)));
  EXPECT_FALSE(stack.Holds(kWorker, stack.GetParams(kUser)));
  // The pop takes away the nested level that caused the large total, and the next start is
  // accepted.
  stack.Pop(kUser);
  EXPECT_FALSE(stack.IsNestingLocked(kUser));
  EXPECT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(5, 0)));
}

TEST(WaitStack, FinishedNestedRunsWeighTheOuterStep) {
  Records records;
  CWaitStack stack;
  SProcessParams* outer = records.Process(10, 3);
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, outer));
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(4, 4)));
  stack.Pop(kUser);
  // The popped run had a total of 4, so its weight of 4 + 1 stays with the outer process. Without
  // that the bar would jump back when a nested run ends.
  EXPECT_EQ(stack.GetTopWeight(kUser), 5u);
  // Weight 5: total 10 x 5, position 3 x 5 + 1 x 4.
  SProcessParams p = Shown(stack, kUser);
  EXPECT_EQ(p.wTotal, 50);
  EXPECT_EQ(p.wPosition, 19);
  // The weight only grows below 50.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(20, 0)));
    stack.Pop(kUser);
  }
  // The first run multiplies the weight by 20 + 1, from 5 to 105. That is past 50, so the other
  // two change nothing.
  EXPECT_EQ(stack.GetTopWeight(kUser), 5u * 21u);
  stack.ResetTopWeight(kUser);
  EXPECT_EQ(stack.GetTopWeight(kUser), 1u);
}

TEST(WaitStack, FlagsOfANewStateReachTheStatesBelow) {
  Records records;
  CWaitStack stack;
  SProcessParams* outer = records.Process(10, 0, 1, 0, 0, 0);
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, outer));
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(4, 0, 1, 0, 0, WAIT_FLAG_BOX | 0x10)));
  // Only the box flag is handed down; the 0x10 stays with the state that brought it.
  EXPECT_EQ(outer->wFlags, WAIT_FLAG_BOX);
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(2, 0, 1, 0, 0, WAIT_FLAG_STATUSBAR)));
  EXPECT_EQ(outer->wFlags, WAIT_FLAG_BOX | WAIT_FLAG_STATUSBAR);
  // The shown flags join those of all three levels, so the 0x10 of the middle one appears although
  // neither the outer nor the topmost state has it.
  EXPECT_EQ(Shown(stack, kUser).wFlags, WAIT_FLAG_BOX | WAIT_FLAG_STATUSBAR | 0x10);
}

TEST(WaitStack, DescriptionTable) {
  // Bottom first: {message, detail}; the shown message and detail.
  struct Level {
    UINT message, detail;
  };
  const struct {
    std::vector<Level> levels;
    UINT message, detail;
  } cases[] = {
      {{{500, 500}}, 500, 0},              // the detail equal to the message is dropped
      {{{500, 501}}, 500, 501},
      {{{500, 500}, {600, 600}}, 500, 600},  // the outermost message wins; the inner one details it
      {{{0, 0}, {600, 600}}, 600, 0},        // a nested message shows when the outer has none
      {{{0, 700}, {0, 0}}, 700, 0},          // an outer detail stands in for the message
      {{{0, 700}, {600, 601}}, 600, 601},    // ... until the process in it has a message
      {{{0, 0}}, 16522, 0},                  // the default message
  };
  for (const auto& c : cases) {
    Records records;
    CWaitStack stack;
    // Total, position and step are the same for each level, so only the texts differ between the
    // cases.
    for (const Level& l : c.levels) ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(10, 0, 1, l.message, l.detail)));
    const SProcessParams p = Shown(stack, kUser);
    EXPECT_EQ(p.nMessageID, c.message) << c.levels.size() << " levels, first " << c.levels[0].message;
    EXPECT_EQ(p.nDetailID, c.detail) << c.levels.size() << " levels, first " << c.levels[0].message;
  }
}

TEST(WaitStack, TopmostInterruptEventAndFirstAnimationWin) {
  Records records;
  CWaitStack stack;
  HANDLE outerEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr), innerEvent = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(10, 0, 1, 0, 0, 0, outerEvent, 16007)));
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(4, 0, 1, 0, 0, 0, innerEvent, 17000)));
  // The topmost state has neither event nor animation. It must not hide those below: the event is
  // searched from the top down, the animation from the bottom up.
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(4, 0, 1, 0, 0, 0, nullptr, 0)));
  const SProcessParams p = Shown(stack, kUser);
  EXPECT_EQ(p.hInterrupt, innerEvent);
  EXPECT_EQ(p.nAnimID, 16007u);
  CloseHandle(outerEvent);
  CloseHandle(innerEvent);
}

TEST(WaitStack, WaitingThreadShowsTheOthersProgressWithItsOwnMessageAndEvent) {
  Records records;
  CWaitStack stack;
  HANDLE mine = CreateEvent(nullptr, TRUE, FALSE, nullptr), theirs = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  ASSERT_TRUE(stack.Push(kWorker, TS_PROCESS, records.Process(8, 3, 1, 800, 801, WAIT_FLAG_BOX, theirs)));
  ASSERT_TRUE(stack.Push(kUser, TS_WAIT, records.Wait(kWorker, 900, 0, mine)));
  EXPECT_EQ(stack.GetActiveThread(kUser), kWorker);
  EXPECT_EQ(stack.GetVirtualState(kUser), TS_PROCESS);
  // The shown record is a mixture: progress, detail and the box flag come from the worker, while
  // message, event and owner are the waiter's.
  const SProcessParams p = Shown(stack, kUser);
  EXPECT_EQ(p.wTotal, 8);
  EXPECT_EQ(p.wPosition, 3);
  EXPECT_EQ(p.nMessageID, 900u);
  EXPECT_EQ(p.nDetailID, 801u);
  EXPECT_EQ(p.hInterrupt, mine);
  EXPECT_EQ(p.wFlags, WAIT_FLAG_BOX);
  EXPECT_EQ(p.dwOwnerThread, kUser);
  // Counts the threads on the stack apart from the one asked about, here the worker alone.
  EXPECT_EQ(stack.GetJobsCount(kUser), 1);
  CloseHandle(mine);
  CloseHandle(theirs);
}

TEST(WaitStack, WaitsForNobodyOrForEachOtherEndAtTheWaiter) {
  Records records;
  CWaitStack stack;
  ASSERT_TRUE(stack.Push(kUser, TS_WAIT, records.Wait(kOther)));  // kOther has no state
  EXPECT_EQ(stack.GetActiveThread(kUser), kUser);
  EXPECT_EQ(stack.GetVirtualState(kUser), TS_WAIT);
  ASSERT_TRUE(stack.Push(kWorker, TS_WAIT, records.Wait(kUser)));
  // The wait for the thread without a state is taken off first, so that the next one closes a
  // circle between the two threads.
  stack.Pop(kUser);
  ASSERT_TRUE(stack.Push(kUser, TS_WAIT, records.Wait(kWorker)));
  // The way leads from the user's thread to the worker, and the worker waits for a thread already
  // visited. The search has to stop there, or it would never end.
  EXPECT_EQ(stack.GetActiveThread(kUser), kWorker);  // the circle is left where it closes
  EXPECT_EQ(Shown(stack, kUser).dwOwnerThread, kUser);
}

TEST(WaitStack, WaitAboveAProcessGivesTheProcessAsGlobalState) {
  Records records;
  CWaitStack stack;
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, records.Process(10, 2)));
  // A wait for thread 0 names no thread to follow, so the progress has to come from the same
  // thread's process underneath.
  ASSERT_TRUE(stack.Push(kUser, TS_WAIT, records.Wait(0)));
  EXPECT_EQ(stack.GetState(kUser), TS_WAIT);
  EXPECT_EQ(stack.GetGlobalState(kUser), TS_PROCESS);
  EXPECT_EQ(Shown(stack, kUser).wTotal, 10);
}

TEST(WaitStack, ThreadsLeaveTheStackWithTheirLastState) {
  Records records;
  CWaitStack stack;
  // A thread the stack does not know is no error: it has no state and no record.
  EXPECT_EQ(stack.GetState(kUser), TS_NONE);
  EXPECT_EQ(stack.GetParams(kUser), nullptr);
  EXPECT_EQ(stack.GetVirtualState(kUser), TS_NONE);
  SProcessParams* p = records.Process(2, 0);
  ASSERT_TRUE(stack.Push(kUser, TS_PROCESS, p));
  ASSERT_TRUE(stack.Push(kWorker, TS_PROCESS, records.Process(3, 0)));
  EXPECT_EQ(stack.GetParams(kUser), p);
  EXPECT_EQ(stack.GetJobsCount(kUser), 1);
  // The thread asked about is not on the stack itself, so both others count.
  EXPECT_EQ(stack.GetJobsCount(kOther), 2);
  stack.Pop(kUser);
  EXPECT_EQ(stack.GetThreadCount(), 1);
  stack.Pop(kWorker);
  // One pop too many must neither fail nor make the thread count negative.
  stack.Pop(kWorker);  // nothing left to pop
  EXPECT_EQ(stack.GetThreadCount(), 0);
}

TEST(WaitStack, AutomaticProgressCyclesOneStepEachHalfSecond) {
  // One step lasts 500 ms and ten steps make a round: 7250 / 500 gives 14, which is position 4 of
  // the second round. 4999 ms is still step 9, and 5000 ms starts again at 0.
  const struct {
    DWORD elapsed;
    int position;
  } cases[] = {{0, 0}, {499, 0}, {500, 1}, {4999, 9}, {5000, 0}, {7250, 4}};
  for (const auto& c : cases) EXPECT_EQ(WaitAutoProgressPosition(1000 + c.elapsed, 1000), c.position) << c.elapsed;
  // The tick counter has 32 bits and starts again at 0. The unsigned difference stays right across
  // that point: 256 ms up to the wrap and 100 after it, less than one step.
  EXPECT_EQ(WaitAutoProgressPosition(100, 0xFFFFFF00u), 0);  // across the counter's wrap: 356 ms
}

}  // namespace
