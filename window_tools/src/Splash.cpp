// The start-up picture: a topmost pop-up showing a device-independent bitmap
// until the user clicks or types, or a timer message arrives.
#include <afxwin.h>
#include <pixlor/Dib.h>

#include "SplashClass.h"
#include "ostrel/OsFunctions.h"

namespace {

constexpr char kSplashClass[] = "InfoWndMFCEx";
constexpr char kOldSplashClass[] = "InfoWndMFC";
constexpr UINT_PTR kSplashTimer = 1306;
constexpr UINT kSplashMilliseconds = 4000;
constexpr UINT kTitleString = 1;

// One splash per process, on the thread that shows it.
HWND g_splash = nullptr;
HHOOK g_hook = nullptr;
// The picture between CreateWindowEx and WM_CREATE, which takes it over.
CDib* g_pendingPicture = nullptr;
// The older form's bitmap, whose address is its creation parameter.
HBITMAP g_oldBitmap = nullptr;

bool ClosesTheSplash(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_TIMER:
      return true;
    default:
      return false;
  }
}

// Watches what the thread retrieves; the message itself goes on as usual.
LRESULT CALLBACK SplashHook(int code, WPARAM wParam, LPARAM lParam) {
  // Windows requires a negative code to be passed on without being looked at.
  if (code < 0) return CallNextHookEx(g_hook, code, wParam, lParam);
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  // The target window is not compared, so a click, key or timer for another window of this thread
  // closes the splash too. The splash's own timer ends it after 4000 milliseconds at the latest,
  // once messages are retrieved.
  if (message && g_splash && ClosesTheSplash(message->message)) {
    // Posting lets the current message be handled before the window goes. Clearing the handle and
    // removing the hook at once keep a second key press from posting again.
    PostMessage(g_splash, WM_CLOSE, 0, 0);
    g_splash = nullptr;
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
  return 0;
}

bool InstallHook() {
  // The hook covers the current thread alone and its procedure lies in this process, so no module
  // is given.
  g_hook = SetWindowsHookEx(WH_GETMESSAGE, SplashHook, nullptr, GetCurrentThreadId());
  return g_hook != nullptr;
}

void RemoveHook() {
  if (g_hook) UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

CString SplashTitle() {
  char title[64] = "";
  // The buffer starts empty, so a missing string gives an empty title; a long one is cut to 63
  // characters.
  LoadString(tv::ThisModule(), kTitleString, title, sizeof title);
  return title;
}

HWND CreateSplash(const char* windowClass, HINSTANCE module, HWND parent, int width, int height, void* parameter) {
  // Centres on the primary screen: a picture 400 wide on a 1920 screen starts at x = 760.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  return CreateWindowEx(WS_EX_TOPMOST, windowClass, SplashTitle(), WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS, x, y,
                        width, height, parent ? parent : GetDesktopWindow(), nullptr, module, parameter);
}

// Steps 4 and 5 of both forms: the sound, then the window on show.
void ShowSplash(HINSTANCE module, UINT id, HWND parent) {
  // The sound shares the picture's resource number. It plays in the background so the window is
  // not held up, and a missing sound stays silent.
  if (waveOutGetNumDevs() > 0) PlaySound(MAKEINTRESOURCE(id), module, SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
  ShowWindow(g_splash, SW_SHOWNORMAL);
  // Showing the splash activates it, so activation goes back to the parent; UpdateWindow then
  // paints at once, without waiting for a message loop.
  if (parent) SetActiveWindow(parent);
  UpdateWindow(g_splash);
}

// Null before WM_CREATE has stored the picture and again after WM_DESTROY.
CDib* PictureOf(HWND window) { return reinterpret_cast<CDib*>(GetWindowLongPtr(window, GWLP_USERDATA)); }

void RealizePicture(HWND window, BOOL background) {
  CDib* picture = PictureOf(window);
  if (!picture) return;
  HDC dc = GetDC(window);
  picture->RealizeDIBPalette(dc, background);
  ReleaseDC(window, dc);
  InvalidateRect(window, nullptr, FALSE);
}

void PaintPicture(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  PictureOf(window)->PaintDIB(dc, &client, &client);
  EndPaint(window, &paint);
}

}  // namespace

namespace ostrel {

bool RegisterSplashClass() {
  WNDCLASS wc{};
  // A global class can be found from any module of the process, which CreateSplash needs because
  // it is given the caller's module.
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = InfoWndProc;
  wc.cbWndExtra = 2;
  wc.hInstance = tv::ThisModule();
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kSplashClass;
  return RegisterClass(&wc) != 0;
}

void UnregisterSplashClass() { UnregisterClass(kSplashClass, tv::ThisModule()); }

}  // namespace ostrel

LRESULT CALLBACK InfoWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam) {
  switch (nMessage) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      SetWindowLongPtr(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      // Clearing the pending pointer marks the change of owner: the window now deletes the picture
      // in WM_DESTROY, and OS_ShowInitialMessageEx must not.
      if (create->lpCreateParams == g_pendingPicture) g_pendingPicture = nullptr;
      SetTimer(hWnd, kSplashTimer, kSplashMilliseconds, nullptr);
      return 0;
    }
    case WM_PAINT:
      // Without a picture the default procedure handles the paint and validates the area.
      if (!PictureOf(hWnd)) break;
      PaintPicture(hWnd);
      return 0;
    case WM_TIMER:
      // The hook has seen this message before it arrives here and has posted the close, so the
      // timer need not fire again.
      KillTimer(hWnd, kSplashTimer);
      return 0;
    case WM_DESTROY:
      delete PictureOf(hWnd);
      SetWindowLongPtr(hWnd, GWLP_USERDATA, 0);
      return 0;
    case WM_QUERYNEWPALETTE:
      RealizePicture(hWnd, FALSE);
      return 1;
    case WM_PALETTECHANGED:
      // Reacting to the window's own palette change would cause another change and never end.
      if (reinterpret_cast<HWND>(wParam) != hWnd) RealizePicture(hWnd, TRUE);
      return 0;
    case WM_PALETTEISCHANGING:
      return 0;
    default:
      break;
  }
  return DefWindowProc(hWnd, nMessage, wParam, lParam);
}

