// The bar description records.
#include "framont/RegToolBar.h"

// Stores the description of a bar and of the objects on it, turning null texts into empty strings.
CRegObjectBar::CRegObjectBar(UINT nType, UINT nID, UINT nHeight, DWORD dwStyle, DWORD dwExStyle,
                             const char* lpszText, const char* lpszClass)
    : m_nType(nType),
      m_nID(nID),
      m_nHeight(nHeight),
      m_dwStyle(dwStyle),
      m_dwExStyle(dwExStyle),
      m_strText(lpszText ? lpszText : ""),
      m_strClass(lpszClass ? lpszClass : "") {}

// The list owns its records, so a record must not be deleted elsewhere or sit in two such lists.
CRegPosToolBar::~CRegPosToolBar() {
  while (!IsEmpty()) delete RemoveHead();
}

CRegToolBar::CRegToolBar() = default;

CRegToolBar::CRegToolBar(UINT nID) : m_nID(nID), m_nBitmapHorz(nID), m_nBitmapVert(nID) {}
