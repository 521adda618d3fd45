#pragma once
// CTovrenCursorDrag: carries symbols under the pointer. The leader follows
// the pointer, the others keep their offsets to it; each move asks the
// worksheet for a place where every symbol can hang. A release on a valid
// place sends the results (32771); the right button or Escape sends them
// back (32772) for the view to put back or delete. Either ends the tool.
// Its feedback is the symbols' outlines in XOR: drawing again erases.
#include "framont/RubberCursor.h"

class CDragResult;
class CSymbol;
class CTovrenView;

class CTovrenCursorDrag : public CRubberCursor {
 public:
  static constexpr UINT kDrop = 32771;     // CPtrList* of CDragResult*
  static constexpr UINT kCancel = 32772;   // the same list
  static constexpr UINT kDragCursor = 27020;
  static constexpr UINT kValidCursor = 27312;
  static constexpr UINT kInvalidCursor = 27311;

  // The grab point is in the leader's coordinates; the place starts at the
  // pointer minus the grab point (worksheet units).
  CTovrenCursorDrag(UINT nCommand, CSymbol* pLeader, const CPtrList& symbols, int xGrab, int yGrab, int xPointer,
                    int yPointer);
  ~CTovrenCursorDrag() override;

  void TraceDynCursor(CDC* pDC, CPoint* pt, int draw) override;
  void TracePointer(CDC* pDC, CPoint* pt) override;
  void MoveCursor(CPoint* pt) override;
  void UpdateUI() override;
  BOOL DoAction() override;
  void MouseMoveCursor(UINT flags, CPoint* pt) override;
  void LButtonUpCursor(UINT flags, CPoint* pt) override;
  void RButtonDownCursor(UINT flags, CPoint* pt) override;
  void KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnSetCursor() override;

  CSymbol* GetLeader() const { return m_pLeader; }
  BOOL IsPlaceValid() const { return m_bPlaceValid; }
  CPoint GetPlace() const { return m_ptCur; }
  const CPtrList& GetResults() const { return m_results; }

 protected:
  virtual BOOL Send(UINT nCommand, void* pData);

 private:
  CTovrenView* GetTovrenView() const;
  float GetScale() const;
  void Cancel();

  CSymbol* m_pLeader;
  CPtrList m_symbols;
  CPtrList m_results;
  CSize m_grab;
  BOOL m_bPlaceValid = TRUE;
  HCURSOR m_hValid;
  HCURSOR m_hInvalid;
};
