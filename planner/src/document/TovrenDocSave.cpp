// Saving the project: the project file through a temporary file, its
// companions beside it, Save and Save As with their dialog, saving as an
// example, and the messages of a failed open or save.
#include <afxdlgs.h>
#include <afxwin.h>
#include <windows.h>

#include <memory>

#include "../../resources/TovrenIds.h"
#include "AtomicSave.h"
#include "DocumentFiles.h"
#include "LibraryPause.h"
#include "TovrenDoc.h"
#include "TovrenSaveAsTypeDlg.h"
#include "app/TovrenApp.h"
#include "arbolin/Arbolin.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "framework/AfxResourceIds.h"
#include "layout/TovrenLayout.h"
#include "view/TovrenView.h"

BEGIN_MESSAGE_MAP(CTovrenDoc, CBriselDoc)
  ON_COMMAND(ID_TOVREN_SAVE_AS_EXAMPLE, OnSaveAsExample)
  // Commands on the whole project (TovrenDocCommands.cpp).
  ON_COMMAND(ID_TOVREN_LANDSCAPE, OnLandscape)
  ON_COMMAND(ID_TOVREN_PORTRAIT, OnPortrait)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_LANDSCAPE, OnUpdateLandscape)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_PORTRAIT, OnUpdatePortrait)
  ON_COMMAND(ID_TOVREN_ENLARGE_SHEET, OnEnlargeSheet)
  ON_COMMAND(ID_TOVREN_REDUCE_SHEET, OnReduceSheet)
  ON_COMMAND(ID_TOVREN_CHANGE_SCALE, OnChangeScale)
  ON_COMMAND(ID_TOVREN_CABINET_MATRIX, OnCabinetMatrix)
  ON_COMMAND(ID_TOVREN_SYSTEM_CHANGE, OnSystemChange)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_SYSTEM_CHANGE, OnUpdateSystemChange)
  ON_UPDATE_COMMAND_UI(ID_TOVREN_SAVE_AS_EXAMPLE, OnUpdateNotInServiceMode)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateNotInServiceMode)
  ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateNotInServiceMode)
  ON_COMMAND(ID_FILE_CLOSE, OnCloseProject)
  ON_COMMAND(ID_TOVREN_PREVIEW, OnPreview)
  ON_COMMAND(ID_TOVREN_BILL_OF_MATERIALS, OnBillOfMaterials)
END_MESSAGE_MAP()

namespace {

using namespace tovrendoc;

constexpr UINT kMaxErrorText = 255;

CString ErrorText(CException* e) {
  char text[kMaxErrorText + 1] = "";
  if (e) e->GetErrorMessage(text, kMaxErrorText);
  return text;
}

}  // namespace

void CTovrenDoc::ShowFileError(UINT nIDPrompt, CException* e) {
  CString prompt;
  prompt.LoadString(nIDPrompt);
  AfxMessageBox(prompt + ErrorText(e), MB_ICONEXCLAMATION, nIDPrompt);
}

// ---- The project file through a temporary file ----

CFile* CTovrenDoc::GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (!(nOpenFlags & CFile::modeCreate)) return CBriselDoc::GetFile(lpszFileName, nOpenFlags, pError);
  try {
    return new CAtomicFile(lpszFileName);
  } catch (CFileException* e) {
    if (pError) {
      pError->m_cause = e->m_cause;
      pError->m_lOsError = e->m_lOsError;
      pError->m_strFileName = lpszFileName;
    }
    e->Delete();
    return nullptr;
  }
}

void CTovrenDoc::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
  if (e && e->IsKindOf(RUNTIME_CLASS(CUserException))) return;
  // The framework's messages mostly leave the file out; with several files
  // beside each other the user must know which one failed.
  UINT nIDP = nIDPDefault;
  if (e && e->IsKindOf(RUNTIME_CLASS(CArchiveException))) nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
  if (e && e->IsKindOf(RUNTIME_CLASS(CFileException))) {
    switch (static_cast<CFileException*>(e)->m_cause) {
      case CFileException::fileNotFound:
      case CFileException::badPath: nIDP = AFX_IDP_FAILED_INVALID_PATH; break;
      case CFileException::diskFull: nIDP = AFX_IDP_FAILED_DISK_FULL; break;
      case CFileException::accessDenied:
      case CFileException::sharingViolation:
        nIDP = bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
        break;
      case CFileException::hardIO: nIDP = bSaving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ; break;
      default: break;
    }
  }
  const CString path = lpszPathName ? lpszPathName : "";
  CString text;
  AfxFormatString1(text, nIDP, path);
  if (text.Find(path) < 0) text = path + "\n" + text;
  AfxMessageBox(text, MB_ICONEXCLAMATION, nIDP);
}

// ---- Saving ----

void CTovrenDoc::CancelDrags() {
  for (POSITION pos = GetFirstViewPosition(); pos;)
    if (auto* pView = dynamic_cast<CTovrenView*>(GetNextView(pos))) pView->CancelDrags();
}

BOOL CTovrenDoc::OnSaveDocument(LPCSTR lpszPathName) {
  const CString path = lpszPathName ? lpszPathName : "";
  CancelDrags();
  // The archive decides: a project file not written is not saved, and its
  // companions stay as they were beside the old one.
  if (!CBriselDoc::OnSaveDocument(path)) return FALSE;
  m_strProjectPath = path;
  SetPathName(path, FALSE);
  const CString dat = WithExtension(path, DatExtension());
  if (!m_pBill->IsFilled())
    ::DeleteFile(dat);
  else
    WriteBillOfMaterials(dat);
  WriteBillOfMaterialsText(WithExtension(path, ".txt"));
  m_pLayout->SetProjectName(m_strProjectName);
  m_pBill->SetModified(FALSE);
  UpdateAllViews(nullptr);
  return TRUE;
}

