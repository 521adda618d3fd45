// Thread message queues: sending (same thread, across threads), posting,
// retrieving with the original's priorities (sent, posted, input, quit,
// paint, timers), dispatching, timers and hooks.
#include <windows.h>

#include "RuntimeShared.h"
#include "WindowState.h"
#include "win32/WaitableObject.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <unordered_map>

using tv::wm::H;
using tv::wm::V;

namespace tv::wm {
LRESULT DefaultText(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
bool TakeInput(ThreadQueue& q, MSG* out, HWND filter, UINT min, UINT max, bool remove);
std::vector<DWORD> ChildrenOf(HWND hwnd);
}  // namespace tv::wm

namespace {

using namespace tv::wm;

// Guards the map of queues, not what the queues hold. WithHookQueue takes this lock first and a
// queue's own mutex second, so code that holds a queue's mutex must not call QueueOf or MyQueue.
std::mutex& QueuesMutex() {
  static std::mutex m;
  return m;
}
// The queues are shared pointers, so a caller that got one from QueueOf can go on using it after
// ResetQueues has emptied the map.
std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>>& Queues() {
  static std::unordered_map<DWORD, std::shared_ptr<ThreadQueue>> q;
  return q;
}

ULONGLONG Now() { return GetTickCount64(); }

// A filter of -1 takes only messages without a window, null takes any message, and a window takes
// its own and its descendants'. The range is inclusive at both ends, and 0 to 0 means no range at
// all.
bool MatchesFilter(const MSG& m, HWND filter, UINT min, UINT max) {
  if (filter == reinterpret_cast<HWND>(-1)) {
    if (m.hwnd) return false;
  } else if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) {
    return false;
  }
  if (min == 0 && max == 0) return true;
  return m.message >= min && m.message <= max;
}

// The point falls back to that of the last message retrieved when the cursor's position cannot be
// had.
void Stamp(ThreadQueue& q, MSG& m) {
  m.time = GetTickCount();
  m.pt = q.last.pt;
  POINT cursor{};
  if (GetCursorPos(&cursor)) m.pt = cursor;
}

// An activation told to one of this thread's windows while the thread was
// not pumping, and taken away again since (the desktop gave another
// program the focus): the deactivation behind it is queued too, and what
// the window does on activation (its focus set again) would take the
// activation back.
bool StaleActivation(const SentCall& call) {
  // Only notices are dropped this way: behind any other send stands a thread waiting for the
  // procedure's result.
  return call.notify && call.msg == WM_ACTIVATE && LOWORD(call.wp) != WA_INACTIVE &&
         GetForegroundWindow() != call.hwnd;
}

// Handles every send waiting for this thread. Returns true if it handled any.
bool HandleIncomingSends(ThreadQueue& q) {
  bool any = false;
  for (;;) {
    std::shared_ptr<SentCall> call;
    {
      // The lock covers only the taking of one call. The procedure runs without it, since it may
      // well post or send to this same queue, and the mutex is not recursive.
      std::lock_guard lock(q.mutex);
      if (q.sent.empty()) return any;
      call = q.sent.front();
      q.sent.pop_front();
    }
    any = true;
    if (StaleActivation(*call)) {
      call->done = true;
      continue;
    }
    // Sends nest: a procedure that itself waits in a send lands here again. Keeping the outer call
    // lets ReplyMessage and InSendMessage see the innermost one, and the outer one again
    // afterwards.
    auto outer = q.incoming;
    q.incoming = call;
    const LRESULT r = CallProc(call->hwnd, call->msg, call->wp, call->lp);
    q.incoming = outer;
    // When ReplyMessage has answered already, its result stands and the procedure's return value
    // is dropped. Otherwise the result is stored before done, because the sender reads it as soon
    // as it sees done.
    if (!call->done) {
      call->result = r;
      call->done = true;
    }
    // The sender may be asleep in SendAcrossThreads, waiting for done.
    Wake();
  }
}

// The outermost ancestor of w (of the same thread) that needs painting too,
// else w: a parent paints before its children, which paint over it.
DWORD FirstToPaint(const Window& w) {
  DWORD first = w.handle;
  // The climb goes on past ancestors that are clean or belong to another thread, and the last
  // match wins. With a dirty button in a clean panel in a dirty frame, the frame is returned.
  for (auto p = Find(w.parent); p && !IsDesktop(H(p->handle)); p = Find(p->parent))
    if (p->thread == w.thread && NeedsPaint(*p)) first = p->handle;
  return first;
}

// WM_PAINT is never stored in the queue: it is made up here from the windows' state. Retrieving it
// therefore removes nothing, and it comes back until the window no longer needs painting.
bool FindPaint(ThreadQueue& q, MSG* out, HWND filter, UINT min, UINT max) {
  for (DWORD h : WindowsToPaint(q.thread)) {
    auto w = Find(h);
    if (!w) continue;
    MSG m{H(FirstToPaint(*w)), WM_PAINT, 0, 0, 0, {}};
    // The filter may shut out the ancestor chosen above; the dirty window itself is then tried
    // before moving on to the next.
    if (!MatchesFilter(m, filter, min, max)) m.hwnd = H(h);  // asked for this window only
    if (!MatchesFilter(m, filter, min, max)) continue;
    Stamp(q, m);
    *out = m;
    return true;
  }
  return false;
}

// Like WM_PAINT, WM_TIMER is made up on demand, so a slow thread does not pile up ticks. The first
// due timer in the list is taken, not the one longest overdue.
bool FindTimer(ThreadQueue& q, MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  std::lock_guard lock(q.mutex);
  const ULONGLONG now = Now();
  for (auto& t : q.timers) {
    if (t.due > now) continue;
    // The callback travels in lParam, where DispatchMessage looks for it.
    MSG m{H(t.hwnd), WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), 0, {}};
    if (!MatchesFilter(m, filter, min, max)) continue;
    m.time = GetTickCount();
    m.pt = q.last.pt;
    // The next tick counts from now, not from the missed due time: with an interval of 100, due at
    // 1000 and fetched at 1350, it is next due at 1450. A peek without removal leaves the timer
    // due.
    if (remove) t.due = now + t.interval;
    *out = m;
    return true;
  }
  return false;
}

