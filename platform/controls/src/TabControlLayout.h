#pragma once
// Where the tab control's tabs go and how the classic tabs and frame are
// drawn: rows of tabs above the display area, the selected tab's row next
// to it.
#include <windows.h>

#include <vector>

namespace tv::cc {

struct TabLayout {
  std::vector<RECT> items;  // in the control's client coordinates
  int rows = 0;
  int tabsHeight = 0;  // from the control's top to the display frame

  // widths: each tab's natural width; height: a row's height.
  static TabLayout Make(const std::vector<int>& widths, int height, const RECT& client, DWORD style,
                        int selected);
  // TCM_ADJUSTRECT: window rectangle to display area (larger false) and back.
  void Adjust(bool larger, RECT* rc, DWORD style) const;
  void DrawFrame(HDC dc, const RECT& client) const;
  static void DrawTab(HDC dc, const RECT& rc);
};

}  // namespace tv::cc
