// The OS_ bitmap helpers: masks, transparent copies, recolouring, centring
// and masked bitmaps, and the screen copy.
#include "MemoryDC.h"
#include "ostrel/OsFunctions.h"

#include <algorithm>

using ostrel::BitmapSize;
using ostrel::MemoryDC;

namespace {

// Copies bitmaps with one colour left out, and recolours, centres and stacks them, by way of
// monochrome masks. OS_DoMask turns the source's current background colour white and the rest
// black, so that colour must be set before the call; the masked copies then keep the target where
// the mask is white. A stacked bitmap, built by OS_CreateMaskedBitmap and drawn by OS_DrawBitmap,
// holds the picture above its mask. Inner blocks end a MemoryDC before its bitmap is deleted, as
// GDI does not delete a selected bitmap.
constexpr COLORREF kTopLeftPixel = static_cast<COLORREF>(-1);
// dest AND NOT source, and dest OR (source AND pattern).
constexpr DWORD kDestAndNotSource = 0x00220326;
constexpr DWORD kDestOrSourceAndPattern = 0x00EA02E9;

HBITMAP NewMonochrome(int width, int height) { return CreateBitmap(width, height, 1, 1, nullptr); }

// A monochrome source copied onto colour: black where 0, white where 1,
// whatever colours the target had; the target gets them back afterwards.
class BlackOnWhite {
 public:
  explicit BlackOnWhite(HDC dc) : dc_(dc), text_(SetTextColor(dc, RGB(0, 0, 0))), back_(SetBkColor(dc, RGB(255, 255, 255))) {}
  ~BlackOnWhite() {
    SetTextColor(dc_, text_);
    SetBkColor(dc_, back_);
  }
  BlackOnWhite(const BlackOnWhite&) = delete;
  BlackOnWhite& operator=(const BlackOnWhite&) = delete;

 private:
  HDC dc_;
  // The setters return the colours they replace, and the destructor puts these back.
  COLORREF text_;
  COLORREF back_;
};

// The marker cannot clash with an RGB value, whose top byte is 0. The bitmap must already be
// selected, as its first pixel is read through the context.
COLORREF TransparentOf(HDC bitmapDC, COLORREF transparent) {
  return transparent == kTopLeftPixel ? GetPixel(bitmapDC, 0, 0) : transparent;
}

// The pairs of one recolouring, in order; a pair whose system colour is the
// bitmap's colour already is left out.
struct Recolour {
  COLORREF from;
  int sysColor;
};

// The pairs work on the same pixels one after the other, so a colour written by one pair can be
// matched by a later one.
int RecolourBitmap(HBITMAP bitmap, const Recolour* pairs, int count) {
  const SIZE size = BitmapSize(bitmap);
  MemoryDC dc(nullptr, bitmap);
  for (int i = 0; i < count; ++i) {
    const COLORREF to = GetSysColor(pairs[i].sysColor);
    if (to != pairs[i].from) OS_ChangeColor(dc, 0, 0, size.cx, size.cy, pairs[i].from, to);
  }
  return 1;
}

}  // namespace

// The caller owns the returned mask and must delete it.
HBITMAP OS_DoMask(HDC hdcSrc, int x, int y, int width, int height) {
  HBITMAP mask = NewMonochrome(width, height);
  if (!mask) return nullptr;
  MemoryDC dc(hdcSrc, mask);
  // Colour to monochrome: the source's background colour becomes white.
  BitBlt(dc, 0, 0, width, height, hdcSrc, x, y, SRCCOPY);
  return mask;
}

int OS_MaskBitBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc, HDC hdcMask,
                  int xMask, int yMask) {
  BlackOnWhite colours(hdcDest);
  // XOR, AND, XOR: where the mask is white the two XORs cancel out.
  BitBlt(hdcDest, x, y, width, height, hdcSrc, xSrc, ySrc, SRCINVERT);
  // White keeps target XOR source, which the last XOR turns back into the target; black gives 0,
  // which it turns into the source.
  BitBlt(hdcDest, x, y, width, height, hdcMask, xMask, yMask, SRCAND);
  BitBlt(hdcDest, x, y, width, height, hdcSrc, xSrc, ySrc, SRCINVERT);
  return 1;
}

// Works as OS_MaskBitBlt does, but scaled. Both XOR passes need the same rectangles, or they would
// not cancel out.
int OS_MaskStretchBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc, int widthSrc,
                      int heightSrc, HDC hdcMask, int xMask, int yMask, int widthMask, int heightMask) {
  BlackOnWhite colours(hdcDest);
  StretchBlt(hdcDest, x, y, width, height, hdcSrc, xSrc, ySrc, widthSrc, heightSrc, SRCINVERT);
  StretchBlt(hdcDest, x, y, width, height, hdcMask, xMask, yMask, widthMask, heightMask, SRCAND);
  StretchBlt(hdcDest, x, y, width, height, hdcSrc, xSrc, ySrc, widthSrc, heightSrc, SRCINVERT);
  return 1;
}

