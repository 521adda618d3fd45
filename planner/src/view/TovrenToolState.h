#pragma once
// The state the worksheet's tools share across views: one value each for
// the whole program. Tests reset it between cases.
#include <afxwin.h>

struct CTovrenToolState {
  // 1 while symbols already on the worksheet are dragged: a drop places
  // them as moved, a cancel puts them back instead of deleting them.
  int nMoveFlag = 0;
  // The clipboard's symbol count when a paste began; non-zero blocks a
  // further paste until the drop or cancel.
  int nPasteCount = 0;
  // The attribute tool's last searched point (logical units).
  CPoint attributePrevious{0, 0};

  // The pointer position a drag tool starts with when none is known yet.
  static constexpr int kNowhere = -32768;

  static CTovrenToolState& Get() {
    static CTovrenToolState state;
    return state;
  }
  void Reset() { *this = CTovrenToolState(); }
};
