// The project document's commands on the whole project: the sheet's
// orientation and scale, the cabinet matrix, the change of system, and
// closing. The configurators they choose are inserted by the view, which
// gets their names through the main window's command routing (32775).
#include <afxwin.h>

#include "../../resources/TovrenIds.h"
#include "DocumentFiles.h"
#include "TovrenDoc.h"
#include "app/TovrenCatalog.h"
#include "app/TovrenMainFrame.h"
#include "bom/TovrenNomenclatureDlg.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "configurators/TovrenChangeScaleDlg.h"
#include "configurators/TovrenSystemChoiceDlg.h"
#include "layout/TovrenLayout.h"
#include "symbols/Symbol.h"
#include "view/TovrenSymbolChoiceDlg.h"
#include "view/TovrenView.h"

namespace {

using namespace tovrendoc;

// Halving stops here: a smaller sheet shows nothing one can work on.
constexpr float kSmallestScale = 0.05f;
// The one system whose projects may change family.
constexpr int kChangeableSystem = 4;

constexpr const char* kOldPortrait = "PgTovreV";

bool ShowsLandscape(const CString& model) {
  return model == CTovrenLayout::kLandscape || model == CTovrenLayout::kOldLandscape;
}

bool ShowsPortrait(const CString& model) { return model == CTovrenLayout::kPortrait || model == kOldPortrait; }

}  // namespace

// ---- Orientation ----

void CTovrenDoc::OnLandscape() { SetPageOrientation(true); }

void CTovrenDoc::OnPortrait() { SetPageOrientation(false); }

void CTovrenDoc::OnUpdateLandscape(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ShowsLandscape(m_pLayout->GetPageModel())); }

void CTovrenDoc::OnUpdatePortrait(CCmdUI* pCmdUI) { pCmdUI->SetCheck(ShowsPortrait(m_pLayout->GetPageModel())); }

// The page model's own page fits the content again; the project keeps
// the new sheet, so it counts as changed.
void CTovrenDoc::SetPageOrientation(bool bLandscape) {
  m_pLayout->SetPageModel(bLandscape ? CTovrenLayout::kLandscape : CTovrenLayout::kPortrait);
  ApplyPageOrientation();
  SetModifiedFlag(TRUE);
  POSITION pos = GetFirstViewPosition();
  if (auto* pView = pos ? dynamic_cast<CTovrenView*>(GetNextView(pos)) : nullptr) pView->RefreshPage();
  UpdateAllViews(nullptr);
}

// ---- Scale ----

// The content is placed in the edit zone for a scale, so a new scale
// centres it again. The scale is stored with the worksheet.
void CTovrenDoc::TakeScale(float fScale) {
  m_pLayout->SetScale(fScale);
  m_pLayout->CentreContent();
  SetModifiedFlag(TRUE);
  UpdateAllViews(nullptr);
}

void CTovrenDoc::OnEnlargeSheet() { TakeScale(m_pLayout->GetLargestScale()); }

void CTovrenDoc::OnReduceSheet() { HalveScale(); }

BOOL CTovrenDoc::HalveScale() {
  const float fHalf = m_pLayout->GetScale() / 2.0f;
  if (fHalf < kSmallestScale) return FALSE;
  TakeScale(fHalf);
  return TRUE;
}

