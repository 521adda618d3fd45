#pragma once
// CDocument: the data of one open file, shown by one or more views. It is
// created by its template, reads and writes its file through CArchive
// (Serialize), asks to save changes before it closes, and passes the
// commands its views do not take on to its template.
#include "framework/CmdTarget.h"
#include "framework/PtrList.h"
#include "framework/String.h"

class CArchive;
class CDocTemplate;
class CException;
class CFile;
class CFileException;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument();
  ~CDocument() override;

  // ---- Title, path and template ----
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // Also makes the title the file's name; bAddToMRU puts the path into the
  // application's recent-file list.
  virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
  virtual void ClearPathName();
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  virtual BOOL IsModified();
  virtual void SetModifiedFlag(BOOL bModified = TRUE);

  // ---- Views ----
  void AddView(CView* pView);
  void RemoveView(CView* pView);
  virtual POSITION GetFirstViewPosition() const;
  virtual CView* GetNextView(POSITION& rPosition) const;
  // OnUpdate of every view except pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
  void SendInitialUpdate();

  // ---- Life and files ----
  virtual void DeleteContents();
  virtual BOOL OnNewDocument();
  virtual BOOL OnOpenDocument(LPCSTR lpszPathName);
  // Writes the file in place (created anew); FALSE, with the user told,
  // when any part of the writing failed, the modified flag then kept.
  virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
  // Destroys the frames of its views, then the document (m_bAutoDelete).
  virtual void OnCloseDocument();
  // Tells the user why loading or saving lpszPathName failed.
  virtual void ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
  virtual CFile* GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
  virtual void ReleaseFile(CFile* pFile, BOOL bAbort);

  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
  // Asks whether to save changes: Yes saves (FALSE when that fails), No
  // drops them, Cancel gives FALSE. TRUE at once when nothing changed.
  virtual BOOL SaveModified();
  virtual void PreCloseFrame(CFrameWnd* pFrame);

  // Save (a path) or Save As (none, or !bReplace for a copy): asks for a
  // name when none is given; a file it named and failed to write is removed.
  virtual BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
  virtual BOOL DoFileSave();
  virtual void UpdateFrameCounts();
  virtual void OnChangedViewList();
  virtual HMENU GetDefaultMenu();
  virtual HACCEL GetDefaultAccelerator();
  virtual void OnIdle();

  // Commands not taken here go on to the template.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;
  BOOL m_bAutoDelete = TRUE;
  BOOL m_bEmbedded = FALSE;

 protected:
  afx_msg void OnFileClose();
  afx_msg void OnFileSave();
  afx_msg void OnFileSaveAs();

  DECLARE_MESSAGE_MAP()

  friend class CDocTemplate;
};
