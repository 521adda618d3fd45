#pragma once
// What the selection pages share: the query layer under the module lock,
// the selected article of a list and the keys that work it, the user's
// selection key and the search columns with their hints.
#include "StringOf.h"

#include "framework/SingleLock.h"
#include "select/Connection.h"
#include "select/DbAccess.h"
#include "select/Reference.h"
#include "select/ReferenceListCtrl.h"
#include "win32/WinModule.h"

#include <iterator>

namespace selectui {

// One query of the query layer at a time, inside the module lock; 0
// without a query layer.
template <typename Query>
int Locked(Query query) {
  CSingleLock lock(&GetSelectLock(), TRUE);
  return gpdbAccess ? query(*gpdbAccess) : 0;
}

inline constexpr const char* kUserSelectKey = "Software\\Quenor\\TovrenPlan\\Select";

// The article selected in a list (null without a window or a selection).
inline CReference* SelectedOf(CReferenceListCtrl& list) { return list.m_hWnd ? list.GetSelectedReference() : nullptr; }

// An article is selected in the list and may be chosen (it is enabled).
inline bool IsChoosableSelected(CReferenceListCtrl& list) {
  CReference* selected = SelectedOf(list);
  return selected && selected->IsEnable();
}

inline constexpr UINT kForbiddenCursor = 26401;

// The page's choose button enabled exactly while a choosable article is
// selected; otherwise, while the user points (drags) at the list, the
// pointer shows the forbidden cursor.
inline void UpdateChooseButtonOf(CWnd* button, CReferenceListCtrl& list, bool pointer) {
  const bool enabled = IsChoosableSelected(list);
  button->EnableWindow(enabled);
  if (!enabled && pointer) {
    static HCURSOR forbidden = ::LoadCursor(tv::ThisModule(), MAKEINTRESOURCE(kForbiddenCursor));
    if (forbidden) ::SetCursor(forbidden);
  }
}

// The key of a list's key-down notification.
inline WORD KeyOf(NMHDR* header) { return reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey; }
// Return and Insert choose the article selected in a list.
inline bool IsChooseKey(WORD key) { return key == VK_RETURN || key == VK_INSERT; }

// The search columns (reference, EAN, local number, label): their text and
// the hint of "begins with" and of "contains".
struct FindInRow {
  UINT label;
  UINT begins;
  UINT contains;
};
inline constexpr FindInRow kFindIns[] = {
    {26453, 26296, 26299}, {26454, 26297, 26300}, {26203, 26217, 26218}, {26455, 26298, 26301}};

// "Tast inn %1 og aktiver Søk." for a column and its match mode.
inline CString FindHint(int findIn, bool contains) {
  CString hint = StringOf(26295);
  hint.Replace("%1", StringOf(contains ? kFindIns[findIn].contains : kFindIns[findIn].begins));
  return hint;
}

}  // namespace selectui
