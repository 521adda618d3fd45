// The floating image window.
#include "kelvane/ImageWnd.h"

#include "BmpFile.h"
#include "KelvaneKeys.h"
#include "ModuleString.h"
#include "kelvane/Reference.h"
#include "rowlex/RWXRegistryAccess.h"

#include "framework/SingleLock.h"

namespace {

constexpr UINT IDS_DEFAULT_IMAGE = 26253;
constexpr UINT IDI_IMAGE_WINDOW = 26050;
// A client area of exactly this width shows the bitmap at its own size.
constexpr int kUnscaledWidth = 50;

// The four values of the window's rectangle, in this order.
const char* const kRectValues[] = {"dwImageWndX", "dwImageWndY", "dwImageWndWidth", "dwImageWndHeight"};

}  // namespace

BEGIN_MESSAGE_MAP(CImageWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_CLOSE()
  ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CImageWnd::CImageWnd() {
  // The folder is read as far as the installation gives it.
  CRWXRegistryAccess program(HKEY_LOCAL_MACHINE, kelvane::kProgramKey);
  // A CDRomPath of D:\cat and an ImageDir of img give D:\cat\img. ImageDir is looked up only after
  // CDRomPath was found.
  if (program.OpenKey(0) && program.GetValueData("CDRomPath", m_sImageDirectory, 0)) {
    CRWXRegistryAccess directories(HKEY_LOCAL_MACHINE, kelvane::kCDRomDirectoriesKey);
    CString imageDir;
    if (directories.OpenKey(0) && directories.GetValueData("ImageDir", imageDir, 0))
      m_sImageDirectory += "\\" + imageDir;
  }
  // The library's own text goes in first, so that there is a default name even when the registry
  // key cannot be opened.
  m_sDefaultImage = kelvane::ModuleString(IDS_DEFAULT_IMAGE);
  CRWXRegistryAccess own(HKEY_LOCAL_MACHINE, kelvane::kKelvaneKey);
  if (own.OpenKey(0)) own.GetValueData("DefaultImage", m_sDefaultImage, 1);
}

// With no folder known, the file name is used as it stands. No lock is taken here; Display calls
// this while it holds m_lock.
CString CImageWnd::FullName(const CString& file) const {
  return m_sImageDirectory.IsEmpty() ? file : m_sImageDirectory + "\\" + file;
}

CString CImageWnd::GetImageDirectory() {
  CSingleLock lock(&m_lock, TRUE);
  return m_sImageDirectory;
}

// The copy is made under the lock, so a Display call on another thread cannot change the string
// halfway through.
CString CImageWnd::GetCurrentFile() {
  CSingleLock lock(&m_lock, TRUE);
  return m_sCurrentFile;
}

CString CImageWnd::GetDefaultImage() {
  CSingleLock lock(&m_lock, TRUE);
  return m_sDefaultImage;
}

// Shows the reference's image, or the default one when the reference is null or names no image. A
// null reference leaves the window title as it was.
void CImageWnd::Display(CReference* reference) {
  CString file;
  if (reference) {
    if (m_hWnd) SetWindowText(reference->GetName());
    file = reference->GetImageFileName();
  }
  {
    // The inner block ends the lock before DisplayBitmap, so it is not held while the file is read
    // and the window is resized.
    CSingleLock lock(&m_lock, TRUE);
    if (file.IsEmpty()) file = m_sDefaultImage;
    m_sCurrentFile = FullName(file);
  }
  DisplayBitmap();
}

// Fits the window to the current bitmap and asks for a repaint; the drawing itself is left to
// OnPaint. An unreadable file returns its code before the window is touched, and a missing window
// counts as success.
DWORD CImageWnd::DisplayBitmap() {
  long width = 0, height = 0;
  switch (ReadBmpSize(GetCurrentFile(), width, height)) {
    case 1: break;
    case -1: return kCannotOpen;
    case -2: return kTooLarge;
    default: return kOther;
  }
  if (!m_hWnd) return 0;
  // The bitmap's size is wanted for the client area, so the rectangle is widened by the borders
  // and caption. Its left and top may turn negative, which is why Width and Height are used
  // afterwards.
  CRect frame(0, 0, static_cast<int>(width), static_cast<int>(height));
  ::AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height(), SWP_NOMOVE | SWP_NOACTIVATE);
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Invalidate();
  return 0;
}

