#pragma once
// CFormatExportDWG: the export library's settings dialog "Eksportformat":
// DXF, or DWG (which this library writes as DXF under the .dxf extension).
// AfficheFormatExportDWG edits the export type in place (EXPORT_TYPE_DXF or
// EXPORT_TYPE_DWG) and gives 1 when the user confirmed, 0 otherwise (the
// type is then left as it was).
#include <afxwin.h>

class CFormatExportDWG {
 public:
  explicit CFormatExportDWG(CWnd* pParent = nullptr) : m_pParent(pParent) {}
  int AfficheFormatExportDWG(DWORD& dwType);

 private:
  CWnd* m_pParent;
};
