#pragma once
// CBriselDoc: the drawing document. It owns one container of the drawing
// engine, keeps the current draw, text and layer styles beside it, stores
// the drawing part of a project file, runs the payload commands of the
// drawing tools, views and style bars, and tells its views of every change
// through update hints (PlandorIds.h). The planner's project document
// derives from it.
#include <afxwin.h>

#include "framont/BaseDoc.h"
#include "grafex/GrafexTypes.h"
#include "grafex/SkRender.h"
#include "plandor/DrawStyle.h"
#include "plandor/ShowStyle.h"
#include "plandor/TextStyle.h"

class CBriselView;
class CStorage;

class CBriselDoc : public CBaseDoc {
  DECLARE_SERIAL(CBriselDoc)

 public:
  CBriselDoc();
  ~CBriselDoc() override;

  // ---- Framework document ----
  void Serialize(CArchive& ar) override;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  void DeleteContents() override;
  BOOL OnNewDocument() override;

  // ---- Operations a derived document may take over (slot order) ----
  void OnDrawData(CDC* pDC, long lHint, CObject* pHint) override;
  virtual void Invalidate(WORD wLabel);
  virtual BOOL PasteObject(UINT nUnused, void* pPacked, CPoint* pAt);
  virtual HPACKED GetClipboardData();
  virtual HPACKED GetClipboardDataEx();
  virtual void UnSelectAll();
  virtual void ResetVirtualEditZone();
  virtual void LogicToVirtual(CSize* pSize);
  virtual void LogicToVirtual(CRect* pRect);
  virtual void LogicToVirtual(CPoint* pPoints, UINT nCount);
  virtual void VirtualToLogic(CSize* pSize);
  virtual void VirtualToLogic(CRect* pRect);
  virtual void VirtualToLogic(CPoint* pPoints, UINT nCount);
  virtual void VirtualToLogicHalf(CSize* pSize);
  virtual void VirtualToLogicHalf(CRect* pRect);
  virtual void VirtualToLogicHalf(CPoint* pPoints, UINT nCount);
  virtual void LogicToVirtualHalf(CSize* pSize);
  virtual void LogicToVirtualHalf(CRect* pRect);
  virtual void LogicToVirtualHalf(CPoint* pPoints, UINT nCount);
  virtual void DlgScaleToVirtualHalf(CSize* pSize);
  virtual float GetSuperScaleHalf();
  virtual CDrawStyle* GetDrawStyle();
  virtual CTextStyle* GetTextStyle();
  virtual CShowStyle* GetShowStyle();
  virtual void DrawData(CBriselView* pView, CDC* pDC, UINT nMode, RECT* pClip);
  virtual void OnModifySelectDraw(CDrawStyle* pStyle);
  virtual void SetCurrentTextFontAndStyle(CTextStyle* pStyle);
  virtual void SetCurrentDrawStyle(CDrawStyle* pStyle);
  virtual void SetShowStyle(CShowStyle* pShow);
  virtual BOOL OnOpenDocument(void* pPacked);
  virtual BOOL OnOpenDocument(CStorage* pStorage, const char* pszStream);
  virtual BOOL OnSaveDocument(void** ppPacked);
  virtual BOOL OnSaveDocument(CStorage* pStorage, const char* pszStream);
  virtual BOOL OnGetCouchesDecorEditables(void* pNames);
  using CDocument::OnOpenDocument;
  using CDocument::OnSaveDocument;

  // ---- Files ----
  BOOL SaveCompoundFile(CStorage* pStorage, const char* pszStream);
  BOOL LoadCompoundFile(CStorage* pStorage, const char* pszStream);
  BOOL ResetDraw();
  HPACKED GetPacked(BOOL bSelectedOnly);
  BOOL AppendPacked(void* pPacked, CPoint* pAt);
  static void LoadBriselFonts(HMGU hMGU);

