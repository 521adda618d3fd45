#pragma once
// CSymbolDynamic: a symbol of variable length (busbars, ducts), drawn as
// the rectangles of its library drawing stretched to its own length
// instead of the drawing itself.
#include "Symbol.h"

class CSymbolDynamic : public CSymbol {
  DECLARE_SERIAL(CSymbolDynamic)

 public:
  CSymbolDynamic() = default;
  // No accessories.
  CSymbolDynamic(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider,
                 long lLength);
  ~CSymbolDynamic() override;

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CSymbol& source) override;
  void Draw(SSymbolDrawContext* pContext) override;
  using CSymbol::GetRect;
  // The drawing's rectangle with its height made the length.
  CRect* GetRect(CRect* pRect, DWORD dwLayers) override;

  long GetLength() const { return m_lLength; }
  void SetLength(long lLength) { m_lLength = lLength; }

 private:
  // An object rectangle of the library drawing (library units) as drawn:
  // doubled, its height the length, turned, absolute, scaled, moved.
  CRect StretchedScreenRect(RECT object, float fScale, const POINT* pOrigin);
  void DrawObjects(SSymbolDrawContext* pContext);

  long m_lLength = 0;  // tenths of a millimetre
};