// The colour left out is the background colour hdcSrc has at the call.
int OS_BitBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc) {
  HBITMAP mask = OS_DoMask(hdcSrc, xSrc, ySrc, width, height);
  if (!mask) return 0;
  {
    MemoryDC maskDC(hdcSrc, mask);
    OS_MaskBitBlt(hdcDest, x, y, width, height, hdcSrc, xSrc, ySrc, maskDC, 0, 0);
  }
  DeleteObject(mask);
  return 1;
}

int OS_StretchBlt(HDC hdcDest, int x, int y, int width, int height, HDC hdcSrc, int xSrc, int ySrc, int widthSrc,
                  int heightSrc) {
  HBITMAP mask = OS_DoMask(hdcSrc, xSrc, ySrc, widthSrc, heightSrc);
  if (!mask) return 0;
  {
    MemoryDC maskDC(hdcSrc, mask);
    OS_MaskStretchBlt(hdcDest, x, y, width, height, hdcSrc, xSrc, ySrc, widthSrc, heightSrc, maskDC, 0, 0, widthSrc,
                      heightSrc);
  }
  DeleteObject(mask);
  return 1;
}

int OS_ChangeColor(HDC hdc, int x, int y, int width, int height, COLORREF crFrom, COLORREF crTo) {
  // With crFrom as background colour, OS_DoMask marks just the pixels of that colour in white. The
  // old colour is put back before the mask is checked, so a failure leaves the context as it was.
  const COLORREF back = SetBkColor(hdc, crFrom);
  HBITMAP mask = OS_DoMask(hdc, x, y, width, height);
  SetBkColor(hdc, back);
  if (!mask) return 0;
  {
    MemoryDC maskDC(hdc, mask);
    BlackOnWhite colours(hdc);
    // Clear the pixels of the first colour, then paint the second through the mask.
    BitBlt(hdc, x, y, width, height, maskDC, 0, 0, kDestAndNotSource);
    HBRUSH brush = CreateSolidBrush(crTo);
    const HGDIOBJ oldBrush = SelectObject(hdc, brush);
    BitBlt(hdc, x, y, width, height, maskDC, 0, 0, kDestOrSourceAndPattern);
    // The brush has to leave the context before it can be deleted.
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
  }
  DeleteObject(mask);
  return 1;
}

int OS_CenterBitmap(RECT* lpRect, HBITMAP hBitmap, POINT* lpPosition, SIZE* lpSize, int nFlags) {
  SIZE size = BitmapSize(hBitmap);
  // A stacked bitmap counts with its picture half only: 16 x 32 becomes 16 x 16, and in a 24 x 24
  // rectangle it starts 4 pixels in from the left and top.
  if (nFlags == 1) size.cy /= 2;
  if (lpSize) *lpSize = size;
  if (lpPosition && lpRect) {
    const LONG width = lpRect->right - lpRect->left;
    const LONG height = lpRect->bottom - lpRect->top;
    // A bitmap larger than the rectangle starts at its left and top edge instead of before them.
    lpPosition->x = std::max(lpRect->left, lpRect->left + (width - size.cx) / 2);
    lpPosition->y = std::max(lpRect->top, lpRect->top + (height - size.cy) / 2);
  }
  return 1;
}

int OS_DrawBitmap(HBITMAP hBitmap, HDC hdc, int x, int y, int width, int height, int nFlags) {
  if (nFlags & 1) {
    MemoryDC dc(hdc, hBitmap);
    // The height given is that of the picture, so the mask begins at row height. Its black clears
    // the picture's shape in the target, and the OR then fills that shape; the picture must be
    // black wherever its mask is white.
    BitBlt(hdc, x, y, width, height, dc, 0, height, SRCAND);
    BitBlt(hdc, x, y, width, height, dc, 0, 0, SRCPAINT);
    return 1;
  }
  if (nFlags & 2) return OS_DrawTransparentBitmap(hdc, hBitmap, x, y, width, height, kTopLeftPixel);
  MemoryDC dc(hdc, hBitmap);
  BitBlt(hdc, x, y, width, height, dc, 0, 0, SRCCOPY);
  return 1;
}

int OS_DrawBitmapRect(HDC hdc, HBITMAP hBitmap, RECT* lpRect, int nFlags) {
  POINT position{};
  SIZE size{};
  OS_CenterBitmap(lpRect, hBitmap, &position, &size, nFlags);
  return OS_DrawBitmap(hBitmap, hdc, position.x, position.y, size.cx, size.cy, nFlags);
}

