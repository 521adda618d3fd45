// A dragged symbol's target and former place.
#include "DragResult.h"

#include "symbols/Symbol.h"
#include "symbols/SymbolParent.h"

// Members initialise in declaration order, so the old place copies values already set. The symbol
// must not be null; a parent of another type gives null.
CDragResult::CDragResult(CSymbol* pSymbol, CSize offset)
    : m_pParent(dynamic_cast<CSymbolParent*>(pSymbol->GetParent())), m_pSymbol(pSymbol),
      m_x(pSymbol->GetPosition().x), m_y(pSymbol->GetPosition().y), m_dx(offset.cx), m_dy(offset.cy),
      m_pOldParent(m_pParent), m_xOld(m_x), m_yOld(m_y) {}
