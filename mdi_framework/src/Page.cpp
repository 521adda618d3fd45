// The sheet of a document.
#include "framont/Page.h"

// Holds a sheet's size and name and archives them.
IMPLEMENT_SERIAL(CPage, CObject, 1)

CPage::CPage() : m_size(0, 0) {}

// A null name becomes an empty string.
CPage::CPage(CSize size, const char* name) : m_size(size), m_strName(name ? name : "") {}

CPage::CPage(int cx, int cy, const char* name) : CPage(CSize(cx, cy), name) {}

CPage::~CPage() = default;

// The order width, height, name is the archive format; both branches must change together.
void CPage::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<LONG>(m_size.cx) << static_cast<LONG>(m_size.cy) << m_strName;
  } else {
    LONG cx = 0, cy = 0;
    ar >> cx;
    m_size.cx = cx;
    ar >> cy;
    m_size.cy = cy;
    ar >> m_strName;
  }
}
