/*
 * Turns method calls into progress bar messages sent to m_hWnd. The range, position and step are
 * kept by the control and not here, so the window must exist before these methods have an effect.
 */
#pragma once
// CProgressCtrl: the framework's wrapper of a progress bar ("msctls_progress32").
#include "framework/Wnd.h"
#include "controls/Progress.h"

class CProgressCtrl : public CWnd {
  DECLARE_DYNAMIC(CProgressCtrl)

 public:
  CProgressCtrl();
  ~CProgressCtrl() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // The limits travel as two 16-bit words, nLower in the low one: (0, 100) becomes 0x00640000.
  // Wider limits need SetRange32.
  void SetRange(short nLower, short nUpper) { Send(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
  void SetRange32(int nLower, int nUpper) { Send(PBM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper); }
  void GetRange(int& nLower, int& nUpper) const {
    // Starts at zero, so both limits read 0 if the message goes unanswered.
    PBRANGE range{};
    Send(PBM_GETRANGE, TRUE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
  }
  int GetPos() const { return (int)Send(PBM_GETPOS); }
  int SetPos(int nPos) { return (int)Send(PBM_SETPOS, (WPARAM)nPos); }
  int OffsetPos(int nPos) { return (int)Send(PBM_DELTAPOS, (WPARAM)nPos); }
  int SetStep(int nStep) { return (int)Send(PBM_SETSTEP, (WPARAM)nStep); }
  int StepIt() { return (int)Send(PBM_STEPIT); }
  COLORREF SetBarColor(COLORREF clrBar) { return (COLORREF)Send(PBM_SETBARCOLOR, 0, (LPARAM)clrBar); }
  COLORREF SetBkColor(COLORREF clrNew) { return (COLORREF)Send(PBM_SETBKCOLOR, 0, (LPARAM)clrNew); }

 private:
  // Const so that the getters can share it.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
  }
};
