// The picture window: an article's drawing and its product picture, one
// above the other, each read whole and decoded by the OLE picture loader.
#include "select/ImageWnd.h"
#include "StringOf.h"

#include "Settings.h"
#include "select/DisplayFlags.h"
#include "select/FrameSheet.h"
#include "select/Reference.h"
#include "select/RegistryAccess.h"
#include "pelmic/Registry.h"

#include <vector>

namespace {

using namespace selectlib;

// Shows up to two pictures stacked in a popup window that sizes itself to them. Display turns an
// article's file names into full paths, and DisplayBitmap reads both files into the two picture
// objects the window owns. OnPaint draws from those objects and does not touch the disk. The
// position and size go to the user's registry key on destruction and are read back on creation.
// Closing only hides the window, so the same object can be shown again.
constexpr const char* kSelectSubKey = "Software\\Quenor\\TovrenPlan\\Select";
constexpr COLORREF kBackground = RGB(239, 239, 239);

bool FileExists(const CString& path) { return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

// One placement value: the user's, else the machine's (copied to the
// user), else the default.
DWORD PlacementValue(const char* name, DWORD fallback) {
  CRegistry user(HKEY_CURRENT_USER, kSelectSubKey, "Select");
  DWORD value = 0;
  if (user.GetDWord(name, value) == 0) return value;
  CRegistry machine(HKEY_LOCAL_MACHINE, kSelectSubKey, "Select");
  if (machine.GetDWord(name, value) == 0) {
    // The copy makes the user's key answer from now on; a later change of the machine value no
    // longer reaches this user. The fallback below is returned without being stored.
    user.SetDWord(name, value);
    return value;
  }
  return fallback;
}

}  // namespace

BEGIN_MESSAGE_MAP(CImageWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_ACTIVATE()
  ON_WM_CLOSE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CImageWnd::CImageWnd() {
  ReadDirectory();
  ReadDefaultImageFileName();
}

CImageWnd::~CImageWnd() {
  // Destroyed here, while the object is still a CImageWnd, so that OnDestroy runs and stores the
  // placement. The pictures go afterwards because OnPaint uses them.
  if (m_hWnd) DestroyWindow();
  if (m_pDrawing) m_pDrawing->Release();
  if (m_pPicture) m_pPicture->Release();
}

int CImageWnd::ReadDirectory() {
  CString folder;
  const bool read = ReadMachineString("Software\\Quenor", "ImagePath", folder) == 0;
  // Without the registry value both folders become empty, which GetFullFileName takes as "leave
  // the name alone".
  m_csDrawingFolder = m_csPictureFolder = read ? folder : CString();
  return read ? 1 : 0;
}

void CImageWnd::ReadDefaultImageFileName() {
  CString mainPath;
  ReadMachineString(kProgramKey, "MainPath", mainPath);
  m_csDefaultFile = mainPath + "\\apps\\" + StringOf(26335);
}

// Rewrites `name` in place. With folder "D:\img", "a.bmp" becomes "D:\img\a.bmp" if that file
// exists, else the default file. An empty drawing name also becomes the default file, while an
// empty picture name stays empty and shows nothing.
void CImageWnd::GetFullFileName(BOOL drawing, CString& name) {
  ReadDirectory();
  const CString& folder = drawing ? m_csDrawingFolder : m_csPictureFolder;
  if (folder.IsEmpty()) return;
  if (name.IsEmpty()) {
    if (drawing) name = m_csDefaultFile;
    return;
  }
  name = folder + "\\" + name;
  if (!FileExists(name)) name = m_csDefaultFile;
}

void CImageWnd::SetFileNames(const CString& drawing, const CString& picture) {
  m_csDrawingFile = drawing;
  m_csPictureFile = picture;
  GetFullFileName(TRUE, m_csDrawingFile);
  GetFullFileName(FALSE, m_csPictureFile);
}

void CImageWnd::Display(CReference* reference, BOOL activate) {
  if (reference) {
    SetFileNames(reference->GetDrawingFileName(), reference->GetImageFileName());
    if (m_hWnd) SetWindowText(reference->GetName());
  } else {
    // Set directly: SetFileNames would turn the empty drawing name into the default file once a
    // folder is known.
    m_csDrawingFile.Empty();
    m_csPictureFile = m_csDefaultFile;
  }
  // A hidden window only takes the new names; no file is read for it here.
  if (m_hWnd && IsWindowVisible()) DisplayBitmap();
  if (!activate && m_hWnd) {
    if (CWnd* owner = GetOwner()) owner->SetActiveWindow();
  }
}

// The caller owns the returned picture and must release it. Null stands for every failure: no
// name, no access, an unsuitable length or an unreadable format.
IPicture* CImageWnd::LoadPicture(const CString& path) {
  if (path.IsEmpty()) return nullptr;
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return nullptr;
  const ULONGLONG length = file.GetLength();
  // The 64 MB limit also keeps the narrowing casts of the length below lossless.
  if (length == 0 || length > 64u * 1024 * 1024) return nullptr;
  // CreateStreamOnHGlobal needs a movable block.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(length));
  if (!memory) return nullptr;
  void* bytes = ::GlobalLock(memory);
  const UINT read = file.Read(bytes, static_cast<UINT>(length));
  ::GlobalUnlock(memory);
  IStream* stream = nullptr;
  // TRUE hands the block to the stream, which frees it on its last release. After a short read or
  // a failed call no stream owns it, so it is freed by hand.
  if (read != length || FAILED(::CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    ::GlobalFree(memory);
    return nullptr;
  }
  IPicture* picture = nullptr;
  if (FAILED(::OleLoadPicture(stream, static_cast<LONG>(length), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&picture))))
    picture = nullptr;
  stream->Release();
  return picture;
}

// HIMETRIC counts 2540 units to the inch: a width of 5080 at 96 dpi gives 192 pixels. A null
// picture measures 0 by 0, so callers can add sizes without a test.
SIZE CImageWnd::PixelSize(IPicture* picture) {
  SIZE size{0, 0};
  if (!picture) return size;
  OLE_XSIZE_HIMETRIC width = 0;
  OLE_YSIZE_HIMETRIC height = 0;
  picture->get_Width(&width);
  picture->get_Height(&height);
  HDC screen = ::GetDC(nullptr);
  size.cx = ::MulDiv(width, ::GetDeviceCaps(screen, LOGPIXELSX), 2540);
  size.cy = ::MulDiv(height, ::GetDeviceCaps(screen, LOGPIXELSY), 2540);
  ::ReleaseDC(nullptr, screen);
  return size;
}

void CImageWnd::DisplayBitmap() {
  if (m_pDrawing) m_pDrawing->Release();
  m_pDrawing = LoadPicture(m_csDrawingFile);
  if (m_pPicture) m_pPicture->Release();
  m_pPicture = m_csPictureFile.IsEmpty() ? nullptr : LoadPicture(m_csPictureFile);
  if (!m_hWnd) return;
  const SIZE first = PixelSize(m_pDrawing), second = PixelSize(m_pPicture);
  // The wider picture sets the width and the heights add up: 200x100 above 150x80 needs a client
  // area of 200x180.
  CRect client(0, 0, first.cx > second.cx ? first.cx : second.cx, first.cy + second.cy);
  ::AdjustWindowRectEx(&client, GetStyle(), FALSE, GetExStyle());
  SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Invalidate();
  UpdateWindow();
}

BOOL CImageWnd::CreatePictureWindow(CWnd* owner) {
  const LPCSTR windowClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | (IsShowPicture() ? WS_VISIBLE : 0);
  return CreateEx(WS_EX_NOPARENTNOTIFY, windowClass, "", style, 0, 0, 100, 100, owner ? owner->GetSafeHwnd() : nullptr,
                  nullptr);
}

int CImageWnd::OnCreate(LPCREATESTRUCT create) {
  if (CWnd::OnCreate(create) == -1) return -1;
  // Coordinates left of or above the primary screen survive the DWORD storage: -100 is kept as
  // 4294967196 and cast back to -100.
  const int x = int(PlacementValue("dwImageWndX", 431)), y = int(PlacementValue("dwImageWndY", 210));
  const int width = int(PlacementValue("dwImageWndWidth", 183)), height = int(PlacementValue("dwImageWndHeight", 202));
  if (!SetWindowPos(nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE)) return -1;
  HICON icon = static_cast<HICON>(::LoadImage(AfxFindResourceHandle(MAKEINTRESOURCE(26026), RT_GROUP_ICON),
                                              MAKEINTRESOURCE(26026), IMAGE_ICON, 16, 16, 0));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  SetFileNames("", m_csDefaultFile);
  // The window handle exists by now, so this also resizes the window to the pictures; of the
  // placement set above, the position remains.
  DisplayBitmap();
  return 0;
}

void CImageWnd::OnPaint() {
  CPaintDC dc(this);
  int top = 0;
  for (IPicture* picture : {m_pDrawing, m_pPicture}) {
    if (!picture) continue;
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    picture->get_Width(&width);
    picture->get_Height(&height);
    const SIZE size = PixelSize(picture);
    // HIMETRIC heights run upwards from the bottom edge, so the source starts at `height` and
    // extends by `-height`; otherwise the picture would be upside down.
    picture->Render(dc.GetSafeHdc(), 0, top, size.cx, size.cy, 0, height, width, -height, nullptr);
    top += size.cy;
  }
}

BOOL CImageWnd::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  CBrush brush(kBackground);
  // The pen has the background's colour, else Rectangle would draw a visible border.
  CPen pen(PS_SOLID, 3, kBackground);
  CBrush* oldBrush = dc->SelectObject(&brush);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->Rectangle(&client);
  // The old objects go back first, because a brush or pen still selected into a device context
  // must not be deleted.
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  return TRUE;
}

void CImageWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  Invalidate();
}

void CImageWnd::OnLButtonDown(UINT flags, CPoint point) {
  DisplayBitmap();
  CWnd::OnLButtonDown(flags, point);
}

void CImageWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CWnd::OnActivate(state, other, minimized);
  // With the picture option off, the window stays only as long as it is active.
  if (state == WA_INACTIVE && !IsShowPicture()) ShowWindow(SW_HIDE);
}

void CImageWnd::OnClose() {
  ShowWindow(SW_HIDE);
  // The base handler is not called, since it would destroy the window.
  if (CFrameSheet* sheet = GetFrameSheet()) sheet->ShowPicture(FALSE, FALSE);
  else SetShowPicture(FALSE);
}

void CImageWnd::OnDestroy() {
  CRect window;
  GetWindowRect(&window);
  CRegistry user(HKEY_CURRENT_USER, kSelectSubKey, "Select");
  (void)(user.SetDWord("dwImageWndX", DWORD(window.left)) == 0 && user.SetDWord("dwImageWndY", DWORD(window.top)) == 0 &&
         user.SetDWord("dwImageWndWidth", DWORD(window.Width())) == 0 &&
         user.SetDWord("dwImageWndHeight", DWORD(window.Height())) == 0);
  CWnd::OnDestroy();
}
