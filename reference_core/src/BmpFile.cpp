// The BMP reader trusts nothing in a file: every count and offset is
// checked against the file's length in 64-bit arithmetic before anything
// is allocated or read, so that a damaged file is refused instead of being
// read past its end.
#include "BmpFile.h"

#include <afxwin.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kBmpKey = 0x4D42;  // "BM"
constexpr DWORD kFileHeaderBytes = 14;
constexpr DWORD kInfoHeaderBytes = 40;
constexpr DWORD kLargestInfoHeader = 124;  // the version 5 header
constexpr DWORD kMaxColours = 256;

DWORD Dword(const BYTE* p) { return p[0] | p[1] << 8 | p[2] << 16 | DWORD(p[3]) << 24; }
WORD Word(const BYTE* p) { return WORD(p[0] | p[1] << 8); }

// What the two headers say, checked for sense but not yet against the file.
struct BmpLayout {
  DWORD offBits = 0;
  DWORD infoBytes = 0;
  BITMAPINFOHEADER header{};
  std::uint64_t rowBytes = 0;
  std::uint64_t pixelBytes = 0;  // what the rows need
  std::uint64_t sizeRule = 0;    // biSizeImage, or the rows' need when it is 0
  DWORD colours = 0;
};

bool ReadExactly(CFile& file, void* buffer, UINT count) { return file.Read(buffer, count) == count; }

// Reads and checks the headers; false for a short read or a damaged header.
bool ReadHeaders(CFile& file, BmpLayout& layout) {
  BYTE bytes[kFileHeaderBytes + kInfoHeaderBytes];
  if (!ReadExactly(file, bytes, sizeof bytes)) return false;
  if (Word(bytes) != kBmpKey) return false;
  layout.offBits = Dword(bytes + 10);
  const BYTE* info = bytes + kFileHeaderBytes;
  layout.infoBytes = Dword(info);
  BITMAPINFOHEADER& h = layout.header;
  h.biSize = kInfoHeaderBytes;
  h.biWidth = static_cast<LONG>(Dword(info + 4));
  h.biHeight = static_cast<LONG>(Dword(info + 8));
  h.biPlanes = Word(info + 12);
  h.biBitCount = Word(info + 14);
  h.biCompression = Dword(info + 16);
  h.biSizeImage = Dword(info + 20);
  h.biXPelsPerMeter = static_cast<LONG>(Dword(info + 24));
  h.biYPelsPerMeter = static_cast<LONG>(Dword(info + 28));
  h.biClrUsed = Dword(info + 32);
  h.biClrImportant = Dword(info + 36);
  if (layout.infoBytes < kInfoHeaderBytes || layout.infoBytes > kLargestInfoHeader) return false;
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes != 1) return false;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  if (h.biCompression != BI_RGB) return false;
  const std::uint64_t height = h.biHeight < 0 ? -std::int64_t(h.biHeight) : h.biHeight;
  layout.rowBytes = (std::uint64_t(h.biBitCount) * std::uint64_t(h.biWidth) + 31) / 32 * 4;
  layout.pixelBytes = layout.rowBytes * height;
  layout.sizeRule = h.biSizeImage ? h.biSizeImage : layout.pixelBytes;
  layout.colours = h.biClrUsed;
  if (layout.colours == 0 && h.biBitCount <= 8) layout.colours = 1u << h.biBitCount;
  return true;
}

bool TooLarge(const BmpLayout& layout) {
  return layout.sizeRule > kMaxBmpPixelBytes || layout.pixelBytes > kMaxBmpPixelBytes;
}

