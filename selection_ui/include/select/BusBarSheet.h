#pragma once
// CBusBarSheet: the property sheet that carries the busbar page, without
// an Apply button.
#include <afxwin.h>

#include "framework/PropertySheet.h"

class CBusBarSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CBusBarSheet)

 public:
  explicit CBusBarSheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CBusBarSheet(LPCSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CBusBarSheet() override = default;
};
