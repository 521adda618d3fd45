#pragma once
// CSymbolText: a free text of the worksheet, held as a formatted text of
// the window tools and kept in proportion to the configurator board it
// belongs to. Its symbol name is "Text"; it has no reference, provider or
// library symbol.
#include <memory>

#include "Symbol.h"

class CFormatText;

class CSymbolText : public CSymbol {
  DECLARE_SERIAL(CSymbolText)

 public:
  // A default text.
  CSymbolText();
  // The symbol takes ownership of the text (a default text for null).
  explicit CSymbolText(CFormatText* pText);
  ~CSymbolText() override;

  void Serialize(CArchive& ar) override;
  // Copies the text object by value.
  void CopyFrom(const CSymbol& source) override;
  BOOL LoadFromLibrary() override;
  // One pass, of texts, at depth 60.
  void AddToDrawList(CDrawList* pList, int nLevel) override;
  // On a white ground, the font scaled with the drawing.
  void Draw(SSymbolDrawContext* pContext) override;
  // Texts have no mount record.
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override;
  unsigned GetCategory() override;
  using CSymbol::GetRect;
  // The text's enclosing rectangle, doubled; the layers do not matter.
  CRect* GetRect(CRect* pRect, DWORD dwLayers) override;

  // Hands the text to the board it now lies on (the texts of a board keep
  // in proportion to it): its parent's first board, or a nested one when
  // the text is right of the board's anchor.
  void Reanchor();

  CFormatText& GetText() { return *m_pText; }
  double GetHorizontalRatio() const { return m_dHorizontalRatio; }
  void SetHorizontalRatio(double dRatio) { m_dHorizontalRatio = dRatio; }
  double GetVerticalRatio() const { return m_dVerticalRatio; }
  void SetVerticalRatio(double dRatio) { m_dVerticalRatio = dRatio; }

 private:
  void Paint(SSymbolDrawContext* pContext, const CRect& screen, POINT origin);

  std::unique_ptr<CFormatText> m_pText;
  // The text's offset from its board's anchor, in text heights.
  double m_dHorizontalRatio = 0.0;
  double m_dVerticalRatio = 0.0;
};
