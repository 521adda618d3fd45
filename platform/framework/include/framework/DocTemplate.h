#pragma once
// CDocTemplate: what makes one kind of document: its document, frame and
// view classes and the resources of its id (menu, accelerators, icon and
// the document string "Window\nName\nFileNewName\nFilter\n.ext\nRegId\nRegName").
// A concrete template (CMultiDocTemplate) keeps the open documents.
#include "framework/CmdTarget.h"
#include "framework/Position.h"
#include "framework/String.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)

 protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

 public:
  ~CDocTemplate() override;

  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence {
    noAttempt,
    maybeAttemptForeign,
    maybeAttemptNative,
    yesAttemptForeign,
    yesAttemptNative,
    yesAlreadyOpen
  };

  // Reads the document string (and, in derived templates, menu and
  // accelerators) of m_nIDResource.
  virtual void LoadTemplate();
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);
  // One part of the document string (possibly empty); FALSE, and rString
  // empty, when the string has fewer parts.
  virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual BOOL SaveAllModified();
  virtual void CloseAllDocuments(BOOL bEndSession);
  // A new document for a null path, else the file opened; null when that fails.
  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;
  // yesAlreadyOpen (and rpDocMatch) for a path one of its documents has
  // open, compared without case; else by the file's extension.
  virtual Confidence MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch);
  virtual void OnIdle();

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
  CString m_strDocStrings;
  BOOL m_bAutoDelete = TRUE;
  CObject* m_pAttachedFactory = nullptr;
};
