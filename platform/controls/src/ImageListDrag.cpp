// The drag image: a copy of one image that is drawn over the screen where
// the pointer is. Nothing is XORed: what lies under the image is saved
// before it is drawn and put back when it moves or goes away.
#include "ImageListData.h"

#include <mutex>

using namespace tv::controls;

namespace {

struct DragState {
  std::shared_ptr<ImageListData> image;  // one image, the dragged one
  POINT hotspot{0, 0};
  HWND lock = nullptr;
  POINT position{0, 0};  // relative to the lock window's upper-left corner
  bool entered = false;
  bool shown = false;
  // What the image covers on the screen while it is shown.
  POINT savedAt{0, 0};
  Pixels saved;
};

DragState& Drag() {
  static DragState state;
  return state;
}

POINT ScreenPosition(const DragState& d) {
  POINT p{d.position.x - d.hotspot.x, d.position.y - d.hotspot.y};
  RECT r{};
  if (d.lock && GetWindowRect(d.lock, &r)) p.x += r.left, p.y += r.top;
  return p;
}

void Hide(DragState& d) {
  if (!d.shown) return;
  HDC screen = GetDC(nullptr);
  WriteDC(screen, d.savedAt.x, d.savedAt.y, d.saved);
  ReleaseDC(nullptr, screen);
  d.saved = Pixels();
  d.shown = false;
}

void Show(DragState& d) {
  if (d.shown || !d.image) return;
  HDC screen = GetDC(nullptr);
  d.savedAt = ScreenPosition(d);
  d.saved = ReadDC(screen, d.savedAt.x, d.savedAt.y, d.image->cx, d.image->cy);
  Pixels picture = d.saved;
  if (!picture.empty()) {
    ComposeImage(*d.image, 0, picture, 0, 0, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
    WriteDC(screen, d.savedAt.x, d.savedAt.y, picture);
  }
  ReleaseDC(nullptr, screen);
  d.shown = true;
}

}  // namespace

BOOL ImageList_BeginDrag(HIMAGELIST himlTrack, int iTrack, int dxHotspot, int dyHotspot) {
  auto list = FindImageList(himlTrack);
  if (!list || iTrack < 0 || iTrack >= int(list->images.size())) return FALSE;
  DragState& d = Drag();
  Hide(d);
  auto image = std::make_shared<ImageListData>();
  image->cx = list->cx;
  image->cy = list->cy;
  image->flags = list->flags;
  image->overlays.fill(-1);
  image->images.push_back(list->images[size_t(iTrack)]);
  d = DragState{};
  d.image = image;
  d.hotspot = POINT{dxHotspot, dyHotspot};
  return TRUE;
}

void ImageList_EndDrag() {
  DragState& d = Drag();
  Hide(d);
  d = DragState{};
}

BOOL ImageList_DragEnter(HWND hwndLock, int x, int y) {
  DragState& d = Drag();
  if (!d.image) return FALSE;
  Hide(d);
  d.lock = hwndLock;
  d.position = POINT{x, y};
  d.entered = true;
  Show(d);
  return TRUE;
}

BOOL ImageList_DragLeave(HWND) {
  DragState& d = Drag();
  Hide(d);
  d.entered = false;
  return TRUE;
}

BOOL ImageList_DragMove(int x, int y) {
  DragState& d = Drag();
  if (!d.image) return FALSE;
  const bool wasShown = d.shown;
  Hide(d);
  d.position = POINT{x, y};
  if (wasShown) Show(d);
  return TRUE;
}

BOOL ImageList_DragShowNolock(BOOL fShow) {
  DragState& d = Drag();
  if (!d.image) return FALSE;
  if (fShow) Show(d);
  else Hide(d);
  return TRUE;
}

BOOL ImageList_SetDragCursorImage(HIMAGELIST himlDrag, int iDrag, int dxHotspot, int dyHotspot) {
  // The cursor image is merged onto the drag image at the hot spot offset.
  DragState& d = Drag();
  auto cursor = FindImageList(himlDrag);
  if (!d.image || !cursor || iDrag < 0 || iDrag >= int(cursor->images.size())) return FALSE;
  const bool wasShown = d.shown;
  Hide(d);
  HIMAGELIST self = AddImageList(d.image);
  HIMAGELIST merged = ImageList_Merge(self, 0, himlDrag, iDrag, dxHotspot, dyHotspot);
  if (merged) d.image = FindImageList(merged);
  ImageList_Destroy(merged);
  ImageList_Destroy(self);
  if (wasShown) Show(d);
  return merged != nullptr;
}

HIMAGELIST ImageList_GetDragImage(POINT* ppt, POINT* pptHotspot) {
  DragState& d = Drag();
  if (!d.image) return nullptr;
  if (ppt) *ppt = d.position;
  if (pptHotspot) *pptHotspot = d.hotspot;
  static HIMAGELIST handle = nullptr;
  if (!FindImageList(handle) || FindImageList(handle) != d.image) handle = AddImageList(d.image);
  return handle;
}

namespace tv {
void ResetImageListDrag() { Drag() = DragState{}; }
}  // namespace tv