// Looks at the same sources as Fetch, but without a filter. A source added to Fetch has to be
// added here too, or a waiting thread would sleep through it.
bool HasWork(ThreadQueue& q) {
  {
    std::lock_guard lock(q.mutex);
    if (!q.sent.empty() || !q.posted.empty() || !q.input.empty() || q.quit) return true;
    const ULONGLONG now = Now();
    for (auto& t : q.timers)
      if (t.due <= now) return true;
  }
  return !WindowsToPaint(q.thread).empty();
}

// The shorter of limit and the time to the next timer: a limit of 500 with timers due in 120 and
// 300 gives 120, and an overdue timer gives 0. INFINITE is the largest DWORD, so a timer always
// shortens it.
DWORD NextTimerWait(ThreadQueue& q, DWORD limit) {
  std::lock_guard lock(q.mutex);
  const ULONGLONG now = Now();
  ULONGLONG wait = limit;
  for (auto& t : q.timers) wait = std::min<ULONGLONG>(wait, t.due > now ? t.due - now : 0);
  return static_cast<DWORD>(wait);
}

// One pass over the queue in the original's order of priority.
bool Fetch(ThreadQueue& q, MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  // Sends are handled whatever the filter says, so even a peek that finds nothing may have run
  // window procedures.
  HandleIncomingSends(q);
  {
    std::lock_guard lock(q.mutex);
    // The oldest match is taken, so with a filter a later message can overtake an earlier one that
    // does not match.
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
      if (!MatchesFilter(*it, filter, min, max)) continue;
      *out = *it;
      if (remove) q.posted.erase(it);
      return true;
    }
  }
  if (TakeInput(q, out, filter, min, max, remove)) return true;
  {
    std::lock_guard lock(q.mutex);
    // Quit is a flag and not a queued message: it comes after matching posted messages and input,
    // even those that arrived after PostQuitMessage, and it ignores the filter. Several calls
    // before it is retrieved give one WM_QUIT with the last code.
    if (q.quit) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, GetTickCount(), q.last.pt};
      if (remove) q.quit = false;
      return true;
    }
  }
  // More sends may have come in since the first call, and their procedures can change what needs
  // painting, so they run before the paint check.
  HandleIncomingSends(q);
  if (FindPaint(q, out, filter, min, max)) return true;
  return FindTimer(q, out, filter, min, max, remove);
}

