// CImage over the platform's decoder set and the GDI's DIB sections.
#include "framework/Image.h"

#include "ImageDecoders.h"

#include <algorithm>
#include <vector>

namespace {

// Reads a whole file into out. An empty file, one above kMaxImageBytes or a short read counts as
// failure. The size is checked before the buffer grows, so an oversized file costs no memory.
bool ReadFileBytes(LPCTSTR path, std::vector<std::uint8_t>& out) {
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= LONGLONG(tv::image::kMaxImageBytes);
  if (ok) {
    out.resize(size_t(size.QuadPart));
    DWORD got = 0;
    ok = ReadFile(file, out.data(), DWORD(out.size()), &got, nullptr) && got == out.size();
  }
  CloseHandle(file);
  return ok;
}

// The exclusion flag of a decoder's format; formats without one of their
// own count as "other".
DWORD ExclusionOf(const GUID& format) {
  // The listed formats already differ in the first field of their GUID, so only that field is
  // compared.
  static const std::pair<std::uint32_t, DWORD> kFlags[] = {
      {0xB96B3CABu, CImage::excludeBMP},  {0xB96B3CACu, CImage::excludeEMF},  {0xB96B3CADu, CImage::excludeWMF},
      {0xB96B3CAEu, CImage::excludeJPEG}, {0xB96B3CAFu, CImage::excludePNG},  {0xB96B3CB0u, CImage::excludeGIF},
      {0xB96B3CB1u, CImage::excludeTIFF}, {0xB96B3CB5u, CImage::excludeIcon},
  };
  for (const auto& [data1, flag] : kFlags) {
    if (format.Data1 == data1) return flag;
  }
  return CImage::excludeOther;
}

// Decoded images are 32-bit top-down sections.
bool HasTransparentPixel(const CImage& image) {
  // Rows of 32-bit pixels need no padding, so the image is walked as one run from its lowest
  // address. Without direct bits the loop does not start and the answer is false.
  const auto* bits = static_cast<const std::uint8_t*>(image.GetBits());
  const size_t count = size_t(image.GetWidth()) * image.GetHeight();
  for (size_t i = 0; bits && i < count; ++i) {
    if (bits[i * 4 + 3] != 255) return true;
  }
  return false;
}

}  // namespace

CImage::~CImage() { Destroy(); }

// Takes ownership of the bitmap and fills the fields from GDI's description of it. GetObject
// returns the full DIBSECTION size only for a DIB section; another bitmap fills just the leading
// BITMAP part, so its size is known but m_pBits stays null. The caller must have emptied the image
// first.
void CImage::Adopt(HBITMAP hBitmap) {
  DIBSECTION ds{};
  const int got = GetObject(hBitmap, sizeof ds, &ds);
  m_hBitmap = hBitmap;
  m_nWidth = ds.dsBm.bmWidth;
  m_nHeight = ds.dsBm.bmHeight;
  m_nBPP = ds.dsBm.bmBitsPixel;
  if (got == int(sizeof ds) && ds.dsBm.bmBits) {
    // A bottom-up section's top row is its last one in memory.
    const bool topDown = ds.dsBmih.biHeight < 0;
    auto* bits = static_cast<std::uint8_t*>(ds.dsBm.bmBits);
    // The signed pitch makes m_pBits + y * m_nPitch find row y, counted from the top, in both
    // orientations. A bottom-up image of 10 by 4 pixels at 24 bits has 32-byte rows: the pitch is
    // -32 and m_pBits lies 96 bytes in, so row 3 comes out at offset 0.
    m_nPitch = topDown ? ds.dsBm.bmWidthBytes : -ds.dsBm.bmWidthBytes;
    m_pBits = topDown ? bits : bits + size_t(ds.dsBm.bmWidthBytes) * (m_nHeight - 1);
  } else {
    m_nPitch = ds.dsBm.bmWidthBytes;
    m_pBits = nullptr;
  }
}

// The orientation argument is not consulted, as Adopt reads the orientation from the bitmap
// itself.
void CImage::Attach(HBITMAP hBitmap, DIBOrientation) {
  Destroy();
  if (hBitmap) Adopt(hBitmap);
}

HBITMAP CImage::Detach() {
  HBITMAP bitmap = m_hBitmap;
  m_hBitmap = nullptr;
  m_bHasAlpha = false;
  m_pBits = nullptr;
  m_nWidth = m_nHeight = m_nPitch = m_nBPP = 0;
  return bitmap;
}

