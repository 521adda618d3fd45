// Bitmaps, icons and cursors from BMP, ICO and CUR files and resources, and
// drawing icons. Every length and offset of a file is checked: a damaged
// file gives a failure, never a read past its end.
#include "Dib.h"
#include "gdi/GdiSupport.h"
#include "Paint.h"
#include "win32/ByteIO.h"
#include "win32/PathMap.h"
#include "win32/WinModule.h"
#include "win32/WinText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <tuple>

using namespace tv::gdi;

namespace {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(LPCSTR name) {
  if (!name) return std::nullopt;
  std::ifstream file(tv::LinuxPath(name), std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::optional<std::span<const std::uint8_t>> ResourceBytes(HINSTANCE instance, LPCSTR name, LPCSTR type) {
  HRSRC info = FindResource(instance, name, type);
  if (!info) return std::nullopt;
  HGLOBAL data = LoadResource(instance, info);
  const void* bytes = data ? LockResource(data) : nullptr;
  const DWORD size = SizeofResource(instance, info);
  if (!bytes || size == 0) return std::nullopt;
  return std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), size);
}

// A packed DIB (header, colours, bits) as a bitmap; the bits start at
// `bitsOffset` when given, else right after the colours.
std::shared_ptr<BitmapObject> PackedDib(std::span<const std::uint8_t> bytes, size_t bitsOffset, bool useOffset,
                                        bool allowMono) {
  size_t used = 0;
  auto format = DibFromBytes(bytes, &used);
  if (!format) return nullptr;
  const size_t start = useOffset ? bitsOffset : used;
  if (start > bytes.size() || format->ImageSize() > bytes.size() - start) return nullptr;
  const bool mono = allowMono && IsBlackAndWhite(*format);
  return BitmapFromDib(*format, bytes.data() + start, mono);
}

}  // namespace

// A BMP file: the 14-byte file header, then a packed DIB.
std::shared_ptr<BitmapObject> tv::gdi::BmpFile(std::span<const std::uint8_t> bytes) {
  tv::ByteReader in(bytes);
  const WORD magic = in.U16();
  in.U32();
  in.U32();
  const DWORD offBits = in.U32();
  if (!in.ok() || magic != 0x4D42 || offBits < 14 || offBits > bytes.size()) return nullptr;
  return PackedDib(bytes.subspan(14), offBits - 14, true, true);
}