// The sleep is cut to the next timer, so false may mean that a timer fell due rather than that ms
// ran out. GetOrPeek ignores the answer and simply fetches again.
bool WaitForWork(ThreadQueue& q, DWORD ms) {
  const DWORD r = tv::WaitForHandles(0, nullptr, false, NextTimerWait(q, ms), [&] { return HasWork(q); });
  return r == WAIT_OBJECT_0;
}

bool GetOrPeek(LPMSG msg, HWND filter, UINT min, UINT max, UINT removeFlags, bool wait) {
  auto q = MyQueue();
  const bool remove = removeFlags & PM_REMOVE;
  for (;;) {
    MSG m{};
    if (Fetch(*q, &m, filter, min, max, remove)) {
      bool hooked = false;
      // The hook gets the local copy before the caller sees it, so whatever it changes reaches
      // both the caller and q->last.
      CallHooks(WH_GETMESSAGE, HC_ACTION, remove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&m), &hooked);
      // Kept for GetMessagePos and GetMessageTime, and as the point given to messages posted
      // later.
      q->last = m;
      *msg = m;
      return true;
    }
    if (!wait) return false;
    WaitForWork(*q, INFINITE);
  }
}

}  // namespace

namespace tv::wm {

// With create false, null tells that the thread has no queue yet; PostThreadMessage and
// SetWindowsHookEx turn that into an error.
std::shared_ptr<ThreadQueue> QueueOf(DWORD thread, bool create) {
  std::lock_guard lock(QueuesMutex());
  auto& all = Queues();
  auto it = all.find(thread);
  if (it != all.end()) return it->second;
  if (!create) return nullptr;
  auto q = std::make_shared<ThreadQueue>();
  q->thread = thread;
  all[thread] = q;
  return q;
}

std::shared_ptr<ThreadQueue> MyQueue() { return QueueOf(GetCurrentThreadId(), true); }

// How many hooks of each kind the process's queues hold: a window
// procedure called while no queue holds a hook of its kind (nearly every
// call) looks for no queue. Kinds outside the table are always looked for.
constexpr int kFirstHookKind = WH_MSGFILTER;
// SetWindowsHookEx and UnhookWindowsHookEx keep these counts in step with the queues' hook lists.
// A count too low would make CallHooks skip a hook that is set.
std::array<std::atomic<int>, 16>& HookCounts() {
  static std::array<std::atomic<int>, 16> counts{};
  return counts;
}
std::atomic<int>* HookCount(int kind) {
  // WH_MSGFILTER is -1, so it lands at 0 and WH_CALLWNDPROC, which is 4, at 5; the table covers
  // kinds -1 to 14. Null for any other kind means "not counted", not "no hooks".
  const int at = kind - kFirstHookKind;
  return at >= 0 && at < static_cast<int>(HookCounts().size()) ? &HookCounts()[static_cast<size_t>(at)] : nullptr;
}

// The hooks go with their queues, so the counts return to zero under the same lock. A thread still
// holding its old queue gets a new one from its next MyQueue.
void ResetQueues() {
  std::lock_guard lock(QueuesMutex());
  Queues().clear();
  for (auto& count : HookCounts()) count = 0;
}

// Names no queue: each waiter's own condition decides whether the wake concerned it. Callers let
// go of the queue's mutex first, since those conditions lock it.
void Wake() { tv::WakeWaiters(); }

LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto w = Find(hwnd);
  if (!w) return 0;
  return CallProcOf(*w, hwnd, msg, wp, lp);
}

