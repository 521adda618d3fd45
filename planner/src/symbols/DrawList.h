#pragma once
// CDrawList: the drawing passes of all symbols ordered by depth, so that
// the layout draws the tree back to front.
#include <afx.h>
#include <afxtempl.h>

class CSymbol;
struct SSymbolDrawContext;

// One pass: a symbol (not owned) on a layer position, drawing (mode 1) or
// its attribute texts (mode 0), at a depth.
class CElementOfDrawList : public CObject {
 public:
  CElementOfDrawList(long lDepth, DWORD dwLayerPosition, long lMode, CSymbol* pSymbol)
      : m_lDepth(lDepth), m_dwLayerPosition(dwLayerPosition), m_lMode(lMode), m_pSymbol(pSymbol) {}

  long m_lDepth;
  DWORD m_dwLayerPosition;
  long m_lMode;
  CSymbol* m_pSymbol;
};

class CDrawList : public CTypedPtrArray<CObArray, CElementOfDrawList*> {
 public:
  CDrawList() = default;
  ~CDrawList() override;
  CDrawList(const CDrawList&) = delete;
  CDrawList& operator=(const CDrawList&) = delete;

  // After every element of the same depth; XMemory when it cannot be made.
  void Insert(CSymbol* pSymbol, DWORD dwLayerPosition, long lMode, long lDepth);
  // Each pass in order, with the context's layer mask and mode set to it.
  void Draw(SSymbolDrawContext* pContext);
  void RemoveAll();
};