// The result tells whether a hook was removed, not whether a window was: with no hook it is 0 even
// if a splash was destroyed.
int OS_KillInitialMessage() {
  if (g_splash) DestroyWindow(g_splash);
  g_splash = nullptr;
  if (!g_hook) return 0;
  const int removed = UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
  return removed;
}

int OS_ShowInitialMessageEx(HINSTANCE hModule, UINT nID, HWND hParent) {
  // A hook left behind would later close whatever splash is stored.
  OS_KillInitialMessage();
  // The hook comes before the window, because without it nothing would close the splash on a
  // click, a key or the timer.
  if (!InstallHook()) return 0;
  auto* picture = new CDib;
  DWORD width = 0, height = 0;
  if (!picture->LoadDIB(nID) || !picture->GetDIBSize(&width, &height)) {
    RemoveHook();
    delete picture;
    return 0;
  }
  g_pendingPicture = picture;
  g_splash = CreateSplash(kSplashClass, hModule, hParent, int(width), int(height), picture);
  // A window that never reached WM_CREATE did not take the picture over.
  delete g_pendingPicture;
  g_pendingPicture = nullptr;
  if (!g_splash) {
    OS_KillInitialMessage();
    return 0;
  }
  ShowSplash(hModule, nID, hParent);
  return 1;
}

int OS_ShowInitialMessage(HINSTANCE hModule, UINT nID, HWND hParent) {
  OS_KillInitialMessage();
  if (!InstallHook()) return 0;
  // A bitmap from an earlier call lives until here, after any stored splash has been destroyed
  // above. It is kept in a global because the window gets its address, which must stay valid after
  // this function returns.
  if (g_oldBitmap) DeleteObject(g_oldBitmap);
  g_oldBitmap = LoadBitmap(hModule, MAKEINTRESOURCE(nID));
  BITMAP size{};
  if (!g_oldBitmap || !GetObject(g_oldBitmap, sizeof size, &size)) {
    RemoveHook();
    if (g_oldBitmap) DeleteObject(g_oldBitmap);
    g_oldBitmap = nullptr;
    return 0;
  }
  g_splash = CreateSplash(kOldSplashClass, hModule, hParent, size.bmWidth, size.bmHeight, &g_oldBitmap);
  if (!g_splash) {
    OS_KillInitialMessage();
    DeleteObject(g_oldBitmap);
    g_oldBitmap = nullptr;
    return 0;
  }
  ShowSplash(hModule, nID, hParent);
  return 1;
}