// The picture as CreateDIBitmap takes it: the header with its colour table,
// and the rows. False when the file does not hold what the headers promise.
bool ReadPicture(CFile& file, BmpLayout& layout, std::vector<BYTE>& info, std::vector<BYTE>& bits) {
  if (layout.colours > kMaxColours) return false;
  const std::uint64_t length = file.GetLength();
  const std::uint64_t tableAt = kFileHeaderBytes + std::uint64_t(layout.infoBytes);
  const std::uint64_t tableBytes = std::uint64_t(layout.colours) * sizeof(RGBQUAD);
  if (tableAt + tableBytes > length) return false;
  const std::uint64_t bitsAt = layout.offBits ? layout.offBits : tableAt + tableBytes;
  if (bitsAt < tableAt + tableBytes || bitsAt + layout.pixelBytes > length) return false;

  info.assign(sizeof(BITMAPINFOHEADER) + tableBytes, 0);
  layout.header.biClrUsed = layout.colours;
  layout.header.biSizeImage = static_cast<DWORD>(layout.pixelBytes);
  std::memcpy(info.data(), &layout.header, sizeof(BITMAPINFOHEADER));
  file.Seek(static_cast<LONGLONG>(tableAt), CFile::begin);
  if (tableBytes && !ReadExactly(file, info.data() + sizeof(BITMAPINFOHEADER), static_cast<UINT>(tableBytes)))
    return false;
  bits.assign(layout.pixelBytes, 0);
  file.Seek(static_cast<LONGLONG>(bitsAt), CFile::begin);
  return ReadExactly(file, bits.data(), static_cast<UINT>(bits.size()));
}

HPALETTE PaletteOf(const std::vector<BYTE>& info, DWORD colours) {
  if (colours == 0) return nullptr;
  std::vector<BYTE> block(sizeof(LOGPALETTE) + colours * sizeof(PALETTEENTRY), 0);
  auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(colours);
  const auto* table = reinterpret_cast<const RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
  for (DWORD i = 0; i < colours; ++i) {
    palette->palPalEntry[i].peRed = table[i].rgbRed;
    palette->palPalEntry[i].peGreen = table[i].rgbGreen;
    palette->palPalEntry[i].peBlue = table[i].rgbBlue;
    palette->palPalEntry[i].peFlags = 0;
  }
  return CreatePalette(palette);
}

// Selects and realises a palette for the life of the object (none: nothing).
class PaletteInUse {
 public:
  PaletteInUse(HDC dc, HPALETTE palette) : dc_(dc) {
    if (palette) {
      old_ = SelectPalette(dc_, palette, TRUE);
      RealizePalette(dc_);
    }
  }
  ~PaletteInUse() {
    if (old_) SelectPalette(dc_, old_, TRUE);
  }
  PaletteInUse(const PaletteInUse&) = delete;
  PaletteInUse& operator=(const PaletteInUse&) = delete;

 private:
  HDC dc_;
  HPALETTE old_ = nullptr;
};

// Runs a copy from a memory context holding the bitmap.
template <class Copy>
int CopyFromBitmap(HDC dc, HBITMAP bitmap, HPALETTE palette, Copy copy) {
  if (!dc || !bitmap) return 0;
  CWaitCursor wait;
  PaletteInUse inUse(dc, palette);
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return 0;
  HGDIOBJ old = SelectObject(memory, bitmap);
  BITMAP size{};
  GetObject(bitmap, sizeof size, &size);
  const BOOL copied = copy(memory, size);
  SelectObject(memory, old);
  DeleteDC(memory);
  return copied ? 1 : 0;
}

}  // namespace

int ReadBmpSize(const char* file, long& width, long& height) {
  width = height = 0;
  CFile bmp;
  if (!file || !bmp.Open(file, CFile::modeRead | CFile::shareDenyNone)) return -1;
  BmpLayout layout;
  if (!ReadHeaders(bmp, layout)) return -1;
  if (TooLarge(layout)) return -2;
  width = layout.header.biWidth;
  height = layout.header.biHeight < 0 ? -layout.header.biHeight : layout.header.biHeight;
  return 1;
}