// The old image goes first, so a refused argument or a failed creation leaves the image empty, not
// unchanged.
BOOL CImage::Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags) {
  Destroy();
  if (nWidth <= 0 || nHeight == 0) return FALSE;
  if (nBPP != 1 && nBPP != 4 && nBPP != 8 && nBPP != 16 && nBPP != 24 && nBPP != 32) return FALSE;
  // Only 32-bit pixels have a fourth byte to hold alpha.
  if ((dwFlags & createAlphaChannel) && nBPP != 32) return FALSE;
  // Up to 256 colours: a grey ramp, as the original fills it.
  struct {
    // Header and colours lie in the layout of a BITMAPINFO, with room for the largest table, so
    // the cast below can pass them as one.
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  } info{};
  info.header.biSize = sizeof info.header;
  info.header.biWidth = nWidth;
  info.header.biHeight = nHeight;  // positive: bottom-up, negative: top-down
  info.header.biPlanes = 1;
  info.header.biBitCount = WORD(nBPP);
  info.header.biCompression = BI_RGB;
  if (nBPP <= 8) {
    const int count = 1 << nBPP;
    info.header.biClrUsed = DWORD(count);
    for (int i = 0; i < count; ++i) {
      // Spreads the levels evenly from 0 to 255. With 4 bits there are 16 entries, 17 apart: entry
      // 5 gets 5 * 255 / 15 = 85.
      const BYTE level = BYTE(i * 255 / (count - 1));
      info.colors[i] = RGBQUAD{level, level, level, 0};
    }
  }
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return FALSE;
  Adopt(bitmap);
  // Set last because Destroy has cleared it and Adopt leaves it alone. Draw uses it to choose
  // blending.
  m_bHasAlpha = (dwFlags & createAlphaChannel) != 0;
  return TRUE;
}

// Outstanding DC references are dropped before the bitmap is deleted, since GDI does not delete a
// bitmap that is still selected into a DC.
void CImage::Destroy() {
  while (m_nDCRefCount > 0) ReleaseDC();
  HBITMAP bitmap = Detach();
  if (bitmap) DeleteObject(bitmap);
}

void* CImage::GetBits() { return m_pBits; }
const void* CImage::GetBits() const { return m_pBits; }

// The previous image is gone even if loading fails.
HRESULT CImage::Load(LPCTSTR pszFileName) {
  Destroy();
  std::vector<std::uint8_t> bytes;
  if (!pszFileName || !ReadFileBytes(pszFileName, bytes)) return E_FAIL;
  return LoadBytes(bytes);
}

HRESULT CImage::Load(IStream* pStream) {
  Destroy();
  std::vector<std::uint8_t> bytes;
  if (!pStream || !tv::image::ReadImageBytes(pStream, 0, bytes)) return E_FAIL;
  return LoadBytes(bytes);
}

HRESULT CImage::LoadBytes(std::span<const std::uint8_t> bytes) {
  HBITMAP bitmap = tv::image::DecodeImage(bytes);
  if (!bitmap) return E_FAIL;
  Adopt(bitmap);
  // The flag follows from the pixels, not the file format: a fully opaque image is later drawn by
  // the plain StretchBlt route.
  m_bHasAlpha = HasTransparentPixel(*this);
  return S_OK;
}

// The first call creates a memory DC and selects the bitmap into it; later ones share that DC and
// only raise the count. Each call that returns a DC needs one ReleaseDC, while a null result
// leaves the count as it was.
HDC CImage::GetDC() const {
  if (!m_hBitmap) return nullptr;
  if (m_nDCRefCount == 0) {
    m_hDC = CreateCompatibleDC(nullptr);
    if (!m_hDC) return nullptr;
    m_hOldBitmap = SelectObject(m_hDC, m_hBitmap);
  }
  ++m_nDCRefCount;
  return m_hDC;
}

void CImage::ReleaseDC() const {
  // Only the last release goes further. The old bitmap is then selected back before the DC is
  // deleted, which frees m_hBitmap for other DCs or for deletion.
  if (m_nDCRefCount == 0 || --m_nDCRefCount > 0) return;
  SelectObject(m_hDC, m_hOldBitmap);
  DeleteDC(m_hDC);
  m_hDC = nullptr;
  m_hOldBitmap = nullptr;
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight) const {
  // The other Draw overloads arrive here with their defaults filled in. Blending reads the pixels
  // directly, so it needs 32-bit bits in memory besides the alpha flag.
  if (m_bHasAlpha && m_nBPP == 32 && m_pBits)
    return DrawBlended(hDestDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc, nSrcWidth, nSrcHeight);
  return StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc, nSrcWidth, nSrcHeight, SRCCOPY);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc) const {
  return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left, rectDest.bottom - rectDest.top,
              rectSrc.left, rectSrc.top, rectSrc.right - rectSrc.left, rectSrc.bottom - rectSrc.top);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest) const {
  return Draw(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, const POINT& pointDest) const { return Draw(hDestDC, pointDest.x, pointDest.y); }

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const {
  return Draw(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest) const {
  return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left, rectDest.bottom - rectDest.top);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP) const {
  return BitBlt(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, dwROP);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                    DWORD dwROP) const {
  // Thanks to the count, this also works while the caller holds a DC of the image: the pair then
  // just adds and removes a reference.
  HDC source = GetDC();
  if (!source) return FALSE;
  const BOOL done = ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc, dwROP);
  ReleaseDC();
  return done;
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, DWORD dwROP) const {
  return StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight, dwROP);
}

