#pragma once
// A small MDI program as the system's code builds one: an application with
// its profile in the registry, a cabinet document that serializes a few
// fields, MDI children with a view that draws, prints, moves its breaker
// block with a tracker, copies the cabinet to the clipboard (rendered when
// some program asks) and lists its circuits in a hosted control, and a
// main frame with a docking toolbar and a status bar.
#include <afxadv.h>
#include <afxdisp.h>
#include <afxext.h>
#include <afxole.h>
#include <afxpriv.h>
#include <afxwin.h>

#include <map>
#include <string>

#include "framework/ActiveXControl.h"
#include "resources/MdiAppIds.h"

namespace mdiapp {

// The cabinet's clipboard format: the cabinet's archive.
constexpr char kCabinetFormat[] = "Tovren Skap";
// The circuit-list control's class id.
constexpr char kCircuitListClass[] = "{6C1E2A40-3B7D-4E59-9A0F-5D2B8C71E304}";

// A cabinet: its name, how many rows of breakers it holds, its rated current.
class CCabinetDoc : public CDocument {
  DECLARE_DYNCREATE(CCabinetDoc)

 public:
  CString m_name;
  int m_nRows = 0;
  int m_nAmps = 0;

  BOOL OnNewDocument() override;
  void Serialize(CArchive& ar) override;
};

// The view's breaker block: moved and sized by the mouse, at least
// 24 x 16 pixels; counts the changes the drag reports.
class CBlockTracker : public CRectTracker {
 public:
  CBlockTracker();
  int m_nChanges = 0;
  void OnChangedRect(const CRect& rectOld) override;
};

// Draws the cabinet's rows and its breaker block; a printed page gets the
// rows at the printer's scale.
class CCabinetView : public CView {
  DECLARE_DYNCREATE(CCabinetView)

 public:
  static int s_nPrintedPages;
  CBlockTracker m_tracker;
  class CCircuitsDialog* m_pCircuits = nullptr;  // while the circuit list is open

  ~CCabinetView() override;
  CCabinetDoc* GetDocument() const { return static_cast<CCabinetDoc*>(m_pDocument); }
  void OnDraw(CDC* pDC) override;

 protected:
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnCabinetCopy();
  afx_msg void OnCabinetCircuits();
  DECLARE_MESSAGE_MAP()
};

// The cabinet on the clipboard, promised and rendered on demand from the
// values it was copied with.
class CCabinetSource : public COleDataSource {
 public:
  static int s_nRenders;
  static int s_nReleased;
  explicit CCabinetSource(const CCabinetDoc& doc);
  ~CCabinetSource() override;
  BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override;

 private:
  CString m_name;
  int m_nRows, m_nAmps;
};

// The circuit-list control: named circuits with their rated currents.
// Dispatch ids: 1 Count (get), 2 AddCircuit(name, amps) -> index,
// 3 CircuitName(index) (get), 4 CircuitAmps(index) (get).
class CCircuitList : public tv::ActiveXControl {
 public:
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* p, VARIANT* result, EXCEPINFO*, UINT*) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  std::map<LONG, std::pair<std::string, LONG>> m_circuits;  // by index from 1
};

// The container's wrapper of the control, one dispatch id per member.
class CCircuitSheet : public CWnd {
 public:
  LONG GetCount();
  LONG AddCircuit(LPCSTR lpszName, LONG nAmps);
  CString GetCircuitName(LONG nIndex);
  LONG GetCircuitAmps(LONG nIndex);
};

// The cabinet's circuits: one per row, sharing the cabinet's current.
class CCircuitsDialog : public CDialog {
 public:
  explicit CCircuitsDialog(CCabinetDoc* pDoc) : CDialog(IDD_CIRCUITS), m_pDoc(pDoc) {}
  CCircuitSheet m_list;

 protected:
  BOOL OnInitDialog() override;
  CCabinetDoc* m_pDoc;
};

class CMainFrame : public CMDIFrameWnd {
 public:
  CToolBar m_wndToolBar;
  CStatusBar m_wndStatusBar;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  DECLARE_MESSAGE_MAP()
};

class CPlannerApp : public CWinApp {
 public:
  CPlannerApp() : CWinApp("MdiApp") {}
  CMultiDocTemplate* m_pTemplate = nullptr;

  // What InitInstance does in the program, less the command line.
  bool Start();
  CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_pMainWnd); }

  DECLARE_MESSAGE_MAP()
};

}  // namespace mdiapp