int LoadBmpFile(HDC dc, const char* file, HBITMAP& bitmap, HPALETTE& palette) {
  bitmap = nullptr;
  palette = nullptr;
  CFile bmp;
  if (!file || !bmp.Open(file, CFile::modeRead | CFile::shareDenyNone)) return 0;
  BmpLayout layout;
  std::vector<BYTE> info, bits;
  if (!ReadHeaders(bmp, layout) || TooLarge(layout) || !ReadPicture(bmp, layout, info, bits)) return 0;
  bmp.Close();
  CWaitCursor wait;
  HPALETTE made = PaletteOf(info, layout.colours);
  HBITMAP picture;
  {
    PaletteInUse inUse(dc, made);
    picture = CreateDIBitmap(dc, &layout.header, CBM_INIT, bits.data(),
                             reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  }
  if (!picture) {
    if (made) DeleteObject(made);
    return 0;
  }
  bitmap = picture;
  palette = made;
  return 1;
}

int DrawBmp(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y) {
  return CopyFromBitmap(dc, bitmap, palette, [&](HDC memory, const BITMAP& size) {
    return BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
  });
}

int DrawBmpPart(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y, RECT& source) {
  return CopyFromBitmap(dc, bitmap, palette, [&](HDC memory, const BITMAP&) {
    return BitBlt(dc, x, y, source.right - source.left, source.bottom - source.top, memory, source.left, source.top,
                  SRCCOPY);
  });
}

int StretchBmp(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y, RECT& target) {
  return CopyFromBitmap(dc, bitmap, palette, [&](HDC memory, const BITMAP& size) {
    return StretchBlt(dc, target.left + x, target.top + y, target.right - target.left, target.bottom - target.top,
                      memory, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
  });
}

void DrawBmpTransparent(HDC target, HDC source, short x, short y, int width, int height, COLORREF transparent) {
  if (!target || !source) return;
  POINT size{width, height};
  DPtoLP(source, &size, 1);
  SetMapMode(source, GetMapMode(target));
  const int w = size.x, h = size.y;
  // A mask of the transparent pixels (white) and the others (black).
  HDC mask = CreateCompatibleDC(target);
  HBITMAP maskBitmap = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ oldMask = SelectObject(mask, maskBitmap);
  const COLORREF oldBack = SetBkColor(source, transparent);
  BitBlt(mask, 0, 0, w, h, source, 0, 0, SRCCOPY);
  SetBkColor(source, oldBack);
  // The source with its transparent pixels black, kept apart so that the
  // source itself is left as it was.
  HDC work = CreateCompatibleDC(target);
  HBITMAP workBitmap = CreateCompatibleBitmap(target, w, h);
  HGDIOBJ oldWork = SelectObject(work, workBitmap);
  BitBlt(work, 0, 0, w, h, source, 0, 0, SRCCOPY);
  HDC inverse = CreateCompatibleDC(target);
  HBITMAP inverseBitmap = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ oldInverse = SelectObject(inverse, inverseBitmap);
  BitBlt(inverse, 0, 0, w, h, mask, 0, 0, NOTSRCCOPY);
  BitBlt(work, 0, 0, w, h, inverse, 0, 0, SRCAND);
  // The target keeps its pixels where the mask is white, and the opaque
  // pixels are painted in.
  // (A monochrome source is drawn in the target's text and background
  // colours: black and white for the time of the copy.)
  const COLORREF oldText = SetTextColor(target, RGB(0, 0, 0));
  const COLORREF oldTargetBack = SetBkColor(target, RGB(255, 255, 255));
  BitBlt(target, x, y, w, h, mask, 0, 0, SRCAND);
  SetTextColor(target, oldText);
  SetBkColor(target, oldTargetBack);
  BitBlt(target, x, y, w, h, work, 0, 0, SRCPAINT);
  SelectObject(inverse, oldInverse);
  SelectObject(work, oldWork);
  SelectObject(mask, oldMask);
  DeleteObject(inverseBitmap);
  DeleteObject(workBitmap);
  DeleteObject(maskBitmap);
  DeleteDC(inverse);
  DeleteDC(work);
  DeleteDC(mask);
}
