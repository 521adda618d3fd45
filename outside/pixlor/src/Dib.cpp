// The maker's device-independent bitmap. A picture is kept as a checked
// BITMAPINFO (header, masks or colour table) and its bits, ready for
// StretchDIBits.
#include <pixlor/Dib.h>

#include "win32/ByteIO.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr WORD kBmpKey = 0x4D42;  // "BM"
constexpr int kMaxSide = 32767;
// No picture of the system comes near this; a larger one is a damaged file.
constexpr std::uint64_t kMaxBitsBytes = 256u << 20;

bool KnownInfoHeaderSize(DWORD size) {
  return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

bool KnownDepth(WORD bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }

std::uint64_t Stride(int width, int bpp) { return ((std::uint64_t(width) * bpp + 31) / 32) * 4; }

}  // namespace

CDib::CDib() = default;

CDib::~CDib() { Clear(); }

void CDib::Clear() {
  if (palette_) DeleteObject(palette_);
  palette_ = nullptr;
  info_ = Info{};
  bits_.clear();
  width_ = height_ = 0;
}

// A packed DIB: BITMAPINFOHEADER (or a larger version of it), masks or
// colours, bits. bitsOffset 0 means the bits follow the colour table.
BOOL CDib::LoadPacked(const BYTE* bytes, std::size_t size, std::size_t bitsOffset) {
  Clear();
  tv::ByteReader in(bytes, size);
  const DWORD headerSize = in.U32();
  const LONG width = in.I32(), height = in.I32();
  const WORD planes = in.U16(), bpp = in.U16();
  const DWORD compression = in.U32();
  in.Skip(12);  // image size (computed below; 0 is allowed for BI_RGB) and resolution
  const DWORD colorsUsed = in.U32();
  in.U32();
  if (!in.ok() || !KnownInfoHeaderSize(headerSize) || headerSize > size) return FALSE;
  if (width <= 0 || width > kMaxSide || height == 0 || height < -kMaxSide || height > kMaxSide) return FALSE;
  if (planes != 1 || !KnownDepth(bpp)) return FALSE;
  const bool bitfields = compression == BI_BITFIELDS;
  if (compression != BI_RGB && !(bitfields && (bpp == 16 || bpp == 32))) return FALSE;
  if (bpp <= 8 && colorsUsed > (1u << bpp)) return FALSE;

  Info info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = bpp;
  info.header.biCompression = compression;
  // Larger headers hold the masks themselves; the plain one has them after it.
  in.Seek(headerSize >= 52 && bitfields ? 40 : headerSize);
  if (bitfields) {
    for (int i = 0; i < 3; ++i) {
      const DWORD mask = in.U32();
      std::memcpy(&info.colors[i], &mask, sizeof mask);
    }
    if (headerSize > 40) in.Seek(headerSize);
  }
  const DWORD colors = bpp <= 8 ? (colorsUsed ? colorsUsed : 1u << bpp) : colorsUsed;
  if (colors > (1u << 16)) return FALSE;
  for (DWORD i = 0; i < colors; ++i) {
    RGBQUAD c{};
    c.rgbBlue = in.U8(), c.rgbGreen = in.U8(), c.rgbRed = in.U8(), c.rgbReserved = in.U8();
    if (bpp <= 8) info.colors[i] = c;  // the table of a deeper picture is only a hint
  }
  if (!in.ok()) return FALSE;
  // The whole table, so that no pixel value indexes past it.
  if (bpp <= 8) info.header.biClrUsed = 1u << bpp;

  const std::size_t tableEnd = in.position();
  const std::size_t bitsStart = bitsOffset ? bitsOffset : tableEnd;
  const int rows = height < 0 ? -height : height;
  const std::uint64_t imageBytes = Stride(width, bpp) * std::uint64_t(rows);
  if (bitsStart < tableEnd || bitsStart > size || imageBytes > kMaxBitsBytes || imageBytes > size - bitsStart)
    return FALSE;
  info.header.biSizeImage = static_cast<DWORD>(imageBytes);

  info_ = info;
  bits_.assign(bytes + bitsStart, bytes + bitsStart + imageBytes);
  width_ = width;
  height_ = rows;
  MakePalette();
  return TRUE;
}

