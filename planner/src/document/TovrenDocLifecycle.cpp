// The project document's life: a new project (from the dialog or from the
// service-mode input), opening, a project from an example, the questions
// before closing, and closing.
#include <afxwin.h>
#include <windows.h>

#include "../../resources/TovrenIds.h"
#include "ProjectName.h"
#include "DocumentFiles.h"
#include "TovrenDoc.h"
#include "TovrenNewProjectDlg.h"
#include "TovrenNouveauProjetTypeDlg.h"
#include "app/DocVersion.h"
#include "app/TovrenApp.h"
#include "app/TovrenCatalog.h"
#include "app/TovrenMainFrame.h"
#include "app/XException.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "framework/AfxResourceIds.h"
#include "layout/TovrenLayout.h"
#include "pelmic/LogFile.h"
#include "symbols/CatalogueArticles.h"
#include "tovreninterface/TovrenInterface.h"

namespace {

using namespace tovrendoc;

// The longest location the layout tree's sheet holds.
constexpr int kMaxLocationLength = 255;

void ShowSymbolNotFound(const XBibSymbolNotFound& e) {
  CString title;
  title.LoadString(IDS_TOVREN_SYMBOL_SEARCH_ERROR);
  AfxMessageBox(title + "\n" + e.GetMessage(), MB_ICONEXCLAMATION, IDS_TOVREN_SYMBOL_SEARCH_ERROR);
}

bool IsFolder(const CString& path) {
  const DWORD attributes = ::GetFileAttributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderHolds(const CString& folder, const CString& pattern) {
  WIN32_FIND_DATA data;
  HANDLE find = ::FindFirstFile(folder + pattern, &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  ::FindClose(find);
  return true;
}

// Every file of the folder goes; the enumeration stops at its end or at
// any error. Sub-folders stay.
void EmptyFolder(const CString& folder) {
  WIN32_FIND_DATA data;
  HANDLE find = ::FindFirstFile(folder + "*", &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const CString name = data.cFileName;
    if (name == "." || name == ".." || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    ::DeleteFile(folder + name);
  } while (::FindNextFile(find, &data));
  ::FindClose(find);
}

// Service mode 2: a bill of materials that does not belong to the project
// yet is offered before every close.
bool OfferBillOfMaterials() {
  CString question;
  question.LoadString(IDS_TOVREN_OFFER_BILL);
  return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION, IDS_TOVREN_OFFER_BILL) == IDYES;
}

}  // namespace

// ---- New project ----

BOOL CTovrenDoc::OnNewDocument() {
  const bool bService = ServiceMode() == 1;
  if (!(bService ? NewFromServiceInput() : NewFromDialog())) return FALSE;
  if (bService) return NewProject(m_strProjectName, m_nFamilyId, m_nZelvorHS);
  // The user's new project: its cabinet matrix is the user's choice.
  struct ChoosingMatrix {
    BOOL& flag;
    explicit ChoosingMatrix(BOOL& f) : flag(f) { flag = TRUE; }
    ~ChoosingMatrix() { flag = FALSE; }
  } choosing{m_bNewProjectChoosesMatrix};
  return NewProject(m_strProjectName, m_nFamilyId, m_nZelvorHS);
}

BOOL CTovrenDoc::NewProject(const CString& name, int nFamilyId, int nZelvorHS) {
  const bool bService = ServiceMode() == 1;
  m_strProjectName = name;
  m_nFamilyId = nFamilyId;
  m_nZelvorHS = nZelvorHS;
  if (m_nFamilyId == -1) return FALSE;
  CString line;
  line.Format("New document: FamilyID=%d, ProjectName=%s", m_nFamilyId, static_cast<const char*>(m_strProjectName));
  Log(line);
  SetTitle(m_strProjectName + ProjectExtension());
  m_nPreviousFamilyId = m_nFamilyId;
  if (!CBriselDoc::OnNewDocument()) return FALSE;
  if (bService && PlannerApp()->GetInterface()->GetInputData().GetRetourTovren() == 1) {
    // A project that comes back but cannot be read is kept as it is: a new
    // cabinet would empty the exchange folder over it.
    switch (ReopenHandedBack()) {
      case EHandedBack::kReopened: return TRUE;
      case EHandedBack::kUnreadable: return FALSE;
      case EHandedBack::kNone: break;
    }
  }
  Invalidate(0);
  try {
    if (!BuildNewProject()) return FALSE;
  } catch (const XBibSymbolNotFound& e) {
    ShowSymbolNotFound(e);
    RefuseOrder(CString("a symbol of the order is not in the library: ") + e.GetMessage());
    return FALSE;
  }
  m_pLayout->SetProjectName(m_strProjectName);
  m_pBill->SetModified(TRUE);
  m_pBill->SetFilled(FALSE);
  UpdateAllViews(nullptr);
  FilterTablets();
  return TRUE;
}

BOOL CTovrenDoc::NewFromDialog() {
  CTovrenNewProjectDlg dialog(AfxGetMainWnd(), m_pCatalog);
  m_nFamilyId = -1;
  if (dialog.DoModal() != IDOK) return TRUE;
  m_strProjectName = dialog.GetProjectName();
  m_nFamilyId = dialog.GetFamilyId();
  m_nZelvorHS = dialog.GetZelvorHS();
  return TRUE;
}

// The caller's name becomes the project's file name: it must be a plain
// file name, or the project would be saved somewhere else.
BOOL CTovrenDoc::NewFromServiceInput() {
  CTovrenInterface* pInterface = PlannerApp()->GetInterface();
  if (!pInterface) return FALSE;
  CTovrenInterface::CTovrenInputData& input = pInterface->GetInputData();
  if (!IsValidProjectName(input.GetNomProjet())) {
    RefuseOrder("the project name \"" + input.GetNomProjet() + "\" is not a plain file name");
    return FALSE;
  }
  if (input.GetFamilyId() == -1) {
    RefuseOrder("the order names no family (\"family\" missing or not a number)");
    return FALSE;
  }
  const CTovrenCatalog* pCatalog = GivenOrAppCatalog(m_pCatalog);
  if (!pCatalog || !pCatalog->HasFamily(static_cast<int>(input.GetFamilyId()))) {
    CString reason;
    reason.Format("the family %ld is not in the catalogue tables", input.GetFamilyId());
    RefuseOrder(reason);
    return FALSE;
  }
  // The layout tree carries the location in a field of 255 characters and
  // refuses a longer one whole: the cabinet could not go back.
  if (input.GetNomEmplacement().GetLength() > kMaxLocationLength) {
    CString reason;
    reason.Format("the location name is longer than %d characters", kMaxLocationLength);
    RefuseOrder(reason);
    return FALSE;
  }
  m_strProjectName = input.GetNomProjet();
  m_strLocationName = input.GetNomEmplacement();
  m_nFamilyId = static_cast<int>(input.GetFamilyId());
  m_nModular = input.GetModulaire();
  m_nTerminal = input.GetBornier();
  m_nZelvorHS = input.GetZelvorHS();
  CStringList& labels = input.GetUsedLabelList();
  for (POSITION pos = labels.GetHeadPosition(); pos;) {
    const CString& label = labels.GetNext(pos);
    if (!label.IsEmpty()) m_usedLabels.AddTail(label);
  }
  return TRUE;
}

// The project handed back before: reopened from the exchange folder. No
// project there (none of its name, no "*.qtv" at all) gives a new cabinet;
// one there that cannot be read, or a folder in its place, refuses the
// order and stays as it is.
CTovrenDoc::EHandedBack CTovrenDoc::ReopenHandedBack() {
  const CString folder = ExchangeFolder();
  if (folder.IsEmpty() || !FolderHolds(folder, "*" + ProjectExtension())) return EHandedBack::kNone;
  const CString path = folder + m_strProjectName + ProjectExtension();
  if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return EHandedBack::kNone;
  if (OnOpenDocument(path)) return EHandedBack::kReopened;
  RefuseOrder("the handed-back project \"" + path + "\" cannot be read; it is kept as it is");
  return EHandedBack::kUnreadable;
}

BOOL CTovrenDoc::BuildNewProject() {
  CTovrenApp* pApp = PlannerApp();
  const CTovrenCatalog* pCatalog = GivenOrAppCatalog(m_pCatalog);
  if (!pCatalog) return FALSE;
  CStringArray vignettes;
  pCatalog->GetVignetteNames(vignettes, m_nFamilyId);
  if (ServiceMode() == 1) {
    const CString folder = ExchangeFolder();
    if (folder.IsEmpty()) {
      RefuseOrder("there is no exchange folder (\"BrovanePictDir\" + \"Temp\")");
      return FALSE;
    }
    // A folder in the project's place would outlive the emptying: the
    // cabinet could never be handed back. Refused before anything goes.
    if (IsFolder(folder + m_strProjectName + ProjectExtension())) {
      RefuseOrder("a folder takes the project's place \"" + folder + m_strProjectName + ProjectExtension() +
                  "\" in the exchange folder");
      return FALSE;
    }
    EmptyFolder(folder);
    m_nSystemType = m_pLayout->BuildCabinetFromKits(*pCatalog, pApp->GetInterface()->GetInputData().GetKitList());
    m_pLayout->RecomputeTotals();
    return TRUE;
  }
  // Every family offered has a vignette; one without would give a sheet
  // without any board.
  if (vignettes.IsEmpty()) {
    ShowFamilyWithoutVignette(m_nFamilyId);
    return FALSE;
  }
  m_nSystemType = m_pLayout->CreateWorksheet(vignettes[0]);
  // A project made without the user (the examples, a caller of NewProject)
  // gets the first vignette's board. The user's new project gets the
  // matrix the user chooses, attached here (the choice inserts nothing
  // itself then); a choice cancelled leaves the sheet without a board, to
  // be chosen later with "Valg av skapmatrise".
  if (!m_bNewProjectChoosesMatrix) {
    m_pLayout->CreateConfigurator(m_nSystemType, vignettes[0], 1);
    return TRUE;
  }
  m_strConfiguratorSymbol.Empty();
  ChooseCabinetMatrix();
  if (!m_strConfiguratorSymbol.IsEmpty()) m_pLayout->CreateConfigurator(m_nSystemType, m_strConfiguratorSymbol, 1);
  return TRUE;
}

void CTovrenDoc::FilterTablets() {
  auto* pFrame = dynamic_cast<CTovrenMainFrame*>(AfxGetMainWnd());
  if (pFrame) pFrame->FilterTablets(CTovrenMainFrame::FamilyKey(m_nFamilyId, m_nZelvorHS));
}

// ---- Opening ----

BOOL CTovrenDoc::OnOpenDocument(LPCSTR lpszPathName) {
  // The version read stays in force for the ".dat" and goes back to the
  // current one however the open ends.
  CScopedDocVersion version(CDocVersion::kCurrent);
  // Every symbol and bill line of one article shares its catalogue look-up
  // while the project is read.
  const CCatalogueArticles::CScope articles;
  const CString path = lpszPathName ? lpszPathName : "";
  try {
    if (path.Find(kExamplePath) >= 0) {
      if (!NewFromExample()) return FALSE;
      SetModifiedFlag(TRUE);
      return TRUE;
    }
    // A folder is no project, whatever its name (the framework's file would
    // read it as an empty one).
    if (IsFolder(path)) {
      CFileException folder(CFileException::invalidFile, -1, path);
      ReportSaveLoadException(path, &folder, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
      return FALSE;
    }
    // A project whose own file could not be read is not opened, whatever
    // its ".dat" holds.
    if (!CBriselDoc::OnOpenDocument(path)) return FALSE;
    if (!m_pLayout->GetRoot()) return RefuseEmptyFile(path);
    m_strProjectPath = path;
    SetPathName(path, FALSE);
    SetTitle(FileTitleOf(path));
    Log("Opening document: Path=" + path + ", ProjectName=" + m_strProjectName);
    // A ".dat" not read leaves no line: the filled flag is cleared below
    // with the other flags, which are set the same either way.
    m_pLayout->SetBillMountingValid(ReadBillOfMaterials(WithExtension(path, DatExtension())) ? TRUE : FALSE);
    m_strLayoutFilePath = WithExtension(path, ".vis");
    m_pLayout->SetTreeMountingValid(FileExists(m_strLayoutFilePath));
    m_pLayout->SetProjectName(m_strProjectName);
    m_pBill->SetModified(FALSE);
    if (m_pBill->HasNoItem()) m_pBill->SetFilled(FALSE);
    FilterTablets();
    return TRUE;
  } catch (const XBibSymbolNotFound& e) {
    ShowSymbolNotFound(e);
    return FALSE;
  }
}

// The framework reads nothing from an empty file and calls that a
// success; it holds no project (a save cut short by a crash or a full disk
// leaves one), so it is refused as a damaged file is.
BOOL CTovrenDoc::RefuseEmptyFile(const CString& path) {
  CArchiveException empty(CArchiveException::endOfFile, path);
  ReportSaveLoadException(path, &empty, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
  DeleteContents();
  return FALSE;
}

int CTovrenDoc::ReadBillOfMaterials(const CString& path) {
  m_pBill->RemoveAllItems();
  CFile file;
  // A project without bill of materials is no failure worth a message.
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return 0;
  try {
    CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
    m_pBill->Serialize(ar);
    ar.Close();
    file.Close();
    return 1;
  } catch (CArchiveException* e) {
    ShowFileError(IDS_TOVREN_READ_ERROR, e);
    e->Delete();
  } catch (CFileException* e) {
    e->Delete();
  }
  file.Abort();
  // Half a bill is no bill: nothing of it reaches the ".txt".
  m_pBill->RemoveAllItems();
  return 0;
}

// ---- A project from an example ----

BOOL CTovrenDoc::NewFromExample() {
  const CString folder = Installation().ExamplesFolder();
  CStringArray examples;
  WIN32_FIND_DATA data;
  HANDLE find = ::FindFirstFile(TovrenJoinPath(folder, "*" + ProjectExtension()), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do examples.Add(FileTitleOf(data.cFileName));
    while (::FindNextFile(find, &data));
    ::FindClose(find);
  }
  if (examples.IsEmpty()) return FALSE;
  CTovrenNouveauProjetTypeDlg dialog(examples, AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return FALSE;
  const CString name = dialog.GetProjectName();
  if (!OnOpenDocument(TovrenJoinPath(folder, dialog.GetExample() + ProjectExtension()))) return FALSE;
  m_strProjectName = name;
  m_pLayout->SetProjectName(name);
  // Not the example's path: the first Save asks where the project goes.
  m_strProjectPath.Empty();
  ClearPathName();
  SetTitle(name);
  return TRUE;
}

// ---- Closing ----

BOOL CTovrenDoc::SaveModified() {
  CancelDrags();
  const int mode = ServiceMode();
  if (mode == 1) return TRUE;
  if (mode == 2 && !m_pBill->IsFilled() && OfferBillOfMaterials()) {
    OnBillOfMaterials();
    return FALSE;
  }
  if (!IsModified()) return TRUE;
  CString question;
  question.LoadString(IDS_TOVREN_ASK_SAVE);
  switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION, IDS_TOVREN_ASK_SAVE)) {
    case IDYES:
      // A save that failed or was cancelled keeps the project open: closing
      // would lose the changes the user just asked to keep.
      return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;
  }
}

void CTovrenDoc::OnCloseDocument() {
  Log("Closing document");
  WriteSharedFile();
  if (auto* pFrame = dynamic_cast<CTovrenMainFrame*>(AfxGetMainWnd())) pFrame->CloseTabletChooser();
  CBriselDoc::OnCloseDocument();
}