// The same for a window its caller has looked up already.
LRESULT CallProcOf(const Window& w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // CWPSTRUCT begins with lParam and ends with the window, the reverse of the procedure's
  // arguments. It is a copy, so a hook's changes to it do not reach the procedure.
  CWPSTRUCT cwp{lp, wp, msg, hwnd};
  bool hooked = false;
  CallHooks(WH_CALLWNDPROC, HC_ACTION, 0, reinterpret_cast<LPARAM>(&cwp), &hooked);
  WNDPROC proc;
  {
    // Read only after the hook has run, so a procedure the hook replaced is already the new one.
    // The lock is let go before the call, which may run for long or come back into this code.
    auto lock = Lock();
    proc = w.proc;
  }
  return proc ? proc(hwnd, msg, wp, lp) : DefWindowProc(hwnd, msg, wp, lp);
}

// For waits outside this file: AwaitReply calls it on each turn while another process works on a
// send.
void ServeSendsWhileWaiting() { HandleIncomingSends(*MyQueue()); }

void BroadcastHere(bool send, UINT msg, WPARAM wp, LPARAM lp) {
  for (DWORD k : ChildrenOf(nullptr)) {
    auto w = Find(k);
    // The list was taken before the first call, and a procedure run since may have destroyed any
    // window still on it.
    if (!w || w->destroying) continue;
    if (send) SendMessage(H(k), msg, wp, lp);
    else PostMessage(H(k), msg, wp, lp);
  }
}

// Serve calls this on a thread of its own that owns no windows, so there the notices are queued
// rather than run at once.
void NotifyAllHere(UINT msg, WPARAM wp, LPARAM lp) {
  for (DWORD k : ChildrenOf(nullptr)) {
    auto w = Find(k);
    if (w && !w->destroying) SendNotifyMessage(H(k), msg, wp, lp);
  }
}

// Runs only the newest hook of the kind; older ones run if that hook calls CallNextHookEx. The
// called flag tells a hook that returned 0 from no hook at all.
LRESULT CallHooks(int kind, int code, WPARAM wp, LPARAM lp, bool* called) {
  *called = false;
  if (const std::atomic<int>* count = HookCount(kind); count && *count <= 0) return 0;
  auto q = QueueOf(GetCurrentThreadId(), false);
  if (!q) return 0;
  HOOKPROC proc = nullptr;
  {
    std::lock_guard lock(q->mutex);
    for (auto& h : q->hooks)
      if (h.kind == kind) {
        proc = h.proc;
        break;
      }
  }
  if (!proc) return 0;
  *called = true;
  // Called with no lock held: a hook usually goes on to CallNextHookEx, which locks the map and
  // the queues.
  return proc(code, wp, lp);
}

}  // namespace tv::wm

// ------------------------------------------------------------------ sending

