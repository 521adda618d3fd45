#pragma once
// CBriselView: the view of a drawing document. It paints the document
// through DrawData, follows its update hints, keeps its settings in the
// profile section "EDIT", snaps to object points while Alt is held, offers
// the drawing commands on the selection and runs the decor-editing mode,
// in which one multi-object of the drawing is edited with the library's own
// menu, accelerators and bars. The planner's worksheet view derives from
// it (there is no creation by name: the template makes the derived view).
#include <afxwin.h>

#include "framont/GraphView.h"
#include "grafex/GrafexTypes.h"

class CBriselDoc;
class CSelectRectTracker;

class CBriselView : public CGraphView {
  DECLARE_DYNAMIC(CBriselView)

 public:
  CBriselView();
  ~CBriselView() override;

  CBriselDoc* GetDocument() const;

  // ---- Graphic view overrides (slot order of CGraphView) ----
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
  void OnDraw(CDC* pDC) override;
  void LoadProfileData(CREATESTRUCT* lpcs) override;
  void SaveProfileData() override;
  void PopCursor() override;
  BOOL SetCustomFilter(UINT flags, const CPoint* in, CPoint* out) override;

  // ---- The view's own virtual operations, in this order ----
  // Rebuilds the tracker from the engine selection (decor-editing mode).
  virtual void UpdateSelectionBrisel();
  // Drops the tracker (outside decor-editing mode).
  virtual void UpdateSelectionLogic();
  // Installs the base tool at level 0.
  virtual void SetBaseCursor();
  // The selection changed: the bars and the tracker follow.
  virtual void OnSelChange();
  // The rectangle to repaint: a paint context's update area, else the client area.
  virtual void GetClipRect(CDC* pDC, RECT* pRect);

  // ---- Operations ----
  void UpdateSelection();
  void DeleteTracker();
  void UpdateTrackerRect();
  // The selected objects as a packed drawing centred on (0, 0) and scaled
  // by the document's half super-scale; NULL without a selection. The
  // caller owns it.
  HPACKED PrepareBriselPackedCursor();
  void CalcDistCritere();
  UINT GetDistCritere() const { return m_nDistCritere; }
  WORD GetEditMObject() const { return m_wEditMObject; }
  void SetEditMObject(WORD wLabel) { m_wEditMObject = wLabel; }
  BOOL IsEditDecor() const { return m_bEditDecor; }
  BOOL IsSilhouette() const { return m_bSilhouette; }
  CSelectRectTracker* GetTracker() const { return m_pTracker; }
  const RECT& GetSelectionRect() const { return m_rcSelection; }
  // Starts decor-editing mode on the multi-object `wLabel` (0: a new one)
  // with `nLayer` as the engine's default layer.
  void OnEditDecor(WORD wLabel, BYTE nLayer);

  // Full page and previous view area, then the selection followed; the
  // planner's view calls them from its own handlers.
  afx_msg void OnCmdPleinePage();
  afx_msg void OnCmdEspacePreced();

 protected:
  friend class CBriselDoc;  // ends the decor-editing mode (CloseDecor)

  // Leaves a decor-editing mode that could not be opened: the bars of the
  // frame back, "General" positions, "RefreshDisplay" wParam 0.
  void AbandonEditDecor(CWnd* pChild);

  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
  afx_msg BOOL OnZoom(void* pRect);

  afx_msg void OnCmdSelectionner();
  afx_msg void OnUpdateSelectionner(CCmdUI* pCmdUI);
  afx_msg void OnCmdRotateDecor();
  afx_msg void OnCmdDessusDecor();
  afx_msg void OnCmdDessousDecor();
  afx_msg void OnCmdSilhouette();
  afx_msg void OnUpdateSilhouette(CCmdUI* pCmdUI);
  afx_msg void OnCmdInsertDecor();
  afx_msg void OnUpdateInsertDecor(CCmdUI* pCmdUI);
  afx_msg void OnPlandorModifyText();
  afx_msg void OnUpdateModifyText(CCmdUI* pCmdUI);
  afx_msg void OnCmdDeleteDecor();
  // The tool commands (BriselViewTools.cpp).
  afx_msg void OnCmdMoveDecor();
  afx_msg void OnCmdDuplicateDecor();
  afx_msg void OnUpdateMoveDecor(CCmdUI* pCmdUI);
  afx_msg void OnCmdZoomTool();
  afx_msg void OnCmdSegment();
  afx_msg void OnCmdPolyline();
  afx_msg void OnCmdRectangle();
  afx_msg void OnCmdPolygon();
  afx_msg void OnCmdCircle();
  afx_msg void OnCmdEllipse();
  afx_msg void OnCmdArc();
  afx_msg void OnCmdText();
  // Ticked while the command's tool is the top tool (51012, 51021-51028).
  afx_msg void OnUpdateToolCommand(CCmdUI* pCmdUI);
  // Enabled when the document has a selection (51004, 51010, 51011, 51980).
  afx_msg void OnUpdateNeedSelection(CCmdUI* pCmdUI);
  // The clipboard and the picture (BriselViewClipboard.cpp).
  afx_msg void OnCmdCopier();
  afx_msg void OnCmdCouper();
  afx_msg void OnCmdColler();
  afx_msg void OnCmdImage();
  afx_msg void OnCmdUICopier(CCmdUI* pCmdUI);
  afx_msg void OnCmdUIColler(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()

  // Copy: the selection on the clipboard centred at (0, 0); whether it got there.
  BOOL CopySelection();
  // Paste of the clipboard's enhanced metafile: converted, halved until it
  // fits the work area, handed to the paste tool.
  void PasteMetaFile();
  // The paste tool pushed for a packed drawing it then owns.
  void PushPasteCursor(HPACKED hPacked);

  BOOL m_bEditDecor = FALSE;
  BOOL m_bSilhouette = FALSE;
  RECT m_rcSelection{0, 0, 0, 0};
  CSelectRectTracker* m_pTracker = nullptr;
  HMENU m_hOldMenu = nullptr;
  CMenu* m_pDecorMenu = nullptr;
  WORD m_wEditMObject = 0;
  UINT m_nDistCritere = 0;
  HACCEL m_hOldAccel = nullptr;

 private:
  void LoadEditProfile();
  void SaveEditProfile();
  BOOL SendToDocument(UINT nID, void* pData);
};