BOOL CImage::StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, DWORD dwROP) const {
  HDC source = GetDC();
  if (!source) return FALSE;
  const BOOL done = ::StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source, xSrc, ySrc, nSrcWidth,
                                 nSrcHeight, dwROP);
  ReleaseDC();
  return done;
}

// Appends to both outputs, keeping one GUID per filter entry in the same order, so that a position
// in the filter list also finds its format.
HRESULT CImage::GetImporterFilterString(CString& strImporters, CSimpleArray<GUID>& aguidFileTypes,
                                        LPCTSTR pszAllFilesDescription, DWORD dwExclude, TCHAR chSeparator) {
  // Holds the place of the all-files entry, which comes first in the string.
  if (pszAllFilesDescription) aguidFileTypes.Add(GUID{});
  // Entries are collected apart because the all-files entry precedes them yet needs the extensions
  // of every decoder that was not excluded.
  CString entries, allExtensions;
  for (const tv::image::Decoder& decoder : tv::image::Decoders()) {
    if (dwExclude & ExclusionOf(decoder.format)) continue;
    entries += decoder.description;
    entries += " (";
    entries += decoder.extensions;
    entries += ")";
    entries += chSeparator;
    entries += decoder.extensions;
    entries += chSeparator;
    aguidFileTypes.Add(decoder.format);
    if (!allExtensions.IsEmpty()) allExtensions += ";";
    allExtensions += decoder.extensions;
  }
  if (pszAllFilesDescription) {
    strImporters += pszAllFilesDescription;
    strImporters += chSeparator;
    strImporters += allExtensions;
    strImporters += chSeparator;
  }
  strImporters += entries;
  // Each entry already ends in a separator, so this one doubles the last and marks the end of the
  // list.
  strImporters += chSeparator;
  return S_OK;
}

// The destination area is copied out, the image sampled over it (nearest
// pixel) and blended by its alpha, and the result copied back.
BOOL CImage::DrawBlended(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight) const {
  // Empty or mirrored extents go to StretchBlt, and so do targets above 2^26 pixels, whose scratch
  // copy would exceed 256 MB at 4 bytes each. The product is taken in 64 bits so that it cannot
  // overflow.
  if (nDestWidth <= 0 || nDestHeight <= 0 || nSrcWidth <= 0 || nSrcHeight <= 0 ||
      std::int64_t(nDestWidth) * nDestHeight > (std::int64_t(1) << 26))
    return StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, xSrc, ySrc, nSrcWidth, nSrcHeight, SRCCOPY);
  BITMAPINFO info{};
  // The negative height makes the scratch section top-down, so that the pointer to can simply
  // advance through it row by row.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), nDestWidth, -nDestHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* scratchBits = nullptr;
  HBITMAP scratch = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &scratchBits, nullptr, 0);
  HDC memory = scratch ? CreateCompatibleDC(hDestDC) : nullptr;
  if (!memory) {
    if (scratch) DeleteObject(scratch);
    return FALSE;
  }
  HGDIOBJ old = SelectObject(memory, scratch);
  BOOL done = ::BitBlt(memory, 0, 0, nDestWidth, nDestHeight, hDestDC, xDest, yDest, SRCCOPY);
  if (done) {
    // GDI may batch its calls; the flush ensures that the copied background is in memory before
    // the loop reads it.
    GdiFlush();
    auto* to = static_cast<std::uint8_t*>(scratchBits);
    const auto* from = static_cast<const std::uint8_t*>(m_pBits);
    for (int y = 0; y < nDestHeight; ++y) {
      // Scales the target row back to a source row, rounding down. The columns work alike:
      // stretching 4 pixels to 8, x = 5 samples 5 * 4 / 8 = 2.
      const int sy = ySrc + int(std::int64_t(y) * nSrcHeight / nDestHeight);
      for (int x = 0; x < nDestWidth; ++x, to += 4) {
        const int sx = xSrc + int(std::int64_t(x) * nSrcWidth / nDestWidth);
        // Where the source rectangle reaches beyond the image, the copied background stays.
        if (sx < 0 || sy < 0 || sx >= m_nWidth || sy >= m_nHeight) continue;
        const std::uint8_t* pixel = from + std::ptrdiff_t(sy) * m_nPitch + std::ptrdiff_t(sx) * 4;
        const int alpha = pixel[3];
        // Weights the colour by alpha and the background by the rest; adding 127 rounds to
        // nearest. Colour 200 over 100 at alpha 128 gives (25600 + 12700 + 127) / 255 = 150. Alpha
        // 0 keeps the background and 255 yields the exact source colour.
        for (int c = 0; c < 3; ++c) to[c] = std::uint8_t((pixel[c] * alpha + to[c] * (255 - alpha) + 127) / 255);
      }
    }
    done = ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, memory, 0, 0, SRCCOPY);
  }
  // The scratch bitmap must leave the DC before it can be deleted.
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(scratch);
  return done;
}