// Returning -1 makes the creation fail. A key that cannot be opened or a position that cannot be
// set does so; a missing icon does not.
int CImageWnd::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  CRWXRegistryAccess key(HKEY_CURRENT_USER, kelvane::kKelvaneKey);
  if (!key.OpenKey(1)) return -1;
  DWORD rect[4] = {0, 0, 100, 100};
  // The order is that of kRectValues, as in OnDestroy. A negative coordinate survives the trip
  // through DWORD: -8 is stored as 4294967288 and the cast to int gives -8 again.
  for (int i = 0; i < 4; ++i) key.GetValueData(kRectValues[i], rect[i], 1);
  if (!SetWindowPos(nullptr, static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]),
                    static_cast<int>(rect[3]), SWP_NOZORDER | SWP_NOACTIVATE))
    return -1;
  if (HICON icon = ::LoadIcon(tv::ThisModule(), MAKEINTRESOURCE(IDI_IMAGE_WINDOW)))
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  Display(nullptr);
  return 0;
}

void CImageWnd::OnDestroy() {
  CRect window;
  GetWindowRect(&window);
  CWnd::OnDestroy();
  CRWXRegistryAccess key(HKEY_CURRENT_USER, kelvane::kKelvaneKey);
  if (!key.OpenKey(1)) return;
  key.SetValueData(kRectValues[0], static_cast<DWORD>(window.left));
  key.SetValueData(kRectValues[1], static_cast<DWORD>(window.top));
  key.SetValueData(kRectValues[2], static_cast<DWORD>(window.Width()));
  key.SetValueData(kRectValues[3], static_cast<DWORD>(window.Height()));
}

void CImageWnd::PaintCrossedFrame(CDC& dc, const CRect& client) {
  CBrush grey(RGB(128, 128, 128));
  dc.FrameRect(&client, &grey);
  CPen black(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* oldPen = dc.SelectObject(&black);
  dc.MoveTo(client.left, client.top);
  dc.LineTo(client.right, client.bottom);
  // LineTo leaves out its end point, and right and bottom lie one past the last pixel. In a client
  // area of 100 by 100 this diagonal starts at (99, 0), aims at (-1, 100) and last paints (0, 99).
  dc.MoveTo(client.right - 1, client.top);
  dc.LineTo(client.left - 1, client.bottom);
  // The old pen goes back first, because black must not be destroyed while it is selected.
  dc.SelectObject(oldPen);
}

void CImageWnd::OnPaint() {
  // The paint context validates the window, so it must exist before the early return too;
  // otherwise WM_PAINT would keep coming.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  if (LoadBmpFile(dc.m_hDC, GetCurrentFile(), bitmap, palette) != 1) {
    PaintCrossedFrame(dc, client);
    return;
  }
  if (client.Width() == kUnscaledWidth) {
    CBrush light(RGB(192, 192, 192));
    dc.FrameRect(&client, &light);
    DrawBmp(dc.m_hDC, bitmap, palette, 0, 0);
  } else {
    StretchBmp(dc.m_hDC, bitmap, palette, 0, 0, client);
  }
  DeleteObject(bitmap);
  if (palette) DeleteObject(palette);
}

// The picture is scaled to the client area, so a new size needs a full repaint.
void CImageWnd::OnSize(UINT type, int width, int height) {
  CWnd::OnSize(type, width, height);
  Invalidate();
}

void CImageWnd::OnLButtonDown(UINT, CPoint) { DisplayBitmap(); }

// The base handler is not called, so the window is only hidden and keeps its state.
void CImageWnd::OnClose() { ShowWindow(SW_HIDE); }

void CImageWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
  info->ptMinTrackSize.x = 0;
  info->ptMinTrackSize.y = 0;
}
