// Drawing the toolbar in the classic unthemed look: raised buttons on the
// button face (flat ones framed only while hot, pressed or checked),
// checked buttons on a dithered highlight, disabled images embossed in the
// highlight and shadow colours, separators as gaps (etched lines when flat).
#include "ImageListData.h"
#include "Pixels.h"
#include "ToolBarState.h"

#include <algorithm>

namespace tv::tb {

namespace {

using tv::controls::Pixels;
using tv::controls::PixelOf;

// The checked buttons' background: highlight and face in a checkerboard.
void FillDither(HDC dc, const RECT& rc) {
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  if (w <= 0 || h <= 0) return;
  Pixels pixels(w, h);
  const std::uint32_t face = PixelOf(GetSysColor(COLOR_BTNFACE)), light = PixelOf(GetSysColor(COLOR_BTNHIGHLIGHT));
  for (int y = 0; y < h; ++y) {
    // The colour follows the position in the DC, not in the rectangle, so the checkerboards of two
    // areas line up. A rectangle at left 3, top 2 starts on an odd sum, 5, and so with the face
    // colour.
    for (int x = 0; x < w; ++x) pixels.at(x, y) = ((rc.left + x + rc.top + y) & 1) ? face : light;
  }
  tv::controls::WriteDC(dc, rc.left, rc.top, pixels);
}

// The pixels of an image that the embossed look draws: every one that is
// neither the button face nor white once the image lies on the face, as the
// classic monochrome pass has it. Composed from the list's own pictures and
// masks, as drawing it on the button face would show it.
std::vector<bool> InkOf(HIMAGELIST list, int image, int cx, int cy) {
  const std::uint32_t face = PixelOf(GetSysColor(COLOR_BTNFACE));
  std::vector<bool> ink(size_t(cx) * cy, false);
  const auto data = tv::controls::FindImageList(list);
  // An unknown list or an image index out of range gives no ink at all, so the caller paints no
  // pixel of it.
  if (!data || image < 0 || image >= int(data->images.size())) return ink;
  Pixels pixels(cx, cy, face);
  tv::controls::ComposeImage(*data, image, pixels, cx, cy, CLR_DEFAULT, CLR_DEFAULT, ILD_TRANSPARENT);
  for (int y = 0; y < std::min(cy, pixels.height); ++y) {
    for (int x = 0; x < std::min(cx, pixels.width); ++x) {
      const std::uint32_t p = pixels.at(x, y);
      // Pixels the mask leaves transparent still hold the face colour from the fill above, so they
      // drop out here together with the white ones.
      ink[size_t(y) * cx + x] = p != face && p != 0xFFFFFF;
    }
  }
  return ink;
}

// The image's ink in the shadow colour, with (embossed) a highlight copy
// one pixel down and right beneath it.
void DrawInk(HDC dc, HIMAGELIST list, int image, int x, int y, bool embossed) {
  int cx = 0, cy = 0;
  ImageList_GetIconSize(list, &cx, &cy);
  if (cx <= 0 || cy <= 0) return;
  const std::vector<bool> ink = InkOf(list, image, cx, cy);
  // One column and one row more than the image, since the highlight copy lands at i + 1, j + 1: a
  // 16 x 15 image needs 17 x 16 pixels.
  Pixels out = tv::controls::ReadDC(dc, x, y, cx + 1, cy + 1);
  if (out.width < cx + 1 || out.height < cy + 1) return;
  const std::uint32_t light = PixelOf(GetSysColor(COLOR_BTNHIGHLIGHT)), shadow = PixelOf(GetSysColor(COLOR_BTNSHADOW));
  // The highlight goes first so that the shadow pass overwrites it where the two overlap. Without
  // embossing the loop starts at pass 1 and draws the shadow alone.
  for (int pass = embossed ? 0 : 1; pass < 2; ++pass) {
    for (int j = 0; j < cy; ++j) {
      for (int i = 0; i < cx; ++i) {
        if (!ink[size_t(j) * cx + i]) continue;
        if (pass == 0) out.at(i + 1, j + 1) = light;
        else out.at(i, j) = shadow;
      }
    }
  }
  tv::controls::WriteDC(dc, x, y, out);
}

void EtchedHorizontal(HDC dc, int left, int y, int right) {
  RECT dark{left, y, right, y + 1}, light{left, y + 1, right, y + 2};
  FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

void EtchedVertical(HDC dc, int x, int top, int bottom) {
  RECT dark{x, top, x + 1, bottom}, light{x + 1, top, x + 2, bottom};
  FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

void DrawArrow(HDC dc, const RECT& rc, bool enabled, int offset) {
  // Three rows, 5, 3 and 1 pixels wide, make the triangle. For a part from 0 to 12 across, cx is 4
  // and the rows cover 4-8, 5-7 and 6.
  const int cx = (rc.left + rc.right) / 2 - 2 + offset, cy = (rc.top + rc.bottom) / 2 - 1 + offset;
  const int brush = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  for (int row = 0; row < 3; ++row) {
    RECT line{cx + row, cy + row, cx + 5 - row, cy + row + 1};
    FillRect(dc, &line, GetSysColorBrush(brush));
  }
}

}  // namespace

// The whole client is filled but only buttons touching `update` are redrawn, so the DC must be
// clipped to the update area or the others would be wiped.
void ToolBar::Paint(HDC dc, const RECT& update) {
  RECT client;
  GetClientRect(hwnd_, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  HGDIOBJ oldFont = SelectObject(dc, tv::cc::ControlFont(font_));
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    RECT overlap;
    if (!(buttons_[i].state & TBSTATE_HIDDEN) && IntersectRect(&overlap, &buttons_[i].rect, &update))
      DrawButton(dc, static_cast<int>(i));
  }
  SelectObject(dc, oldFont);
}

void ToolBar::PaintDivider() {
  if (Style() & CCS_NODIVIDER) return;
  // The window DC has its origin at the window's corner, which lets the line reach the non-client
  // area.
  HDC dc = GetWindowDC(hwnd_);
  RECT window;
  GetWindowRect(hwnd_, &window);
  EtchedHorizontal(dc, 0, 0, window.right - window.left);
  ReleaseDC(hwnd_, dc);
}

void ToolBar::DrawButton(HDC dc, int index) {
  const Button& b = buttons_[index];
  RECT rc = b.rect;
  if (b.style & TBSTYLE_SEP) {
    if (!Flat()) return;
    // A separator wider than it is tall is a gap between rows and gets a line across; otherwise
    // the line runs down its middle.
    const bool across = rc.right - rc.left > rc.bottom - rc.top;
    if (across) EtchedHorizontal(dc, rc.left + 1, (rc.top + rc.bottom) / 2 - 1, rc.right - 1);
    else EtchedVertical(dc, (rc.left + rc.right) / 2 - 1, rc.top + 1, rc.bottom - 1);
    return;
  }
  const bool enabled = (b.state & TBSTATE_ENABLED) != 0;
  // Dragging off the button clears pressedInside_ but not pressed_, so it rises again and can sink
  // once more when the pointer returns.
  const bool held = pressed_ == index && pressedInside_;
  const bool pressed = (b.state & TBSTATE_PRESSED) || held;
  const bool checked = (b.state & TBSTATE_CHECKED) != 0;
  const bool indeterminate = (b.state & TBSTATE_INDETERMINATE) != 0;
  const bool hot = Flat() && hot_ == index && enabled;
  const RECT arrow = ArrowRect(index);
  RECT body = rc;
  // ArrowRect is empty unless the arrow has a part of its own; only then is the body narrowed.
  if (arrow.right > arrow.left) body.right = arrow.left;

  RECT inside = body;
  if (!Flat()) {
    // BF_ADJUST shrinks `inside` to the area within the edge, so the dither below does not paint
    // over the edge.
    DrawEdge(dc, &inside, (pressed || checked) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  } else if (pressed || checked) {
    DrawEdge(dc, &inside, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  } else if (hot) {
    DrawEdge(dc, &inside, BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
  }
  if ((checked && !pressed && !hot) || (indeterminate && !pressed)) FillDither(dc, inside);

  const int shift = (pressed || checked) ? 1 : 0;
  const bool hasText = b.string >= 0 && b.string < static_cast<INT_PTR>(strings_.size());
  // Centred in the body without the arrow part: a 16 pixel image in a body 24 wide starts 4 in, or
  // 5 when pressed or checked.
  const int x = body.left + (body.right - body.left - bitmapSize_.cx) / 2 + shift;
  const int y = (hasText ? body.top + 3 : body.top + (body.bottom - body.top - bitmapSize_.cy) / 2) + shift;
  DrawImage(dc, b, x, y, !enabled, indeterminate && enabled);
  if (hasText) {
    const std::string& text = strings_[static_cast<size_t>(b.string)];
    RECT label{body.left + 1 + shift, y + bitmapSize_.cy + 1, body.right - 1 + shift, body.bottom - 1};
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label,
             DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | ((b.style & BTNS_NOPREFIX) ? DT_NOPREFIX : 0));
  }

  if (arrow.right > arrow.left) {
    RECT part = arrow;
    if (!Flat()) DrawEdge(dc, &part, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    else if (pressed || hot) DrawEdge(dc, &part, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT | BF_ADJUST);
    // This arrow moves only when pressed, while the image also moves when checked.
    DrawArrow(dc, part, enabled, pressed ? 1 : 0);
  } else if (b.style & BTNS_WHOLEDROPDOWN) {
    RECT part{body.right - 9, body.top, body.right - 2, body.bottom};
    DrawArrow(dc, part, enabled, shift);
  }
}

void ToolBar::DrawImage(HDC dc, const Button& b, int x, int y, bool disabled, bool indeterminate) {
  // The hot button is recognised by address, so `b` must refer to the element in buttons_; a copy
  // would never count as hot.
  const bool hot = Flat() && hot_ >= 0 && &buttons_[hot_] == &b;
  HIMAGELIST list = Images();
  if (hot && hotImages_) list = hotImages_;
  if (disabled && disabledImages_) {
    list = disabledImages_;
    // A disabled list brings its own look, so its images are drawn plainly instead of embossed. It
    // also wins over the hot list.
    disabled = false;
  }
  // The index is checked against the list finally chosen, so a shorter hot or disabled list leaves
  // the image out.
  if (!list || b.image < 0 || b.image >= ImageList_GetImageCount(list)) return;
  if (disabled || indeterminate) DrawInk(dc, list, b.image, x, y, disabled);
  else ImageList_Draw(list, b.image, dc, x, y, ILD_TRANSPARENT);
}

void ToolBar::InvalidateButton(int index) {
  // Callers such as SetHot pass -1 for no button and rely on this check.
  if (!Valid(index)) return;
  // No erase is needed, because Paint fills the background itself.
  InvalidateRect(hwnd_, &buttons_[index].rect, FALSE);
}

}  // namespace tv::tb