namespace {

LRESULT SendAcrossThreads(const std::shared_ptr<Window>& w, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD timeout,
                          bool* timedOut) {
  auto target = QueueOf(w->thread, true);
  auto me = MyQueue();
  // The call is shared by this function and the target thread, so it outlives whichever of them
  // lets go first.
  auto call = std::make_shared<SentCall>();
  call->hwnd = hwnd;
  call->msg = msg;
  call->wp = wp;
  call->lp = lp;
  {
    std::lock_guard lock(target->mutex);
    target->sent.push_back(call);
  }
  Wake();
  const ULONGLONG start = GetTickCount64();
  // While waiting, messages sent to this thread are handled, so that two
  // threads sending to each other do not deadlock.
  while (!call->done) {
    HandleIncomingSends(*me);
    if (call->done) break;
    DWORD left = INFINITE;
    if (timeout != INFINITE) {
      const ULONGLONG spent = GetTickCount64() - start;
      if (spent >= timeout) {
        // Taken off the queue, the call can no longer be delivered. If the target has already
        // picked it up, its procedure runs on and the result is lost; if the answer came just now,
        // it is still used.
        std::lock_guard lock(target->mutex);
        std::erase(target->sent, call);
        if (!call->done) {
          *timedOut = true;
          return 0;
        }
        break;
      }
      left = static_cast<DWORD>(timeout - spent);
    }
    // At most 100 ms at a time, so that the window's existence is checked even when nothing wakes
    // this thread. A timeout of 250 is waited as 100, 100 and 50.
    tv::WaitForHandles(0, nullptr, false, std::min<DWORD>(left, 100), [&] {
      if (call->done) return true;
      std::lock_guard lock(me->mutex);
      return !me->sent.empty();
    });
    if (!IsWindow(hwnd)) {
      std::lock_guard lock(target->mutex);
      // A call still queued for a window that is gone would never be answered, so it is withdrawn.
      // One already picked up is waited for, as its procedure may still be running.
      if (std::find(target->sent.begin(), target->sent.end(), call) != target->sent.end()) {
        std::erase(target->sent, call);
        return 0;
      }
    }
  }
  return call->result;
}

// The common path of SendMessage and SendMessageTimeout. The timeout bounds only waits for another
// thread or process: a procedure of this thread runs to its end, and a broadcast does not use the
// value.
LRESULT SendTimeout(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, DWORD timeout, bool* timedOut) {
  if (hwnd == HWND_BROADCAST) {
    BroadcastHere(true, msg, wp, lp);
    RemoteBroadcast(true, msg, wp, lp);
    return 0;
  }
  if (!IsLocalHandle(hwnd)) {
    bool ok = false;
    return RemoteSendTimeout(hwnd, msg, wp, lp, timeout, &ok, timedOut);
  }
  if (const std::atomic<int>* hooks = HookCount(WH_CALLWNDPROC); hooks && *hooks <= 0) {
    // No call hook can run before the procedure (nearly every send): a
    // window of this thread is looked at once, for its procedure, and no
    // reference to it is taken; the procedure runs with the lock let go.
    const DWORD me = GetCurrentThreadId();
    WNDPROC proc = nullptr;
    {
      auto lock = Lock();
      const Window* w = FindLockedOrFail(hwnd);
      if (!w) return 0;
      // Stays null only for another thread's window, since a missing procedure becomes
      // DefWindowProc. Such a send goes on below, where the window is looked up again with a
      // reference kept.
      if (w->thread == me) proc = w->proc ? w->proc : &DefWindowProc;
    }
    if (proc) return proc(hwnd, msg, wp, lp);
  }
  auto w = FindOrFail(hwnd);
  if (!w) return 0;
  if (w->thread == GetCurrentThreadId()) return CallProcOf(*w, hwnd, msg, wp, lp);
  return SendAcrossThreads(w, hwnd, msg, wp, lp, timeout, timedOut);
}

}  // namespace

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  bool timedOut = false;
  return SendTimeout(hwnd, msg, wp, lp, INFINITE, &timedOut);
}

LRESULT SendMessageTimeout(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT, UINT timeout, PDWORD_PTR result) {
  bool timedOut = false;
  const LRESULT r = SendTimeout(hwnd, msg, wp, lp, timeout, &timedOut);
  if (timedOut) {
    SetLastError(ERROR_TIMEOUT);
    return 0;
  }
  // The procedure's own value goes out through result, so a 0 from it is not mistaken for the 0
  // that reports a timeout.
  if (result) *result = static_cast<DWORD_PTR>(r);
  return 1;
}

