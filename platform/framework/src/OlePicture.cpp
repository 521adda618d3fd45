// OleLoadPicture and the bitmap picture behind IPicture.
#include "framework/OlePicture.h"

#include "Dib.h"
#include "GdiObjects.h"
#include "ImageDecoders.h"
#include "win32/ByteIO.h"

#include <algorithm>
#include <atomic>
#include <vector>

const IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

namespace {

// Sizes are reported for a fixed 96 dots per inch, whatever the device. A HIMETRIC is 0.01 mm,
// which makes 2540 to the inch.
constexpr int kScreenDpi = 96;
constexpr int kHimetricPerInch = 2540;

// Owns the bitmap it is given and lives by its reference count, starting with one reference for
// its creator. The private destructor leaves Release as the way to end it.
class BitmapPicture final : public IPicture {
 public:
  explicit BitmapPicture(HBITMAP bitmap) : bitmap_(bitmap) {
    // Zeroed first, so a handle that GetObject cannot read gives a picture of size 0, which Render
    // skips.
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    width_ = info.bmWidth;
    height_ = info.bmHeight;
  }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (tv::SameGuid(riid, tv::kIidUnknown) || tv::SameGuid(riid, IID_IPicture)) {
      *ppv = static_cast<IPicture*>(this);
      // The pointer handed out carries its own reference, which the caller must release.
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is taken from the decrement itself: once it has dropped, another thread may delete
    // the object, so refs_ must not be read again.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  // The handle is lent: it stays the picture's and is deleted with the last reference.
  HRESULT get_Handle(OLE_HANDLE* pHandle) override {
    if (!pHandle) return E_POINTER;
    *pHandle = static_cast<OLE_HANDLE>(reinterpret_cast<std::uintptr_t>(bitmap_));
    return S_OK;
  }
  HRESULT get_hPal(OLE_HANDLE* phPal) override {
    if (!phPal) return E_POINTER;
    *phPal = 0;
    return S_OK;
  }
  HRESULT get_Type(SHORT* pType) override {
    if (!pType) return E_POINTER;
    *pType = PICTYPE_BITMAP;
    return S_OK;
  }
  // 96 pixels give 2540 and 48 give 1270.
  HRESULT get_Width(OLE_XSIZE_HIMETRIC* pWidth) override {
    if (!pWidth) return E_POINTER;
    *pWidth = MulDiv(width_, kHimetricPerInch, kScreenDpi);
    return S_OK;
  }
  HRESULT get_Height(OLE_YSIZE_HIMETRIC* pHeight) override {
    if (!pHeight) return E_POINTER;
    *pHeight = MulDiv(height_, kHimetricPerInch, kScreenDpi);
    return S_OK;
  }

  HRESULT Render(HDC hDC, LONG x, LONG y, LONG cx, LONG cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                 OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc, LPCRECT) override {
    if (!hDC) return E_INVALIDARG;
    LONG hmWidth = 0, hmHeight = 0;
    get_Width(&hmWidth);
    get_Height(&hmHeight);
    // An empty picture draws nothing and succeeds; the sizes are divisors below and must not be 0.
    if (hmWidth == 0 || hmHeight == 0) return S_OK;
    // HIMETRIC y runs up from the bottom edge; pixel rows down from the top.
    const int left = MulDiv(xSrc, width_, hmWidth);
    // For a picture 96 pixels high (2540), the usual ySrc of 2540 with cySrc of -2540 gives top 0
    // and bottom 96. With ySrc 0 and cySrc 2540 the height comes out as -96, and StretchBlt
    // mirrors the image. Edges are converted rather than sizes, so adjoining parts meet on the
    // same pixel.
    const int right = MulDiv(xSrc + cxSrc, width_, hmWidth);
    const int top = MulDiv(hmHeight - ySrc, height_, hmHeight);
    const int bottom = MulDiv(hmHeight - (ySrc + cySrc), height_, hmHeight);
    HDC memory = CreateCompatibleDC(hDC);
    if (!memory) return E_FAIL;
    HGDIOBJ old = SelectObject(memory, bitmap_);
    const BOOL drawn = StretchBlt(hDC, x, y, cx, cy, memory, left, top, right - left, bottom - top, SRCCOPY);
    // The bitmap must be out of the memory DC before that is deleted, and free to be selected
    // again by the next Render.
    SelectObject(memory, old);
    DeleteDC(memory);
    return drawn ? S_OK : E_FAIL;
  }

  // No palette is kept, so setting one is accepted and has no effect.
  HRESULT set_hPal(OLE_HANDLE) override { return S_OK; }
  HRESULT get_CurDC(HDC* phDC) override {
    if (!phDC) return E_POINTER;
    *phDC = nullptr;
    return S_OK;
  }
  HRESULT SelectPicture(HDC, HDC*, OLE_HANDLE*) override { return E_NOTIMPL; }
  HRESULT get_KeepOriginalFormat(BOOL* pKeep) override {
    if (!pKeep) return E_POINTER;
    *pKeep = FALSE;
    return S_OK;
  }
  HRESULT put_KeepOriginalFormat(BOOL) override { return S_OK; }
  HRESULT PictureChanged() override { return S_OK; }
  HRESULT SaveAsFile(LPSTREAM, BOOL, LONG*) override { return E_NOTIMPL; }
  HRESULT get_Attributes(DWORD* pDwAttr) override {
    if (!pDwAttr) return E_POINTER;
    *pDwAttr = 0;
    return S_OK;
  }

 private:
  // Runs from Release at a count of 0, and also ends the handle given out by get_Handle.
  ~BitmapPicture() override { DeleteObject(bitmap_); }

  std::atomic<ULONG> refs_{1};
  HBITMAP bitmap_;
  int width_ = 0, height_ = 0;
};

}  // namespace

HRESULT OleLoadPicture(LPSTREAM lpstream, LONG lSize, BOOL, REFIID riid, LPVOID* lplpvObj) {
  if (!lplpvObj) return E_POINTER;
  *lplpvObj = nullptr;
  if (!lpstream) return E_POINTER;
  std::vector<std::uint8_t> bytes;
  // lSize of 0 or less: the picture runs to the stream's end.
  const size_t limit = lSize > 0 ? static_cast<size_t>(lSize) : 0;
  // A stream that cannot be read and data that cannot be decoded give the same error, with the
  // result pointer left null.
  if (!tv::image::ReadImageBytes(lpstream, limit, bytes)) return CTL_E_INVALIDPICTURE;
  HBITMAP bitmap = tv::image::DecodeImage(bytes);
  if (!bitmap) return CTL_E_INVALIDPICTURE;
  // From here the picture owns the bitmap, so no path below deletes it directly.
  auto* picture = new BitmapPicture(bitmap);
  const HRESULT hr = picture->QueryInterface(riid, lplpvObj);
  // Drops the creator's reference. After a successful query the caller's one remains; after a
  // failed one the count reaches 0, and the picture and its bitmap go.
  picture->Release();
  return hr;
}
