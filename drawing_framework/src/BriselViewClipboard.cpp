// The drawing view's clipboard and picture commands: copy and cut of the
// selection as an extended packed drawing, paste of a packed drawing or of
// another program's enhanced metafile through the paste tool, and the
// insertion of a picture file through the picture tool.
#include <afxdlgs.h>
#include <atlimage.h>
#include <comdef.h>

#include <cmath>
#include <cstdio>

#include "DrawingTools.h"
#include "PackedCentre.h"
#include "framont/Cursor.h"
#include "grafex/Grafex.h"
#include "plandor/BriselDoc.h"
#include "plandor/BriselView.h"
#include "plandor/CursorImage.h"
#include "plandor/DecorData.h"
#include "plandor/MetaBrisel.h"
#include "plandor/PasteCursor.h"
#include "plandor/PlandorIds.h"

namespace {

constexpr BYTE kSelectionCount = 66;
// A metafile is halved at most this often: 2^16 times its size is beyond
// the engine's 16-bit range anyway.
constexpr int kMaxHalvings = 16;
// Placed pictures are drawn by the engine through LoadImage, which reads
// Windows bitmaps only: the dialog offers no format it could not draw.
constexpr DWORD kNotPictureFormats = CImage::excludeEMF | CImage::excludeWMF | CImage::excludeIcon;
constexpr DWORD kNotDrawnFormats =
    CImage::excludeGIF | CImage::excludeJPEG | CImage::excludePNG | CImage::excludeTIFF | CImage::excludeOther;
constexpr ULONGLONG kLargestPicture = 0xFFFFFFFFull;

bool Fits(const CRect& drawing, const CRect& work) {
  return std::abs(drawing.Width()) <= std::abs(work.Width()) && std::abs(drawing.Height()) <= std::abs(work.Height());
}

}  // namespace

// ---------------------------------------------------------------- copy and cut

BOOL CBriselView::CopySelection() {
  CBriselDoc* doc = GetDocument();
  if (!doc || !doc->GetMGU() || !SK_GetControl(doc->GetMGU(), kSelectionCount, nullptr)) return FALSE;
  HPACKED packed = SK_CreatePackedEx(doc->GetMGU(), '"');
  if (!packed) return FALSE;
  plandor::CentrePackedAtOrigin(packed);
  CWnd* main = AfxGetMainWnd();
  // The clipboard owns the packed drawing from here, put there or not.
  return SK_SetPackedClipEx(packed, main ? main->GetSafeHwnd() : nullptr) == 1;
}

void CBriselView::OnCmdCopier() { CopySelection(); }

// The selection is deleted only once it is on the clipboard: with another
// program holding the clipboard nothing is lost.
void CBriselView::OnCmdCouper() {
  ResetCursor(1);
  if (!CopySelection()) return;
  SDecorData rec;
  rec.label = 0;
  SendToDocument(ID_BRISEL_DELETE, &rec);
  YieldAction();
}

void CBriselView::OnCmdUICopier(CCmdUI* pCmdUI) {
  CBriselDoc* doc = GetDocument();
  pCmdUI->Enable(doc && doc->IsSelect());
}

// ---------------------------------------------------------------- paste

void CBriselView::OnCmdColler() {
  CBriselDoc* doc = GetDocument();
  if (!doc) return;
  if (CBriselDoc::IsClipboardAvailable()) {
    if (HPACKED packed = doc->GetClipboardData()) PushPasteCursor(packed);
  } else if (CBriselDoc::IsClipboardAvailableEx()) {
    if (HPACKED packed = doc->GetClipboardDataEx()) PushPasteCursor(packed);
  } else if (::IsClipboardFormatAvailable(CF_ENHMETAFILE)) {
    PasteMetaFile();
  }
}

void CBriselView::PasteMetaFile() {
  CBriselDoc* doc = GetDocument();
  if (!doc || !::OpenClipboard(GetSafeHwnd())) return;
  CMetaBrisel converter;
  if (auto metafile = static_cast<HENHMETAFILE>(::GetClipboardData(CF_ENHMETAFILE))) converter.SetMetaFile(metafile);
  ::CloseClipboard();
  HPACKED packed = converter.CreatePackedEx();
  if (!packed) return;
  CRect work(0, 0, 0, 0);
  plandor::WorkRect(doc, &work);
  CRect drawing(plandor::StoredRect(packed));
  doc->VirtualToLogicHalf(&drawing);
  // An empty work area cannot take the drawing at any size.
  bool placed = work.Width() != 0 && work.Height() != 0;
  for (int halvings = 0; placed && !Fits(drawing, work); ++halvings) {
    if (halvings == kMaxHalvings || !SK_ModifyPacked(packed, '6', 0.5, POINT{0, 0}, POINT{0, 0})) placed = false;
    drawing = CRect(plandor::StoredRect(packed));
    doc->VirtualToLogicHalf(&drawing);
  }
  if (!placed) {
    SK_DestroyPacked(packed);
    return;
  }
  PushPasteCursor(packed);
}

void CBriselView::PushPasteCursor(HPACKED hPacked) {
  AddCursor(new CPasteCursor(ID_BRISEL_COLLER, IDC_BRISEL_PASTE, hPacked));
}

void CBriselView::OnCmdUIColler(CCmdUI* pCmdUI) {
  const bool available = CBriselDoc::IsClipboardAvailable() || CBriselDoc::IsClipboardAvailableEx() ||
                         ::IsClipboardFormatAvailable(CF_ENHMETAFILE);
  pCmdUI->Enable(available);
  pCmdUI->SetCheck(available && GetActiveCommand() == ID_BRISEL_COLLER);
}

// ---------------------------------------------------------------- picture

void CBriselView::OnCmdImage() {
  CString filter;
  CSimpleArray<GUID> formats;
  const HRESULT hr =
      CImage::GetImporterFilterString(filter, formats, nullptr, kNotPictureFormats | kNotDrawnFormats, '|');
  if (FAILED(hr)) {
    CString message;
    message.Format("GetExporterFilter failed:\n%x - %s", unsigned(hr), _com_error(hr).ErrorMessage());
    AfxMessageBox(message, MB_OK);
    return;
  }
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, filter, this);
  dialog.m_ofn.nFilterIndex = 0;
  if (dialog.DoModal() != IDOK) return;
  const CString path = dialog.GetPathName();
  // The engine keeps a picture's length in 32 bits: a larger file would
  // be stored cut short.
  CFileStatus status;
  if (CFile::GetStatus(path, status) && status.m_size > kLargestPicture) {
    AfxMessageBox(" Image trop grande", MB_OK);
    return;
  }
  InsertCursor(new CCursorImage(ID_BRISEL_IMAGE, const_cast<char*>(path.GetString())), 1);
}