// The dialog's OK waits for a chosen entry, so no scale of 0 comes back.
void CTovrenDoc::OnChangeScale() {
  CTovrenChangeScaleDlg dialog(m_pLayout->GetScale(), m_pLayout->GetLargestScale(), AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  TakeScale(dialog.GetNewScale());
}

// ---- Cabinet matrix ----

void CTovrenDoc::OnCabinetMatrix() { ChooseCabinetMatrix(); }

void CTovrenDoc::ChooseCabinetMatrix() {
  CTovrenSymbolChoiceDlg dialog(AfxGetMainWnd(), m_pCatalog);
  dialog.SetFamily(m_nFamilyId);
  if (dialog.DoModal() != IDOK) return;
  m_strConfiguratorSymbol = dialog.GetSymbolName();
  Log("Inserting configurator symbol: " + m_strConfiguratorSymbol);
  // A new project attaches its matrix itself.
  if (!m_bNewProjectChoosesMatrix) SendConfiguratorToView(m_strConfiguratorSymbol);
}

// The payload is ours and lives only for the call.
void CTovrenDoc::SendConfiguratorToView(const CString& name) {
  CWnd* pMain = AfxGetMainWnd();
  if (!pMain) return;
  CString payload = name;
  pMain->OnCmdMsg(ID_TOVREN_INSERT_CONFIGURATOR, CN_COMMAND, &payload, nullptr);
}

// ---- Change of system ----

void CTovrenDoc::OnSystemChange() { ChangeSystem(); }

void CTovrenDoc::OnUpdateSystemChange(CCmdUI* pCmdUI) {
  pCmdUI->Enable(ServiceMode() != 1 && m_nSystemType == kChangeableSystem);
}

void CTovrenDoc::ChangeSystem() {
  m_nPreviousFamilyId = m_nFamilyId;
  CTovrenSystemChoiceDlg dialog(m_nFamilyId, AfxGetMainWnd(), m_pCatalog);
  if (dialog.DoModal() != IDOK) return;
  m_nFamilyId = dialog.GetChosenFamily();
  SetModifiedFlag(TRUE);
  m_pBill->SetModified(TRUE);
  m_pBill->SetFilled(FALSE);
  if (auto* pFrame = dynamic_cast<CTovrenMainFrame*>(AfxGetMainWnd())) pFrame->CloseTabletChooser();
  FilterTablets();
  UpdateAllViews(nullptr);
  DeleteIncompatibleSymbols();
  Log("Changement de système");
  CStringArray vignettes;
  if (const CTovrenCatalog* pCatalog = GivenOrAppCatalog(m_pCatalog)) pCatalog->GetVignetteNames(vignettes, m_nFamilyId);
  if (vignettes.IsEmpty()) {
    ShowFamilyWithoutVignette(m_nFamilyId);
    return;
  }
  SendConfiguratorToView(vignettes[0]);
}

// In the order the layout lists them; one that cannot go keeps its labels.
// The sheet shows at once what went, whether a configurator follows or not.
void CTovrenDoc::DeleteIncompatibleSymbols() {
  CObList incompatible;
  m_pLayout->CollectIncompatibleSymbols(incompatible);
  for (POSITION pos = incompatible.GetHeadPosition(); pos;)
    DeleteSymbols(static_cast<CSymbol*>(incompatible.GetNext(pos)));
  if (!incompatible.IsEmpty()) UpdateAllViews(nullptr);
}

void CTovrenDoc::ShowFamilyWithoutVignette(int nFamilyId) {
  CString line;
  line.Format("Family %d has no VIGNETTE line: no configurator", nFamilyId);
  Log(line);
  CString title, text;
  title.LoadString(IDS_TOVREN_SYMBOL_SEARCH_ERROR);
  text.Format("%s\nFamily %d has no VIGNETTE line", static_cast<const char*>(title), nFamilyId);
  AfxMessageBox(text, MB_ICONEXCLAMATION, IDS_TOVREN_SYMBOL_SEARCH_ERROR);
}

// ---- Save and close ----

void CTovrenDoc::OnUpdateNotInServiceMode(CCmdUI* pCmdUI) { pCmdUI->Enable(ServiceMode() != 1); }

// In service mode 1 closing hands the cabinet back and ends the program; a
// cabinet that could not go back stays open. The exit is posted: it closes
// this document and every window, which must not happen while the command
// is still being routed through them.
void CTovrenDoc::OnCloseProject() {
  if (ServiceMode() != 1) {
    if (SaveModified()) OnCloseDocument();
    return;
  }
  if (HandBack() != 1) return;
  PlannerApp()->SetExitCode(0);
  if (CWnd* pMain = AfxGetMainWnd()) pMain->PostMessage(WM_COMMAND, ID_APP_EXIT);
}

// ---- Bill of materials ----

// The dialog changes the bill itself; the project counts as changed when
// the bill did.
void CTovrenDoc::OnBillOfMaterials() {
  Log("Accessing part list");
  m_pBill->SetModified(FALSE);
  if (!m_pBill->IsFilled()) FillBillOfMaterials();
  CTovrenNomenclatureDlg dialog(m_pBill, GetTitle(), ServiceMode() == 1, AfxGetMainWnd());
  dialog.DoModal();
  if (m_pBill->IsModified()) SetModifiedFlag(TRUE);
  Log("Exiting part list");
}
