// Message-map lookup and the command target's own command dispatch.
#include "framework/CmdTarget.h"

#include "framework/CmdUI.h"
#include "win32/LightMutex.h"

#include <array>
#include <cstdint>
#include <mutex>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
  return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace tv {

namespace {

constexpr UINT kRegisteredMessage = 0xC000;

bool EntryIsMessage(const AFX_MSGMAP_ENTRY& entry, UINT message) {
  if (entry.pRegisteredMessage) return *entry.pRegisteredMessage == message && message != 0;
  return entry.nMessage == message && entry.nMessage != kRegisteredMessage;
}

template <typename Match>
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* pMap, Match match) {
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = pMap->lpEntries; entry->pfn; ++entry) {
      if (match(*entry)) return entry;
    }
  }
  return nullptr;
}

// The message maps are constant tables that live as long as the process,
// and a window's messages are looked up in its class's map and its bases'
// again and again, so each answer found (an entry or none) is kept. The
// numbers of registered messages (0xC000 and up) are known at run time
// only, and an entry may name one registered later: those are searched
// each time. Below them no registered entry ever matches.
class EntryCache {
 public:
  template <typename Search>
  const AFX_MSGMAP_ENTRY* Find(const AFX_MSGMAP* pMap, UINT message, Search&& search) {
    Slot& slot = slots_[SlotOf(pMap, message)];
    {
      std::lock_guard lock(mutex_);
      if (slot.map == pMap && slot.message == message) return slot.entry;
    }
    const AFX_MSGMAP_ENTRY* entry = search();
    std::lock_guard lock(mutex_);
    slot = Slot{pMap, message, entry};
    return entry;
  }

 private:
  struct Slot {
    const AFX_MSGMAP* map = nullptr;
    UINT message = 0;
    const AFX_MSGMAP_ENTRY* entry = nullptr;
  };
  static constexpr size_t kSlots = 1024;
  static size_t SlotOf(const AFX_MSGMAP* pMap, UINT message) {
    const auto at = reinterpret_cast<std::uintptr_t>(pMap) >> 3;
    return static_cast<size_t>((at ^ (message * 0x9E3779B1u)) & (kSlots - 1));
  }
  LightMutex mutex_;
  std::array<Slot, kSlots> slots_{};
};

EntryCache& Entries() {
  static auto* cache = new EntryCache;  // used by every thread until the process ends
  return *cache;
}

}  // namespace

const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT message) {
  auto search = [=] {
    return FindEntry(pMap, [message](const AFX_MSGMAP_ENTRY& e) { return EntryIsMessage(e, message); });
  };
  if (!pMap || message >= kRegisteredMessage) return search();
  return Entries().Find(pMap, message, search);
}

const AFX_MSGMAP_ENTRY* FindCommandEntry(const AFX_MSGMAP* pMap, UINT message, UINT code, UINT id) {
  return FindEntry(pMap, [=](const AFX_MSGMAP_ENTRY& e) {
    return !e.pRegisteredMessage && e.nMessage == message && e.nCode == code && e.nID <= id &&
           id <= e.nLastID;
  });
}

BOOL ContinueRoutingRequested(CCmdUI* pCmdUI) { return pCmdUI->m_bContinueRouting; }
void ClearContinueRouting(CCmdUI* pCmdUI) { pCmdUI->m_bContinueRouting = FALSE; }

}  // namespace tv

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The code carries the message in its high word (0: WM_COMMAND), except
  // for update requests, whose code is all ones.
  UINT message = TV_WM_COMMAND;
  UINT code = (UINT)nCode;
  if (code != CN_UPDATE_COMMAND_UI) {
    message = ((UINT)nCode >> 16) & 0xFFFF;
    code = (UINT)nCode & 0xFFFF;
    if (message == 0) message = TV_WM_COMMAND;
  }
  const AFX_MSGMAP_ENTRY* entry = tv::FindCommandEntry(GetMessageMap(), message, code, nID);
  if (!entry) return FALSE;
  if (pHandlerInfo) {
    pHandlerInfo->pTarget = this;
    return TRUE;
  }
  tv::MsgCall call;
  call.message = message;
  call.nID = nID;
  call.nCode = nCode;
  call.pExtra = pExtra;
  return entry->pfn(this, call);
}
