#pragma once
// CPreviewDC: the context a view prints into during print preview. Its
// attribute context is the printer: measurements, device caps and text
// metrics are the printer's, and IsPrinting is TRUE, so the view lays its
// pages out exactly as for paper. Its output is an enhanced metafile per
// page, recorded in the printer's device units, which the preview view
// plays scaled into its page rectangles.
#include "framework/DC.h"

#include <vector>

class CPreviewDC : public CDC {
  DECLARE_DYNAMIC(CPreviewDC)

 public:
  CPreviewDC();
  ~CPreviewDC() override;  // drops a page being recorded; the printer is not its own

  void SetAttribDC(HDC hDC) override;  // the printer
  void ReleaseAttribDC() override;
  CFont* SelectObject(CFont* pFont) override;
  CGdiObject* SelectStockObject(int nIndex) override;
  using CDC::SelectObject;

  // Starts a page: a new metafile as the output, framed as the printer's
  // paper, and the printer's state saved for the end of the page.
  BOOL StartPreviewPage();
  // The page recorded since StartPreviewPage (the caller deletes it), and
  // the printer's state as it was before the page.
  HENHMETAFILE EndPreviewPage();

  // The paper in printer pixels.
  CSize GetPaperSize() const;

 private:
  // The page's text in the printer's font: the page gets a font of its own
  // made from the printer's current one, recorded and so played scaled with
  // the rest of the page. (A stock font would be played as the screen's, at
  // screen size over the printer's letter spacing.)
  void MirrorFont();

  int m_nSavedAttrib = 0;
  std::vector<HFONT> m_mirrorFonts;  // made for the page being recorded
};