int OS_UpdateButtonColors(HBITMAP hBitmap) {
  static constexpr Recolour kPairs[] = {{RGB(192, 192, 192), COLOR_BTNFACE},
                                        {RGB(255, 255, 255), COLOR_BTNHIGHLIGHT},
                                        {RGB(128, 128, 128), COLOR_BTNSHADOW},
                                        {RGB(0, 0, 0), COLOR_WINDOWFRAME}};
  return RecolourBitmap(hBitmap, kPairs, 4);
}

int OS_UpdateButtonColors3D(HBITMAP hBitmap) {
  static constexpr Recolour kPairs[] = {{RGB(192, 192, 192), COLOR_BTNFACE},
                                        {RGB(223, 223, 223), COLOR_BTNHIGHLIGHT},
                                        {RGB(128, 128, 128), COLOR_BTNSHADOW}};
  return RecolourBitmap(hBitmap, kPairs, 3);
}

// The mask is white where the bitmap has the transparent colour; the caller deletes it.
HBITMAP OS_GetMaskBitmap(HBITMAP hBitmap, COLORREF crTransparent) {
  const SIZE size = BitmapSize(hBitmap);
  MemoryDC dc(nullptr, hBitmap);
  SetBkColor(dc, TransparentOf(dc, crTransparent));
  return OS_DoMask(dc, 0, 0, size.cx, size.cy);
}

// On success the source bitmap is deleted and the caller owns the new one; on failure the result
// is null and the source remains the caller's.
HBITMAP OS_CreateMaskedBitmap(HBITMAP hBitmap, COLORREF crTransparent) {
  const SIZE size = BitmapSize(hBitmap);
  HBITMAP mask = OS_GetMaskBitmap(hBitmap, crTransparent);
  if (!mask) return nullptr;
  HBITMAP masked = nullptr;
  {
    HDC screen = GetDC(nullptr);
    // Made for the screen, since a new memory context would give a monochrome bitmap. A 16 x 16
    // picture gets 32 rows: 0 to 15 for itself, 16 to 31 for the mask.
    masked = CreateCompatibleBitmap(screen, size.cx, size.cy * 2);
    ReleaseDC(nullptr, screen);
    if (masked) {
      MemoryDC picture(nullptr, hBitmap);
      MemoryDC maskDC(nullptr, mask);
      MemoryDC target(nullptr, masked);
      BlackOnWhite colours(target);
      BitBlt(target, 0, 0, size.cx, size.cy, picture, 0, 0, SRCCOPY);
      // Blackens the transparent pixels, so that the OR in OS_DrawBitmap leaves the target
      // unchanged there.
      BitBlt(target, 0, 0, size.cx, size.cy, maskDC, 0, 0, kDestAndNotSource);
      BitBlt(target, 0, size.cy, size.cx, size.cy, maskDC, 0, 0, SRCCOPY);
    }
  }
  DeleteObject(mask);
  if (masked) DeleteObject(hBitmap);
  return masked;
}

int OS_DrawTransparentBitmap(HDC hdc, HBITMAP hBitmap, int x, int y, int width, int height, COLORREF crTransparent) {
  const SIZE size = BitmapSize(hBitmap);
  // Never reads past the bitmap; a handle that is none has size 0 x 0 and ends in the return of 0.
  width = std::min<int>(width, size.cx);
  height = std::min<int>(height, size.cy);
  if (width <= 0 || height <= 0) return 0;
  MemoryDC picture(hdc, hBitmap);
  SetMapMode(picture, GetMapMode(hdc));
  SetBkColor(picture, TransparentOf(picture, crTransparent));
  HBITMAP area = CreateCompatibleBitmap(hdc, width, height);
  if (!area) return 0;
  {
    // Composed off screen, so the target changes in one step.
    MemoryDC offScreen(hdc, area);
    // The target's own pixels come first, as they must show through where the picture is
    // transparent.
    BitBlt(offScreen, 0, 0, width, height, hdc, x, y, SRCCOPY);
    OS_BitBlt(offScreen, 0, 0, width, height, picture, 0, 0);
    BitBlt(hdc, x, y, width, height, offScreen, 0, 0, SRCCOPY);
  }
  DeleteObject(area);
  return 1;
}

HBITMAP OS_CopyScreenToBitmap(RECT* lpRect) {
  if (!lpRect || IsRectEmpty(lpRect)) return nullptr;
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  const RECT whole{0, 0, GetDeviceCaps(screen, HORZRES), GetDeviceCaps(screen, VERTRES)};
  RECT area{};
  HBITMAP copy = nullptr;
  // Only the part on the screen is copied: a rectangle from -10 to 50 gives a bitmap 50 wide, and
  // one wholly outside gives null. The caller owns the bitmap.
  if (IntersectRect(&area, lpRect, &whole)) {
    copy = CreateCompatibleBitmap(screen, area.right - area.left, area.bottom - area.top);
    if (copy) {
      MemoryDC dc(screen, copy);
      BitBlt(dc, 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left, area.top, SRCCOPY);
    }
  }
  DeleteDC(screen);
  return copy;
}
