// Image lists: creation, adding and replacing images, and drawing them in
// the original's styles.
#include "ImageListData.h"
#include "win32/HandleTable.h"

#include <algorithm>

using namespace tv::controls;

namespace tv::controls {

namespace {

// Keeps image lists in one process-wide table and does their pixel work in memory. An HIMAGELIST
// is looked up there by number, and the shared_ptr that comes back keeps the list alive for the
// length of a call even if it is destroyed meanwhile. Bitmaps and icons are read into Pixels and
// cut by AddFromPixels into images of the list's size, each with a mask of one byte per pixel.
// Drawing goes the other way: the destination is read, ComposeImage lays the image over it, and
// the result is written back.
tv::HandleTable<ImageListData>& Lists() {
  static tv::HandleTable<ImageListData> lists;
  return lists;
}

// A handle is a table number carried in a pointer type, not an address, so it must not be
// dereferenced.
DWORD ValueOf(HIMAGELIST himl) { return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(himl)); }

// The blend of two pixels, `part` quarters of b.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int part) {
  // Works on the three low bytes one by one and leaves the top byte 0. With part 2, channel values
  // 200 and 100 give (200 * 2 + 100 * 2) / 4 = 150.
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= std::uint32_t((ca * (4 - part) + cb * part) / 4) << shift;
  }
  return out;
}

}  // namespace

// Runs when the last shared_ptr goes, so the strips handed out by ImageList_GetImageInfo are gone
// once the list is.
ImageListData::~ImageListData() {
  if (infoImage) DeleteObject(infoImage);
  if (infoMask) DeleteObject(infoMask);
}

std::shared_ptr<ImageListData> FindImageList(HIMAGELIST himl) { return Lists().Find(ValueOf(himl)); }

HIMAGELIST AddImageList(std::shared_ptr<ImageListData> list) {
  return reinterpret_cast<HIMAGELIST>(static_cast<std::uintptr_t>(Lists().Add(std::move(list))));
}

void ComposeImage(const ImageListData& list, int i, Pixels& under, int dx, int dy, COLORREF bk, COLORREF fg,
                  UINT style) {
  // Also covers an overlay slot whose image has since been removed: the recursive call below then
  // draws nothing.
  if (i < 0 || i >= int(list.images.size())) return;
  const ListImage& image = list.images[size_t(i)];
  // CLR_DEFAULT has to be resolved before the transparency test, because the list's own background
  // may turn out to be CLR_NONE.
  if (bk == CLR_DEFAULT) bk = list.background;
  if (fg == CLR_DEFAULT) fg = GetSysColor(COLOR_HIGHLIGHT);
  // A list without masks draws every pixel; ILD_TRANSPARENT, or a list
  // whose background is CLR_NONE, leaves the masked pixels alone; otherwise
  // they take the background colour.
  const bool transparent = list.Masked() && ((style & ILD_TRANSPARENT) || bk == CLR_NONE);
  // Quarters of the blend colour for Blend: 2 is half, 1 is a quarter. ILD_BLEND50 wins if both
  // bits are set.
  const int blend = (style & ILD_BLEND50) ? 2 : (style & ILD_BLEND25) ? 1 : 0;
  // A size of 0 or less means the list's size. Clipping to `under` here and to the list's size in
  // the loops keeps both pixel accesses in range, so a larger dx or dy does not stretch the image.
  const int w = std::min(dx > 0 ? dx : list.cx, under.width), h = std::min(dy > 0 ? dy : list.cy, under.height);
  for (int y = 0; y < h && y < list.cy; ++y) {
    for (int x = 0; x < w && x < list.cx; ++x) {
      // The stored mask counts only in a masked list. AddFromPixels fills mask bytes for unmasked
      // lists too, and those are ignored here.
      const bool masked = list.Masked() && image.mask[size_t(y) * list.cx + x];
      std::uint32_t& out = under.at(x, y);
      // ILD_MASK shows the mask itself, white where transparent and black elsewhere, and takes no
      // part in blending, backgrounds or overlays.
      if (style & ILD_MASK) {
        out = masked ? 0xFFFFFF : 0;
        continue;
      }
      if (masked) {
        // bk cannot be CLR_NONE at this point: a masked pixel implies a masked list, and CLR_NONE
        // would have made `transparent` true.
        if (!transparent) out = PixelOf(bk);
        continue;
      }
      std::uint32_t p = image.picture.at(x, y);
      // With CLR_NONE as foreground the image is mixed with what already lies in the destination,
      // which gives a see-through look instead of a tint.
      if (blend) p = Blend(p, fg == CLR_NONE ? out : PixelOf(fg), blend);
      out = p;
    }
  }
  // The overlay number sits in bits 8 to 11, so it is 0 to 15 and fits the array; 0 means no
  // overlay. The recursive call passes ILD_TRANSPARENT alone, without overlay bits, so it goes one
  // level deep.
  const int overlay = int((style & ILD_OVERLAYMASK) >> 8);
  if (overlay > 0 && !(style & ILD_MASK) && list.overlays[size_t(overlay)] >= 0)
    ComposeImage(list, list.overlays[size_t(overlay)], under, dx, dy, CLR_NONE, CLR_NONE, ILD_TRANSPARENT);
}

}  // namespace tv::controls

