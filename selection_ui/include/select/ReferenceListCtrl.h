#pragma once
// CReferenceListCtrl: the list of catalogue articles on the selection pages.
// Each row shows one CReference with an icon for its role or state and the
// columns of a per-list column set; the column widths are shared by all
// reference lists. Selecting an article updates the companion windows that
// the display flags name.
#include <afxcmn.h>

#include "framework/ImageList.h"

class CFunctGrp;
class CReference;

// Column bits of a reference list.
enum : WORD {
  REFCOL_NAME = 0x01,
  REFCOL_LOCAL = 0x02,
  REFCOL_LABEL = 0x04,
  REFCOL_EANBASE = 0x08,
  REFCOL_EAN = 0x10,
  REFCOL_COUNT = 0x20,
  REFCOL_GROUPCOUNT = 0x40,
};

class CReferenceListCtrl : public CListCtrl {
 public:
  CReferenceListCtrl();
  ~CReferenceListCtrl() override;

  void SetPersistName(const CString& name);
  BOOL InsertColumns();
  int InsertReference(CReference* reference, int iconMode);
  int UpdateReference(int row);
  int RefreshReference(CReference* reference);
  int RefreshAll();
  int InsertFunctGrp(CFunctGrp* group);
  // The rows of the group's main article and articles refreshed.
  int RefreshFunctGrp(CFunctGrp* group);
  CReference* GetReference(int row);
  int FindReference(CReference* reference);
  int GetSelectedIndex();
  CReference* GetSelectedReference();
  CFunctGrp* GetSelectedFunctGrp();
  int GetSelectedFunctGrps(CPtrArray& groups);
  int DeleteRow(int row);
  int DeleteAllRows();
  int DeleteAllReferences();
  int DeleteFunctGrp(CFunctGrp* group, BOOL deleteGroup);
  int CheckReference(int row, BOOL enable);
  int MarkReference(int row, BOOL mark);
  int GetImageIndex(CReference* reference, int iconMode);
  int GetColumnIndex(int bit) const;
  WORD GetColumnSet() const { return m_wColumns; }
  // Shows the article in the companions the display flags name.
  void FollowSelection(CReference* reference);

  int m_nSelectionList = 1;
  int m_nCountedDefault = 1;
  int m_nDragging = 0;
  int m_nIconMode = 0;

  // The shared widths, by column bit 0x01..0x40 (tests).
  static int SharedWidth(WORD bit);
  static int ListCount();

 protected:
  void PreSubclassWindow() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg BOOL OnClick(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnKillFocus(CWnd* next);
  afx_msg void OnDestroy();
  afx_msg BOOL OnRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadImages();
  bool ShowsColumn(WORD bit) const;
  CString ColumnText(CReference* reference, WORD bit) const;
  // The kind of the sheet page holding the list (-1 without one).
  int PageKind() const;
  void ShowContextMenu();
  void ToggleColumn(WORD bit);

  CString m_csPersistName;
  WORD m_wColumns = 0x05;
  CImageList m_images;
  bool m_counted = false;  // this list is in the list count
};