  // ---- Engine defaults of a container given (not of the document's) ----
  static void SetPenInMGU(HMGU hMGU, COLORREF crColor, int nWidth, int nStyle);
  static void SetBrushInMGU(HMGU hMGU, COLORREF crColor, int nKind, int nHatch);
  static void SetBkModeInMGU(HMGU hMGU, int nMode);
  static void SetColorFontInMGU(HMGU hMGU, COLORREF crColor);
  static void SetBkColorFontInMGU(HMGU hMGU, COLORREF crColor);
  static void SetBkColorInMGU(HMGU hMGU, COLORREF crColor);
  static void SetFontInMGU(HMGU hMGU, CFont* pFont);

  // ---- Refresh and repaint ----
  BOOL GetRefresh() const { return m_bRefresh; }
  void SetRefresh(BOOL bOn);
  void Redraw();
  void OnSelChangeBrisel();
  BOOL IsSelect() const { return m_nSelectedTexts != 0 || m_nSelectedOthers != 0; }
  BOOL IsImageSelectionnee() const { return FALSE; }  // pictures are never counted apart

  // ---- Scale and active view ----
  float GetSuperScale() const { return m_fSuperScale; }
  void SetSuperScale(float fScale);
  CRect* GetVirtualEditZone() { return &m_rcVirtualEditZone; }
  static void UpdateToolBars();
  static void ShowError(WORD wId);
  void GetListFont(char* pNames);

  // ---- The drawing and the decor snapshot ----
  HMGU GetMGU() const { return m_hMGU; }
  HMGU GetOldMGU() const { return m_hOldMGU; }
  void SetOldhGM(HMGU hOld) { m_hOldMGU = hOld; }
  void DestroyOldhGM();

  // ---- Editing one multi-object (decor-editing mode) ----
  // Snapshots the drawing, fixes every object and dissolves the
  // multi-object `wLabel` (0: a new one) so that its members can be edited.
  BOOL BeginEditMObject(CBriselView* pView, WORD wLabel);
  // Groups the objects left free into the view's edited multi-object (or a
  // new one), frees every object; the label of the group, 0 when none.
  WORD EndEditMObject(CBriselView* pView);
  // Keeps the edit (frees the snapshot) or throws it away (the snapshot
  // takes the drawing's place).
  void CommitDecor();
  void RollBackDecor();

