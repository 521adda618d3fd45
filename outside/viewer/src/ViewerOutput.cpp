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

constexpr char kWindowClass[] = "ArbolinViewer";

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

// ---------------------------------------------------------------- display

struct Shown {
  CArbolinDescription* layout = nullptr;
  const ViewerOptions* options = nullptr;
  std::string failure;
};

Shown& TheShown() {
  static Shown shown;
  return shown;
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  CDC dc;
  dc.Attach(hdc);
  Shown& s = TheShown();
  try {
    const int saved = dc.SaveDC();
    // Full size: 0.1 mm units at the screen's 96 pixels per inch.
    MapSheet(dc, SheetRectangle(*s.layout), CRect(client), s.options->fitToScreen, 254.0 / 96.0);
    DrawSheet(*s.layout, dc, s.options->view, false);
    dc.RestoreDC(saved);
  } catch (const XExceptions& e) {
    s.failure = e.Message();
  }
  dc.Detach();
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

int ShowLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error) {
  Shown& s = TheShown();
  s.layout = &layout;
  s.options = &options;
  WNDCLASSA wc{};
  wc.lpfnWndProc = ViewerProc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kWindowClass;
  RegisterClassA(&wc);
  const std::string title = options.file.substr(options.file.find_last_of("\\/") + 1);
  HWND window = CreateWindowA(kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 900, 660, nullptr, nullptr,
                              wc.hInstance, nullptr);
  if (!window) {
    error = "can not create the viewer's window";
    return 1;
  }
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (!s.failure.empty()) {
    error = s.failure;
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------- print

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
  CDC dc;
  dc.Attach(hdc);
  DOCINFO info{};
  info.cbSize = sizeof info;
  info.lpszDocName = options.file.c_str();
  int code = 1;
  if (dc.StartDoc(&info) > 0 && dc.StartPage() > 0) {
    const CRect page(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    MapSheet(dc, SheetRectangle(layout), page, true, 1.0);
    DrawSheet(layout, dc, options.view, false);
    if (dc.EndPage() > 0 && dc.EndDoc() > 0) code = 0;
  }
  if (code) error = "printing failed";
  dc.DeleteDC();
  return code;
}

// ---------------------------------------------------------------- export

namespace {

int ExportMetafile(CArbolinDescription& layout, const ViewerOptions& options, std::string& error) {
  const CRect sheet = SheetRectangle(layout);
  // The frame in hundredths of a millimetre: sheet units are 0.1 mm.
  const RECT frame{0, 0, sheet.Width() * 10, -sheet.Height() * 10};
  // The description, as the call expects it, ends with two NULs.
  HDC hdc = CreateEnhMetaFile(nullptr, options.exportFile.c_str(), &frame, "ArbolinViewer\0");
  if (!hdc) {
    error = "can not create " + options.exportFile;
    return 1;
  }
  CDC dc;
  dc.Attach(hdc);
  MapSheet(dc, sheet, CRect(0, 0, sheet.Width(), -sheet.Height()), true, 1.0);
  DrawSheet(layout, dc, options.view, true);
  dc.Detach();
  HENHMETAFILE made = CloseEnhMetaFile(hdc);
  if (!made) {
    error = "can not write " + options.exportFile;
    return 1;
  }
  DeleteEnhMetaFile(made);
  return 0;
}

int ExportDrawing(CArbolinDescription& layout, const ViewerOptions& options, std::string& error) {
  const CRect sheet = SheetRectangle(layout);
  HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC hdc = CreateCompatibleDC(screen);
  DeleteDC(screen);
  CDC dc;
  dc.Attach(hdc);
  MapSheet(dc, sheet, CRect(0, 0, sheet.Width(), -sheet.Height()), true, 1.0);
  if (options.format == "dwg") {
    C_extended_dc::SetExportTypeDXFDWF(EXPORT_TYPE_DWG);
    std::fprintf(stderr, "ArbolinViewer: DWG is written as DXF\n");
  }
  int code = 1;
  if (C_extended_dc::BeginLayeredExport(&dc, options.exportFile.c_str())) {
    try {
      DrawSheet(layout, dc, options.view, true);
    } catch (...) {
      C_extended_dc::AbortLayeredExport();
      dc.DeleteDC();
      throw;
    }
    code = C_extended_dc::EndLayeredExport().empty() ? 1 : 0;
  }
  if (code) error = "can not write " + options.exportFile;
  dc.DeleteDC();
  return code;
}

}  // namespace

int ExportLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error) {
  std::string format = options.format;
  if (format.empty()) {
    const std::string& f = options.exportFile;
    format = f.size() > 4 && (f.substr(f.size() - 4) == ".emf" || f.substr(f.size() - 4) == ".EMF") ? "emf" : "dxf";
  }
  if (options.formatNumber != 0)
    std::fprintf(stderr, "ArbolinViewer: export number %d accepted\n", options.formatNumber);
  if (format == "emf") return ExportMetafile(layout, options, error);
  ViewerOptions o = options;
  o.format = format;
  return ExportDrawing(layout, o, error);
}