BOOL SendNotifyMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Each window is told as by a notice of its own: the calling thread's at
  // once, every other thread's and process's queued, so a hung program
  // never holds the sender up.
  if (hwnd == HWND_BROADCAST) {
    tv::wm::NotifyAllHere(msg, wp, lp);
    tv::wm::RemoteBroadcastNotify(msg, wp, lp);
    return TRUE;
  }
  if (hwnd && !IsLocalHandle(hwnd)) return RemoteNotify(hwnd, msg, wp, lp);
  auto w = Find(hwnd);
  if (!w || w->thread == GetCurrentThreadId()) {
    SendMessage(hwnd, msg, wp, lp);
    return w != nullptr;
  }
  auto target = QueueOf(w->thread, true);
  auto call = std::make_shared<SentCall>();
  call->hwnd = hwnd;
  call->msg = msg;
  call->wp = wp;
  call->lp = lp;
  // Nobody waits for this call: the mark lets StaleActivation drop it and makes InSendMessage
  // answer FALSE.
  call->notify = true;
  {
    std::lock_guard lock(target->mutex);
    target->sent.push_back(call);
  }
  Wake();
  return TRUE;
}

// Frees the sender while the procedure is still running; HandleIncomingSends then ignores what the
// procedure returns. A second reply to the same call gets FALSE.
BOOL ReplyMessage(LRESULT result) {
  auto q = MyQueue();
  if (!q->incoming || q->incoming->done) return FALSE;
  q->incoming->result = result;
  q->incoming->done = true;
  Wake();
  return TRUE;
}

BOOL InSendMessage() { return MyQueue()->incoming && !MyQueue()->incoming->notify; }

DWORD InSendMessageEx(LPVOID) {
  auto q = MyQueue();
  if (!q->incoming) return ISMEX_NOSEND;
  DWORD r = q->incoming->notify ? ISMEX_NOTIFY : ISMEX_SEND;
  // While the procedure runs, done can only come from ReplyMessage. A send already replied to
  // gives ISMEX_SEND and ISMEX_REPLIED together, 1 | 8 = 9.
  if (q->incoming->done && !q->incoming->notify) r |= ISMEX_REPLIED;
  return r;
}

// ------------------------------------------------------------------ posting

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd == HWND_BROADCAST) {
    tv::wm::BroadcastHere(false, msg, wp, lp);
    tv::wm::RemoteBroadcast(false, msg, wp, lp);
    return TRUE;
  }
  if (!hwnd) return PostThreadMessage(GetCurrentThreadId(), msg, wp, lp);
  if (!IsLocalHandle(hwnd)) return RemotePost(hwnd, msg, wp, lp);
  auto w = FindOrFail(hwnd);
  if (!w) return FALSE;
  auto q = QueueOf(w->thread, true);
  {
    std::lock_guard lock(q->mutex);
    MSG m{hwnd, msg, wp, lp, GetTickCount(), q->last.pt};
    q->posted.push_back(m);
  }
  Wake();
  return TRUE;
}

BOOL PostThreadMessage(DWORD thread, UINT msg, WPARAM wp, LPARAM lp) {
  // Only the calling thread gets a queue made here. Another thread must have one already, so a
  // post to a new thread that has not yet used its queue fails.
  auto q = QueueOf(thread, thread == GetCurrentThreadId());
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  {
    std::lock_guard lock(q->mutex);
    q->posted.push_back(MSG{nullptr, msg, wp, lp, GetTickCount(), q->last.pt});
  }
  Wake();
  return TRUE;
}

void PostQuitMessage(int code) {
  auto q = MyQueue();
  {
    std::lock_guard lock(q->mutex);
    q->quit = true;
    q->quitCode = code;
  }
  Wake();
}

// ---------------------------------------------------------------- retrieving

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max) {
  if (!msg) return -1;
  GetOrPeek(msg, hwnd, min, max, PM_REMOVE, true);
  // Judged by the message after the hook, so a WM_QUIT that was posted, or put there by a hook,
  // ends the loop as well.
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove) {
  if (!msg) return FALSE;
  return GetOrPeek(msg, hwnd, min, max, remove, false) ? TRUE : FALSE;
}

