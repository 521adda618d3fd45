// The worksheet's logo: its file's picture, kept until the file changes.
#include "WorksheetLogo.h"

#include <windows.h>

#include "export/ExtendedDC.h"
#include "numbra/Numbra.h"
#include "ostrel/DMetafile.h"
#include "pixlor/Dib.h"

namespace {

// Inside the logo zone a margin of 5 is kept on every side.
constexpr int kLogoMargin = 5;
// AdjustRect: stretched, keeping the proportions.
constexpr short kFitProportional = 48;

bool IsBitmapName(const CString& path) {
  if (path.GetLength() < 3) return false;
  CString last = path.Right(3);
  last.MakeUpper();
  return last == "BMP";
}

}  // namespace

CWorksheetLogo::CWorksheetLogo() = default;

CWorksheetLogo::~CWorksheetLogo() = default;

CRect CWorksheetLogo::BitmapRect(const CRect& zone, long w, long h) {
  if (w <= 0 || h <= 0) return CRect();
  const long roomWidth = zone.Width() - 2 * kLogoMargin;
  const long roomHeight = zone.top - zone.bottom - 2 * kLogoMargin;
  long width = roomWidth, height = roomWidth * h / w;
  long shiftX = 0, shiftY = 0;
  if (height <= roomHeight) {
    shiftY = (roomHeight - height) / 2;  // letterbox: centred vertically
  } else {
    height = roomHeight;
    width = roomHeight * w / h;
    shiftX = (roomWidth - width) / 2;  // pillarbox: centred horizontally
  }
  const long left = zone.left + kLogoMargin + shiftX, bottom = zone.bottom + kLogoMargin + shiftY;
  return CRect(left, bottom + height, left + width, bottom);
}

CRect CWorksheetLogo::MetafileRect(CDMetafile& metafile, const CRect& zone) {
  // The zone keeps its top above its bottom: the fitted rectangle keeps
  // that orientation, so the picture is played upright, and the outside
  // geometry's inflation, made for that orientation, shrinks it.
  CRect fitted;
  metafile.AdjustRect(zone, &fitted, kFitProportional);
  ZN_InflateRect(&fitted, -10);
  return fitted;
}

bool CWorksheetLogo::Refresh(const CString& path) {
  CFileStatus status;
  if (!CFile::GetStatus(path, status)) {
    // Gone: read again once it is back.
    m_bRead = false;
    m_pDib.reset();
    m_pMetafile.reset();
    return false;
  }
  if (!m_bRead || path != m_strPath || status.m_size != m_size || status.m_mtime != m_time) {
    Read(path);
    m_strPath = path;
    m_size = status.m_size;
    m_time = status.m_mtime;
    m_bRead = true;
  }
  return m_pDib || m_pMetafile;
}

void CWorksheetLogo::Read(const CString& path) {
  ++m_lReads;
  m_pDib.reset();
  m_pMetafile.reset();
  if (IsBitmapName(path)) {
    CFile file;
    auto dib = std::make_unique<CDib>();
    if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite) && dib->OpenDIB(file)) m_pDib = std::move(dib);
    return;
  }
  auto metafile = std::make_unique<CDMetafile>();
  if (metafile->GetFromFile(path)) m_pMetafile = std::move(metafile);
}

void CWorksheetLogo::Draw(CDC* pDC, const CString& path, const std::vector<CRect>& zones) {
  if (zones.empty() || !Refresh(path)) return;
  for (const CRect& zone : zones) {
    if (m_pDib) {
      DWORD w = 0, h = 0;
      m_pDib->GetDIBSize(&w, &h);
      CRect target = BitmapRect(zone, static_cast<long>(w), static_cast<long>(h));
      RECT source{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
      m_pDib->PaintDIB(pDC, &target, &source);
    } else {
      const CRect fitted = MetafileRect(*m_pMetafile, zone);
      ::PlayEnhMetaFile(C_extended_dc::get_hdc(pDC), m_pMetafile->m_hEnhMetaFile, &fitted);
    }
  }
}
