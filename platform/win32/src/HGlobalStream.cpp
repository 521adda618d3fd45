// Class ids as text and streams over global memory (CreateStreamOnHGlobal).
#include "win32/WinMemory.h"
#include "win32/WinUnknown.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tv {

// Converts class ids between GUID values and braced text, and provides an IStream over a movable
// global memory block. The wide-character entry points pass through the ANSI helpers GuidFromAnsi
// and AnsiFromGuid, so the text format is defined in one place. CreateStreamOnHGlobal wraps a
// given block or allocates an empty one, and GetHGlobalFromStream hands the current block back.
// Reads, writes and seeks share one position, and the block is locked only while bytes are copied,
// so it can be reallocated between calls.
const IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIidStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// ISequentialStream, which IStream extends.
static const IID kIidSequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};

bool SameGuid(REFGUID a, REFGUID b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// count hex digits at text[at...] into value; false on any other character.
bool ReadHex(const char* text, size_t at, int count, unsigned long long& value) {
  // Digits accumulate from the left: "1F" gives 1, then 1 * 16 + 15 = 31. The text is not
  // bounds-checked here; GuidFromAnsi checks its length first.
  value = 0;
  for (int i = 0; i < count; ++i) {
    const int d = HexDigit(text[at + i]);
    if (d < 0) return false;
    value = value * 16 + d;
  }
  return true;
}

}  // namespace

bool GuidFromAnsi(const char* text, GUID& out) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}: 38 characters exactly.
  if (!text || std::strlen(text) != 38 || text[0] != '{' || text[37] != '}') return false;
  if (text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-') return false;
  unsigned long long v = 0;
  // Parsed into a local, so out keeps its old value when a later group turns out to be malformed.
  GUID g{};
  if (!ReadHex(text, 1, 8, v)) return false;
  g.Data1 = static_cast<DWORD>(v);
  if (!ReadHex(text, 10, 4, v)) return false;
  g.Data2 = static_cast<WORD>(v);
  if (!ReadHex(text, 15, 4, v)) return false;
  g.Data3 = static_cast<WORD>(v);
  // Offsets of the two-digit pairs of Data4. The step from 22 to 25 skips the last two digits of
  // the fourth group and the dash at 24.
  static constexpr size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kByteAt[i], 2, v)) return false;
    g.Data4[i] = static_cast<BYTE>(v);
  }
  out = g;
  return true;
}

