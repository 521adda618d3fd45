// The project document's mounting and what is made of its mount-info
// tree: the bill of materials, the layout tree (the ".vis" beside the
// project, the preview in the viewer) and the service-mode hand-back.
#include <afxwin.h>
#include <windows.h>

#include <memory>
#include <string>

#include "../../resources/TovrenIds.h"
#include "DocumentFiles.h"
#include "LibraryPause.h"
#include "TovrenDoc.h"
#include "app/TovrenCatalog.h"
#include "app/XException.h"
#include "arbolin/Arbolin.h"
#include "arbolin/Exceptions.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "layout/MountArbolin.h"
#include "layout/MountingInfo.h"
#include "layout/TovrenLayout.h"
#include "symbols/BibInterface.h"
#include "symbols/CatalogueArticles.h"
#include "tovreninterface/TovrenInterface.h"

namespace {

using namespace tovrendoc;

// The one system whose worksheet must hold only its family's vignettes.
constexpr int kVignetteCheckedSystem = 4;
constexpr const char* kPreviewFile = "temp.av1";
constexpr CArbolin::T_View_Type kPreviewView = 1;

void ShowString(UINT nID, const CString& detail = CString()) {
  CString text;
  text.LoadString(nID);
  if (!detail.IsEmpty()) text += "\n" + detail;
  AfxMessageBox(text, MB_ICONEXCLAMATION, nID);
}

// Where the layout engine failed: its text, source line and time stamp.
void ShowLayoutException(const XExceptions& e) {
  CString text;
  text.Format("Exception <%s> thrown in\n %s (%d)\n%s", e.Message(), e.SourceFile(), e.Line(), e.Stamp());
  AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// The preview's file lies in the temporary folder: the current folder may
// be anywhere, a project's or a read-only one.
CString PreviewPath() {
  char folder[MAX_PATH] = "";
  ::GetTempPath(MAX_PATH, folder);
  return TovrenJoinPath(folder, kPreviewFile);
}

CalqueOrientation OrientationOf(int nOrientation) {
  return nOrientation == E_Portrait ? E_Portrait : E_Landscape;
}

}  // namespace

// ---- Mounting ----

void CTovrenDoc::Mount() {
  if (m_nSystemType == kVignetteCheckedSystem && !SystemMatchesFamily()) {
    ShowString(IDS_TOVREN_SYSTEM_CHECK_FAILED);
    DropMounting();
    return;
  }
  Log("Begin mounting");
  const CCatalogueArticles::CScope articles;
  try {
    DeleteMountingInfo();
    m_pMountingInfo = m_pLayout->Mount();
    m_pLayout->SetBillMountingValid(TRUE);
    m_pLayout->SetTreeMountingValid(TRUE);
    Log("End mounting");
  } catch (const XMount& e) {
    ShowString(IDS_TOVREN_MOUNT_ERROR, e.GetMessage());
    DropMounting();
  }
}

BOOL CTovrenDoc::SystemMatchesFamily() {
  CStringArray vignettes;
  if (const CTovrenCatalog* pCatalog = GivenOrAppCatalog(m_pCatalog)) pCatalog->GetVignetteNames(vignettes, m_nFamilyId);
  CStringList names;
  for (INT_PTR i = 0; i < vignettes.GetSize(); ++i) names.AddTail(vignettes[i]);
  return m_pLayout->AllBoardsListed(names);
}

void CTovrenDoc::DeleteMountingInfo() {
  delete m_pMountingInfo;
  m_pMountingInfo = nullptr;
}

// The emptied bill no longer lists the cabinet: it counts as not filled,
// so that the bill of materials mounts again (and says again why it
// cannot) instead of showing an empty sheet, and a save keeps no empty
// bill beside the project. (A project read with its bill is filled while
// it has no mounting yet; the preview mounts it.)
void CTovrenDoc::DropMounting() {
  DeleteMountingInfo();
  m_pLayout->SetBillMountingValid(FALSE);
  m_pLayout->SetTreeMountingValid(FALSE);
  m_pBill->RemoveAllItems();
  m_pBill->SetFilled(FALSE);
}

void CTovrenDoc::FillBillOfMaterials() {
  // The mounting and the bill read each article once.
  const CCatalogueArticles::CScope articles;
  if (!m_pLayout->IsBillMountingValid()) {
    CWaitCursor wait;
    Mount();
    m_pBill->SetModified(TRUE);
  }
  if (!m_pMountingInfo) return;
  CWaitCursor wait;
  m_pBill->RemoveAllItems();
  m_pMountingInfo->FillBillOfMaterials(m_pBill);
  m_pBill->SetFilled(TRUE);
}

// ---- The layout tree ----

CArbolin* CTovrenDoc::BuildArbolin(BOOL bDimensions) {
  if (!m_pMountingInfo) return nullptr;
  try {
    return CMountArbolin::Build(m_pMountingInfo, m_pLayout->GetProjectName(), m_strLocationName,
                                OrientationOf(m_nOrientation), bDimensions);
  } catch (const XExceptions& e) {
    ShowLayoutException(e);
    return nullptr;
  }
}

BOOL CTovrenDoc::SaveLayoutTree(CArbolin& tree, const CString& path) {
  try {
    tree.Save(path, false);
    return TRUE;
  } catch (const XExceptions& e) {
    ShowLayoutException(e);
    return FALSE;
  }
}

// ---- Preview ----

void CTovrenDoc::OnPreview() { Preview(); }

void CTovrenDoc::Preview() {
  bool bMounted = false;
  if (!m_pLayout->IsBillMountingValid()) {
    CWaitCursor wait;
    Mount();
    bMounted = true;
  }
  // A project read with its layout file and not mounted since shows that
  // file.
  if (!m_pMountingInfo && m_pLayout->IsTreeMountingValid() && ShowLayoutFile()) return;
  // A project read with its bill but no layout file (or one the engine
  // cannot read) has nothing mounted yet: it is mounted now, as a bill
  // out of date would be, so that the viewer shows the cabinet. A mounting
  // that failed has said why.
  if (!m_pMountingInfo && !bMounted) {
    CWaitCursor wait;
    Mount();
  }
  if (!m_pMountingInfo) return;
  const CLibraryPause pause;
  std::unique_ptr<CArbolin> tree(BuildArbolin(TRUE));
  if (tree) ShowPreview(*tree, PreviewPath(), true);
}

// FALSE when the project's layout file cannot be read: the caller mounts
// afresh instead.
BOOL CTovrenDoc::ShowLayoutFile() {
  std::unique_ptr<CArbolin> tree;
  {
    const CLibraryPause pause;
    try {
      // The engine's constructor takes a writable text.
      std::string path(m_strLayoutFilePath.GetString());
      tree = std::make_unique<CArbolin>(path.data(), TRUE, T_Female_Zones_Rules{0, 0, 0, false},
                                        T_Rectangular_Zones_Rules{0, E_Verticaly_Centered},
                                        T_Axial_Zones_Rules{E_Juxtaposition, 0});
    } catch (const XExceptions& e) {
      Log("The layout file cannot be read: " + m_strLayoutFilePath + " (" + e.Message() + ")");
      return FALSE;
    }
    ShowPreview(*tree, m_strLayoutFilePath, false);
  }
  return TRUE;
}

// The viewer runs until its window is closed. A tree the viewer cannot be
// given is said, as the engine words it: a preview that shows nothing must
// not look like one that was never asked for. (A viewer that does not
// start is said by the engine itself.)
void CTovrenDoc::ShowPreview(CArbolin& tree, const CString& path, bool bDeleteFile) {
  try {
    if (bDeleteFile) tree.Save(path, false);
    tree.Display(nullptr, kPreviewView, true);
  } catch (const XExceptions& e) {
    if (bDeleteFile) ::DeleteFile(path);
    ShowLayoutException(e);
    return;
  }
  if (bDeleteFile) ::DeleteFile(path);
  TakeKeyboardBack();
}

// The viewer had the keyboard; closing its window hands it to nobody on a
// desktop without a window manager (the system's revert goes to the
// screen's root). The person goes on in the planner, which takes it back.
void CTovrenDoc::TakeKeyboardBack() {
  if (CWnd* pMain = AfxGetMainWnd(); pMain && pMain->IsWindowVisible()) pMain->SetForegroundWindow();
}

// ---- Hand-back ----

// The cabinet into the output data: the layout tree and the mount-info
// list. The boards are measured while their library symbols are there, the
// layout engine working on the library's file meanwhile; the tree is
// written beside the project (`vis`) before anything is handed over. A
// tree that cannot be built or written hands nothing over and gives the
// library back: the cabinet stays. Otherwise the library goes for good.
bool CTovrenDoc::HandOver(CTovrenInterface& face, const CString& vis) {
  CTovrenInterface::CTovrenOutputData& output = face.GetOutputData();
  std::unique_ptr<CArbolin> tree;
  {
    const CLibraryPause pause;
    tree.reset(BuildArbolin(TRUE));
    if (!tree || !SaveLayoutTree(*tree, vis)) {
      // The tree holds the engine's hold on the library file: it goes
      // before the library is reopened.
      tree.reset();
      ::DeleteFile(vis);
      return false;
    }
    CBibInterface::Close(true);
  }
  delete output.GetArbolin();
  output.SetArbolin(tree.release());
  CTovrenMountInfoList& list = output.GetMountInfoList();
  list.RemoveAll();
  m_pMountingInfo->FillMountInfoList(list);
  return true;
}

int CTovrenDoc::HandBack() {
  CTovrenApp* pApp = PlannerApp();
  CTovrenInterface* pInterface = pApp ? pApp->GetInterface() : nullptr;
  if (!pInterface) return 0;
  // The output data hold this cabinet already, measured while its library
  // was there; the library is gone now.
  if (m_bHandedBack) return 1;
  if (!m_pLayout->IsBillMountingValid() || !m_pMountingInfo) {
    {
      CWaitCursor wait;
      Mount();
    }
    // A failed mounting was shown once; the bill would only try again.
    if (m_pMountingInfo) FillBillOfMaterials();
  }
  const CString folder = ExchangeFolder();
  if (folder.IsEmpty()) return 0;
  ::CreateDirectory(folder, nullptr);
  const CString project = folder + m_pLayout->GetProjectName() + ProjectExtension();
  // A project that is not in the exchange folder cannot come back with
  // the next order: the cabinet stays here.
  if (!OnSaveDocument(project)) return 0;
  if (!m_pMountingInfo) return 0;
  if (!HandOver(*pInterface, WithExtension(project, ".vis"))) return 0;
  SetModifiedFlag(FALSE);
  m_bHandedBack = TRUE;
  return 1;
}
