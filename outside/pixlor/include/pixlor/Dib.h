#pragma once
// The maker's device-independent bitmap: loaded from a bitmap resource or a
// BMP file and painted stretched into a rectangle. The header, the colour
// table and the size of the bits are checked on loading, so a damaged
// picture loads nothing and leaves the object empty.
#include <afxwin.h>

#include <cstddef>
#include <vector>

class CDib {
 public:
  CDib();
  virtual ~CDib();
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  // The bitmap resource id (a packed DIB) of the first module in the
  // framework's resource order that holds one. Non-zero on success.
  BOOL LoadDIB(UINT id);
  // A BMP file (file header, then the packed DIB) from the file's current
  // position. Non-zero on success; a read error is a failure, not a throw.
  BOOL OpenDIB(CFile& file);
  // Width and height in pixels; FALSE (and zeros) when nothing is loaded.
  BOOL GetDIBSize(DWORD* width, DWORD* height) const;
  // Stretches the source part (picture pixels, y down from the top) into
  // the destination (logical units of the context) with StretchDIBits.
  BOOL PaintDIB(HDC dc, RECT* destination, RECT* source);
  BOOL PaintDIB(CDC* dc, RECT* destination, RECT* source);
  // Realises the picture's palette (pictures of up to 8 bits have one) in
  // the context; on a true-colour surface there is nothing to realise and
  // the call succeeds.
  BOOL RealizeDIBPalette(CDC* dc, BOOL background);
  BOOL RealizeDIBPalette(HDC dc, BOOL background);

  BOOL IsEmpty() const { return width_ == 0; }

 private:
  // A BITMAPINFO with room for the largest colour table (or the masks).
  struct Info {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
  };

  void Clear();
  BOOL LoadPacked(const BYTE* bytes, std::size_t size, std::size_t bitsOffset);
  void MakePalette();

  Info info_{};
  std::vector<BYTE> bits_;
  int width_ = 0;
  int height_ = 0;
  HPALETTE palette_ = nullptr;
};
