#pragma once
// CRowlex: the selection library's list control, a report-style list view
// that it draws itself cell by cell, so that every cell, row, column and
// alternating line can carry its own colours, font or child window. Around
// the drawing: columns whose layout is kept in the registry or an ini file,
// sorting by a caller's compare procedure, an in-place editor, tips, an
// entire-item window, a context menu, and text, HTML and printed output.
//
// Every row's list-view parameter is a CItemAttributes that the control
// owns: slot k holds the attributes of the cell in column k, slot 0 is also
// the row's own and carries the caller's item data in its parameter.
#include <afxcmn.h>
#include <afxwin.h>

#include "select/ItemAttributes.h"
#include "select/RegistryAccess.h"

#include <vector>

class CInPlaceEdit;
class CStaticEx;
class CEditEx;

// Context menu flags (SetFlags) and the commands they offer.
enum : DWORD {
  ROWLEX_MENU_LARGEICONS = 0x01,
  ROWLEX_MENU_SMALLICONS = 0x02,
  ROWLEX_MENU_LIST = 0x04,
  ROWLEX_MENU_REPORT = 0x08,
  ROWLEX_MENU_CUT = 0x10,
  ROWLEX_MENU_COPY = 0x20,
  ROWLEX_MENU_PASTE = 0x40,
  ROWLEX_MENU_SELECTALL = 0x80,
};
enum : UINT {
  ID_ROWLEX_VIEW = 26253,
  ID_ROWLEX_COPY = 26469,
  ID_ROWLEX_CUT = 26470,
  ID_ROWLEX_PASTE = 26471,
  ID_ROWLEX_SELECTALL = 26472,
  ID_ROWLEX_LARGEICONS = 26473,
  ID_ROWLEX_SMALLICONS = 26474,
  ID_ROWLEX_LIST = 26475,
  ID_ROWLEX_REPORT = 26476,
  IDS_ROWLEX_FILTER = 26477,
};
// Sent to the parent with the menu being built (wParam the CMenu*, lParam
// 26253 for the view sub-menu, 0 for the menu itself).
#define WM_ROWLEX_MENU (WM_USER + 15)

class CRowlex : public CListCtrl {
  DECLARE_DYNAMIC(CRowlex)

 public:
  static constexpr int kSortedColumns = 50;

  CRowlex();
  ~CRowlex() override;

  // Printed in the title band; the owner assigns it.
  CString m_csPrintTitle;

  // ---- rows ----
  int InsertItem(UINT mask, int item, LPCSTR text, UINT state, UINT stateMask, int image, LPARAM data);
  int InsertItem(const LVITEM* item);
  int InsertItem(int item, LPCSTR text);
  int InsertItem(int item, LPCSTR text, int image);
  int InsertItem(const CString&) { return -1; }
  BOOL SetItemText(int item, int subItem, LPCSTR text) { return CListCtrl::SetItemText(item, subItem, text); }
  DWORD GetItemData(int item) const;
  BOOL SetItemData(int item, DWORD data);
  int GetIndex(DWORD data) const;
  // The caller's item data behind a list-view parameter (the full width).
  static LPARAM GetLParam(LPARAM parameter);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();

  // ---- attributes ----
  CAttribute* GetSubItemAttribute(int item, int subItem) const;
  CAttribute* SetSubItemAttribute(int item, int subItem);
  BOOL SetItemForeColor(int item, int subItem, COLORREF colour);
  BOOL SetItemBackColor(int item, int subItem, COLORREF colour);
  BOOL SetItemFont(int item, int subItem, CFont* font);
  BOOL SetColumnFont(int column, CFont* font);
  CFont* GetSubItemFont(int item, int subItem) const;
  COLORREF GetSubItemForeColor(int item, int subItem, BOOL plain) const;
  COLORREF GetSubItemBackColor(int item, int subItem, BOOL plain) const;
  BOOL IsSubItemTransparent(int item, int subItem, BOOL plain) const;
  CItemAttributes* GetInterlacedLineAttributes() { return &m_interlacedLines; }
  CItemAttributes* GetInterlacedColumnAttributes() { return &m_interlacedColumns; }
  CItemAttributes* GetColumnAttributes() { return &m_columnAttributes; }

