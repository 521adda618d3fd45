// CMenu, and the update requests of menu items.
#include "framework/Menu.h"

#include "framework/AfxModule.h"
#include "framework/CmdUI.h"
#include "framework/Wnd.h"

#include <algorithm>

#include "WrapperMap.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// The map is made on first use and is not destroyed, so a CMenu with static lifetime can still
// detach itself while the program ends.
tv::WrapperMap<HMENU, CMenu>& Wrappers() {
  static auto* map = new tv::WrapperMap<HMENU, CMenu>();
  return *map;
}

constexpr UINT kNoCommand = 0xFFFFFFFF;   // GetMenuItemID of a pop-up item
constexpr UINT kFirstSystemCommand = 0xF000;

// The update state of one item of a pop-up, applied to the item by its
// position. An item that opens a pop-up is never changed through it.
class MenuItemCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn) override {
    // Marked before the item test, so that a handler's decision is recorded even where the item
    // itself is not to be changed.
    m_bEnableChanged = TRUE;
    if (!OnItem()) return;
    m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  }
  void SetCheck(int nCheck) override {
    if (!OnItem()) return;
    m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  }
  void SetRadio(BOOL bOn) override {
    if (!OnItem()) return;
    MENUITEMINFO info{};
    info.cbSize = sizeof info;
    // Type and state are read first and written back whole, so that bits other than the radio mark
    // and the check are kept.
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE)) return;
    info.fType = bOn ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
    info.fState = bOn ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
  }
  // The new text keeps the item's enabled and checked state.
  void SetText(LPCSTR lpszText) override {
    if (!OnItem() || !lpszText) return;
    const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
  }

 private:
  bool OnItem() const { return m_pMenu && !m_pSubMenu && m_nIndex < m_nIndexMax; }
};

}  // namespace

namespace tv {

HMENU SafeHmenu(const CMenu* pMenu) { return pMenu ? pMenu->m_hMenu : nullptr; }

// Walks the popup by position and lets the target update each command. The same state object
// serves the whole walk, so index, id and submenu must be set anew for each item.
void UpdateMenuCmdUI(CMenu* pPopupMenu, CCmdTarget* pTarget, BOOL bAutoMenuEnable) {
  if (!pPopupMenu || !pTarget) return;
  MenuItemCmdUI state;
  state.m_pMenu = pPopupMenu;
  state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
  for (int index = 0; index < (int)state.m_nIndexMax; ++index) {
    state.m_nIndex = (UINT)index;
    state.m_nID = pPopupMenu->GetMenuItemID(index);
    if (state.m_nID == 0) continue;  // a separator
    if (state.m_nID == kNoCommand) {
      // A pop-up item asks for the command of its first item.
      state.m_pSubMenu = pPopupMenu->GetSubMenu(index);
      if (!state.m_pSubMenu) continue;
      state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
      if (state.m_nID == 0 || state.m_nID == kNoCommand) continue;
      // Automatic enabling is off here, since the id is borrowed from the submenu's first item and
      // says nothing about the popup item itself.
      state.DoUpdate(pTarget, FALSE);
    } else {
      state.m_pSubMenu = nullptr;
      // System commands are left out of automatic enabling: they are carried out by the window, so
      // having no command handler does not mean they are unavailable.
      state.DoUpdate(pTarget, bAutoMenuEnable && state.m_nID < kFirstSystemCommand);
    }
    // A handler that took items out moves the walk back by as many, past
    // the item just updated.
    const UINT count = pPopupMenu->GetMenuItemCount();
    if (count < state.m_nIndexMax) {
      // If the handler of item 3 of 6 removes items 1 and 2, it now stands at 1: index becomes 3 -
      // 2 = 1 and the walk goes on at 2. The floor of -1 makes the loop restart at 0. The inner
      // loop then steps over items that carry the id just updated.
      index = std::max(index - (int)(state.m_nIndexMax - count), -1);
      while (index + 1 < (int)count && pPopupMenu->GetMenuItemID(index + 1) == state.m_nID) ++index;
    }
    // The new count is taken over in every case, so items that a handler added are walked as well.
    state.m_nIndexMax = count;
  }
}

}  // namespace tv

CMenu::CMenu() = default;

CMenu::~CMenu() { DestroyMenu(); }

// Returns the wrapper already known for the handle, or makes one that does not own the menu.
// DeleteTempMap clears such wrappers away, so the pointer is not for keeping.
CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) {
  return Wrappers().Find(hMenu, [&] {
    auto* menu = new CMenu;
    menu->m_hMenu = hMenu;
    return menu;
  });
}

// Temporary wrappers never own their menus.
void PASCAL CMenu::DeleteTempMap() {
  // With the handle cleared, DestroyMenu in the destructor returns at once and the menu itself
  // lives on.
  Wrappers().DeleteTemporary([](CMenu& menu) { menu.m_hMenu = nullptr; });
}

// Refusing null lets the create and load functions pass the API's result straight in and report
// its failure as FALSE.
BOOL CMenu::Attach(HMENU hMenu) {
  if (!hMenu) return FALSE;
  m_hMenu = hMenu;
  Wrappers().Attach(hMenu, this);
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) Wrappers().Detach(h, this);
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
  return Attach(::LoadMenu(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) { return Attach(::LoadMenuIndirect(lpMenuTemplate)); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detached first, so that the map no longer holds the handle when Windows destroys it and may
  // give it out again.
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // The first call only asks for the length, and the buffer gets one more byte for the terminator.
  // If the item has no text, rString ends up empty.
  const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  std::string text((size_t)length + 1, '\0');
  const int copied = ::GetMenuString(m_hMenu, nIDItem, text.data(), length + 1, nFlags);
  text.resize((size_t)std::max(copied, 0));
  rString = text.c_str();
  return copied;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, tv::SafeHwnd(pWnd), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT nFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, nFlags, x, y, tv::SafeHwnd(pWnd), lptpm);
}