CString CTovrenDoc::ProposedSavePath(BOOL bReplace) {
  if (!bReplace) return m_strPathName;
  CString name = GetTitle();
  const int bad = name.FindOneOf("#%;/\\");
  if (bad != -1) name = name.Left(bad);
  CString extension;
  if (CDocTemplate* pTemplate = GetDocTemplate()) pTemplate->GetDocString(extension, CDocTemplate::filterExt);
  if (extension.IsEmpty()) extension = ProjectExtension();
  return TovrenJoinPath(Installation().WorkingFolder(true), name + extension);
}

BOOL CTovrenDoc::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
  CString newName = m_bSaveAsksForName ? CString() : CString(lpszPathName ? lpszPathName : "");
  if (newName.IsEmpty()) {
    CString extension, filter;
    extension.LoadString(IDS_TOVREN_EXTENSION);
    filter.LoadString(IDS_TOVREN_FILTER);
    CFileDialog dialog(FALSE, extension, ProposedSavePath(bReplace), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                       AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) return FALSE;
    newName = dialog.GetPathName();
    m_bSaveAsksForName = FALSE;
  }
  const CString oldPath = m_strProjectPath;
  CWaitCursor wait;
  // Nothing to remove on failure: the bytes went to a temporary file that
  // is gone, and the file of that name is as it was. The ".vis" follows a
  // project that was written, so a failed save leaves both as they were.
  if (!OnSaveDocument(newName)) return FALSE;
  // The project is written either way; a layout tree that should be beside
  // it and is not makes the save a failure (shown where it failed).
  const BOOL bTreeWritten = WriteLayoutTree(oldPath);
  if (bReplace) SetPathName(newName);
  return bTreeWritten;
}

// The ".vis" beside the project. With the layout-tree flag set the tree of
// the last mounting is written afresh; without a mounting since the
// project was read, its ".vis" still matches: it stays, and a Save As
// takes a copy beside the new file. A cleared flag or a tree the engine
// cannot write means it is out of date, and it goes.
BOOL CTovrenDoc::WriteLayoutTree(const CString& oldPath) {
  const CString target = WithExtension(m_strProjectPath, ".vis");
  if (m_pLayout->IsTreeMountingValid() && !m_pMountingInfo) {
    const CString source = m_strLayoutFilePath.IsEmpty() ? WithExtension(oldPath, ".vis") : m_strLayoutFilePath;
    if (!source.IsEmpty() && FileExists(source) && source.CompareNoCase(target) != 0 &&
        !::CopyFile(source, target, FALSE)) {
      ::DeleteFile(target);
      return FALSE;
    }
    m_strLayoutFilePath = target;
    return TRUE;
  }
  if (!m_pLayout->IsTreeMountingValid()) {
    ::DeleteFile(target);
    return TRUE;
  }
  BOOL bWritten = FALSE;
  {
    const CLibraryPause pause;
    std::unique_ptr<CArbolin> tree(BuildArbolin(TRUE));
    bWritten = tree && SaveLayoutTree(*tree, target);
  }
  if (bWritten)
    m_strLayoutFilePath = target;
  else
    ::DeleteFile(target);
  return bWritten;
}

// ---- Companions ----

int CTovrenDoc::WriteBillOfMaterials(const CString& path) {
  try {
    CAtomicFile file(path);
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete, 4096);
    m_pBill->Serialize(ar);
    ar.Close();
    file.Close();
    return 1;
  } catch (CException* e) {
    ShowFileError(IDS_TOVREN_SAVE_ERROR, e);
    e->Delete();
    return 0;
  }
}

int CTovrenDoc::WriteBillOfMaterialsText(const CString& path) {
  try {
    CAtomicSave save(path);
    CStdioFile file(save.GetTempPath(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    m_pBill->WriteText(file);
    // The text handed to the file and synced before it is closed, so that
    // the temporary file need not be opened again to be synced.
    file.Flush();
    file.CFile::Flush();
    file.Close();
    save.CommitSynced();
    return 1;
  } catch (CFileException* e) {
    ShowFileError(IDS_TOVREN_SAVE_ERROR, e);
    e->Delete();
    return 0;
  }
}

void CTovrenDoc::WriteSharedFile() {
  const CTovrenInstallation install = Installation();
  if (install.m_strSharedFile.IsEmpty()) return;
  WriteBillOfMaterialsText(TovrenJoinPath(install.m_strMainPath, install.m_strSharedFile));
}

// ---- Saving as an example ----

void CTovrenDoc::OnSaveAsExample() { SaveAsExample(); }

void CTovrenDoc::SaveAsExample() {
  CTovrenSaveAsTypeDlg dialog(m_strProjectName, AfxGetMainWnd());
  if (dialog.DoModal() != IDOK) return;
  // The file the dialog asked about replacing, nothing else.
  m_bSaveAsksForName = FALSE;
  DoSave(dialog.GetPath(), TRUE);
  // The example is not the project: the next Save asks where it goes.
  m_bSaveAsksForName = TRUE;
}
