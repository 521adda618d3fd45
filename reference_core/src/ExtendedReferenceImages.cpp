// An extended reference's bitmaps (product image, picture, drawing), drawn
// into a device context or shown in the one floating image window, its
// technical document's path and its panel names.
#include "BmpFile.h"
#include "KelvaneKeys.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/FunctGrp.h"
#include "kelvane/ImageWnd.h"
#include "kelvane/RefGrp.h"
#include "rowlex/RWXRegistryAccess.h"

#include <afxwin.h>

// The four folders are shared by all references. Each stays empty until a path is first needed, is
// then read from the registry, and is reused from there on; calling a Set...Directory method reads
// it again.
CString CExtendedReference::m_sStaticImageDirectory;
CString CExtendedReference::m_sStaticPictureDirectory;
CString CExtendedReference::m_sStaticDrawingDirectory;
CString CExtendedReference::m_sStaticTechnicalDocumentDirectory;
// One window serves every reference: ToggleImage creates it, and DisplayImage hands it the
// reference to show.
CImageWnd* CExtendedReference::m_static_pImageWnd = nullptr;

namespace {

// The three display bits are tested separately in Display and may be combined: 0x101 inverts the
// bitmap's area and then writes the label over it.
constexpr WORD DISPLAY_INVERT = 0x1;
constexpr WORD DISPLAY_FOCUS = 0x2;
constexpr WORD DISPLAY_LABEL = 0x100;
constexpr COLORREF kLabelBackground = RGB(255, 255, 200);
// White pixels are the ones DrawBmpTransparent is told to leave out.
constexpr COLORREF kTransparent = RGB(255, 255, 255);

// Reads one machine-wide folder; FALSE leaves it empty.
BOOL ReadFolder(CString& folder, const char* key, const char* value, const char* below = nullptr) {
  // Emptied first so that a failed read does not leave an old folder behind, and so that PathIn
  // sees the folder as unread and tries again.
  folder.Empty();
  CRWXRegistryAccess registry(HKEY_LOCAL_MACHINE, key);
  if (!registry.OpenKey(0)) return FALSE;
  if (!registry.GetValueData(value, folder, 0)) {
    // The key is open at this point, so this exit has to close it too.
    registry.CloseKey();
    return FALSE;
  }
  // A subfolder is added only after a successful read: a value of "C:\\Prog" with "AppBmp" below
  // it becomes "C:\\Prog\\AppBmp".
  if (below) folder += CString("\\") + below;
  return registry.CloseKey();
}

// The reader must fill the same static folder that is passed in, because its result is ignored and
// the folder is used straight afterwards. Each caller therefore has to pair a folder with its own
// Set...Directory method.
CString PathIn(CString& folder, BOOL (*read)(), const CString& file) {
  if (folder.IsEmpty()) read();
  return folder + "\\" + file;
}

}  // namespace

BOOL CExtendedReference::SetImageDirectory() {
  return ReadFolder(m_sStaticImageDirectory, kelvane::kProgramKey, "ImagePath");
}

BOOL CExtendedReference::SetPictureDirectory() {
  return ReadFolder(m_sStaticPictureDirectory, kelvane::kProgramKey, "MeterbPictDir");
}

BOOL CExtendedReference::SetDrawingDirectory() {
  return ReadFolder(m_sStaticDrawingDirectory, kelvane::kProgramKey, "MainPath", "AppBmp");
}

BOOL CExtendedReference::SetTechnicalDocumentDirectory() {
  return ReadFolder(m_sStaticTechnicalDocumentDirectory, kelvane::kDirectoriesKey, "Technical Documents");
}

CString CExtendedReference::GetPictureFileName() { return ReadField(m_sPictureFileName); }

CString CExtendedReference::GetDrawingFileName() { return ReadField(m_sDrawingFileName); }

// ---- Rectangles and drawing ----

void CExtendedReference::GetRect(CString file, CRect& rect) {
  if (file.IsEmpty()) return;
  long width = 0, height = 0;
  // A bitmap whose size cannot be read gives the rectangle 0, 0, 0, 0, while an empty file name,
  // handled above, leaves the caller's rectangle as it was.
  if (ReadBmpSize(file, width, height) != 1) width = height = 0;
  rect.SetRect(0, 0, static_cast<int>(width), static_cast<int>(height));
}

void CExtendedReference::GetImageRect(CRect& rect) {
  GetRect(PathIn(m_sStaticImageDirectory, SetImageDirectory, GetImageFileName()), rect);
}

void CExtendedReference::GetPictureRect(CRect& rect) {
  GetRect(PathIn(m_sStaticPictureDirectory, SetPictureDirectory, GetPictureFileName()), rect);
}