namespace {

// Cuts a bitmap into images of the list's width; mask pixels come from the
// mask bitmap (white = transparent) or from the mask colour.
int AddFromPixels(ImageListData& list, const Pixels& picture, const Pixels* maskBits, const COLORREF* maskColor,
                  int at) {
  // A bitmap smaller than one image in either direction is refused before anything in the list
  // changes.
  if (picture.empty() || picture.height < list.cy || picture.width < list.cx) return -1;
  // Columns left over on the right are dropped: a bitmap 70 wide in a list of width 16 gives 4
  // images and ignores the last 6 columns.
  const int count = picture.width / list.cx;
  // The result is the index of the first image written. A negative `at` appends, so that index is
  // the old image count.
  const int first = at < 0 ? int(list.images.size()) : at;
  for (int n = 0; n < count; ++n) {
    ListImage image;
    image.picture = Pixels(list.cx, list.cy);
    image.mask.assign(size_t(list.cx) * list.cy, 0);
    for (int y = 0; y < list.cy; ++y) {
      for (int x = 0; x < list.cx; ++x) {
        const int sx = n * list.cx + x;
        std::uint32_t p = picture.at(sx, y);
        bool transparent = false;
        // The colour must match exactly. Without a mask colour, a non-zero pixel in the mask
        // bitmap means transparent, and pixels beyond the mask bitmap's edge stay opaque.
        if (maskColor) transparent = p == PixelOf(*maskColor);
        else if (maskBits && sx < maskBits->width && y < maskBits->height) transparent = maskBits->at(sx, y) != 0;
        // The masked pixels of the picture turn black, as the original's
        // AddMasked does, so that AND/XOR drawing of the strips works.
        if (transparent && list.Masked() && maskColor) p = 0;
        image.picture.at(x, y) = p;
        image.mask[size_t(y) * list.cx + x] = transparent ? 1 : 0;
      }
    }
    // Only the first image replaces the one at `at`; further ones would be appended. Callers that
    // replace therefore scale the picture down to one image's width first.
    if (at >= 0 && n == 0) list.images[size_t(at)] = std::move(image);
    else list.images.push_back(std::move(image));
  }
  return first;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow) {
  // The upper limit keeps cx * cy, the size of each picture and mask, within 4096 * 4096.
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096 || cInitial < 0) return nullptr;
  auto list = std::make_shared<ImageListData>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  list->grow = cGrow > 0 ? cGrow : 4;
  // The array starts out as zeros, which would make image 0 the overlay in each slot; -1 marks a
  // slot as empty.
  list->overlays.fill(-1);
  // Reserving is just a head start for growth, so a huge cInitial is capped and not refused.
  list->images.reserve(size_t(std::min(cInitial, 1024)));
  return AddImageList(list);
}

