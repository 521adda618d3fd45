// The wait monitor's stacks and the rules that derive the shown state.
#include "ostrel/WaitStack.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "WaitRecordLock.h"

namespace {

// Keeps a list of states for each thread, newest first, and derives from them the one message,
// animation and progress to show. Push and Pop change a thread's list; FillVirtualParams starts at
// the user's thread, follows its waits to the thread at the far end and merges what the records
// along the way say. The stack stores the callers' record pointers, so a record must outlive its
// place in the list, and its own lock is held only while its fields are read or written.
constexpr UINT kDefaultMessage = 16522;
constexpr UINT kDefaultAnimation = 16007;
// Beyond this product of nested totals a thread's progress is shown
// proportionally and deeper nesting is no longer tracked.
constexpr unsigned long long kFineScale = 500;
// A weight only grows while it is below this.
constexpr DWORD kWeightLimit = 50;

// The cast holds only for the record of a TS_PROCESS state, which Pop checks before it calls this.
WORD TotalOf(SStateParams* p) {
  WaitRecordLock lock(p);
  return static_cast<SProcessParams*>(p)->wTotal;
}

}  // namespace

// Remembers the last hit in m_pLastFound. List entries stay where they are, so the pointer is good
// until that entry is removed, and Pop clears it then. Queries change it too, so they need the
// same exclusion as Push and Pop.
CWaitStack::AtomThread* CWaitStack::Find(DWORD dwThread) {
  if (m_pLastFound && m_pLastFound->dwThread == dwThread) return m_pLastFound;
  auto it = std::find_if(m_threads.begin(), m_threads.end(), [&](const AtomThread& t) { return t.dwThread == dwThread; });
  if (it == m_threads.end()) return nullptr;
  m_pLastFound = &*it;
  return m_pLastFound;
}

CWaitStack::AtomThread* CWaitStack::FindOrAdd(DWORD dwThread) {
  if (AtomThread* t = Find(dwThread)) return t;
  m_threads.push_back(AtomThread{dwThread, {}, FALSE});
  m_pLastFound = &m_threads.back();
  return m_pLastFound;
}

BOOL CWaitStack::Push(DWORD dwThread, ThreadState state, SStateParams* pParams) {
  if (!pParams) return FALSE;
  AtomThread* t = FindOrAdd(dwThread);
  // The lock is set by FillOwnPart once progress is too fine to divide further. A refused state is
  // not in the list, so a Pop made for it would remove an outer state instead.
  if (t->bNestingLock) return FALSE;
  t->states.push_front(AtomState{state, pParams, 1});
  WORD inherited = 0;
  {
    WaitRecordLock lock(pParams);
    inherited = pParams->wFlags & (WAIT_FLAG_STATUSBAR | WAIT_FLAG_BOX);
  }
  // The new state's display wishes reach every state below it, so that the
  // outer process keeps showing where the inner one asked to be shown.
  for (AtomState& s : t->states) {
    // One record is locked at a time, never two together. The added flags stay on the lower
    // records after the Pop.
    WaitRecordLock lock(s.pParams);
    s.pParams->wFlags |= inherited;
  }
  return TRUE;
}

void CWaitStack::Pop(DWORD dwThread) {
  AtomThread* t = Find(dwThread);
  if (!t || t->states.empty()) return;
  AtomState& top = t->states.front();
  if (top.state == TS_PROCESS && t->states.size() > 1) {
    AtomState& below = *std::next(t->states.begin());
    // Keeps the bar where the finished inner process left it. An outer process at 3 of 10 with an
    // inner one at 4 of 4 shows 19 of 50; the weight then goes from 1 to 5, and CollectFrom again
    // gets 19 of 50 from the outer one alone. The last growth starts from at most 49, so 49 *
    // 65536 still fits a DWORD.
    if (below.dwWeight < kWeightLimit) below.dwWeight *= TotalOf(top.pParams) + 1u;
  }
  t->states.pop_front();
  // With one level less there may be room again; the next fill decides anew.
  t->bNestingLock = FALSE;
  if (t->states.empty()) {
    if (m_pLastFound == t) m_pLastFound = nullptr;
    m_threads.remove_if([&](const AtomThread& a) { return &a == t; });
  }
}

