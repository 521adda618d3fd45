// The viewer's window: the sheet fitted to the window (or at full size), and
// the file menu through which a person prints the sheet or exports it, as
// the command line's /p and /export do.
#include "ViewerOutput.h"

#include "../resources/ViewerIds.h"

#include "arbolin/ArbolinDescription.h"
#include "arbolin/Exceptions.h"

#include <controls/CommonDialogs.h>
#include <gdi/WinPrint.h>

#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr char kWindowClass[] = "ArbolinViewer";

struct Shown {
  CArbolinDescription* layout = nullptr;
  const ViewerOptions* options = nullptr;
  std::string failure;
};

Shown& TheShown() {
  static Shown shown;
  return shown;
}

std::string Text(UINT id) {
  char text[512] = {};
  LoadStringA(tv::ThisModule(), id, text, sizeof text);
  return text;
}

// A text resource with its %s filled in, in order.
std::string Formatted(UINT id, const std::string& first, const std::string& second = std::string()) {
  const std::string pattern = Text(id);
  std::vector<char> text(pattern.size() + first.size() + second.size() + 1);
  std::snprintf(text.data(), text.size(), pattern.c_str(), first.c_str(), second.c_str());
  return text.data();
}

void Tell(HWND window, const std::string& text, UINT icon) {
  MessageBoxA(window, text.c_str(), kWindowClass, MB_OK | icon);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  Shown& s = TheShown();
  DrawLayoutOnScreen(*s.layout, hdc, CRect(client), *s.options, s.failure);
  EndPaint(hwnd, &ps);
}

// ---------------------------------------------------------------- print

// A DEVMODE in movable memory for the print dialog: the sheet's orientation.
HGLOBAL SheetDevMode(CArbolinDescription& layout) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODE));
  if (!memory) return nullptr;
  auto* mode = static_cast<DEVMODE*>(GlobalLock(memory));
  tv::DefaultDevMode(mode);
  mode->dmFields |= DM_ORIENTATION;
  mode->dmOrientation = layout.Orientation_Is_Landscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  GlobalUnlock(memory);
  return memory;
}

void PrintFromWindow(HWND window) {
  Shown& s = TheShown();
  PRINTDLG pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = window;
  pd.hDevMode = SheetDevMode(*s.layout);
  pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
  const BOOL chosen = PrintDlg(&pd);
  if (pd.hDevMode) GlobalFree(pd.hDevMode);
  if (pd.hDevNames) GlobalFree(pd.hDevNames);
  if (!chosen) return;  // the person chose not to print
  std::string error;
  const std::string before = tv::LastPrintOutput();
  const int code = PrintLayoutOn(*s.layout, pd.hDC, s.options->view, s.options->file, error);
  if (code != 0) {
    Tell(window, Formatted(IDS_VIEWER_PRINT_FAILED, error), MB_ICONEXCLAMATION);
    return;
  }
  // Where the page went, when the printer kept it as a file.
  const std::string printed = tv::LastPrintOutput();
  std::error_code ignored;
  if (!printed.empty() && printed != before && std::filesystem::exists(printed, ignored))
    Tell(window, Formatted(IDS_VIEWER_PRINTED, printed), MB_ICONINFORMATION);
}

// ---------------------------------------------------------------- export

// The file types of the export dialog, in its filter's order.
constexpr const char* kExportTypes[] = {"dxf", "dwg", "emf"};

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The type the person chose: the file's own extension when it names one,
// else the dialog's type.
std::string ChosenType(const std::string& file, DWORD filterIndex) {
  const std::string extension = Lower(std::filesystem::path(file).extension().string());
  for (const char* type : kExportTypes)
    if (extension == std::string(".") + type) return type;
  return kExportTypes[filterIndex >= 1 && filterIndex <= 3 ? filterIndex - 1 : 0];
}

// The file name offered: the layout file's name with the type's extension,
// in the current folder.
std::string OfferedName(const std::string& layoutFile, const std::string& type) {
  std::string name = layoutFile.substr(layoutFile.find_last_of("\\/") + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name + "." + type;
}

void ExportFromWindow(HWND window) {
  Shown& s = TheShown();
  const std::string type = PreferredExportType();
  std::string filter = Text(IDS_VIEWER_EXPORT_FILTER);
  for (char& c : filter)
    if (c == '|') c = '\0';
  const std::string title = Text(IDS_VIEWER_EXPORT_TITLE);
  char path[MAX_PATH] = {};
  std::strncpy(path, OfferedName(s.options->file, type).c_str(), sizeof path - 1);
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = window;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = type == "dwg" ? 2 : 1;
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrDefExt = type.c_str();
  ofn.lpstrTitle = title.c_str();
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetSaveFileName(&ofn)) return;
  const std::string file = path;
  std::string written, error;
  int code = 1;
  try {
    code = ExportLayoutTo(*s.layout, ChosenType(file, ofn.nFilterIndex), file, s.options->view, written, error);
  } catch (const XExceptions& e) {
    error = e.Message();
  }
  if (code != 0)
    Tell(window, Formatted(IDS_VIEWER_EXPORT_FAILED, file, error), MB_ICONEXCLAMATION);
  else
    // The name as the person gave it, unless the export went elsewhere (a
    // DWG is written as DXF).
    Tell(window, Formatted(IDS_VIEWER_EXPORTED, ChosenType(file, ofn.nFilterIndex) == "dwg" ? written : file),
         MB_ICONINFORMATION);
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ID_VIEWER_PRINT: PrintFromWindow(hwnd); return 0;
        case ID_VIEWER_EXPORT: ExportFromWindow(hwnd); return 0;
        case ID_VIEWER_CLOSE: PostMessageA(hwnd, WM_CLOSE, 0, 0); return 0;
        default: break;
      }
      break;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int ShowLayout(CArbolinDescription& layout, const ViewerOptions& options, std::string& error) {
  Shown& s = TheShown();
  s.layout = &layout;
  s.options = &options;
  const HINSTANCE module = tv::ThisModule();
  WNDCLASSA wc{};
  wc.lpfnWndProc = ViewerProc;
  wc.hInstance = module;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kWindowClass;
  RegisterClassA(&wc);
  const std::string title = options.file.substr(options.file.find_last_of("\\/") + 1);
  HMENU menu = LoadMenuA(module, MAKEINTRESOURCE(IDR_VIEWER));
  HWND window = CreateWindowA(kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 900, 660, nullptr, menu,
                              module, nullptr);
  if (!window) {
    error = "can not create the viewer's window";
    return 1;
  }
  HACCEL keys = LoadAcceleratorsA(module, MAKEINTRESOURCE(IDR_VIEWER));
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (keys && TranslateAccelerator(window, keys, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  if (!s.failure.empty()) {
    error = s.failure;
    return 1;
  }
  return 0;
}
