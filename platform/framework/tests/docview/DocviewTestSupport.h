#pragma once
// What the document tests share: a small document that stores a number and
// a text, a view that records what it is told, an application with the
// test template, and helpers for files and pictures.
#include <afxwin.h>

#include <string>
#include <vector>

#include "../support/Pump.h"
#include "../support/SavePng.h"
#include "DocviewIds.h"

class CTestDoc : public CDocument {
  DECLARE_DYNCREATE(CTestDoc)

 public:
  int m_value = 0;
  CString m_text;
  void* m_pLastPayload = nullptr;
  int m_nMarks = 0;
  // The next Serialize throws this file exception cause (none: works).
  static int s_nFailCause;
  static int s_nLiving;

  CTestDoc() { ++s_nLiving; }
  ~CTestDoc() override { --s_nLiving; }
  void Serialize(CArchive& ar) override;
  BOOL OnNewDocument() override;

 protected:
  BOOL OnPayload(void* pPayload) {
    m_pLastPayload = pPayload;
    return TRUE;
  }
  void OnMark() { ++m_nMarks; }
  DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
  DECLARE_DYNCREATE(CTestView)

 public:
  struct Update {
    CView* pSender;
    LPARAM lHint;
  };
  std::vector<Update> updates;
  int nInitialUpdates = 0;
  int nPrepareDC = 0;
  int nDraws = 0;
  int nActivations = 0;

  CTestDoc* GetDocument() const { return static_cast<CTestDoc*>(m_pDocument); }
  void OnDraw(CDC* pDC) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override {
    ++nInitialUpdates;
    CView::OnInitialUpdate();
  }
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
    updates.push_back({pSender, lHint});
    CView::OnUpdate(pSender, lHint, pHint);
  }
  void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {
    if (bActivate) ++nActivations;
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  }
};

class CDocApp : public CWinApp {
 public:
  CDocApp() : CWinApp("DocviewTest") {}
  // As the program does when its main window closes: the documents still
  // open go, with their frames and views.
  ~CDocApp() override { CloseAllDocuments(TRUE); }
  // The test template (top-level frames, one per view) and the profile's recent files.
  CMultiDocTemplate* AddTestTemplate();
  CMultiDocTemplate* m_pTemplate = nullptr;
};

namespace dvtest {

// A path in the test's own temporary folder ("\" separated).
std::string TempPath(const std::string& name);
std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
bool FileExists(const std::string& path);
// The archive of CTestDoc with these values.
std::vector<unsigned char> ArchiveOf(int value, const std::string& text);
using tvtest::Pump;
using tvtest::SavePng;
// The texts of the message boxes shown so far.
std::vector<std::string> BoxTexts();
CFrameWnd* FrameOf(CDocument* pDoc);
CTestView* ViewOf(CDocument* pDoc);

}  // namespace dvtest
