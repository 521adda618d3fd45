#pragma once
// CCharactListCtrl: the characteristics of a reference or a functional
// group, one row each: name (hidden column), label, value with its unit,
// and the position in the article's characteristic order. The rows' item
// data are the characteristic records, which the list does not own.
#include "kelvane/Characteristic.h"
#include "select/Rowlex.h"

class CCharactListCtrl : public CRowlex {
 public:
  CCharactListCtrl();
  ~CCharactListCtrl() override = default;

  // The saved column layout, or the four columns of the list. TRUE.
  BOOL RestorePersistStorage();
  BOOL InsertCharact(_SCaract* record);
  // Compares two rows' records by column 0 to 3 (name, label, unit, index);
  // any other value compares equal.
  static int CALLBACK CompareProc(LPARAM first, LPARAM second, LPARAM column);
  // The value as text. The catalogue's print format is used only when it
  // holds exactly one conversion that fits the value type, else "%d", "%g"
  // or "%s"; a series lists at most kMaxSeriesTerms terms.
  static CString FormatCharact(long valueType, short specialType, const CString& format, _UValue& value);

  static constexpr int kMaxSeriesTerms = 1000;

 protected:
  afx_msg BOOL OnColumnclick(NMHDR* header, LRESULT* result);
  afx_msg void OnPaint();
  afx_msg BOOL OnItemchanging(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};
