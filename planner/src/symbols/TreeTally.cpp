/*
 * Gathers totals and labels through one current tally per thread, which nested readings replace
 * and then restore. A mark taken before a child is read lets its gathering be completed in walk
 * order or rolled back.
 */
#include "TreeTally.h"

#include "Symbol.h"

namespace {

CTreeTally*& Current() {
  thread_local CTreeTally* pTally = nullptr;
  return pTally;
}

}  // namespace

CTreeTally::CTreeTally(CStringList& labels) : m_labels(labels) { m_labels.RemoveAll(); }

CTreeTally* CTreeTally::Reading() { return Current(); }

void CTreeTally::Take(const SMark& mark, const CSymbol& symbol) {
  m_lModules += symbol.GetHalfModules();
  m_lTerminals += symbol.GetSecondHalfModules();
  if (symbol.GetLabel().IsEmpty()) return;
  // A null tail means the list was empty at the mark, so the label becomes the head.
  if (mark.tail)
    m_labels.InsertAfter(mark.tail, symbol.GetLabel());
  else
    m_labels.AddHead(symbol.GetLabel());
}

void CTreeTally::DropSince(const SMark& mark) {
  m_lModules = mark.lModules;
  m_lTerminals = mark.lTerminals;
  while (!m_labels.IsEmpty() && m_labels.GetTailPosition() != mark.tail) m_labels.RemoveTail();
}

CTreeTally::CReading::CReading(CTreeTally& tally) : m_pOuter(Current()) { Current() = &tally; }

CTreeTally::CReading::~CReading() { Current() = m_pOuter; }
