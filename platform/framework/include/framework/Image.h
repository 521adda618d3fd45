#pragma once
// CImage: a bitmap loaded from an image file (BMP, JPEG, GIF, PNG through
// the platform's decoder set) or created empty, drawn into device
// contexts. Loaded images are 32-bit top-down DIB sections.
#include "framework/SimpleArray.h"
#include "framework/String.h"

#include <windows.h>

#include <cstdint>
#include <span>

class CImage {
 public:
  static const DWORD createAlphaChannel = 0x01;

  // Formats GetImporterFilterString leaves out.
  static const DWORD excludeGIF = 0x01;
  static const DWORD excludeBMP = 0x02;
  static const DWORD excludeEMF = 0x04;
  static const DWORD excludeWMF = 0x08;
  static const DWORD excludeJPEG = 0x10;
  static const DWORD excludePNG = 0x20;
  static const DWORD excludeTIFF = 0x40;
  static const DWORD excludeIcon = 0x80;
  static const DWORD excludeOther = 0x80000000;
  static const DWORD excludeDefaultLoad = 0;
  static const DWORD excludeDefaultSave = excludeIcon | excludeEMF | excludeWMF;
  static const DWORD excludeValid = 0x800000FF;

  enum DIBOrientation { DIBOR_DEFAULT, DIBOR_TOPDOWN, DIBOR_BOTTOMUP };

  CImage() noexcept = default;
  ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  operator HBITMAP() const { return m_hBitmap; }
  void Attach(HBITMAP hBitmap, DIBOrientation eOrientation = DIBOR_DEFAULT);
  HBITMAP Detach();

  BOOL Create(int nWidth, int nHeight, int nBPP, DWORD dwFlags = 0);
  void Destroy();
  bool IsNull() const { return m_hBitmap == nullptr; }

  int GetWidth() const { return m_nWidth; }
  int GetHeight() const { return m_nHeight; }
  int GetBPP() const { return m_nBPP; }
  // Bytes from one row to the next below it: negative for bottom-up DIBs.
  int GetPitch() const { return m_nPitch; }
  // The top row's first byte (null for a bitmap that is no DIB section).
  void* GetBits();
  const void* GetBits() const;
  bool IsDIBSection() const { return m_pBits != nullptr; }

  // S_OK, or E_FAIL for a file that cannot be read or holds no image this
  // platform decodes; the previous image is destroyed either way.
  HRESULT Load(LPCTSTR pszFileName);
  HRESULT Load(IStream* pStream);

  // A memory context with the image selected; nested calls share it until
  // the matching number of ReleaseDC calls.
  HDC GetDC() const;
  void ReleaseDC() const;

  // An image with an alpha channel (a loaded file with transparent
  // pixels, or createAlphaChannel) is blended over the destination, its
  // alpha not premultiplied; any other is copied.
  BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
            int nSrcWidth, int nSrcHeight) const;
  BOOL Draw(HDC hDestDC, const RECT& rectDest, const RECT& rectSrc) const;
  BOOL Draw(HDC hDestDC, int xDest, int yDest) const;
  BOOL Draw(HDC hDestDC, const POINT& pointDest) const;
  BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const;
  BOOL Draw(HDC hDestDC, const RECT& rectDest) const;

  BOOL BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP = SRCCOPY) const;
  BOOL BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
              DWORD dwROP = SRCCOPY) const;
  BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                  DWORD dwROP = SRCCOPY) const;
  BOOL StretchBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                  int nSrcWidth, int nSrcHeight, DWORD dwROP = SRCCOPY) const;

  // Appends the open dialog's filter of the decoders not excluded: an
  // optional first entry of all their extensions, then per decoder
  // "Name (*.EXT;...)" and "*.EXT;...", every part followed by chSeparator,
  // the whole closed by one more; aguidFileTypes gets one format id per
  // entry (GUID_NULL for the first).
  static HRESULT GetImporterFilterString(CString& strImporters, CSimpleArray<GUID>& aguidFileTypes,
                                         LPCTSTR pszAllFilesDescription = nullptr,
                                         DWORD dwExclude = excludeDefaultLoad, TCHAR chSeparator = '|');

 private:
  void Adopt(HBITMAP hBitmap);
  HRESULT LoadBytes(std::span<const std::uint8_t> bytes);  // the file's bytes, decoded
  BOOL DrawBlended(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                   int nSrcWidth, int nSrcHeight) const;

  HBITMAP m_hBitmap = nullptr;
  void* m_pBits = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nPitch = 0;
  int m_nBPP = 0;
  bool m_bHasAlpha = false;
  mutable HDC m_hDC = nullptr;
  mutable int m_nDCRefCount = 0;
  mutable HGDIOBJ m_hOldBitmap = nullptr;
};
