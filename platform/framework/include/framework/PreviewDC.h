#pragma once
// CPreviewDC: the context a view prints into during print preview. Its
// attribute context is the printer: measurements, device caps and text
// metrics are the printer's, and IsPrinting is TRUE, so the view lays its
// pages out exactly as for paper. Its output is an enhanced metafile per
// page, recorded in the printer's device units, which the preview view
// plays scaled into its page rectangles.
#include "framework/DC.h"

class CPreviewDC : public CDC {
  DECLARE_DYNAMIC(CPreviewDC)

 public:
  CPreviewDC();
  ~CPreviewDC() override;  // drops a page being recorded; the printer is not its own

  void SetAttribDC(HDC hDC) override;  // the printer
  void ReleaseAttribDC() override;

  // Starts a page: a new metafile as the output, framed as the printer's
  // paper, and the printer's state saved for the end of the page.
  BOOL StartPreviewPage();
  // The page recorded since StartPreviewPage (the caller deletes it), and
  // the printer's state as it was before the page.
  HENHMETAFILE EndPreviewPage();

  // The paper in printer pixels.
  CSize GetPaperSize() const;

 private:
  int m_nSavedAttrib = 0;
};