BOOL ImageList_Destroy(HIMAGELIST himl) {
  auto list = FindImageList(himl);
  if (!list) return FALSE;
  // Takes the list out of the table. The data itself goes when the last shared_ptr to it does,
  // here at the earliest when `list` leaves scope.
  return Lists().Remove(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(himl))) != nullptr;
}

int ImageList_GetImageCount(HIMAGELIST himl) {
  auto list = FindImageList(himl);
  return list ? int(list->images.size()) : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT count) {
  auto list = FindImageList(himl);
  if (!list || count > 100000) return FALSE;
  // Images added by growing have an all-zero mask, which makes them opaque. Existing images keep
  // their content, and shrinking drops those at the end.
  ListImage blank{Pixels(list->cx, list->cy), std::vector<std::uint8_t>(size_t(list->cx) * list->cy, 0)};
  list->images.resize(count, blank);
  return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
  auto list = FindImageList(himl);
  if (!list) return -1;
  const Pixels picture = ReadBitmap(hbmImage);
  const Pixels mask = hbmMask ? ReadBitmap(hbmMask) : Pixels();
  return AddFromPixels(*list, picture, hbmMask ? &mask : nullptr, nullptr, -1);
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  auto list = FindImageList(himl);
  if (!list) return -1;
  const Pixels picture = ReadBitmap(hbmImage);
  return AddFromPixels(*list, picture, nullptr, &crMask, -1);
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask) {
  auto list = FindImageList(himl);
  if (!list || i < 0 || i >= int(list->images.size())) return FALSE;
  Pixels picture = ReadBitmap(hbmImage);
  // Squeezes a wider bitmap to exactly one image, so that AddFromPixels replaces image i and
  // appends nothing.
  if (picture.width > list->cx) picture = Scaled(picture, list->cx, picture.height);
  const Pixels mask = hbmMask ? ReadBitmap(hbmMask) : Pixels();
  return AddFromPixels(*list, picture, hbmMask ? &mask : nullptr, nullptr, i) >= 0;
}

int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
  auto list = FindImageList(himl);
  ICONINFO info{};
  // i of -1 appends. GetIconInfo stands last because it creates bitmaps: when an earlier test
  // fails there is nothing to free.
  if (!list || i < -1 || i >= int(list->images.size()) || !GetIconInfo(hicon, &info)) return -1;
  Pixels mask = ReadBitmap(info.hbmMask);
  Pixels picture;
  if (info.hbmColor) {
    picture = ReadBitmap(info.hbmColor);
  } else {
    // A monochrome icon: the mask above, the picture below.
    const int h = mask.height / 2;
    picture = Pixels(mask.width, h);
    // The lower half must be copied out before the resize below cuts it off. A 32 by 64 mask gives
    // a picture and a mask of 32 by 32 each.
    std::copy(mask.data.begin() + ptrdiff_t(mask.width) * h, mask.data.end(), picture.data.begin());
    mask.data.resize(size_t(mask.width) * h);
    mask.height = h;
  }
  // GetIconInfo leaves both bitmaps to the caller. They are freed before the test for empty
  // pixels, so the failing path releases them as well.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (picture.empty() || mask.empty()) return -1;
  // Scaling both to the list's size makes AddFromPixels produce exactly one image.
  picture = Scaled(picture, list->cx, list->cy);
  mask = Scaled(mask, list->cx, list->cy);
  return AddFromPixels(*list, picture, &mask, nullptr, i);
}

BOOL ImageList_Remove(HIMAGELIST himl, int i) {
  auto list = FindImageList(himl);
  if (!list) return FALSE;
  if (i == -1) {
    list->images.clear();
    return TRUE;
  }
  if (i < 0 || i >= int(list->images.size())) return FALSE;
  // Later images move down by one, so indexes a caller holds above i now name a different image.
  list->images.erase(list->images.begin() + i);
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
  auto list = FindImageList(himl);
  if (!list) return CLR_NONE;
  const COLORREF old = list->background;
  list->background = clrBk;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl) {
  auto list = FindImageList(himl);
  return list ? list->background : CLR_NONE;
}

