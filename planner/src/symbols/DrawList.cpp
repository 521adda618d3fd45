/*
 * Sorts drawing passes by depth on insertion and replays them through one shared context; symbols
 * must outlive their passes.
 */
#include "DrawList.h"

#include <new>

#include "Symbol.h"
#include "app/XException.h"

CDrawList::~CDrawList() { RemoveAll(); }

void CDrawList::Insert(CSymbol* pSymbol, DWORD dwLayerPosition, long lMode, long lDepth) {
  CElementOfDrawList* pElement = nullptr;
  try {
    pElement = new CElementOfDrawList(lDepth, dwLayerPosition, lMode, pSymbol);
  } catch (const std::bad_alloc&) {
    throw XMemory("CDrawList::Insert", "DrawList", 119, __TIMESTAMP__);
  }
  // With depths 1, 3, 3, 5, a new 3 stops at index 3, before the 5.
  INT_PTR index = 0;
  while (index < GetSize() && GetAt(index)->m_lDepth <= lDepth) ++index;
  InsertAt(index, pElement);
}

void CDrawList::Draw(SSymbolDrawContext* pContext) {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    CElementOfDrawList* pElement = GetAt(i);
    pContext->dwLayerMask = pElement->m_dwLayerPosition;
    pContext->nMode = static_cast<int>(pElement->m_lMode);
    pElement->m_pSymbol->Draw(pContext);
  }
}

void CDrawList::RemoveAll() {
  // The base call drops only the pointers, so the elements must be deleted first.
  for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
  CTypedPtrArray<CObArray, CElementOfDrawList*>::RemoveAll();
}