void CExtendedReference::GetDrawingRect(CRect& rect) {
  GetRect(PathIn(m_sStaticDrawingDirectory, SetDrawingDirectory, GetDrawingFileName()), rect);
}

// The rectangle works in both directions, as described at Display. Product images are drawn at
// full size and labelled with the article's own name.
void CExtendedReference::DisplayImage(CDC& dc, int x, int y, WORD flags, CRect& rect, BOOL transparent) {
  Display(PathIn(m_sStaticImageDirectory, SetImageDirectory, GetImageFileName()), dc, x, y, flags, rect,
          transparent, 1.0f, FALSE);
}

void CExtendedReference::DisplayPicture(CDC& dc, int x, int y, WORD flags, CRect& rect, BOOL transparent,
                                        float scale, BOOL componentName) {
  Display(PathIn(m_sStaticPictureDirectory, SetPictureDirectory, GetPictureFileName()), dc, x, y, flags, rect,
          transparent, scale, componentName);
}

void CExtendedReference::DisplayDrawing(CDC& dc, int x, int y, WORD flags, CRect& rect, BOOL transparent,
                                        float scale) {
  Display(PathIn(m_sStaticDrawingDirectory, SetDrawingDirectory, GetDrawingFileName()), dc, x, y, flags, rect,
          transparent, scale, FALSE);
}

void CExtendedReference::Display(CString file, CDC& dc, int x, int y, WORD flags, CRect& rect, BOOL transparent,
                                 float scale, BOOL componentName) {
  // From here on rect has two roles. On entry it selects the part of the bitmap to draw, with all
  // zeros meaning the whole; on return it holds the scaled size of the bitmap with its origin at
  // 0, 0. A caller reusing the variable must reset it first.
  if (file.IsEmpty()) return;
  // The requested part must be saved before rect is overwritten with the bitmap's size.
  CRect source = rect;
  rect.SetRectEmpty();
  GetRect(file, rect);
  // The size is scaled and cut to whole pixels: 200 x 101 at 0.5 gives 100 x 50. Drawn at 10, 20,
  // the target below then runs from 10, 20 to 110, 70.
  rect.right = static_cast<int>(rect.right * scale);
  rect.bottom = static_cast<int>(rect.bottom * scale);
  CRect target = rect;
  target.OffsetRect(x, y);
  // The transparent branch is tested first below, so the wish for transparency has to be dropped
  // for a scaled bitmap to reach StretchBmp.
  if (scale != 1.0f) transparent = FALSE;

  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  if (LoadBmpFile(dc.m_hDC, file, bitmap, palette) == 1) {
    if (transparent) {
      CDC memory;
      memory.CreateCompatibleDC(&dc);
      // The previous object is selected back before the bitmap is deleted, because GDI does not
      // delete a bitmap that is still selected into a device context.
      HGDIOBJ old = ::SelectObject(memory.m_hDC, bitmap);
      DrawBmpTransparent(dc.m_hDC, memory.m_hDC, static_cast<short>(x), static_cast<short>(y), rect.Width(),
                         rect.Height(), kTransparent);
      ::SelectObject(memory.m_hDC, old);
    } else if (scale == 1.0f) {
      if (source.left == 0 && source.top == 0 && source.right == 0 && source.bottom == 0)
        DrawBmp(dc.m_hDC, bitmap, palette, x, y);
      else
        DrawBmpPart(dc.m_hDC, bitmap, palette, x, y, source);
    } else {
      StretchBmp(dc.m_hDC, bitmap, palette, x, y, rect);
    }
    // The handles made by LoadBmpFile belong to this method; the palette may be null.
    DeleteObject(bitmap);
    if (palette) DeleteObject(palette);
  }
  // Both marks cover the full scaled size, even if only a part of the bitmap was drawn.
  // DrawFocusRect works by XOR, so drawing the same frame a second time removes it.
  if (flags & DISPLAY_INVERT) dc.InvertRect(&target);
  if (flags & DISPLAY_FOCUS) dc.DrawFocusRect(&target);
  if (!(flags & DISPLAY_LABEL)) return;
  CString label = GetName();
  // The count builds the components; a released article without any is
  // labelled with its own name.
  if (componentName && GetReleaseShape() == RELEASE_2 && GetComponentCount() > 0) {
    // If the first component is null, the label keeps the article's own name.
    if (CReference* first = GetComponentAt(0)) label = first->GetName();
  }
  CGdiObject* oldFont = dc.SelectStockObject(ANSI_VAR_FONT);
  const COLORREF oldBack = dc.SetBkColor(kLabelBackground);
  const CSize extent = dc.GetTextExtent(label);
  // The box is exactly as large as the text, with its top left corner at x, y, so the label covers
  // that corner of the bitmap. ETO_OPAQUE fills the box with the background colour set above.
  const CRect labelRect(x, y, x + extent.cx, y + extent.cy);
  dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &labelRect, label, nullptr);
  dc.SetBkColor(oldBack);
  // The device context belongs to the caller, so its font and background colour are put back.
  if (oldFont) dc.SelectObject(oldFont);
}

