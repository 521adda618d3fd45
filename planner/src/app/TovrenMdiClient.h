#pragma once
// CTovrenMdiClient: the main frame's MDI client, painting a tiled
// background picture when it has one.
#include "framont/BaseMDIClientWnd.h"

class CTovrenMdiClient : public CBaseMDIClientWnd {
 public:
  CTovrenMdiClient();
  ~CTovrenMdiClient() override;

  // With window updates locked: the old picture goes, the resource comes.
  void SetBackgroundBitmap(UINT nID);
  CBitmap* GetBackgroundBitmap() const { return m_pBitmap; }

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  bool TileWithBrush(CDC* pDC, const CRect& client);
  void TileOneByOne(CDC* pDC, CSize tile, const CRect& client);
  CBitmap* m_pBitmap = nullptr;
};
