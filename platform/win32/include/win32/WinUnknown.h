#pragma once
// The component-object basics that the window manager's side of the layer
// shares with structured storage: IUnknown, IStream and its statistics
// record, class ids as text, and streams over global memory
// (CreateStreamOnHGlobal), as the original API defines them.
#include "win32/WinError.h"
#include "win32/WinTypes.h"

#include <string>

#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2

#define STATFLAG_DEFAULT 0
#define STATFLAG_NONAME 1
#define STATFLAG_NOOPEN 2

#define STGTY_STREAM 2

#define REGDB_E_CLASSNOTREG ((HRESULT)0x80040154L)
#define CLASS_E_NOAGGREGATION ((HRESULT)0x80040110L)
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)
#define CTL_E_INVALIDPICTURE ((HRESULT)0x800A01E1L)

typedef struct tagSTATSTG {
  LPOLESTR pwcsName;
  DWORD type;
  ULARGE_INTEGER cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode;
  DWORD grfLocksSupported;
  CLSID clsid;
  DWORD grfStateBits;
  DWORD reserved;
} STATSTG;

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

struct IStream : IUnknown {
  virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
  virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
  virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER libNewSize) = 0;
  virtual HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead,
                         ULARGE_INTEGER* pcbWritten) = 0;
  virtual HRESULT Commit(DWORD grfCommitFlags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER libOffset, ULARGE_INTEGER cb, DWORD dwLockType) = 0;
  virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;
  virtual HRESULT Clone(IStream** ppstm) = 0;
};

typedef IUnknown* LPUNKNOWN;
typedef IStream* LPSTREAM;

// "{B0475003-7740-11D1-BDC3-0020AF9F8E6E}" into lpsz (cchMax characters at
// least 39): the characters written with the NUL, 0 when it does not fit.
int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// The class id that text names; CO_E_CLASSSTRING for text that is none.
HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid);

// A stream over a block of global memory (a new one when hGlobal is null),
// growing it as it is written; the block is freed with the stream's last
// release when fDeleteOnRelease. E_INVALIDARG for a handle that is none.
HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, LPSTREAM* ppstm);
// The block under a stream made by CreateStreamOnHGlobal.
HRESULT GetHGlobalFromStream(LPSTREAM pstm, HGLOBAL* phglobal);

namespace tv {

bool SameGuid(REFGUID a, REFGUID b);
// The class id in the text of the code page ("{...}"); false for text that is none.
bool GuidFromAnsi(const char* text, GUID& out);
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals.
std::string AnsiFromGuid(REFGUID guid);

// The interface ids of IUnknown and IStream, under names of the layer's own
// (structured storage exports the API's names of them).
extern const IID kIidUnknown;
extern const IID kIidStream;

}  // namespace tv
