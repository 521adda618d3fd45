// Drawing the sheet on a window, a printer page, a metafile or the layered
// export: one mapping of the sheet (y up) into a device rectangle, then the
// description's whole-sheet drawing.
#include "ViewerOutput.h"

#include "arbolin/ArbolinDescription.h"
#include "arbolin/Exceptions.h"

#include <export/ExtendedDC.h>
#include <gdi/WinMetaFile.h>
#include <gdi/WinPrint.h>

#include <afxwin.h>

#include <cstdio>
#include <string>

namespace {

// The sheet in logical units, y up (top is the larger y).
CRect SheetRectangle(CArbolinDescription& layout) {
  CRect page;
  layout.get_page_rectangle(page);
  // The page rectangle holds the origin and the page's width and height.
  return CRect(page.left, page.top + page.bottom, page.left + page.right, page.top);
}

// Maps the sheet into the device rectangle: fitted with its proportions
// and centred, or at `unitsPerPixel` from its top-left.
void MapSheet(CDC& dc, const CRect& sheet, const CRect& device, bool fit, double unitsPerPixel) {
  const double w = sheet.Width(), h = -double(sheet.Height());
  double k = 1.0 / unitsPerPixel;
  if (fit) k = std::min(device.Width() / w, device.Height() / h);
  const int vw = std::max(1, int(w * k)), vh = std::max(1, int(h * k));
  C_extended_dc::setMapMode(&dc, MM_ANISOTROPIC);
  C_extended_dc::setWindowOrg(&dc, sheet.left, sheet.top);
  C_extended_dc::setWindowExt(&dc, int(w), -int(h));
  const int x = fit ? device.left + (device.Width() - vw) / 2 : device.left;
  const int y = fit ? device.top + (device.Height() - vh) / 2 : device.top;
  C_extended_dc::setViewportOrg(&dc, x, y);
  C_extended_dc::setViewportExt(&dc, vw, vh);
}

void DrawSheet(CArbolinDescription& layout, CDC& dc, unsigned view, bool full) {
  const CRect sheet = SheetRectangle(layout);
  layout.Draw(&dc, nullptr, view, sheet, false, sheet, full);
}

}  // namespace

// ---------------------------------------------------------------- display

bool DrawLayoutOnScreen(CArbolinDescription& layout, HDC hdc, const CRect& client, const ViewerOptions& options,
                        std::string& failure) {
  CDC dc;
  dc.Attach(hdc);
  bool drawn = true;
  try {
    const int saved = dc.SaveDC();
    // Full size: 0.1 mm units at the screen's 96 pixels per inch.
    MapSheet(dc, SheetRectangle(layout), client, options.fitToScreen, 254.0 / 96.0);
    DrawSheet(layout, dc, options.view, false);
    dc.RestoreDC(saved);
  } catch (const XExceptions& e) {
    failure = e.Message();
    drawn = false;
  }
  dc.Detach();
  return drawn;
}

// ---------------------------------------------------------------- print

int PrintLayoutOn(CArbolinDescription& layout, HDC hdc, unsigned view, const std::string& document,
                  std::string& error) {
  CDC dc;
  dc.Attach(hdc);
  DOCINFO info{};
  info.cbSize = sizeof info;
  info.lpszDocName = document.c_str();
  int code = 1;
  try {
    if (dc.StartDoc(&info) > 0 && dc.StartPage() > 0) {
      const CRect page(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
      MapSheet(dc, SheetRectangle(layout), page, true, 1.0);
      DrawSheet(layout, dc, view, false);
      if (dc.EndPage() > 0 && dc.EndDoc() > 0) code = 0;
    }
    if (code) error = "printing failed";
  } catch (const XExceptions& e) {
    dc.AbortDoc();
    error = e.Message();
  }
  dc.DeleteDC();
  return code;
}

int PrintLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error) {
  DEVMODE mode{};
  tv::DefaultDevMode(&mode);
  mode.dmFields |= DM_ORIENTATION;
  mode.dmOrientation = layout.Orientation_Is_Landscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  HDC hdc = CreateDC("WINSPOOL", tv::PrinterName(), nullptr, &mode);
  if (!hdc) {
    error = "no printer";
    return 1;
  }
  return PrintLayoutOn(layout, hdc, options.view, options.file, error);
}

