#pragma once
// CDynWnd: a plain window that bars and palettes create from its run-time
// class (the toolbars' custom controls, the palette buttons' base).
#include <afxwin.h>

class CDynWnd : public CWnd {
  DECLARE_DYNCREATE(CDynWnd)

 public:
  CDynWnd() = default;
  ~CDynWnd() override = default;
};
