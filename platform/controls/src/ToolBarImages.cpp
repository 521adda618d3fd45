// The toolbar's image strip: the bitmaps given by TB_ADDBITMAP are kept as
// their sources and sliced into an image list of the bitmap size when the
// toolbar first draws, so that a bitmap size set after the bitmaps (as the
// framework's toolbars do) still slices them right. The button-face grey of
// the bitmaps is transparent.
#include "Pixels.h"
#include "ToolBarState.h"

#include <algorithm>
#include <numeric>

namespace tv::tb {

namespace {

// The common controls' own image sets are not carried by this layer.
const HINSTANCE kCommCtrlImages = reinterpret_cast<HINSTANCE>(-1);

// The source's bitmap; `owned` when it was loaded here and must be deleted.
HBITMAP SourceBitmap(const BitmapSource& s, bool& owned) {
  owned = s.hinst != nullptr;
  if (s.hinst) return LoadBitmap(s.hinst, MAKEINTRESOURCE(s.id));
  return reinterpret_cast<HBITMAP>(s.id);
}

bool Loadable(const BitmapSource& s) {
  bool owned = false;
  HBITMAP bitmap = SourceBitmap(s, owned);
  BITMAP info{};
  const bool ok = bitmap && GetObject(bitmap, sizeof(info), &info) == sizeof(info);
  if (owned && bitmap) DeleteObject(bitmap);
  return ok;
}

// Exactly `count` images of cx x cy from the bitmap: a narrower bitmap
// leaves the missing images blank, a wider one gives no more images, so
// that the next strip's images keep their indices.
HBITMAP Slice(HBITMAP bitmap, int count, SIZE size, COLORREF face) {
  using tv::controls::Pixels;
  const Pixels source = tv::controls::ReadBitmap(bitmap);
  Pixels strip(count * size.cx, size.cy, tv::controls::PixelOf(face));
  const int w = std::min(source.width, strip.width), h = std::min(source.height, strip.height);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) strip.at(x, y) = source.at(x, y);
  }
  return tv::controls::MakeBitmap(strip, false);
}

}  // namespace

LRESULT ToolBar::AddBitmap(int count, const TBADDBITMAP* add) {
  if (!add || count <= 0 || add->hInst == kCommCtrlImages) return -1;
  const BitmapSource source{add->hInst, add->nID, count};
  if (!Loadable(source)) return -1;
  const int first = std::accumulate(bitmaps_.begin(), bitmaps_.end(), 0,
                                    [](int n, const BitmapSource& s) { return n + s.count; });
  bitmaps_.push_back(source);
  DropStrip();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return first;
}

LRESULT ToolBar::ReplaceBitmap(const TBREPLACEBITMAP* replace) {
  if (!replace || replace->nButtons <= 0) return FALSE;
  auto it = std::find_if(bitmaps_.begin(), bitmaps_.end(), [&](const BitmapSource& s) {
    return s.hinst == replace->hInstOld && s.id == replace->nIDOld;
  });
  if (it == bitmaps_.end()) return FALSE;
  const BitmapSource source{replace->hInstNew, replace->nIDNew, replace->nButtons};
  if (!Loadable(source)) return FALSE;
  *it = source;
  DropStrip();
  InvalidateRect(hwnd_, nullptr, TRUE);
  return TRUE;
}

LRESULT ToolBar::SetBitmapSize(int cx, int cy) {
  if (cx <= 0 || cy <= 0) return FALSE;
  if (cx != bitmapSize_.cx || cy != bitmapSize_.cy) {
    bitmapSize_ = SIZE{cx, cy};
    DropStrip();
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  return TRUE;
}

void ToolBar::DropStrip() {
  if (strip_) ImageList_Destroy(strip_);
  strip_ = nullptr;
}

HIMAGELIST ToolBar::Images() {
  if (images_) return images_;
  if (strip_ || bitmaps_.empty()) return strip_;
  strip_ = ImageList_Create(bitmapSize_.cx, bitmapSize_.cy, ILC_COLOR24 | ILC_MASK, 16, 16);
  // Resource strips use the classic grey background; a caller's bitmap has
  // been mapped to the current button face already.
  for (const BitmapSource& s : bitmaps_) {
    bool owned = false;
    HBITMAP bitmap = SourceBitmap(s, owned);
    const COLORREF face = s.hinst ? RGB(192, 192, 192) : GetSysColor(COLOR_BTNFACE);
    HBITMAP slice = bitmap ? Slice(bitmap, s.count, bitmapSize_, face) : nullptr;
    const int before = ImageList_GetImageCount(strip_);
    if (slice) ImageList_AddMasked(strip_, slice, face);
    // A bitmap gone since it was added still takes its places.
    if (ImageList_GetImageCount(strip_) != before + s.count) ImageList_SetImageCount(strip_, before + s.count);
    if (slice) DeleteObject(slice);
    if (owned && bitmap) DeleteObject(bitmap);
  }
  return strip_;
}

}  // namespace tv::tb
