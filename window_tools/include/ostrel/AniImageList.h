#pragma once
// CAniImageList: an animated icon or cursor of the RIFF "ACON" format, read
// from memory or from a resource of type "RT_ANIICON". One icon is kept per
// distinct frame; each animation step names its icon and how long it shows.
#include <afxwin.h>

class CAniImageList {
 public:
  // The "anih" chunk as stored.
  struct ANIHEADER {
    DWORD cbSizeof;
    DWORD cFrames;  // after loading: the frames actually read
    DWORD cSteps;
    DWORD cx, cy;
    DWORD cBitCount, cPlanes;
    DWORD jifRate;  // default display rate, 1/60 s
    DWORD fl;       // bit 0: frames are icons or cursors (required); bit 1: "seq " present
  };

  CAniImageList();
  ~CAniImageList();
  CAniImageList(const CAniImageList&) = delete;
  CAniImageList& operator=(const CAniImageList&) = delete;

  // 0 when the resource is missing, empty or not a valid animation.
  int LoadFromResource(const char* lpszName);
  int LoadFromResource(UINT nID);

  UINT GetCount() const { return m_anih.cSteps; }
  // The icon of a step; null for a step beyond the count or whose frame is
  // missing (the player then keeps the icon it shows).
  HICON GetImage(UINT nStep) const;
  // The step's rate in milliseconds (rate x 1000 / 60).
  UINT GetTimeInterval(UINT nStep) const;
  // The number of distinct icons (identical frames share one).
  UINT GetIconCount() const;
  const ANIHEADER& GetHeader() const { return m_anih; }
  const char* GetTitle() const { return m_szTitle; }
  const char* GetAuthor() const { return m_szAuthor; }

 protected:
  struct FRAME {
    FRAME* pNext;
    DWORD dwSum;  // byte sum of the data
    HICON hIcon;
    WORD wHotX, wHotY;  // 16, 16 for an icon; the hot spot of a cursor
    DWORD dwTag;        // "icon"
    DWORD dwLength;
    BYTE* pData;
  };

  int LoadFromMemory(const void* pData, DWORD dwSize);
  void FreeMemory();
  FRAME* LoadIconFromMemory(const void* pData, DWORD dwLength);

  ANIHEADER m_anih;
  DWORD* m_pRates;
  DWORD* m_pSequence;
  FRAME** m_pStepFrames;
  FRAME* m_pFrames;
  char m_szTitle[81];
  char m_szAuthor[21];

  friend class CAniImageListReader;
};