BOOL ImageList_SetOverlayImage(HIMAGELIST himl, int iImage, int iOverlay) {
  auto list = FindImageList(himl);
  // Slot 0 is refused because drawing reads overlay number 0 as none. An iImage of -1 empties the
  // slot.
  if (!list || iOverlay < 1 || iOverlay > 15 || iImage < -1 || iImage >= int(list->images.size())) return FALSE;
  list->overlays[size_t(iOverlay)] = iImage;
  return TRUE;
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk,
                      COLORREF rgbFg, UINT fStyle) {
  auto list = FindImageList(himl);
  if (!list || !hdcDst || i < 0 || i >= int(list->images.size())) return FALSE;
  const int w = dx > 0 ? std::min(dx, list->cx) : list->cx, h = dy > 0 ? std::min(dy, list->cy) : list->cy;
  // The destination is read first because transparent and blended pixels need what is already
  // there; ComposeImage changes this copy and WriteDC puts it back in one go.
  Pixels under = ReadDC(hdcDst, x, y, w, h);
  if (under.empty()) return FALSE;
  ComposeImage(*list, i, under, w, h, rgbBk, rgbFg, fStyle);
  WriteDC(hdcDst, x, y, under);
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* p) {
  if (!p) return FALSE;
  return ImageList_DrawEx(p->himl, p->i, p->hdcDst, p->x, p->y, p->cx, p->cy, p->rgbBk, p->rgbFg, p->fStyle);
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags) {
  auto list = FindImageList(himl);
  if (!list || i < 0 || i >= int(list->images.size())) return nullptr;
  const ListImage& image = list->images[size_t(i)];
  Pixels mask(list->cx, list->cy);
  for (size_t n = 0; n < image.mask.size(); ++n) mask.data[n] = image.mask[n] ? 0xFFFFFF : 0;
  Pixels picture(list->cx, list->cy);
  // With ILD_TRANSPARENT removed and a black background, masked pixels of a masked list come out
  // black. An icon combines its picture with the screen by XOR there, and black leaves the screen
  // unchanged.
  ComposeImage(*list, i, picture, 0, 0, RGB(0, 0, 0), CLR_DEFAULT, flags & ~ILD_TRANSPARENT);
  ICONINFO info{TRUE, 0, 0, MakeBitmap(mask, true), MakeBitmap(picture, false)};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect makes its own copies, so both bitmaps are freed whether or not it
  // succeeded.
  DeleteObject(info.hbmMask);
  DeleteObject(info.hbmColor);
  return icon;
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* out) {
  auto list = FindImageList(himl);
  if (!list || !out || i < 0 || i >= int(list->images.size())) return FALSE;
  // One strip of every image side by side, as the original keeps them.
  const int count = int(list->images.size());
  Pixels strip(list->cx * count, list->cy), maskStrip(list->cx * count, list->cy);
  for (int n = 0; n < count; ++n) {
    const ListImage& image = list->images[size_t(n)];
    for (int y = 0; y < list->cy; ++y)
      for (int x = 0; x < list->cx; ++x) {
        strip.at(n * list->cx + x, y) = image.picture.at(x, y);
        maskStrip.at(n * list->cx + x, y) = image.mask[size_t(y) * list->cx + x] ? 0xFFFFFF : 0;
      }
  }
  // The strips are rebuilt on each call, and the bitmaps returned by an earlier call on this list
  // become invalid here.
  if (list->infoImage) DeleteObject(list->infoImage);
  if (list->infoMask) DeleteObject(list->infoMask);
  list->infoImage = MakeBitmap(strip, false);
  list->infoMask = list->Masked() ? MakeBitmap(maskStrip, true) : nullptr;
  out->hbmImage = list->infoImage;
  out->hbmMask = list->infoMask;
  out->Unused1 = out->Unused2 = 0;
  // The image's place in the strip: image 2 of a list 16 wide spans x from 32 to 48, the right
  // edge excluded.
  out->rcImage = RECT{i * list->cx, 0, (i + 1) * list->cx, list->cy};
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  auto list = FindImageList(himl);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy) {
  auto list = FindImageList(himl);
  if (!list || cx <= 0 || cy <= 0) return FALSE;
  // The original drops every image when the size changes.
  list->images.clear();
  // The size may change only once the images are gone, since pictures and masks are indexed with
  // the list's cx and cy.
  list->cx = cx;
  list->cy = cy;
  return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl) {
  auto list = FindImageList(himl);
  if (!list) return nullptr;
  // Copied field by field so that infoImage and infoMask stay null in the copy. Sharing those
  // handles would make both destructors delete the same bitmaps.
  auto copy = std::make_shared<ImageListData>();
  copy->cx = list->cx;
  copy->cy = list->cy;
  copy->flags = list->flags;
  copy->grow = list->grow;
  copy->background = list->background;
  copy->images = list->images;
  copy->overlays = list->overlays;
  return AddImageList(copy);
}