  // ---- Thin engine operations on the document's drawing ----
  WORD AddPacked(void* pPacked, BYTE nMode, int bClearSelection, POINT at, int bCurrentLayer);
  WORD AddPackedEx(void* pPacked, BYTE nMode, DWORD dwLayers, int bClearSelection, POINT at, int bCurrentLayer);
  WORD CreateObject(BYTE nType, WORD nCount, POINT* pPoints, char* pszText, BYTE bTextGiven, int bSelect);
  WORD DuplicateObject(BYTE nMode, WORD wLabel, SIZE offset, int bSelect, tagBLOCK* pCreated);
  int DestroyObject(BYTE nMode, WORD wLabel);
  WORD GetObjectA(BYTE nMode, POINT* pPoint, RECT* pRect, WORD wType, BYTE nLayer, int bClearFirst, int bToggle);
  int ModifyObjectEx(WORD wLabel, BYTE nMode, double fx, double fy, POINT* p1, POINT* p2, BYTE nValue,
                     RGBTRIPLE colour);
  int SetFontText(WORD wLabel, BYTE nMode, WORD wValue, LOGFONTA font, char* pszText);
  int ModifyObject(WORD wLabel, BYTE nMode, double fFactor, POINT* p1, POINT* p2, BYTE nValue, RGBTRIPLE colour);
  int SetObject(BYTE nMode, POINT* pPoint, RECT* pRect, WORD wLabel, BYTE nLayer);
  HPACKED CreatePacked(BYTE nMode);
  HPACKED CreatePackedEx(BYTE nMode);
  int DataComm(WORD wLabel, tagCOMM* pComm, tagBLOCK* pPoints);
  int DrawPacked(void* pPacked, HDC hDC, BYTE nFilter, int bStyled, BYTE nLayer, double fLimit, RECT* pClip);
  int DrawPackedEx(void* pPacked, HDC hDC, BYTE nFilter, int bStyled, DWORD dwLayers, double fLimit, RECT* pClip,
                   SIZE* pOffset);
  int DrawPackedGhost(void* pPacked, HDC hDC, int bStyled, double fScale, SIZE at, RECT* pClip);
  int DrawPackedGhostEx(void* pPacked, HDC hDC, BYTE nFilter, int bStyled, DWORD dwLayers, double fScale, SIZE at,
                        RECT* pClip);
  int GetControl(BYTE nCode, void* pValue);
  int SetControl(BYTE nCode, void* pValue);
  int GetDefault(BYTE nCode, void* pValue);
  int SetDefault(BYTE nCode, void* pValue);
  int SetMap(BYTE nCode, tagORGEXT* pValue);
  int SetView(BYTE nCode, void* pValue);
  WORD GetSetView(BYTE nType, WORD wLayer, int bFill, tagBLOCK* pList);
  WORD GetSetSelected(WORD wWithObjects, WORD wKinds, tagBLOCK* pList);
  int GetFontText(WORD wLabel, BYTE nCode, WORD* pValue, RECT* pRect, LOGFONTA* pFont, char* pszText);
  DWORD GetPackedSizeEx(void* pPacked, RECT* pRect, DWORD dwLayers);
  int ToolPoint(UINT nRadius, POINT* pPoint, SIZE* pOffset);
  int SetMObject(WORD& wLabel, tagBLOCK* pList, WORD wKind, WORD wParent, int bSelect);
  int FixObjects(BYTE nMode, int bFix, WORD wLabel);
  int GetMObject(WORD wLabel, int bClearFirst);
  WORD GetLabelMObject();
  WORD GetLabelMObject(POINT* pPoint);
  int GetRectMob(WORD wLabel, RECT* pRect);
  WORD GetLayerMObject(WORD wLabel);
  DWORD GetBlock(UINT nIndex, void** ppBlock);
  void SetBlock(UINT nIndex, void* pBlock);
  HGLOBAL GetNewBlock(UINT nIndex, DWORD dwSize);
  int RestoreScreen(HDC hDC, RECT* pClip);
  int RestoreSelectScreen(HDC hDC, RECT* pClip, TYPEDRAW nMode);
  int SaveBrisel(BYTE nMode, const char* pszPath, int nFile);
  UINT GetFileSize();
  static HMGU CreateBrisel(BYTE nMode);
  static int DestroyBrisel(void* hMGU);
  static HMGU LoadBrisel(const char* pszPath, BYTE nMode, int nFile);
  HMGU DuplicateBrisel(void* hSource, BYTE nMode, void* hTarget);
  static HPACKED DuplicatePacked(void* pPacked, BYTE nMode, POINT at);
  static int DestroyPacked(void* pPacked);
  static int ModifyPacked(void* pPacked, BYTE nMode, double fFactor, POINT* pPoint, POINT* pVector);
  static DWORD GetPackedSize(void* pPacked, RECT* pRect, DWORD dwLayers);
  static HPACKED GetPackedClip();
  static HPACKED GetPackedClipEx();
  static BOOL IsClipboardAvailable();
  static BOOL IsClipboardAvailableEx();
  static int SetPackedClip(void* pPacked, HWND hOwner);
  static int SetPackedClipEx(void* pPacked, HWND hOwner);

  // The style and format words of the text tool's text object (CFormatText)
  // for a text style: opaque background at background mode 2 (opaque),
  // as the bars read the modes.
  static long FormatTextStyle(const CTextStyle& style);
  static long FormatTextFormat(BYTE nAlign);
  // The text tool of the active view follows the current text style.
  void RestyleTextTool();
  BOOL SaveModified() override;
  // Ends the decor-editing mode of one view of this document, active or
  // not (CloseDecor for it).
  WORD CloseDecorOf(CBriselView* pView);
  // Any view of this document still editing keeps its edit and leaves the
  // mode (as 51990), so that neither the question to save nor the close
  // meets a half-edited drawing or a frame without its menu.
  void EndDecorEditing();

  // ---- Style changes of the selection ----
  void OnModifySelectTextFont(CTextStyle* pStyle);
  void OnModifySelectTextStyle(CTextStyle* pStyle);

 protected:
  // What loading a compound-file stream found.
  enum class StreamLoad { Loaded, Missing, Unreadable };

