#pragma once
// CAnimateCtrl: the framework's wrapper of an animation control ("SysAnimate32").
#include "framework/Wnd.h"
#include "controls/Animate.h"

class CAnimateCtrl : public CWnd {
  DECLARE_DYNAMIC(CAnimateCtrl)

 public:
  CAnimateCtrl();
  ~CAnimateCtrl() override;

  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // An "AVI" resource of that name from the first module of the framework's
  // chain that holds it; a name that no module holds is taken as a file.
  BOOL Open(LPCSTR lpszFileName);
  BOOL Open(UINT nID) { return Open(MAKEINTRESOURCE(nID)); }
  BOOL Play(UINT nFrom, UINT nTo, UINT nRep) { return Animate_Play(m_hWnd, nFrom, nTo, static_cast<int>(nRep)); }
  BOOL Stop() { return Animate_Stop(m_hWnd); }
  BOOL Close() { return Animate_Close(m_hWnd); }
  BOOL Seek(UINT nTo) { return Animate_Seek(m_hWnd, nTo); }
  BOOL IsPlaying() const { return Animate_IsPlaying(m_hWnd); }
};
