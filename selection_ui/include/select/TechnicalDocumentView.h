#pragma once
// CTechnicalDocumentView: the one window of the process that lists the
// technical documents of catalogue articles (or every catalogue's by type)
// and opens them; CUpdateCatalogue: the one catalogue write of this half.
#include <afxcmn.h>
#include <afxwin.h>

#include <afxtempl.h>

class CTechnicalDocumentView : public CDialog {
 public:
  explicit CTechnicalDocumentView(CWnd* parent = nullptr);
  ~CTechnicalDocumentView() override;

  static void _DisplayTechnicalDocuments(short articleId);
  static void _HideTechnicalDocuments();
  static BOOL _IsVisible();
  static BOOL _LoadTechnicalDocumentPath();
  static void _SetTechnicalDocumentPath(const CString& path) { m_static_sTechnicalDocumentPath = path; }
  static const CString& _GetTechnicalDocumentPath() { return m_static_sTechnicalDocumentPath; }

  void DisplayTechnicalDocuments(short articleId);
  CTreeCtrl& GetTree() { return m_tree; }
  // The file name recorded for a document id; empty when none.
  CString FileOf(WORD id) const;

  static CTechnicalDocumentView* m_staticWnd;
  static int m_pTypeConfig;
  static CString m_static_sTechnicalDocumentPath;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void PostNcDestroy() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void OnBOuvrirDocTechnique();
  afx_msg void OnBAjouterDocTechnique();
  afx_msg void OnItemexpandingTree(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  static CTechnicalDocumentView* EnsureView();
  void InsertDocuments(HTREEITEM parent, const char* statement, short first, short second, int inputs);
  void StretchTree();
  void KeepPlace();
  // Opens the document of a file name as stored; the shell's result (> 32 done).
  INT_PTR OpenDocument(const CString& stored);

  CTreeCtrl m_tree;
  CButton m_link;
  CImageList m_images;
  CMap<WORD, WORD, CString, const CString&> m_files;
  CRect m_place;  // where creation put the window; the set-up keeps it there
};

class CUpdateCatalogue {
 public:
  static BOOL ModifierRefLocale(short articleId, CString localReference);
};

// Document names come from the catalogue: TRUE when `file` names a file
// inside the document folder (no separator, no "..", no drive).
bool IsSafeDocumentName(const CString& file);
// Splits a stored "&Page=N&file" name; FALSE when it carries no page part.
bool SplitPagedName(const CString& stored, CString& page, CString& file);