BOOL WaitMessage() {
  auto q = MyQueue();
  // Sends already waiting are handled here and so do not by themselves end the wait.
  HandleIncomingSends(*q);
  if (!HasWork(*q)) WaitForWork(*q, INFINITE);
  return TRUE;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD ms, DWORD mask, DWORD flags) {
  auto q = MyQueue();
  HandleIncomingSends(*q);
  // Only what the mask names wakes the caller: a thread that waits for its
  // sent messages alone is not woken again and again by a posted message
  // it will only read later.
  const auto wanted = [&] { return (GetQueueStatus(mask) & 0xFFFF) != 0; };
  const ULONGLONG start = GetTickCount64();
  for (;;) {
    DWORD left = ms;
    if (ms != INFINITE) {
      const ULONGLONG spent = GetTickCount64() - start;
      left = spent >= ms ? 0 : static_cast<DWORD>(ms - spent);
    }
    // A timer shortens the sleep only when the mask asks for timers. With ms 500 and a timer due
    // in 120, the wait times out at 120, and the check below reports the timer instead of a
    // timeout.
    const DWORD wait = (mask & QS_TIMER) ? NextTimerWait(*q, left) : left;
    const DWORD r = tv::WaitForHandles(count, handles, flags & MWMO_WAITALL, wait, wanted);
    // What is left is worked out from the start each time, so the shortened waits do not add up to
    // more than ms.
    if (r != WAIT_TIMEOUT || left == 0) return r;
    if (wanted()) return WAIT_OBJECT_0 + count;  // a timer fell due
  }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD ms, DWORD mask) {
  return MsgWaitForMultipleObjectsEx(count, handles, ms, mask, waitAll ? MWMO_WAITALL : 0);
}

DWORD GetQueueStatus(UINT flags) {
  auto q = MyQueue();
  DWORD status = 0;
  {
    std::lock_guard lock(q->mutex);
    if (!q->posted.empty() || q->quit) status |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    if (!q->sent.empty()) status |= QS_SENDMESSAGE;
    // Mouse messages start at WM_MOUSEFIRST (0x200), which is also WM_MOUSEMOVE. Anything above
    // it, the wheel included, counts as a button, and anything below as a key.
    for (auto& in : q->input)
      status |= in.msg == WM_MOUSEMOVE ? QS_MOUSEMOVE : (in.msg >= WM_MOUSEFIRST ? QS_MOUSEBUTTON : QS_KEY);
    const ULONGLONG now = Now();
    for (auto& t : q->timers)
      if (t.due <= now) status |= QS_TIMER;
  }
  for (DWORD h : WindowsOfThread(q->thread))
    if (auto w = Find(h); w && NeedsPaint(*w)) status |= QS_PAINT;
  status &= flags;
  // Both halves carry the same current state: a due timer alone gives 0x00100010. Callers in this
  // file read the low half.
  return (status << 16) | status;
}

BOOL GetInputState() { return (GetQueueStatus(QS_INPUT) & 0xFFFF) != 0; }

DWORD GetMessagePos() {
  const POINT p = MyQueue()->last.pt;
  // Each coordinate keeps its low 16 bits, so (-5, 10) becomes 0x000AFFFB and has to be read back
  // as signed 16-bit values.
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}
LONG GetMessageTime() { return static_cast<LONG>(MyQueue()->last.time); }
LPARAM GetMessageExtraInfo() { return 0; }

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a callback never reaches a window procedure, which is how timers without a window
  // work.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  auto w = Find(msg->hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (w->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_MESSAGE_SYNC_ONLY);
    return 0;
  }
  const LRESULT r = CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    // A procedure that did not paint would get WM_PAINT for ever.
    if (auto after = Find(msg->hwnd); after && NeedsPaint(*after) && !after->painting) {
      // FindPaint would otherwise offer the window again on every pass. The window is looked up
      // afresh because its procedure may have destroyed it, and one in the middle of painting is
      // left alone.
      ValidateRect(msg->hwnd, nullptr);
      after->internalPaint = false;
    }
  }
  return r;
}

// Calls the procedure directly, without the WH_CALLWNDPROC hooks, so a message handed down a chain
// of procedures is not shown to them again.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return proc ? proc(hwnd, msg, wp, lp) : 0;
}