HIMAGELIST ImageList_Merge(HIMAGELIST himl1, int i1, HIMAGELIST himl2, int i2, int dx, int dy) {
  auto a = FindImageList(himl1), b = FindImageList(himl2);
  if (!a || !b || i1 < 0 || i1 >= int(a->images.size()) || i2 < 0 || i2 >= int(b->images.size())) return nullptr;
  // The result is the box around both images, with the first at (0, 0). For images of 32 by 32 and
  // 16 by 16 with dx -8 and dy 20, left is -8 and top 0, giving 40 by 36; the first is painted at
  // (8, 0) and the second at (0, 20).
  const int left = std::min(0, dx), top = std::min(0, dy);
  const int w = std::max(a->cx, dx + b->cx) - left, h = std::max(a->cy, dy + b->cy) - top;
  auto out = std::make_shared<ImageListData>();
  out->cx = w;
  out->cy = h;
  out->flags = ILC_MASK | ILC_COLOR32;
  out->overlays.fill(-1);
  // The mask starts fully transparent and paint clears it where a pixel lands, so corners covered
  // by neither image stay see-through.
  ListImage merged{Pixels(w, h), std::vector<std::uint8_t>(size_t(w) * h, 1)};
  auto paint = [&](const ImageListData& list, int i, int ox, int oy) {
    const ListImage& image = list.images[size_t(i)];
    for (int y = 0; y < list.cy; ++y)
      for (int x = 0; x < list.cx; ++x) {
        if (list.Masked() && image.mask[size_t(y) * list.cx + x]) continue;
        merged.picture.at(ox + x, oy + y) = image.picture.at(x, y);
        merged.mask[size_t(oy + y) * w + ox + x] = 0;
      }
  };
  paint(*a, i1, -left, -top);
  // Painted second, so the second image covers the first where both are opaque.
  paint(*b, i2, dx - left, dy - top);
  out->images.push_back(std::move(merged));
  return AddImageList(out);
}

HIMAGELIST ImageList_LoadImage(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType,
                               UINT uFlags) {
  if (uType != IMAGE_BITMAP) return nullptr;
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImage(hi, lpbmp, IMAGE_BITMAP, 0, 0, uFlags));
  if (!bitmap) return nullptr;
  BITMAP bm{};
  GetObject(bitmap, sizeof bm, &bm);
  // Without a width the images are taken as square: a bitmap of 64 by 16 becomes 4 images of 16 by
  // 16.
  if (cx <= 0) cx = bm.bmHeight;
  HIMAGELIST list = ImageList_Create(cx, bm.bmHeight, crMask == CLR_NONE ? ILC_COLOR32 : ILC_MASK | ILC_COLOR32,
                                     bm.bmWidth / std::max(cx, 1), cGrow);
  const int added = crMask == CLR_NONE ? ImageList_Add(list, bitmap, nullptr) : ImageList_AddMasked(list, bitmap, crMask);
  // The pixels have been copied into the list by now, so the bitmap is released on success and
  // failure alike.
  DeleteObject(bitmap);
  if (added < 0) {
    ImageList_Destroy(list);
    return nullptr;
  }
  return list;
}