void CDib::MakePalette() {
  if (info_.header.biBitCount > 8) return;
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[256];
  } palette{0x300, static_cast<WORD>(info_.header.biClrUsed), {}};
  for (DWORD i = 0; i < info_.header.biClrUsed; ++i)
    palette.entries[i] = PALETTEENTRY{info_.colors[i].rgbRed, info_.colors[i].rgbGreen, info_.colors[i].rgbBlue, 0};
  palette_ = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}

BOOL CDib::LoadDIB(UINT id) {
  Clear();
  LPCSTR name = MAKEINTRESOURCE(id);
  HINSTANCE module = AfxFindResourceHandle(name, RT_BITMAP);
  HRSRC info = FindResource(module, name, RT_BITMAP);
  HGLOBAL data = info ? LoadResource(module, info) : nullptr;
  const void* bytes = data ? LockResource(data) : nullptr;
  if (!bytes) return FALSE;
  return LoadPacked(static_cast<const BYTE*>(bytes), SizeofResource(module, info), 0);
}

BOOL CDib::OpenDIB(CFile& file) {
  Clear();
  std::vector<BYTE> bytes;
  try {
    const ULONGLONG length = file.GetLength(), position = file.GetPosition();
    if (position >= length || length - position > kMaxBitsBytes + (1u << 20)) return FALSE;
    bytes.resize(static_cast<std::size_t>(length - position));
    if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) return FALSE;
  } catch (CFileException* e) {
    e->Delete();
    return FALSE;
  }
  tv::ByteReader header(bytes.data(), bytes.size());
  const WORD key = header.U16();
  header.Skip(8);  // file size and reserved words: not trusted
  const DWORD bitsOffset = header.U32();
  if (!header.ok() || key != kBmpKey || bitsOffset < kFileHeaderSize || bitsOffset > bytes.size()) return FALSE;
  // The offset counts from the file header; 0 would mean "after the table".
  const std::size_t packedOffset = bitsOffset - kFileHeaderSize;
  if (packedOffset == 0) return FALSE;
  return LoadPacked(bytes.data() + kFileHeaderSize, bytes.size() - kFileHeaderSize, packedOffset);
}

BOOL CDib::GetDIBSize(DWORD* width, DWORD* height) const {
  if (width) *width = static_cast<DWORD>(width_);
  if (height) *height = static_cast<DWORD>(height_);
  return !IsEmpty() && width && height;
}

BOOL CDib::PaintDIB(HDC dc, RECT* destination, RECT* source) {
  if (IsEmpty() || !dc || !destination || !source) return FALSE;
  const int sourceWidth = source->right - source->left, sourceHeight = source->bottom - source->top;
  // StretchDIBits counts the source from the bottom row of a bottom-up DIB.
  const bool topDown = info_.header.biHeight < 0;
  const int sourceY = topDown ? source->top : height_ - source->bottom;
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  const int lines = StretchDIBits(dc, destination->left, destination->top, destination->right - destination->left,
                                  destination->bottom - destination->top, source->left, sourceY, sourceWidth,
                                  sourceHeight, bits_.data(), reinterpret_cast<const BITMAPINFO*>(&info_),
                                  DIB_RGB_COLORS, SRCCOPY);
  if (oldMode) SetStretchBltMode(dc, oldMode);
  return lines != 0 && lines != static_cast<int>(GDI_ERROR);
}

BOOL CDib::PaintDIB(CDC* dc, RECT* destination, RECT* source) {
  return PaintDIB(dc ? dc->GetSafeHdc() : nullptr, destination, source);
}

BOOL CDib::RealizeDIBPalette(HDC dc, BOOL background) {
  if (!dc) return FALSE;
  if (!palette_) return TRUE;
  HPALETTE old = SelectPalette(dc, palette_, background);
  const UINT realized = RealizePalette(dc);
  if (old) SelectPalette(dc, old, background);
  return realized != GDI_ERROR;
}

BOOL CDib::RealizeDIBPalette(CDC* dc, BOOL background) {
  return RealizeDIBPalette(dc ? dc->GetSafeHdc() : nullptr, background);
}
