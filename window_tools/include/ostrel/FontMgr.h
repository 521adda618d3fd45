#pragma once
// CFontMgr: a cache of fonts shared by many formatted texts. A font is kept
// under its face, points, style word and angle; the manager owns every font
// it hands out until Purge or its destruction, so it must outlive the texts
// that point to it.
#include <afxwin.h>

class CFontMgr : public CObject {
  DECLARE_DYNAMIC(CFontMgr)

 public:
  CFontMgr();
  ~CFontMgr() override;
  CFontMgr(const CFontMgr&) = delete;
  CFontMgr& operator=(const CFontMgr&) = delete;

  // The font kept for these attributes, built and kept on first demand;
  // null (and nothing kept) when it cannot be built.
  CFont* GetFont(const char* lpszFace, int nPoints, long lStyle, int nAngle);
  // A new font for these attributes (the caller owns it): the description
  // CFormatText::SetStructFont fills, with the points turned into a height
  // by OS_CorrectText; null when it cannot be created.
  static CFont* BuildFont(const char* lpszFace, int nPoints, long lStyle, int nAngle);
  // Deletes every font kept.
  void Purge();

 private:
  // Face, points, style and angle, each number after a comma.
  static void GetIdentString(const char* lpszFace, int nPoints, long lStyle, int nAngle, CString& strKey);

  CMapStringToPtr* m_pMap;
};