std::string AnsiFromGuid(REFGUID g) {
  // The text takes 38 characters and a terminator, 39 in all.
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned)g.Data1,
                (unsigned)g.Data2, (unsigned)g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

}  // namespace tv

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
  const std::string text = tv::AnsiFromGuid(rguid);
  // The size counts characters with the terminator, so cchMax must be at least 39. A smaller
  // buffer is left untouched and 0 is returned.
  if (!lpsz || cchMax < static_cast<int>(text.size()) + 1) return 0;
  for (size_t i = 0; i < text.size(); ++i) lpsz[i] = static_cast<OLECHAR>(text[i]);
  lpsz[text.size()] = 0;
  return static_cast<int>(text.size()) + 1;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid) {
  if (!lpsz || !pclsid) return E_INVALIDARG;
  std::string text;
  // Copying stops at 40 characters, enough for GuidFromAnsi to reject an overlong string by its
  // length. Characters outside ASCII become '?', which matches neither a hex digit nor the
  // punctuation.
  for (const OLECHAR* p = lpsz; *p && text.size() < 40; ++p)
    text.push_back(*p < 0x80 ? static_cast<char>(*p) : '?');
  return tv::GuidFromAnsi(text.c_str(), *pclsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid) {
  const HRESULT hr = CLSIDFromString(lpsz, lpiid);
  // Malformed text is the one result reported differently from CLSIDFromString.
  return hr == CO_E_CLASSSTRING ? E_INVALIDARG : hr;
}

namespace {

// The stream keeps its own position and size; the block is at least as large
// as the size (GlobalSize may round up) and grows on writes past its end.
class HGlobalStream final : public IStream {
 public:
  HGlobalStream(HGLOBAL block, bool deleteOnRelease, ULONGLONG size)
      : block_(block), deleteOnRelease_(deleteOnRelease), size_(size) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (tv::SameGuid(riid, tv::kIidUnknown) || tv::SameGuid(riid, tv::kIidStream) ||
        tv::SameGuid(riid, tv::kIidSequentialStream)) {
      *ppv = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The count is kept in a local because members must not be touched after delete this.
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (!pv && cb) return STG_E_INVALIDPOINTER_;
    // Seek and SetSize can leave the position past the end; the test keeps the unsigned
    // subtraction from wrapping. With size 10 and position 8, a read of 5 gets 2 bytes; at
    // position 12 it gets 0 and still returns S_OK.
    const ULONGLONG available = position_ < size_ ? size_ - position_ : 0;
    const ULONG n = static_cast<ULONG>(std::min<ULONGLONG>(cb, available));
    if (n) {
      const auto* base = static_cast<const BYTE*>(GlobalLock(block_));
      if (!base) return E_OUTOFMEMORY;
      std::memcpy(pv, base + position_, n);
      GlobalUnlock(block_);
      position_ += n;
    }
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    // Cleared first, so each early return reports nothing written.
    if (pcbWritten) *pcbWritten = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER_;
    if (cb == 0) return S_OK;
    const ULONGLONG end = position_ + cb;
    // Growing comes before GlobalLock because reallocation may move the block and replace its
    // handle.
    if (end > size_ && !Grow(end)) return E_OUTOFMEMORY;
    auto* base = static_cast<BYTE*>(GlobalLock(block_));
    if (!base) return E_OUTOFMEMORY;
    std::memcpy(base + position_, pv, cb);
    GlobalUnlock(block_);
    position_ = end;
    // Overwriting inside the stream leaves the size alone. With size 10, writing 5 bytes at 8
    // makes it 13, while writing 2 at 0 keeps it 10.
    if (end > size_) size_ = end;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override {
    LONGLONG base = 0;
    switch (origin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position_); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(size_); break;
      default: return E_INVALIDARG;
    }
    const LONGLONG target = base + move.QuadPart;
    // A refused seek leaves the position as it was. A target past the end is accepted, and the
    // block grows only when something is written there.
    if (target < 0) return STG_E_INVALIDFUNCTION_;
    position_ = static_cast<ULONGLONG>(target);
    if (newPosition) newPosition->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER newSize) override {
    // Shrinking changes only the recorded size: the block keeps its memory and the position stays
    // put.
    if (newSize.QuadPart > size_ && !Grow(newSize.QuadPart)) return E_OUTOFMEMORY;
    size_ = newSize.QuadPart;
    return S_OK;
  }

  HRESULT CopyTo(IStream* target, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override {
    if (!target) return STG_E_INVALIDPOINTER_;
    const ULONGLONG available = position_ < size_ ? size_ - position_ : 0;
    const ULONGLONG n = std::min<ULONGLONG>(cb.QuadPart, available);
    ULONGLONG written = 0;
    // Data moves in pieces of at most 64 KB: 150000 bytes go as 65536, 65536 and 18928. With
    // nothing to copy the buffer is empty and the loop does not run.
    std::vector<BYTE> chunk(static_cast<size_t>(std::min<ULONGLONG>(n, 65536)));
    while (written < n) {
      ULONG part = static_cast<ULONG>(std::min<ULONGLONG>(n - written, chunk.size())), got = 0, put = 0;
      Read(chunk.data(), part, &got);
      const HRESULT hr = target->Write(chunk.data(), got, &put);
      written += put;
      if (FAILED(hr) || put < got || got == 0) break;
    }
    if (pcbRead) pcbRead->QuadPart = written;
    if (pcbWritten) pcbWritten->QuadPart = written;
    return S_OK;
  }

  // Write puts bytes straight into the block, so nothing is pending here.
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION_; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION_; }

  HRESULT Stat(STATSTG* stat, DWORD) override {
    if (!stat) return STG_E_INVALIDPOINTER_;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = size_;
    return S_OK;
  }

  HRESULT Clone(IStream** out) override {
    if (!out) return STG_E_INVALIDPOINTER_;
    *out = nullptr;
    return E_NOTIMPL;
  }

  // Ownership does not pass to the caller, and a later Grow may replace this handle.
  HGLOBAL Block() const { return block_; }

 private:
  static constexpr HRESULT STG_E_INVALIDPOINTER_ = static_cast<HRESULT>(0x80030009L);
  static constexpr HRESULT STG_E_INVALIDFUNCTION_ = static_cast<HRESULT>(0x80030001L);

  // Private, so the stream ends through Release rather than a direct delete from outside.
  ~HGlobalStream() override {
    if (deleteOnRelease_) GlobalFree(block_);
  }

  bool Grow(ULONGLONG bytes) {
    if (bytes > 0x7FFFFFFF) return false;  // the original's blocks are 32-bit sized
    // The block may already have room beyond size_, which saves a reallocation.
    if (GlobalSize(block_) >= bytes) return true;
    HGLOBAL grown = GlobalReAlloc(block_, static_cast<SIZE_T>(bytes), GMEM_MOVEABLE);
    // A failed reallocation leaves the old block valid, so block_ is replaced only on success.
    if (!grown) return false;
    block_ = grown;
    return true;
  }

  // Starts at 1, the reference CreateStreamOnHGlobal hands to its caller.
  std::atomic<ULONG> refs_{1};
  HGLOBAL block_;
  bool deleteOnRelease_;
  ULONGLONG size_;
  ULONGLONG position_ = 0;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm) {
  if (!ppstm) return E_INVALIDARG;
  *ppstm = nullptr;
  ULONGLONG size = 0;
  if (hGlobal) {
    if (GlobalFlags(hGlobal) == GMEM_INVALID_HANDLE) return E_INVALIDARG;
    // Existing contents count as stream data, readable from position 0, including any bytes
    // GlobalSize rounds up to.
    size = GlobalSize(hGlobal);
  } else {
    hGlobal = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!hGlobal) return E_OUTOFMEMORY;
  }
  *ppstm = new HGlobalStream(hGlobal, fDeleteOnRelease != FALSE, size);
  return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal) {
  if (!phglobal) return E_INVALIDARG;
  *phglobal = nullptr;
  // The cast yields null for a null pointer or another IStream implementation, and both are
  // refused.
  auto* stream = dynamic_cast<HGlobalStream*>(pstm);
  if (!stream) return E_INVALIDARG;
  *phglobal = stream->Block();
  return S_OK;
}