void CWaitStack::ResetTopWeight(DWORD dwThread) {
  // Forgets the inner processes already finished. A weight kept while the position moves on would
  // credit their work to the new step as well.
  if (AtomThread* t = Find(dwThread); t && !t->states.empty()) t->states.front().dwWeight = 1;
}

ThreadState CWaitStack::GetState(DWORD dwThread) {
  AtomThread* t = Find(dwThread);
  return t && !t->states.empty() ? t->states.front().state : TS_NONE;
}

ThreadState CWaitStack::GetGlobalState(DWORD dwThread) {
  AtomThread* t = Find(dwThread);
  if (!t || t->states.empty()) return TS_NONE;
  const ThreadState top = t->states.front().state;
  // A wait on top of a process counts as that process. TS_WAIT therefore comes back only when the
  // top state itself is a wait, which the casts to the wait record rely on.
  if (top == TS_WAIT && t->states.size() > 1) return std::next(t->states.begin())->state;
  return top;
}

SStateParams* CWaitStack::GetParams(DWORD dwThread) {
  AtomThread* t = Find(dwThread);
  return t && !t->states.empty() ? t->states.front().pParams : nullptr;
}

BOOL CWaitStack::IsNestingLocked(DWORD dwThread) {
  AtomThread* t = Find(dwThread);
  return t ? t->bNestingLock : FALSE;
}

BOOL CWaitStack::Holds(DWORD dwThread, const SStateParams* pParams) {
  AtomThread* t = Find(dwThread);
  return t && pParams &&
         std::ranges::any_of(t->states, [&](const AtomState& s) { return s.pParams == pParams; });
}

DWORD CWaitStack::GetTopWeight(DWORD dwThread) {
  AtomThread* t = Find(dwThread);
  // 0 means the thread has no state; real weights start at 1.
  return t && !t->states.empty() ? t->states.front().dwWeight : 0;
}

namespace {

// The thread a waiting thread's top record names, 0 when none.
DWORD WaitedThreadOf(SStateParams* p) {
  WaitRecordLock lock(p);
  return static_cast<SWaitStateParams*>(p)->dwWaitedThread;
}

}  // namespace

DWORD CWaitStack::GetActiveThread(DWORD dwUserThread) {
  DWORD active = dwUserThread;
  // Two threads waiting for each other would otherwise be followed forever.
  std::set<DWORD> seen{active};
  while (active && GetGlobalState(active) == TS_WAIT) {
    const DWORD waited = WaitedThreadOf(GetParams(active));
    // Stops at a wait that names no thread or one without states, and the waiting thread itself is
    // then the answer. If A and B wait for each other, starting from A ends at B.
    if (!waited || GetState(waited) == TS_NONE || !seen.insert(waited).second) break;
    active = waited;
  }
  return active;
}

ThreadState CWaitStack::GetVirtualState(DWORD dwUserThread) {
  const DWORD active = GetActiveThread(dwUserThread);
  return active ? GetGlobalState(active) : TS_NONE;
}

int CWaitStack::GetJobsCount(DWORD dwUserThread) {
  const int n = GetThreadCount();
  return Find(dwUserThread) ? n - 1 : n;
}

void CWaitStack::InitVirtualParams(SProcessParams& params) {
  params.dwOwnerThread = 0;
  params.nMessageID = kDefaultMessage;
  params.hInterrupt = nullptr;
  params.wFlags = 0;
  params.wTotal = 1;
  params.wPosition = 0;
  params.wStep = 1;
  params.nDetailID = 0;
  params.nAnimID = kDefaultAnimation;
}

void CWaitStack::FillVirtualParams(DWORD dwUserThread, SProcessParams& params) {
  InitVirtualParams(params);
  FillVirtualThreadParams(dwUserThread, params);
}

