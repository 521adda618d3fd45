#pragma once
// CCursor: the base of every mouse tool of a graphic view. A tool collects
// logical, snapped points by mouse or keyboard, validates them, keeps XOR
// feedback on screen by levels (-1 nothing, 0 background, 1 with the point
// marks, 2 and more with the rubber band and the pointer) and finally acts,
// as a rule by sending its command with a payload through the main window's
// command routing. DoAction answering FALSE ends the tool: it is popped and
// deleted inside ActionCursor, which touches nothing of it afterwards.
#include <afxwin.h>

class CGraphView;
class CFilter;
class CBaseMdiChild;

class CCursor : public CObject {
 public:
  CCursor(UINT nCommand, LPCSTR lpszCursor, UINT nMessage);
  ~CCursor() override;

  virtual BOOL Attach(CGraphView* pView);
  virtual void Detach();
  virtual void Activate(WORD code);
  virtual CDC* GetDC(BOOL prepare);
  virtual void ReleaseDC(CDC* pDC);
  virtual void DeleteCursor();
  virtual void NotifyPoint(int added);
  virtual BOOL AddPoint(CPoint* pt, BOOL redraw);
  virtual int PopPoint(BOOL redraw);
  virtual void TraceDynCursor(CDC* pDC, CPoint* pt, int draw);
  virtual BOOL GetCurPoint(CPoint* pt);
  virtual void TracePointer(CDC* pDC, CPoint* pt);
  virtual void TraceFixCursor(CDC* pDC, int from, int to);
  virtual void TraceBkCursor(CDC* pDC);
  virtual void MoveCursor(CPoint* pt);
  virtual UINT GetCommand();
  virtual void SetCommand(UINT nCommand);
  virtual void SetMessage(UINT nMessage);
  virtual void SetErrorMessage(UINT nMessage);
  virtual UINT GetMessage();
  virtual void UpdateUI();
  virtual BOOL ValidatePoint(CPoint* pt);
  virtual BOOL ActionCursor(BOOL validate);
  virtual BOOL DoAction();
  virtual void EndCursor();
  virtual void FilterPoint(CFilter* pFilter, UINT flags, CPoint* in, CPoint* out);
  virtual void MouseMoveCursor(UINT flags, CPoint* pt);
  virtual void LButtonDownCursor(UINT flags, CPoint* pt);
  virtual void LButtonUpCursor(UINT flags, CPoint* pt);
  virtual void RButtonDownCursor(UINT flags, CPoint* pt);
  virtual void LButtonDblClkCursor(UINT flags, CPoint* pt);
  virtual void RButtonDblClkCursor(UINT flags, CPoint* pt);
  virtual void RButtonUpCursor(UINT flags, CPoint* pt);
  virtual void KeyDownCursor(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void KeyUpCursor(UINT nChar, UINT nRepCnt, UINT nFlags);
  virtual void OnCancelMode();
  virtual BOOL OnSetCursor();
  // Asks a point by the point dialog; TRUE when the user confirmed it.
  virtual BOOL QueryKeyboardPoint(CPoint* pOut, CPoint* pInit);

  CGraphView* GetCursorView() const { return m_pView; }
  // The active MDI child of the main window when it is a framework child.
  CBaseMdiChild* GetCursorMDI() const;

  void EmptyPoints();
  int GetNumberPointsCursor() const { return m_nLastPoint; }
  BOOL GetLastPoint(CPoint* pt) const;
  BOOL GetPoint(CPoint* pt, int i) const;
  long GetPointsCursor(CPoint* array) const;
  // Redraws on a freshly painted context what the state says is on screen.
  void PaintCursor(CDC* pDC);

  void SetCursorBmp(char* lpszCursor);
  int GetTypeCursor() const { return m_nType; }
  int SetTypeCursor(int type);
  int GetTypeCursorVector() const { return m_nPointerMode; }
  int SetTypeCursorVector(int mode);
  int GetDrawnLevel() const { return m_nDrawnLevel; }

  // The main window's command routing with a payload; the handler's answer.
  static BOOL SendCommand(UINT id, void* data);

  static constexpr int kAllLevels = 32767;

 protected:
  int EraseCursor(int level, int upTo, CPoint* pt);
  int DrawCursor(int level, int upTo, CPoint* pt);
  // A message box with the error message and the exclamation icon.
  void ShowErrorBox();

  CGraphView* m_pView;
  int m_nLastPoint;
  CPtrArray m_points;
  CPoint m_ptCur;
  int m_nDrawnPoint;
  int m_nDrawnLevel;
  int m_nPointerMode;
  UINT m_nCommand;
  UINT m_nMessage;
  UINT m_nErrorMessage;
  BOOL m_bValid;
  HCURSOR m_hCursor;
  HCURSOR m_hInvalidCursor;
  int m_nType;

 private:
  int KeptIndex(int level, int upTo) const;
  void DropPoints();
};