// ------------------------------------------------------------------- timers

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd) {
    auto w = FindOrFail(hwnd);
    if (!w) return 0;
    if (w->thread != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  auto q = MyQueue();
  // An elapse of 0 becomes USER_TIMER_MINIMUM, 10 ms.
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  std::lock_guard lock(q->mutex);
  if (!hwnd) {
    // Thread timers get an id of their own; the one given is ignored.
    static std::atomic<UINT_PTR> next{0x7F00};
    // Atomic because the lock held here is only this thread's queue, while the counter serves all
    // threads. The first id given is 0x7F01.
    id = ++next;
  }
  for (auto& t : q->timers)
    if (t.hwnd == V(hwnd) && t.id == id) {
      // Setting a timer that exists restarts its period and replaces its callback instead of
      // adding a second one.
      t.interval = elapse;
      t.due = Now() + elapse;
      t.proc = proc;
      return hwnd ? 1 : id;
    }
  q->timers.push_back(Timer{V(hwnd), id, elapse, Now() + elapse, proc});
  // A window timer may have id 0, but 0 returned means failure, so 1 is answered for it.
  return hwnd ? (id ? id : 1) : id;
}

// Since WM_TIMER is made up only when fetched, no tick of the removed timer is left behind in the
// queue.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto q = MyQueue();
  std::lock_guard lock(q->mutex);
  const auto n = std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == V(hwnd) && t.id == id; });
  return n ? TRUE : FALSE;
}

// -------------------------------------------------------------------- hooks

HHOOK SetWindowsHookEx(int kind, HOOKPROC proc, HINSTANCE, DWORD thread) {
  if (!proc || (thread && thread != GetCurrentThreadId() && !QueueOf(thread, false))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto q = thread ? QueueOf(thread, true) : MyQueue();
  const DWORD handle = tv::NewHandleValue();
  std::lock_guard lock(q->mutex);
  // The newest hook goes to the front: CallHooks takes the first of its kind, and CallNextHookEx
  // moves on towards the older ones.
  q->hooks.insert(q->hooks.begin(), Hook{handle, kind, proc});
  if (std::atomic<int>* count = tv::wm::HookCount(kind)) ++*count;
  return DwordToHandle<HHOOK>(handle);
}

namespace {
// Runs f with the map and the queue both locked, so f may only look at or change the hook list.
// Calling a hook or QueueOf from it would lock the same mutex twice.
template <typename F>
bool WithHookQueue(DWORD handle, F&& f) {
  std::lock_guard lock(QueuesMutex());
  for (auto& [t, q] : Queues()) {
    std::lock_guard ql(q->mutex);
    for (size_t i = 0; i < q->hooks.size(); ++i)
      if (q->hooks[i].handle == handle) {
        f(*q, i);
        return true;
      }
  }
  return false;
}
}  // namespace

BOOL UnhookWindowsHookEx(HHOOK hook) {
  return WithHookQueue(HandleToDword(hook), [](ThreadQueue& q, size_t i) {
    // The kind has to be read before the erase, which moves another hook to index i or leaves
    // nothing there.
    if (std::atomic<int>* count = tv::wm::HookCount(q.hooks[i].kind)) --*count;
    q.hooks.erase(q.hooks.begin() + static_cast<std::ptrdiff_t>(i));
  }) ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp) {
  HOOKPROC next = nullptr;
  // Only the search runs under the locks; the hook found is called after they are released. In a
  // list of kinds 3, 4, 3, the hook at index 0 passes on to index 2. A handle no longer set gives
  // 0.
  WithHookQueue(HandleToDword(hook), [&](ThreadQueue& q, size_t i) {
    for (size_t j = i + 1; j < q.hooks.size(); ++j)
      if (q.hooks[j].kind == q.hooks[i].kind) {
        next = q.hooks[j].proc;
        break;
      }
  });
  return next ? next(code, wp, lp) : 0;
}

BOOL CallMsgFilter(LPMSG msg, int code) {
  bool hooked = false;
  // No hook and a hook that returns 0 both mean the message was not filtered, so hooked is not
  // looked at.
  return CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg), &hooked) ? TRUE : FALSE;
}
