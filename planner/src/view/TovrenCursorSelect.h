#pragma once
// CTovrenCursorSelect: the worksheet view's base tool, never popped. A
// click selects (32768), a rubber band selects what it encloses (32769), a
// press inside the selection followed by a move beyond the tolerance starts
// a drag of the selection (32770) and the right button's release asks for
// the context menu (32773). It edits nothing itself: every change is the
// view's answer to those commands. Its points are worksheet points, the
// view's logical ones divided by the layout's scale.
#include "../../resources/TovrenIds.h"
#include "framont/RubberCursor.h"

class CSymbol;
class CTovrenView;

class CTovrenCursorSelect : public CRubberCursor {
 public:
  // The commands the tool sends, each with a pointer to its payload.
  static constexpr UINT kClickSelection = 32768;  // CPoint*, worksheet
  static constexpr UINT kFrameSelection = 32769;  // CRect*, not normalised
  static constexpr UINT kStartDrag = 32770;       // CPoint*, the press point
  static constexpr UINT kContextMenu = 32773;     // CPoint*, client pixels
  // Shown while the pointer is over the selection.
  static constexpr UINT kMoveCursor = IDC_TOVREN_CURSOR_MOVE;

  explicit CTovrenCursorSelect(UINT nCommand);
  ~CTovrenCursorSelect() override;

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  void UpdateUI() override;
  BOOL DoAction() override;
  void MouseMoveCursor(UINT flags, CPoint* pt) override;
  void LButtonDownCursor(UINT flags, CPoint* pt) override;
  void LButtonUpCursor(UINT flags, CPoint* pt) override;
  void RButtonDownCursor(UINT flags, CPoint* pt) override;
  void RButtonUpCursor(UINT flags, CPoint* pt) override;

  // A cursor of the program's resources, else the system's of that name.
  static HCURSOR LoadPlannerCursor(UINT nId, LPCSTR systemCursor);

  // The frame round the selection in worksheet coordinates, normalised;
  // empty without a selection.
  CRect GetSelectionFrame() const;
  BOOL IsPressedInside() const { return m_bPressedInside; }

 protected:
  // Through the main window's command routing; the handler's answer.
  virtual BOOL Send(UINT nCommand, void* pData);

 private:
  CTovrenView* GetTovrenView() const;
  float GetScale() const;
  // 5 device pixels as worksheet units, for both axes.
  int GetTolerance() const;
  bool IsWithinTolerance(CPoint a, CPoint b) const;
  bool IsOverSelection(CPoint worksheet) const;
  void ShowArrow();
  void ShowSingleSelection();

  BOOL m_bPressedInside = FALSE;
  BOOL m_bRightPressed = FALSE;
  HCURSOR m_hArrow;
  HCURSOR m_hMove;
};
