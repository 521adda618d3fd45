#pragma once
// What the selection pages share: the selected article of a list, the
// user's selection key and the search columns with their hints.
#include "StringOf.h"

#include "select/ReferenceListCtrl.h"

#include <iterator>

namespace selectui {

inline constexpr const char* kUserSelectKey = "Software\\Quenor\\TovrenPlan\\Select";

// The article selected in a list (null without a window or a selection).
inline CReference* SelectedOf(CReferenceListCtrl& list) { return list.m_hWnd ? list.GetSelectedReference() : nullptr; }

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
