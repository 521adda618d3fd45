// The project document: its fields, its file (the project-file format),
// its title and its drawing.
#include "TovrenDoc.h"

#include <cstdint>
#include <memory>

#include "app/DocVersion.h"
#include "app/TovrenChildWnd.h"
#include "app/TovrenToolBar.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "layout/MountingInfo.h"
#include "layout/TovrenLayout.h"
#include "pelmic/LogFile.h"
#include "symbols/SymbolWorksheet.h"
#include "symbols/TreeSymbol.h"

IMPLEMENT_DYNCREATE(CTovrenDoc, CBriselDoc)

namespace {

constexpr int kLongSide = 8400;
constexpr int kShortSide = 5940;
constexpr int kLandscape = 2, kPortrait = 1;

}  // namespace

CTovrenDoc::CTovrenDoc() : m_pLayout(new CTovrenLayout), m_pBill(new CTovrenNomenclatureDoc) {
  m_page.Set(kLongSide, kShortSide);
  m_page.SetName("Calque");
  m_mapPage.SetMapPage(CPoint(0, kShortSide), 1.0, 1, -1);
}

CTovrenDoc::~CTovrenDoc() {
  // The records only point at the symbols: they go first, in any case.
  delete m_pMountingInfo;
  delete m_pBill;
  delete m_pLayout;
}

// ---- The project file ----

void CTovrenDoc::Serialize(CArchive& ar) {
  CBriselDoc::Serialize(ar);
  if (ar.IsStoring()) {
    SerializeHeader(ar);
    m_pLayout->Serialize(ar);
    return;
  }
  std::int32_t version = 0;
  ar >> version;
  // A number below the current one is a format newer than this program:
  // reading it by the current rules would misread every record.
  if (version < CDocVersion::kCurrent) {
    CString text;
    text.Format("Project file of format %d, newer than this program's %d: not read", static_cast<int>(version),
                CDocVersion::kCurrent);
    CLogFile::LogLine(text, static_cast<DWORD>(-1));
    AfxThrowArchiveException(CArchiveException::badSchema);
  }
  CDocVersion::Set(version);
  if (version <= kOldestTreeVersion) {
    LoadTreeFormat(ar, version);
    // A file refused for what follows its worksheet leaves neither the tree
    // nor its labels and totals in the document.
    try {
      RefuseTrailingBytes(ar);
    } catch (...) {
      m_pLayout->SetRoot(nullptr);
      m_usedLabels.RemoveAll();
      throw;
    }
  } else {
    LoadOldestFormat(ar, version);
  }
  ApplyPageOrientation();
}

// A file of the tree formats ends with its root worksheet. Bytes after it
// (a second copy appended, a file written over a longer one) mean it is
// not the project that was saved: it is refused as damaged.
void CTovrenDoc::RefuseTrailingBytes(CArchive& ar) {
  CFile* pFile = ar.GetFile();
  if (ar.IsBufferEmpty() && (!pFile || pFile->GetPosition() >= pFile->GetLength())) return;
  CLogFile::LogLine("Project file with bytes after its worksheet: not read", static_cast<DWORD>(-1));
  AfxThrowArchiveException(CArchiveException::genericException);
}

void CTovrenDoc::SerializeHeader(CArchive& ar) {
  ar << static_cast<std::int32_t>(CDocVersion::kCurrent) << static_cast<std::int32_t>(m_nFamilyId)
     << static_cast<std::int32_t>(m_nSystemType) << static_cast<std::int32_t>(m_nZelvorHS);
}

void CTovrenDoc::LoadTreeFormat(CArchive& ar, int nVersion) {
  std::int32_t family = 0, systemType = 0;
  ar >> family >> systemType;
  m_nFamilyId = m_nPreviousFamilyId = family;
  m_nSystemType = systemType;
  if (nVersion <= -6) {
    std::int32_t hs = 0;
    ar >> hs;
    m_nZelvorHS = hs;
  }
  m_pLayout->Serialize(ar, m_usedLabels);
}

