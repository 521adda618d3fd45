#pragma once
// CDynComboBox: a combo box that bars create from its run-time class; the
// frameworks derive their toolbar combo boxes from it.
#include <afxwin.h>

class CDynComboBox : public CComboBox {
  DECLARE_DYNCREATE(CDynComboBox)

 public:
  CDynComboBox() = default;
  ~CDynComboBox() override = default;
};
