#pragma once
// A vector picture from a Windows metafile file (plain or placeable), an
// enhanced metafile file, a resource or the clipboard, always held as one
// enhanced metafile, and the rectangle to play it into inside a target. It
// does not draw: its users play m_hEnhMetaFile themselves.
#include <afxwin.h>

#include <cstddef>
#include <vector>

class CDMetafile {
 public:
  enum Kind { kindNone = 0, kindWindows = 1, kindPlaceable = 2, kindEnhanced = 3 };

  // AdjustRect modes: 0x10 stretches, with 0x20 fits keeping the proportions,
  // neither keeps the picture's own size times the scale; 0x01 / 0x02 put it
  // against the smaller / larger x, 0x04 / 0x08 the smaller / larger y,
  // centred otherwise.
  enum Mode : short {
    modeLeft = 0x01,
    modeRight = 0x02,
    modeLow = 0x04,
    modeHigh = 0x08,
    modeStretch = 0x10,
    modeProportional = 0x20,
  };

  CDMetafile();
  virtual ~CDMetafile();
  // A copy would share the picture and its headers; none is offered.
  CDMetafile(const CDMetafile&) = delete;
  CDMetafile& operator=(const CDMetafile&) = delete;

  // ".EMF" or ".WMF" by the extension in any case; 1 when loaded, else 0.
  int GetFromFile(const char* path);
  // The resource from the first module in the framework's order that holds it.
  int GetFromResources(const char* name, const char* type);
  // A copy of the clipboard's enhanced metafile (the caller has opened the
  // clipboard); 0 when it holds none.
  int GetFromClipBoard();
  void DeleteMetafile();

  void SetWorldToLogic(double f) { m_dScale = f; }
  void SetLogicToWorld(double f) { m_dScale = 1.0 / f; }
  // The frame (hundredths of a millimetre) times the scale, cut toward zero.
  int GetRect(CRect* out);
  // Always 1; without a picture rectangle, or one of no size, the target.
  int AdjustRect(const CRect& target, CRect* out, short mode);

  int m_nKind = kindNone;
  HENHMETAFILE m_hEnhMetaFile = nullptr;  // owned
  double m_dScale = 1.0;

 protected:
  // The bytes are a whole metafile of `length` bytes; sizes its headers
  // declare beyond the length are refused.
  int InitFromMemory(const unsigned char* bytes, std::size_t length);
  int DecodeHeaderFromMemory(const unsigned char* bytes, std::size_t length);
  int DecodeHeaderFromFile(CFile* file);

 private:
  int GetFromWindowsFile(const char* path);
  int MakePicture(const unsigned char* bytes, std::size_t length);
  void KeepEnhancedHeader();

  std::vector<BYTE> placeableHeader_;  // 22 bytes (placeable metafiles)
  std::vector<BYTE> metaHeader_;       // 18 bytes (Windows metafiles)
  std::vector<BYTE> enhancedHeader_;   // the first 108 bytes of the enhanced header
};
