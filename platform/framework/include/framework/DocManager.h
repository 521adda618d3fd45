#pragma once
// CDocManager: the application's document templates; File New and Open,
// the file dialog of the documents, and the questions before the program ends.
#include "framework/Object.h"
#include "framework/PtrList.h"
#include "framework/String.h"

class CDocTemplate;
class CDocument;

class CDocManager : public CObject {
  DECLARE_DYNAMIC(CDocManager)

 public:
  CDocManager();
  ~CDocManager() override;  // deletes the templates with m_bAutoDelete

  virtual void AddDocTemplate(CDocTemplate* pTemplate);
  virtual POSITION GetFirstDocTemplatePosition() const;
  virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  // A document of that path already open (compared without case) is
  // activated; otherwise the best template opens it. Null on failure.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  virtual int GetOpenDocumentCount();
  // The file dialog; TRUE with fileName set on OK.
  virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);
  virtual BOOL OnDDECommand(LPSTR lpszCommand);
  virtual void OnFileNew();
  virtual void OnFileOpen();
  virtual int GetDocumentCount();

  CPtrList m_templateList;
};
