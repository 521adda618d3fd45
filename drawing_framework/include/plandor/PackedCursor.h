#pragma once
// CPackedCursor: the base of the tools that carry a packed drawing (a
// self-contained copy of some objects) and show it as a ghost following the
// pointer: the paste, move and selection tools. It works only in a drawing
// view.
#include <afxwin.h>

#include "framont/RubberCursor.h"
#include "grafex/GrafexTypes.h"

class CBriselDoc;
class CBriselView;
class CGraphView;

class CPackedCursor : public CRubberCursor {
 public:
  // The standard arrow, the command as status message, tool type 1;
  // `pPacked` (may be null) becomes the tool's. `nCursor` is the derived
  // tools' own pointer.
  CPackedCursor(UINT nCommand, UINT nCursor, void* pPacked);
  ~CPackedCursor() override;

  // Only a drawing view is accepted.
  BOOL Attach(CGraphView* pView) override;
  // The ghost with its centre at the pointer minus the grab offset; its
  // stored rectangle in blue in outline mode; the rubber band without a
  // drawing.
  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  // Takes a new packed drawing of the document's selected objects (null
  // when nothing is selected).
  virtual void DoPacked();

  CBriselView* GetCursorView() const;
  CBriselDoc* GetDocument() const;
  HPACKED GetPacked() const { return m_hPacked; }
  // Holds `hPacked`, destroying the drawing held before.
  void SetPacked(HPACKED hPacked);
  CPoint GetGrabOffset() const { return m_ptOffset; }

 protected:
  // `rect` in blue with the null brush; a line when it is flat.
  void TraceOutline(CDC* pDC, const RECT& rect);
  BOOL IsOutlineMode() const;

  HPACKED m_hPacked;
  // The pointer minus the centre of the drawing when it was taken.
  CPoint m_ptOffset;
};
