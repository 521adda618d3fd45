#pragma once
// CDynaTabList: an owner-drawn list box with columns. Each item's data is
// its row (CField); a title strip in the non-client area shows the
// captions; dividers resize columns, caption clicks sort, cells are edited
// in place, shortened texts get in-place tips, and selected rows can be
// dragged. Everything the owner may act on is sent to the parent as a
// WM_COMMAND with a code of its own (DTL_ below), synchronously.
#include "DragInfo.h"
#include "FieldTitle.h"
#include "TargetItem.h"
#include "TransToolTipCtrl.h"

#include "framework/ByteArray.h"
#include "framework/DWordArray.h"
#include "framework/Font.h"
#include "framework/ImageList.h"
#include "framework/ListBox.h"
#include "framework/PtrList.h"

#include <cstdarg>
#include <memory>

class CEditInLine;
class CComboInLine;

// Notification codes (high word of WM_COMMAND's first parameter).
enum : WORD {
  DTL_SORTED = 1026,         // a caption click (after any re-sort)
  DTL_TITLEDBLCLK = 1028,    // a caption double click: m_nClickedTitle
  DTL_CELLDBLCLK = 1029,     // a cell double click
  DTL_CHANGED = 1030,        // an editor stored a cell's text
  DTL_FILLCOMBO = 1031,      // fill the combo editor now
  DTL_OVERSELECTION = 1032,  // pointer over a selected row: may arm the drag
  DTL_BEGINDRAG = 1033,
  DTL_DROPPED = 1034,
  DTL_EDITCHANGE = 1035,     // an editor's text changed: may rewrite it
  DTL_VALIDATE = 1036,       // accept (m_bAccepted) or rewrite the new text
  DTL_CREATECOMBO = 1037,
  DTL_COMBOSHOWN = 1038,
  DTL_RIGHTCLICK = 1039,
};

// Column kinds: which editor opens in a column.
enum : BYTE { DTL_KIND_COMBO = 1, DTL_KIND_DROPLIST = 2, DTL_KIND_EDIT = 3 };

constexpr UINT_PTR kDragScrollTimer = 1313;

// The list's cursors (16203 drag, 16204 caption, 16205 no drop, 16206
// divider), loaded once.
HCURSOR DynaTabListCursor(int id);
constexpr UINT kInLineEditorId = 13;

class CDynaTabList : public CListBox {
  DECLARE_DYNCREATE(CDynaTabList)

 public:
  CDynaTabList();
  ~CDynaTabList() override;

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override;
  void DeleteItem(LPDELETEITEMSTRUCT dis) override;

  virtual void DrawRow(CDC* dc, int item, BOOL selected);
  virtual int AddRow(DWORD item, int count, LPCSTR col0, ...);
  virtual int AddField(CField* row);
  virtual int InsertRow(int index, DWORD item, int count, LPCSTR col0, ...);
  virtual void GetTitleRect(RECT* rect);
  virtual void SetTitles(int count, LPCSTR title0, ...);
  virtual void SetColumnWidth(int col, WORD width);
  virtual void SetEqualColumnWidths();
  virtual BOOL PtInTitle(POINT* point);
  virtual void DrawTitleRow(CDC* dc);
  virtual void DrawDragRects(CDC* dc, POINT* offset, CPtrList* rects, BOOL first);
  virtual void Resort();

  void InitColumns(int count);
  void SetTitlesV(int count, LPCSTR title0, va_list args);
  BOOL SetAutoDelete(BOOL autoDelete);
  BOOL ShowGrid(BOOL grid);

  int GetField(int item, CField*& row);
  int GetCellText(int item, int col, CString& text);
  int GetSelectedField(CField*& row);
  int SelectRow(int item);
  int SetRowSelection(int item, BOOL select);
  CTargetItem* GetTargetItem() { return &m_target; }
  void SetTarget(CField* row, int item, int col, const CString& oldText, const CString& newText);
  void GetCellRect(int item, int col, RECT* rect);
  void BeginEdit(int item, CField* row, int col);
  void EndEdit();

  // The parent gets WM_COMMAND (id, code) from the list's window.
  void Notify(WORD code);
  BOOL IsMultiSelect() const { return (GetStyle() & LBS_MULTIPLESEL) != 0; }
  // Column geometry in client coordinates.
  int ColumnLeft(int col);
  int ColumnAt(POINT point);
  int TitleColumnAt(POINT point);
  int ItemAt(POINT point);
  // Whether the cell's (item -1: the caption's) text is drawn shortened.
  BOOL IsShortened(int item, int col, CString& text);

  // ---- read and changed by the owner ----
  CFieldTitle m_title;
  CField m_current;
  int m_nTitleHeight = 17;
  int m_nColumns = 1;
  int m_nItemHeight = 20;
  CDWordArray m_columns;  // low word width, high word flags (1 editable)
  int m_nSortColumn = -1;
  CFont* m_pFont = nullptr;
  BOOL m_bResizing = FALSE;
  CPoint m_ptResize{0, 0};
  BOOL m_bOnDivider = FALSE;
  int m_nResizedColumn = -1;
  BOOL m_bDragArmed = FALSE;
  BOOL m_bDropAccepted = FALSE;
  CDragInfo m_dragInfo;
  int m_nMinColumnWidth = 4;
  DWORD m_dwSortable = 0xFFFFFFFF;
  BOOL m_bResizeLineShown = FALSE;
  CPoint m_ptResizeLine{0, 0};
  BOOL m_bCurrentValid = FALSE;
  int m_nClickedTitle = -1;
  int m_nTipItem = 0;
  int m_nTipColumn = 0;
  BOOL m_bGrid = FALSE;
  CTransToolTipCtrl m_tooltip;
  CEditInLine* m_pEdit = nullptr;
  CImageList m_markers;
  CImageList* m_pCellImages = nullptr;
  BOOL m_bSortByItem = FALSE;
  CByteArray m_kinds;
  CComboInLine* m_pCombo = nullptr;
  CTargetItem m_target;
  BOOL m_bAutoDelete = TRUE;

 protected:
  afx_msg void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnPaint();
  afx_msg BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  void SetupTooltip();
  void FitLastColumn();
  void FillTarget(int item, int col);
  void SetCurrent(int item);
  void ClickTitle(CPoint point, const CListSelection* before);
  void StartResize(CPoint point);
  void ResizeColumns(CPoint point);
  void DrawResizeLine(CPoint point);
  void UpdateTip(CPoint point);
  void SearchFirstLetter(char ch);
  // The drag of the selected rows (DragLoop.cpp); returns the drop position.
  void RunDrag(CPoint point);
  int DragLoop(CPoint point);
  void CellRectOnScreen(int item, CRect& rect);
  void DrawDropMarker(CDC* dc, int position, int count);
  void EraseDropMarker(CDC* dc, int position, int count);
  void RepaintFirstCell(CDC* dc, int item);
  CFont* MakeBoldFont();

  CPtrList m_dragRects;
};