void CWaitStack::FillVirtualThreadParams(DWORD dwThread, SProcessParams& params) {
  // The chain of waits, followed to its end; then filled from its far end
  // back, so that each waiting thread's own message and event win.
  std::vector<DWORD> chain{dwThread};
  while (GetGlobalState(chain.back()) == TS_WAIT) {
    const DWORD waited = WaitedThreadOf(GetParams(chain.back()));
    if (!waited || GetState(waited) == TS_NONE || std::ranges::find(chain, waited) != chain.end()) break;
    chain.push_back(waited);
  }
  // Only the far end can be a process, and it goes first: its part assigns the flags, while the
  // waits after it add theirs. The owner is overwritten each time and so ends as dwThread.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) FillThreadGlobalParams(*it, &params, FALSE);
}

void CWaitStack::FillThreadGlobalParams(DWORD dwThread, SProcessParams* pParams, int bInitialise) {
  if (bInitialise) InitVirtualParams(*pParams);
  pParams->dwOwnerThread = dwThread;
  AtomThread* t = Find(dwThread);
  if (!t || t->states.empty()) return;
  FillOwnPart(*t, GetGlobalState(dwThread), *pParams);
}

void CWaitStack::FillOwnPart(AtomThread& thread, ThreadState global, SProcessParams& params) {
  if (global == TS_WAIT) {
    SStateParams* top = thread.states.front().pParams;
    WaitRecordLock lock(top);
    if (top->nMessageID) params.nMessageID = top->nMessageID;
    // Taken even when null, unlike the message, so a wait replaces the event found further along
    // the chain.
    params.hInterrupt = top->hInterrupt;
    params.wFlags |= top->wFlags;
    return;
  }
  if (global != TS_PROCESS) return;
  const Description d = CollectDescription(thread.states);
  const Progress p = CollectProgress(thread.states);
  params.wFlags = d.wFlags;
  if (d.nMessageID) params.nMessageID = d.nMessageID;
  if (d.nDetailID) params.nDetailID = d.nDetailID;
  if (d.nAnimID) params.nAnimID = d.nAnimID;
  params.hInterrupt = d.hInterrupt;
  // Beyond 500 the pair is scaled down to fit: 700 of 2000 becomes 175 of 500. The product is made
  // in 64 bits so that it cannot wrap.
  if (p.dwTotal > kFineScale) {
    params.wTotal = static_cast<WORD>(kFineScale);
    params.wPosition = static_cast<WORD>(static_cast<unsigned long long>(p.dwPosition) * kFineScale / p.dwTotal);
  } else {
    params.wTotal = static_cast<WORD>(p.dwTotal);
    params.wPosition = static_cast<WORD>(p.dwPosition);
  }
  // Push obeys this until a Pop clears it or the next fill sets it anew.
  thread.bNestingLock = p.bLock;
}

// Merges the states from the oldest to the newest. Flags add up, the oldest message and animation
// win, and the newest event wins. With message 100 in the outer process and 200 in the inner one,
// neither having a detail, the result is message 100 with detail 200.
CWaitStack::Description CWaitStack::CollectDescription(const std::list<AtomState>& states) {
  Description d;
  int mark = -1;
  int index = static_cast<int>(states.size()) - 1;  // from the bottom (oldest) up; 0 = top
  for (auto it = states.rbegin(); it != states.rend(); ++it, --index) {
    SStateParams* r = it->pParams;
    WaitRecordLock lock(r);
    d.wFlags |= r->wFlags;
    if (r->nMessageID && (!d.nMessageID || mark == index)) {
      d.nMessageID = r->nMessageID;
      mark = index;
    }
    if (it->state == TS_PROCESS) {
      auto* p = static_cast<SProcessParams*>(r);
      if (p->nDetailID && !d.nMessageID) {
        d.nMessageID = p->nDetailID;
        // A detail standing in for the message is provisional: mark names the next newer state,
        // whose own message may still replace it.
        mark = std::max(index - 1, 0);
      }
      if (mark >= 0 && !d.nDetailID) {
        d.nDetailID = p->nDetailID ? p->nDetailID : p->nMessageID;
        // The same text is not shown twice; the zero lets a newer process supply the detail.
        if (d.nDetailID == d.nMessageID) d.nDetailID = 0;
      }
      if (!d.nAnimID) d.nAnimID = p->nAnimID;
    }
    if (r->hInterrupt) d.hInterrupt = r->hInterrupt;
  }
  return d;
}