// ---- The image window ----

void CExtendedReference::ToggleImage(HWND parent) {
  if (!m_static_pImageWnd) m_static_pImageWnd = new CImageWnd;
  CImageWnd& window = *m_static_pImageWnd;
  // The C++ object can exist without a window, either before the first creation or after the
  // window was destroyed; the same object then gets a new window. The parent matters only here and
  // is ignored when an existing window is toggled.
  if (!window.m_hWnd) {
    const CString windowClass = AfxRegisterWndClass(0);
    if (!window.CreateEx(WS_EX_NOPARENTNOTIFY, windowClass, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                         0, 0, 100, 100, parent, nullptr))
      return;
    window.ShowWindow(SW_SHOWNA);
    return;
  }
  // SW_SHOWNA shows the window without activating it, so the keyboard focus stays where it was.
  window.ShowWindow(window.IsWindowVisible() ? SW_HIDE : SW_SHOWNA);
}

BOOL CExtendedReference::IsImageVisible() {
  // The order of the tests matters: the window object must exist and have a handle before
  // IsWindowVisible may be asked.
  return m_static_pImageWnd && m_static_pImageWnd->m_hWnd && m_static_pImageWnd->IsWindowVisible();
}

void CExtendedReference::DisplayImage() {
  // Nothing happens while the window is hidden, so a caller that has just shown it with
  // ToggleImage must call this to fill it.
  if (IsImageVisible()) m_static_pImageWnd->Display(this);
}

// ---- Technical document ----

CString CExtendedReference::GetTechnicalDocumentFilePath() {
  // The result can be ignored because LoadTechDocument sets a file name on failure as well, that
  // of the error page.
  if (!IsLoaded(LOADED_TECHDOC)) LoadTechDocument();
  if (m_sStaticTechnicalDocumentDirectory.IsEmpty()) SetTechnicalDocumentDirectory();
  CSingleLock lock(&m_lock, TRUE);
  if (m_sTechDocFileName.IsEmpty()) return CString();
  // Without a folder the bare file name is returned rather than a path starting with a backslash.
  if (m_sStaticTechnicalDocumentDirectory.IsEmpty()) return m_sTechDocFileName;
  return m_sStaticTechnicalDocumentDirectory + "\\" + m_sTechDocFileName;
}

// ---- Panel names ----

namespace {

// A marker stored in place of the panel list; both GetPanelNames methods then answer with nothing
// and look nothing up.
constexpr const char* kInvalidPanels = "Invalid";

}  // namespace

// Refreshes m_sPanelNames, then returns it. Group 0 looks the panels up by the article's name; any
// other value goes through the functional group that contains the article, and without such a
// group the stored text is returned unchanged.
CString CExtendedReference::GetPanelNames(int group) {
  if (ReadField(m_sPanelNames) == kInvalidPanels) return CString();
  if (group == 0) {
    const short found = FindRefGrp(GetConnection(), GetName(), 0, 0, 0);
    CString panels;
    // If no group is found, panels stays empty and the empty text replaces what was stored before.
    if (found != -1) GetRefGrpPanels(GetConnection(), found, panels);
    SetPanelNames(panels);
  } else if (CFunctGrp* container = GetContainerFunctGrp()) {
    CString unused;
    container->IsPanelIndividuel(unused);
  }
  return ReadField(m_sPanelNames);
}

// Appends the names to the array and returns how many were added. Existing entries are kept,
// except with the "Invalid" marker, which clears the array.
short CExtendedReference::GetPanelNames(CStringArray& names, int group) {
  if (ReadField(m_sPanelNames) == kInvalidPanels) {
    names.RemoveAll();
    return 0;
  }
  GetPanelNames(group);
  const CString stored = ReadField(m_sPanelNames);
  short appended = 0;
  int start = 0;
  while (start <= stored.GetLength()) {
    int comma = stored.Find(',', start);
    if (comma < 0) comma = stored.GetLength();
    // Empty pieces are skipped. In "A,,B" the commas are at 1 and 2: A is added, the piece at 2 is
    // empty, B runs from 3 to the end at 4, and the start of 5 ends the loop with 2 names.
    if (comma > start) {
      names.Add(stored.Mid(start, comma - start));
      ++appended;
    }
    start = comma + 1;
  }
  return appended;
}