// The oldest format: the version field held the family id, and a tree of
// its own follows, converted into today's symbols.
void CTovrenDoc::LoadOldestFormat(CArchive& ar, int nFamilyId) {
  m_nFamilyId = m_nPreviousFamilyId = nFamilyId;
  CObject* pObject = ar.ReadObject(RUNTIME_CLASS(CTreeWorksheet));
  if (!pObject) AfxThrowArchiveException(CArchiveException::badIndex);
  std::unique_ptr<CTreeWorksheet> tree(static_cast<CTreeWorksheet*>(pObject));
  auto* pRoot = static_cast<CSymbolWorksheet*>(tree->Convert());
  m_pLayout->SetRoot(pRoot);
  pRoot->BuildAttributes(pRoot->GetSymbolName());
  m_pLayout->RecomputeTotals();
  m_nSystemType = pRoot->GetBoardSystemType();
}

void CTovrenDoc::ApplyPageOrientation() {
  const bool bLandscape = m_pLayout->IsLandscape();
  m_nOrientation = bLandscape ? kLandscape : kPortrait;
  const int height = bLandscape ? kShortSide : kLongSide;
  m_page.Set(bLandscape ? kLongSide : kShortSide, height);
  m_mapPage.SetMapPage(CPoint(0, height), 1.0, 1, -1);
}

namespace {

void AppendLabel(CSymbol* pSymbol, void* pArg) {
  if (!pSymbol->GetLabel().IsEmpty()) static_cast<CStringList*>(pArg)->AddTail(pSymbol->GetLabel());
}

}  // namespace

void CTovrenDoc::RebuildUsedLabels() {
  m_usedLabels.RemoveAll();
  if (CSymbolWorksheet* pRoot = m_pLayout->GetRoot()) pRoot->ForEach(AppendLabel, &m_usedLabels);
}

// ---- Title ----

void CTovrenDoc::SetTitle(LPCSTR lpszTitle) {
  CString title = lpszTitle ? lpszTitle : "";
  if (title.Find(kExamplePath) >= 0) {
    title = m_strProjectName;
    SetPathName(title, FALSE);
  }
  // An extension is the text from the last dot, unless that dot begins
  // the title.
  const int dot = title.ReverseFind('.');
  if (dot > 0) title = title.Left(dot);
  CBriselDoc::SetTitle(title);
  m_strProjectName = title;
}

// ---- Drawing ----

BOOL CTovrenDoc::SetEditZones(const RECT& clip, BOOL bZoomedPrint, const RECT& visible, BOOL bOutput) {
  m_clip = clip;
  m_visible = visible;
  m_bZoomedPrint = bZoomedPrint ? 1 : 0;
  m_bOutput = bOutput ? 1 : 0;
  return bOutput;
}

BOOL CTovrenDoc::IsClipboardFilled() { return !m_pLayout->GetClipboard().IsEmpty(); }

BOOL CTovrenDoc::IsSelectionFilled() { return !m_pLayout->GetSelection().IsEmpty(); }

int CTovrenDoc::GetHitLevel() {
  auto* pFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
  auto* pChild = pFrame ? dynamic_cast<CTovrenChildWnd*>(pFrame->MDIGetActive()) : nullptr;
  CTovrenToolBar* pBar = pChild ? pChild->GetTovrenToolBar() : nullptr;
  return pBar ? pBar->GetViewMode() + 2 : 1;
}

void CTovrenDoc::OnDrawData(CDC* pDC, long lHint, CObject* pHint) {
  CBriselDoc::OnDrawData(pDC, lHint, pHint);
  m_pLayout->Draw(pDC, GetMGU(), GetHitLevel(), &m_clip, m_bZoomedPrint, &m_visible, m_bOutput);
  m_bZoomedPrint = m_bOutput = 0;
}