namespace {

struct ProgressWork {
  unsigned long long total = 1;
  unsigned long long position = 0;
  unsigned long long scale = 1;
  bool lock = false;
};

using StateVector = std::vector<const CWaitStack::AtomState*>;  // index 0 = top

// Works from state i towards the top, handing the product of totals down in scale. States other
// than processes are passed over; with none left, out keeps total 1 and position 0, which adds
// nothing to the caller's progress.
void CollectFrom(const StateVector& states, int i, ProgressWork& out) {
  const CWaitStack::AtomState& s = *states[i];
  if (s.state != TS_PROCESS) {
    if (i > 0) CollectFrom(states, i - 1, out);
    return;
  }
  const bool bottom = i == static_cast<int>(states.size()) - 1;
  unsigned long long step = 0;
  {
    auto* r = static_cast<SProcessParams*>(s.pParams);
    WaitRecordLock lock(r);
    // A nested process gets one part more than its total, so that finishing it does not yet
    // complete the outer step. Pop uses the same total plus one.
    out.total = r->wTotal + (bottom ? 0u : 1u);
    out.position = r->wPosition;
    step = r->wStep;
  }
  const unsigned long long w = s.dwWeight;
  if (w > 1) {
    out.total *= w;
    // Each step is split into w parts, of which w - 1 are already done: position 3 with step 1 and
    // weight 5 gives 3 * 5 + 4 = 19.
    out.position = out.position * w + step * (w - 1);
  }
  out.scale *= out.total;
  const bool big = out.scale > kFineScale;
  ProgressWork sub;
  sub.scale = out.scale;
  if (i > 0) CollectFrom(states, i - 1, sub);
  out.scale = sub.scale;
  // A single process of more than 500 steps sets the lock too.
  out.lock = big || sub.lock;
  if (sub.total > 1) {
    if (big) {
      // Too fine to split further: the total stays, and the inner share of the step is rounded in.
      // Step 10 with the inner process at 2 of 5 adds 4.
      out.position += static_cast<unsigned long long>(static_cast<double>(step * sub.position) / sub.total + 0.5);
    } else {
      out.total *= sub.total;
      // Position 3 of 10 with the inner process at 2 of 5 becomes 3 * 5 + 2 = 17 of 50.
      out.position = out.position * sub.total + step * sub.position;
    }
  }
}

}  // namespace

CWaitStack::Progress CWaitStack::CollectProgress(const std::list<AtomState>& states) {
  Progress p;
  if (states.empty()) return p;
  StateVector v;
  for (const AtomState& s : states) v.push_back(&s);
  ProgressWork w;
  CollectFrom(v, static_cast<int>(v.size()) - 1, w);
  // The shown values are cut to 500 by the caller; the wide sums keep
  // deep nesting from wrapping before that.
  const auto clamp = [](unsigned long long x) { return static_cast<DWORD>(std::min<unsigned long long>(x, 0xFFFFFFFFull)); };
  if (w.total > 0xFFFFFFFFull) {
    // Both values shrink together to keep their ratio; clamped one by one, a large half-done job
    // could look complete.
    w.position = static_cast<unsigned long long>(static_cast<double>(w.position) / w.total * 0xFFFFFFFFull);
    w.total = 0xFFFFFFFFull;
  }
  p.dwTotal = clamp(w.total);
  p.dwPosition = clamp(w.position);
  p.dwScale = clamp(w.scale);
  p.bLock = w.lock;
  return p;
}

// Moves on by one every 500 ticks and runs from 0 to 9 in a circle: 5700 ticks after the start
// give 11 % 10 = 1. The unsigned difference stays right when the tick counter wraps.
int WaitAutoProgressPosition(DWORD dwNow, DWORD dwStart) { return static_cast<int>(((dwNow - dwStart) / 500) % 10); }