  // ---- columns ----
  int InsertColumn(int column, LPCSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
  int InsertColumn(int column, const LVCOLUMN* description);
  BOOL DeleteColumn(int column);
  BOOL DeleteAllColumns();
  int GetColumnCount() const { return m_nColumnCount; }
  int GetColumnWidth(int column, BOOL percent = FALSE) const;
  int GetAlignment(int column) const;
  CString GetHtmlAlignment(int column) const;
  CString GetColumnText(int column) const;
  BOOL GetSubItemRect(int item, int subItem, CRect& rect) const;
  void SetPersistStorage(HKEY root, CString subKey);
  void SetPersistStorage(const CString& fileName, const CString& section);
  BOOL StorePersistStorage();
  BOOL RestorePersistStorage();

  // ---- look, selection and view ----
  BOOL SetFullRowSel(BOOL fullRow);
  BOOL GetFullRowSel() const { return m_bFullRowSel; }
  CImageList* CreateDragImage(int item, LPPOINT point);
  void SetBackGroundImage(const CString& name) { m_csBackGroundImage = name; }
  const CString& GetBackGroundImage() const { return m_csBackGroundImage; }
  void SetContinuousBackGround(BOOL continuous) { m_bContinuousBackGround = continuous; }
  BOOL IsContinuousBackGround() const { return m_bContinuousBackGround; }
  int GetClickedColumn() const { return m_nClickedColumn; }
  CImageList* GetImageList(int kind);
  void SetCompareProcForSorting(PFNLVCOMPARE compare) { m_pfnCompare = compare; }
  void Sort(short column, BOOL toggle);
  int GetSortDirection(int column) const;
  short GetLastSortedColumn() const { return m_nLastSortedColumn; }

  // ---- tips, entire-item window, context menu ----
  void SetFlags(DWORD flags) { m_dwFlags = flags; }
  DWORD GetFlags() const { return m_dwFlags; }
  void EnableDisplayTooltip(BOOL enable, WORD options);
  BOOL DisplayTooltip(int item, int subItem);
  void HideTooltip();
  void EnableDisplayEntireItem(BOOL enable) { m_bDisplayEntireItem = enable; }
  BOOL DisplayEntireItem(int item, int subItem);
  void HideEntireItem();
  CStaticEx* GetTipWindow() const { return m_pTipWnd; }
  CEditEx* GetEntireItemWindow() const { return m_pEntireItem; }
  CInPlaceEdit* GetInPlaceEdit() const { return m_pInPlaceEdit; }
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
  // Forgets the cell the hover tip showed last (shared by all lists).
  static void ResetTooltipCell();

  // ---- output ----
  CString GetLine(int item, char separator) const;
  BOOL SetLine(int item, const CString& line, char separator);
  BOOL Copy(BOOL all);
  BOOL Paste();
  CString GetHtml(int item, int subItem);
  void Save(CString path, CString extension, BOOL header);
  void Open(CString path, CString extension, BOOL flag);
  void Print();

  void DrawItem(LPDRAWITEMSTRUCT draw) override;

 protected:
  CItemAttributes* GetItemAttributes(int item) const;
  CItemAttributes* SetItemAttributes(int item);
  int GetSubItem(CPoint& point) const;
  void RepaintSelectedItems();
  static LPCSTR MakeShortString(CDC* dc, LPCSTR text, int width, int offset);
  HGLOBAL GetTextData(BOOL all);
  HGLOBAL GetHtmlData(BOOL all);
  int PrintHeader(CDC* dc);

  void PreSubclassWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The characteristic list attaches without the framework's tool tips.
  void AttachWithoutToolTips() { CListCtrl::PreSubclassWindow(); }

  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg BOOL OnColumnClick(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnItemChanging(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnNothing(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void OnKillFocus(CWnd* newWnd);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
  afx_msg BOOL OnHeaderEndTrack(UINT id, NMHDR* header, LRESULT* result);
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  afx_msg LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetTextColor(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetBkColor(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  friend class CRowlexPrinting;
  COLORREF ResolveColour(int item, int subItem, BOOL plain, bool fore, bool* found) const;
  CFont* CellFontOrList(int item, int subItem);
  void InvalidateRowToEdge(int item);
  CRect ToRightEdge(CRect rect) const;
  void ShowContextMenu();
  void DrawPrintedRow(LPDRAWITEMSTRUCT draw);
  int CellAtCursor(int& subItem);
  bool StoreToRegistry();
  bool RestoreFromRegistry();
  bool StoreToProfile();
  bool RestoreFromProfile();
  void WriteHtmlFile(CStdioFile& file, BOOL header);
  std::vector<int> PrintWidths(int pageWidth) const;

  BOOL m_bRowsToTheEdge = TRUE;
  BOOL m_bFullRowSel = TRUE;
  int m_nColumnCount = 0;
  BOOL m_bPrinting = FALSE;
  CString m_csBackGroundImage;
  BOOL m_bContinuousBackGround = TRUE;
  CRegistryAccess m_persistKey;
  CString m_csPersistFile;
  CString m_csPersistSection;
  DWORD m_dwFlags = 0xFF;
  CInPlaceEdit* m_pInPlaceEdit = nullptr;
  CStaticEx* m_pTipWnd = nullptr;
  BOOL m_bDisplayTooltip = FALSE;
  WORD m_wTipOptions = 0;
  int m_nHoverTimer = -1;
  CEditEx* m_pEntireItem = nullptr;
  BOOL m_bDisplayEntireItem = TRUE;
  int m_nClickedColumn = -1;
  CImageList m_imageListNormal;
  CImageList m_imageListSmall;
  CItemAttributes m_columnAttributes;
  CItemAttributes m_interlacedLines;
  CItemAttributes m_interlacedColumns;
  int m_nStateImageWidth = 0;
  PFNLVCOMPARE m_pfnCompare = nullptr;
  int m_aSortDirections[kSortedColumns] = {};
  short m_nLastSortedColumn = 0;
  // The font GetHtml describes cells in when they have none of their own;
  // read from the list once, kept per list.
  LOGFONT m_htmlFont{};
  // While printing: each column's print width.
  std::vector<int> m_printWidths;
};