// ---------------------------------------------------------------- export

namespace {

int ExportMetafile(CArbolinDescription& layout, unsigned view, const std::string& file, std::string& error) {
  const CRect sheet = SheetRectangle(layout);
  // The frame in hundredths of a millimetre: sheet units are 0.1 mm.
  const RECT frame{0, 0, sheet.Width() * 10, -sheet.Height() * 10};
  // The description, as the call expects it, ends with two NULs.
  HDC hdc = CreateEnhMetaFile(nullptr, file.c_str(), &frame, "ArbolinViewer\0");
  if (!hdc) {
    error = "can not create " + file;
    return 1;
  }
  CDC dc;
  dc.Attach(hdc);
  MapSheet(dc, sheet, CRect(0, 0, sheet.Width(), -sheet.Height()), true, 1.0);
  try {
    DrawSheet(layout, dc, view, true);
  } catch (...) {
    dc.Detach();
    DeleteEnhMetaFile(CloseEnhMetaFile(hdc));
    throw;
  }
  dc.Detach();
  HENHMETAFILE made = CloseEnhMetaFile(hdc);
  if (!made) {
    error = "can not write " + file;
    return 1;
  }
  DeleteEnhMetaFile(made);
  return 0;
}

// The layered export; `written` names the file made (a DWG goes out as
// DXF under the .dxf extension).
int ExportDrawing(CArbolinDescription& layout, unsigned view, bool dwg, const std::string& file, std::string& written,
                  std::string& error) {
  const CRect sheet = SheetRectangle(layout);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC hdc = CreateCompatibleDC(screen);
  DeleteDC(screen);
  CDC dc;
  dc.Attach(hdc);
  MapSheet(dc, sheet, CRect(0, 0, sheet.Width(), -sheet.Height()), true, 1.0);
  C_extended_dc::SetExportTypeDXFDWF(dwg ? EXPORT_TYPE_DWG : EXPORT_TYPE_DXF);
  if (dwg) std::fprintf(stderr, "ArbolinViewer: DWG is written as DXF\n");
  int code = 1;
  if (C_extended_dc::BeginLayeredExport(&dc, file.c_str())) {
    try {
      DrawSheet(layout, dc, view, true);
    } catch (...) {
      C_extended_dc::AbortLayeredExport();
      dc.DeleteDC();
      throw;
    }
    written = C_extended_dc::EndLayeredExport();
    code = written.empty() ? 1 : 0;
  }
  if (code) error = "can not write " + file;
  dc.DeleteDC();
  return code;
}

}  // namespace

int ExportLayoutTo(CArbolinDescription& layout, const std::string& format, const std::string& file, unsigned view,
                   std::string& written, std::string& error) {
  if (format == "emf") {
    written = file;
    return ExportMetafile(layout, view, file, error);
  }
  return ExportDrawing(layout, view, format == "dwg", file, written, error);
}

int ExportLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error) {
  std::string format = options.format;
  if (format.empty()) {
    const std::string& f = options.exportFile;
    format = f.size() > 4 && (f.substr(f.size() - 4) == ".emf" || f.substr(f.size() - 4) == ".EMF") ? "emf" : "dxf";
  }
  if (options.formatNumber != 0)
    std::fprintf(stderr, "ArbolinViewer: export number %d accepted\n", options.formatNumber);
  std::string written;
  return ExportLayoutTo(layout, format, options.exportFile, options.view, written, error);
}

std::string PreferredExportType() {
  // The type the planner's "Eksportformat" dialog keeps for the user, read
  // where it writes it and where the planner's start copies it.
  for (const char* key : {"Software\\Quenor\\TovrenPlan\\Common\\", "Software\\Quenor\\TovrenPlan\\Tovren\\"}) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) continue;
    DWORD value = 0, size = sizeof value, type = 0;
    const LONG read = RegQueryValueExA(opened, "ExportTypeDXFDWG", nullptr, &type, reinterpret_cast<LPBYTE>(&value),
                                       &size);
    RegCloseKey(opened);
    if (read == ERROR_SUCCESS && type == REG_DWORD) return value == EXPORT_TYPE_DWG ? "dwg" : "dxf";
  }
  return "dxf";
}