namespace {

// An icon image: a DIB of double height, the XOR picture then the AND mask.
std::shared_ptr<IconObject> IconImage(std::span<const std::uint8_t> bytes, bool icon, POINT hotspot) {
  size_t used = 0;
  auto format = DibFromBytes(bytes, &used);
  if (!format || format->height < 2) return nullptr;
  DibFormat picture = *format;
  picture.height = format->height / 2;
  const size_t pictureSize = picture.ImageSize();
  DibFormat mask = picture;
  mask.bpp = 1;
  mask.compression = BI_RGB;
  mask.colors = DefaultColors(1, true);
  if (used > bytes.size() || pictureSize > bytes.size() - used ||
      mask.ImageSize() > bytes.size() - used - pictureSize)
    return nullptr;
  auto out = std::make_shared<IconObject>();
  out->icon = icon;
  out->hotspot = hotspot;
  // Bottom-up rows: the picture comes first in the bits, the mask after it.
  out->color = BitmapFromDib(picture, bytes.data() + used, false);
  out->mask = BitmapFromDib(mask, bytes.data() + used + pictureSize, true);
  return out;
}

// ICO and CUR files: a directory of images; the one closest to the size
// asked for (or the first) is taken.
std::shared_ptr<IconObject> IconFile(std::span<const std::uint8_t> bytes, int cx, int cy) {
  tv::ByteReader in(bytes);
  in.U16();
  const WORD type = in.U16(), count = in.U16();
  if (!in.ok() || (type != 1 && type != 2) || count == 0) return nullptr;
  int best = -1, bestScore = 1 << 30;
  DWORD bestOffset = 0, bestSize = 0;
  POINT hotspot{0, 0};
  for (int i = 0; i < count; ++i) {
    const int w = in.U8(), h = in.U8();
    in.Skip(2);
    const WORD planesOrX = in.U16(), bitsOrY = in.U16();
    const DWORD size = in.U32(), offset = in.U32();
    if (!in.ok()) return nullptr;
    const int width = w ? w : 256, height = h ? h : 256;
    const int score = std::abs(width - (cx ? cx : 32)) + std::abs(height - (cy ? cy : 32));
    if (score < bestScore) {
      best = i, bestScore = score, bestOffset = offset, bestSize = size;
      hotspot = type == 2 ? POINT{planesOrX, bitsOrY} : POINT{width / 2, height / 2};
    }
  }
  if (best < 0 || bestOffset > bytes.size() || bestSize > bytes.size() - bestOffset) return nullptr;
  return IconImage(bytes.subspan(bestOffset, bestSize), type == 1, hotspot);
}

// A group resource names the images of an icon or cursor by ordinal.
std::shared_ptr<IconObject> IconResource(HINSTANCE instance, LPCSTR name, bool icon, int cx, int cy) {
  auto group = ResourceBytes(instance, name, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
  if (!group) return nullptr;
  tv::ByteReader in(*group);
  in.U16();
  in.U16();
  const WORD count = in.U16();
  int bestScore = 1 << 30;
  WORD bestId = 0;
  for (int i = 0; i < count; ++i) {
    int width = in.U8(), height = in.U8();
    in.Skip(10);
    const WORD id = in.U16();
    if (!in.ok()) return nullptr;
    if (!icon) height /= 2;
    if (!width) width = 256;
    if (!height) height = 256;
    const int score = std::abs(width - (cx ? cx : 32)) + std::abs(height - (cy ? cy : 32));
    if (score < bestScore) bestScore = score, bestId = id;
  }
  if (!bestId) return nullptr;
  auto image = ResourceBytes(instance, MAKEINTRESOURCE(bestId), icon ? RT_ICON : RT_CURSOR);
  if (!image) return nullptr;
  if (icon) return IconImage(*image, true, POINT{16, 16});
  tv::ByteReader hot(*image);
  const POINT hotspot{hot.U16(), hot.U16()};
  if (!hot.ok()) return nullptr;
  return IconImage(image->subspan(4), false, hotspot);
}

HANDLE Register(std::shared_ptr<BitmapObject> bitmap) {
  return bitmap ? static_cast<HANDLE>(Register<HBITMAP>(bitmap)) : nullptr;
}
HANDLE Register(std::shared_ptr<IconObject> icon) {
  return icon ? static_cast<HANDLE>(Register<HICON>(icon)) : nullptr;
}

std::shared_ptr<BitmapObject> Resized(std::shared_ptr<BitmapObject> b, int cx, int cy) {
  if (!b || ((cx == 0 || cx == b->width) && (cy == 0 || cy == b->height))) return b;
  auto out = NewBitmap(cx ? cx : b->width, cy ? cy : b->height, b->mono);
  cairo_t* cr = cairo_create(out->surface);
  cairo_scale(cr, double(out->width) / b->width, double(out->height) / b->height);
  cairo_set_source_surface(cr, b->surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return out;
}

// Icons and cursors of resources loaded with LR_SHARED: the first load of
// a resource at a size decodes it, every later one hands out the same
// handle, and the handle stays valid as long as the process runs
// (DestroyIcon leaves it alone). A size of 0 picks as 32 does. Resource
// names compare without regard to case, as FindResource finds them.
using SharedKey = std::tuple<HINSTANCE, UINT, int, int, std::string>;

std::string SharedName(LPCSTR name) {
  if (IS_INTRESOURCE(name)) {
    std::string ordinal(1, '#');
    ordinal += std::to_string(reinterpret_cast<ULONG_PTR>(name));
    return ordinal;
  }
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(tv::AnsiToUpper(c));
  return upper;
}

std::mutex& SharedMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}

std::map<SharedKey, HANDLE>& SharedImages() {
  static auto* images = new std::map<SharedKey, HANDLE>;
  return *images;
}

HANDLE LoadIconOrCursor(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy,
                        const std::optional<std::vector<std::uint8_t>>& file) {
  auto icon = file ? IconFile(*file, cx, cy) : IconResource(instance, name, type == IMAGE_ICON, cx, cy);
  if (!icon) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return Register(icon);
}

HANDLE LoadSharedIconOrCursor(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy) {
  const SharedKey key{instance, type, cx ? cx : 32, cy ? cy : 32, SharedName(name)};
  std::lock_guard lock(SharedMutex());
  if (auto it = SharedImages().find(key); it != SharedImages().end()) return it->second;
  HANDLE handle = LoadIconOrCursor(instance, name, type, cx, cy, std::nullopt);
  if (!handle) return nullptr;
  Find<IconObject>(handle)->shared = true;
  SharedImages().emplace(key, handle);
  return handle;
}

}  // namespace

HANDLE LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  if (!name) return nullptr;
  if (flags & LR_DEFAULTSIZE) {
    if (!cx) cx = 32;
    if (!cy) cy = 32;
  }
  // A file may change between loads: only resources are shared.
  if ((flags & LR_SHARED) && !(flags & LR_LOADFROMFILE) && (type == IMAGE_ICON || type == IMAGE_CURSOR))
    return LoadSharedIconOrCursor(instance, name, type, cx, cy);
  std::optional<std::vector<std::uint8_t>> file;
  if (flags & LR_LOADFROMFILE) {
    file = ReadWholeFile(name);
    if (!file) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    }
  }
  switch (type) {
    case IMAGE_BITMAP: {
      std::shared_ptr<BitmapObject> bitmap;
      if (file) {
        bitmap = BmpFile(*file);
      } else if (auto bytes = ResourceBytes(instance, name, RT_BITMAP)) {
        // A bitmap resource is the BMP file without its file header.
        bitmap = PackedDib(*bytes, 0, false, true);
      }
      if (!bitmap) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
      }
      return Register(Resized(bitmap, cx, cy));
    }
    case IMAGE_ICON:
    case IMAGE_CURSOR:
      return LoadIconOrCursor(instance, name, type, cx, cy, file);
    default:
      return nullptr;
  }
}

