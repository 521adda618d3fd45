#pragma once
// CTovrenCursorDrag: carries symbols under the pointer. The leader follows
// the pointer, the others keep their offsets to it; each move asks the
// worksheet for a place where every symbol can hang. A release on a valid
// place sends the results (32771); the right button or Escape sends them
// back (32772) for the view to put back or delete. Either ends the tool.
// Its feedback is the symbols' outlines in XOR: drawing again erases.
#include "../../resources/TovrenIds.h"
#include "framont/RubberCursor.h"

class CDragResult;
class CSymbol;
class CTovrenView;

class CTovrenCursorDrag : public CRubberCursor {
 public:
  static constexpr UINT kDrop = 32771;     // CPtrList* of CDragResult*
  static constexpr UINT kCancel = 32772;   // the same list
  static constexpr UINT kDragCursor = IDC_TOVREN_CURSOR_DRAG;
  static constexpr UINT kValidCursor = IDC_TOVREN_CURSOR_PLACE_VALID;
  static constexpr UINT kInvalidCursor = IDC_TOVREN_CURSOR_PLACE_INVALID;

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
  // What the status bar says of the leader's place: where it goes, or why
  // it cannot go there.
  const CString& GetPlaceText() const { return m_strPlaceText; }
  CPoint GetPlace() const { return m_ptCur; }
  const CPtrList& GetResults() const { return m_results; }
  // The results go to the caller's cancel: the tool ends without touching
  // the symbols.
  void HandOver() { m_pLeader = nullptr; }

 protected:
  virtual BOOL Send(UINT nCommand, void* pData);

 private:
  void ShowPlaceText(const CString& text);
  CTovrenView* GetTovrenView() const;
  float GetScale() const;
  void Cancel();
  // Ended without drop or cancel: the shared drag state is cleared and the
  // new symbols are deleted.
  void Abandon();

  CSymbol* m_pLeader;
  CPtrList m_symbols;
  CPtrList m_results;
  CSize m_grab;
  BOOL m_bPlaceValid = TRUE;
  CString m_strPlaceText;
  HCURSOR m_hValid;
  HCURSOR m_hInvalid;
  HCURSOR m_hOwn;  // the tool's own cursor (27020), the base's to destroy
};
