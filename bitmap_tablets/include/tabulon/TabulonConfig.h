#pragma once
// CTabulonConfig: one tablet of the tablet file (one section) and the layout
// state it keeps between runs and while its window is closed.
//
// Every picture line of the section is one picture record: its path, its
// info string and its tooltip sit at the picture's index in the three lists,
// empty when the line lacks them, so that a short line never shifts the
// records of the pictures after it.
#include <afx.h>
#include <afxcoll.h>

class CBitmapTablet;

class CTabulonConfig {
 public:
  // The most pictures a tablet holds; later picture lines are logged and left.
  static constexpr int kMaxPictures = 100;
  // The cell size of a tablet whose file gives none.
  static constexpr WORD kDefaultCell = 40;

  CTabulonConfig();
  ~CTabulonConfig();
  CTabulonConfig(const CTabulonConfig&) = delete;
  CTabulonConfig& operator=(const CTabulonConfig&) = delete;

  // The parameter line's value "w;h;c;d"; reading stops at the first
  // missing field.
  void ReadParam(const CString& value);
  // A picture line's value "file;f2;f3;f4;f5;f6;tooltip"; the path is put
  // under "<directory>\Tablet\". A value with no field adds nothing.
  // FALSE when the tablet is full and the line was left.
  BOOL ReadPicture(const CString& value, const CString& directory);
  // After the section: a cell width or height of 0 becomes the default
  // size (logged); the name is used in the log line.
  void CheckCellSize();

  CStringArray m_csaBitmapPath;
  CString m_csName;
  WORD m_wCellWidth = 0;
  WORD m_wCellHeight = 0;
  int m_nColumns = 1;
  int m_nRows = 1;
  WORD m_wSide = 20552;
  CStringArray m_csaInfo;
  CStringArray m_csaToolTips;
  int m_nMenuKind = 1;  // 0: "SYSMENU", else "SYSMENU_DEFAULT"
  BOOL m_bShown = FALSE;
  int m_nOrder = 0;
  CBitmapTablet* m_pTablet = nullptr;
  BOOL m_bContextMenu = TRUE;
};

namespace tabulon {

// The fields of a value split at ";" as the classic token rule does: a run
// of separators counts as one, so no field is ever empty.
void SplitFields(const CString& value, CStringArray& fields);
// The decimal number a field starts with (blanks, a sign, digits); 0 when
// it starts otherwise.
int ReadNumber(const CString& field);
// The tablet file's folder: the path up to, not including, its last "\"
// (or "/"); empty when the path has none.
CString TabletFileDirectory(const CString& path);

}  // namespace tabulon
