// Attributes of cells, columns and alternating lines.
#include "select/Attribute.h"
#include "select/ItemAttributes.h"

// Holds optional colours, a font and a window for list items, with one attribute per array slot. A
// null colour pointer means that none was set; the array owns its attributes and its slots may be
// null.
COLORREF CAttribute::m_staticForeColor = ::GetSysColor(COLOR_WINDOWTEXT);
COLORREF CAttribute::m_staticBackColor = ::GetSysColor(COLOR_WINDOW);

CAttribute::CAttribute(const CAttribute& other) { *this = other; }

CAttribute& CAttribute::operator=(const CAttribute& other) {
  if (this == &other) return *this;
  // The font pointer is shared and the colours are duplicated. The window is not copied, because
  // the destructor deletes it and two owners would free it twice.
  m_pFont = other.m_pFont;
  m_lParameter = other.m_lParameter;
  delete m_pForeColor;
  delete m_pBackColor;
  m_pForeColor = other.m_pForeColor ? new COLORREF(*other.m_pForeColor) : nullptr;
  m_pBackColor = other.m_pBackColor ? new COLORREF(*other.m_pBackColor) : nullptr;
  return *this;
}

CAttribute::~CAttribute() {
  delete m_pForeColor;
  delete m_pBackColor;
  delete m_pWnd;
}

void CAttribute::SetForeColor(COLORREF colour) {
  if (!m_pForeColor) m_pForeColor = new COLORREF;
  *m_pForeColor = colour;
}

void CAttribute::SetBackColor(COLORREF colour) {
  if (!m_pBackColor) m_pBackColor = new COLORREF;
  *m_pBackColor = colour;
}

void CAttribute::SetWnd(CWnd* wnd) {
  // Without this test, setting the same window again would delete it and keep a dangling pointer.
  if (wnd == m_pWnd) return;
  delete m_pWnd;
  m_pWnd = wnd;
}

CItemAttributes::~CItemAttributes() { DeleteAll(); }

CAttribute* CItemAttributes::Slot(INT_PTR index) const {
  if (index < 0) AfxThrowInvalidArgException();
  return index < GetSize() ? GetAt(index) : nullptr;
}

CAttribute* CItemAttributes::MakeSlot(INT_PTR index) {
  if (CAttribute* existing = Slot(index)) return existing;
  auto* made = new CAttribute;
  // Growing fills the gap with nulls: index 5 in an array of 2 leaves slots 2 to 4 null.
  SetAtGrow(index, made);
  return made;
}

void CItemAttributes::DeleteSlot(INT_PTR index) {
  if (index < 0 || index >= GetSize()) AfxThrowInvalidArgException();
  delete GetAt(index);
  // Later attributes move down by one index.
  RemoveAt(index);
}

void CItemAttributes::DeleteAll() {
  for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
  RemoveAll();
}