  BOOL SaveBriselToStorage(CStorage* pStorage, const char* pszStream);
  BOOL LoadBriselFromStorage(CStorage* pStorage, const char* pszStream);
  StreamLoad LoadStream(CStorage* pStorage, const char* pszStream);
  void StoreDrawingPart(CArchive& ar);
  void LoadDrawingPart(CArchive& ar);

  void InvalidateRects(BOOL bCollect);
  void SetDefaults(BYTE nWhich);
  void GetDefaults(BYTE nWhich);
  void ReadSelectionCounts();
  void DrawingChanged();
  // The active view of the main window's active MDI child, or NULL.
  static CView* ActiveView();
  // Ends the decor-editing mode of the active view: menu, accelerators and
  // bars given back, the edited objects grouped; the group's label, 0 when
  // the view was not editing.
  WORD CloseDecor();

  // ---- Ending decor-editing mode (51990 keeps, 51991 throws away) ----
  afx_msg void OnDecorAccept();
  afx_msg void OnDecorCancel();
  afx_msg void OnUpdateDecorEnd(CCmdUI* pCmdUI);

  // ---- Payload commands (DecorData.h and the style records) ----
  afx_msg BOOL OnCreateDecor(void* pData);
  afx_msg BOOL OnSelectBriselByPoint(void* pData);
  afx_msg BOOL OnSelectBriselByRect(void* pData);
  afx_msg BOOL OnGetStyleText(void* pData);
  afx_msg BOOL OnModifyFontStyle(void* pData);
  afx_msg BOOL OnGetStyleDraw(void* pData);
  afx_msg BOOL OnModifyLineStyle(void* pData);
  afx_msg BOOL OnMoveDecor(void* pData);
  afx_msg BOOL OnDuplicateDecor(void* pData);
  afx_msg BOOL OnRotateDecor(void* pData);
  afx_msg BOOL OnDeleteDecor(void* pData);
  afx_msg BOOL OnFrontDecor(void* pData);
  afx_msg BOOL OnBackDecor(void* pData);
  afx_msg BOOL OnResizeDecor(void* pData);
  afx_msg BOOL OnGetListFont(void* pData);
  afx_msg BOOL OnGetShowStyle(void* pData);
  afx_msg BOOL OnModifyShowStyle(void* pData);

  // ---- Style buttons ----
  afx_msg void OnUpdateColorLine();
  afx_msg void OnUpdateColorBrush();
  afx_msg void OnUpdateColorBkgBrush();
  afx_msg void OnUpdateWidthFont();
  afx_msg void OnUpdateItalicFont();
  afx_msg void OnUpdateUnderlineFont();
  afx_msg void OnUpdateStrikeFont();
  afx_msg void OnUpdateLAlignFont();
  afx_msg void OnUpdateCAlignFont();
  afx_msg void OnUpdateRAlignFont();
  afx_msg void OnUpdateColorFont();
  afx_msg void OnUpdateBackColorFont();
  afx_msg void OnUpdateBkMode();
  DECLARE_MESSAGE_MAP()

  // Helpers of the style buttons: read the style the bars show, change one
  // attribute and apply it as the modify commands do.
  void ToggleTextAttribute(int nMask);
  void SetTextAlignment(BYTE nAlign);
  void PickTextColor(int nMask);
  void PickDrawColor(int nMask);
  BOOL ApplyTextStyle(CTextStyle* pStyle);
  BOOL ApplyDrawStyle(CDrawStyle* pStyle);
  BOOL TurnSelection(int nTurns, const POINT* pCentre);
  // To the front ('9') or the back ('8').
  BOOL Restack(BYTE nMode);

  HMGU m_hMGU = nullptr;
  HMGU m_hOldMGU = nullptr;
  BOOL m_bRefresh = TRUE;
  CRect m_rcPending{0, 0, 0, 0};
  BOOL m_bSelectNew = TRUE;
  CDrawStyle m_drawStyle;
  CTextStyle m_textStyle;
  CShowStyle m_showStyle;
  int m_nSelectedTexts = 0;
  int m_nSelectedOthers = 0;
  CRect m_rcVirtualEditZone{0, 0, 0, 0};
  float m_fSuperScale = 1.0f;
};