HBITMAP tv::LoadBmpBytes(const void* bytes, std::size_t size) {
  if (!bytes) return nullptr;
  return static_cast<HBITMAP>(Register(BmpFile(std::span(static_cast<const std::uint8_t*>(bytes), size))));
}

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name) {
  return static_cast<HBITMAP>(LoadImage(instance, name, IMAGE_BITMAP, 0, 0, 0));
}

HANDLE CopyImage(HANDLE image, UINT type, int cx, int cy, UINT flags) {
  if (type == IMAGE_BITMAP) {
    auto b = Find<BitmapObject>(image);
    if (!b) return nullptr;
    b->PullFromDib();
    auto copy = Resized(b, cx, cy);
    if (copy == b) {
      copy = NewBitmap(b->width, b->height, b->mono || (flags & LR_MONOCHROME));
      cairo_t* cr = cairo_create(copy->surface);
      cairo_set_source_surface(cr, b->surface, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
    if (flags & LR_COPYDELETEORG) DeleteObject(image);
    return Register(copy);
  }
  if (type == IMAGE_ICON || type == IMAGE_CURSOR) return CopyIcon(static_cast<HICON>(image));
  return nullptr;
}

HICON CreateIconIndirect(PICONINFO info) {
  if (!info || !info->hbmMask) return nullptr;
  auto mask = Find<BitmapObject>(info->hbmMask);
  auto color = info->hbmColor ? Find<BitmapObject>(info->hbmColor) : nullptr;
  if (!mask || (info->hbmColor && !color)) return nullptr;
  auto icon = std::make_shared<IconObject>();
  icon->icon = info->fIcon;
  icon->hotspot = POINT{LONG(info->xHotspot), LONG(info->yHotspot)};
  // The icon keeps copies: the caller still owns its bitmaps.
  icon->mask = NewBitmap(mask->width, mask->height, true);
  for (int y = 0; y < mask->height; ++y) std::copy_n(mask->Row(y), mask->width, icon->mask->Row(y));
  if (color) {
    icon->color = NewBitmap(color->width, color->height, color->mono);
    for (int y = 0; y < color->height; ++y) std::copy_n(color->Row(y), color->width, icon->color->Row(y));
  }
  return static_cast<HICON>(Register(icon));
}

BOOL GetIconInfo(HICON h, PICONINFO out) {
  auto icon = Find<IconObject>(h);
  if (!icon || !out) return FALSE;
  auto copy = [](const std::shared_ptr<BitmapObject>& b) -> HBITMAP {
    if (!b) return nullptr;
    auto c = NewBitmap(b->width, b->height, b->mono);
    for (int y = 0; y < b->height; ++y) std::copy_n(b->Row(y), b->width, c->Row(y));
    return Register<HBITMAP>(c);
  };
  out->fIcon = icon->icon;
  out->xHotspot = icon->hotspot.x;
  out->yHotspot = icon->hotspot.y;
  out->hbmMask = copy(icon->mask);
  out->hbmColor = copy(icon->color);
  return TRUE;
}

bool tv::IconSize(HICON h, SIZE* size) {
  auto icon = Find<IconObject>(h);
  if (!icon || !size || !icon->mask) return false;
  // A monochrome icon's mask holds the AND and XOR halves one above the other.
  *size = icon->color ? SIZE{icon->color->width, icon->color->height}
                      : SIZE{icon->mask->width, icon->mask->height / 2};
  return true;
}

BOOL DestroyIcon(HICON h) {
  auto icon = Find<IconObject>(h);
  if (!icon) return FALSE;
  // A shared icon belongs to every loader of its resource.
  if (!icon->shared) Objects().Remove(icon->handle);
  return TRUE;
}

BOOL DestroyCursor(HCURSOR h) { return DestroyIcon(h); }

HICON CopyIcon(HICON h) {
  auto icon = Find<IconObject>(h);
  if (!icon) return nullptr;
  auto copy = std::make_shared<IconObject>(*icon);
  copy->shared = false;  // the copy is the caller's own
  return static_cast<HICON>(Register(copy));
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON h, int width, int height, UINT, HBRUSH, UINT flags) {
  auto dc = FindDC(hdc);
  auto icon = Find<IconObject>(h);
  if (!dc || !icon || !icon->mask) return FALSE;
  if (!flags) flags = DI_NORMAL;
  const int w = icon->mask->width;
  const int h2 = icon->color ? icon->mask->height : icon->mask->height / 2;
  const int dw = width ? width : w, dh = height ? height : h2;
  HDC mem = CreateCompatibleDC(hdc);
  auto draw = [&](const std::shared_ptr<BitmapObject>& b, int top, DWORD rop) {
    HBITMAP hb = Register<HBITMAP>(b);
    HGDIOBJ old = SelectObject(mem, hb);
    StretchBlt(hdc, x, y, dw, dh, mem, 0, top, w, h2, rop);
    SelectObject(mem, old);
    Objects().Remove(b->handle);
  };
  const COLORREF text = SetTextColor(hdc, RGB(0, 0, 0)), bk = SetBkColor(hdc, RGB(255, 255, 255));
  // The mask is ANDed in, then the picture XORed over it.
  if (flags & DI_MASK) draw(icon->mask, 0, (flags & DI_IMAGE) ? SRCAND : SRCCOPY);
  if (flags & DI_IMAGE) {
    if (icon->color) draw(icon->color, 0, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
    else draw(icon->mask, h2, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
  }
  SetTextColor(hdc, text);
  SetBkColor(hdc, bk);
  DeleteDC(mem);
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) { return DrawIconEx(hdc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL); }
