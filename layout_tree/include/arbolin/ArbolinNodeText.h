#pragma once
// CArbolinNodeText: a text attached to a node, placed by the description
// relative to the node's symbol.
#include "arbolin/ArbolinSymbol.h"

#include <ostrel/FormatText.h>

#include <cstdint>
#include <memory>

// A formatted text whose attributes can be read back (for its record).
class CArbolinFormatText : public CFormatText {
 public:
  long Style() const { return m_lStyle; }
  long Points() const { return m_lPoints; }
  const CString& Face() const { return m_strFace; }
  DWORD TextColor() const { return m_dwTextColor; }
  DWORD BkColor() const { return m_dwBkColor; }
  long Format() const { return m_lFormat; }
  int Angle() const { return m_nAngle; }
  const CString& Text() const { return m_strText; }
};

class CArbolinNodeText {
 public:
  CArbolinNodeText();
  // Keeps its own copy of the text.
  CArbolinNodeText(std::uint32_t node, const CFormatText* text, double x, double y, int anchorX, int anchorY);

  // Record: absolute x, y, then the text (string, style, size, face,
  // colours, format, angle).
  void Serialize(CArchive& ar);
  // Paints the text scaled and moved by the context (layer 0, part 2).
  void Draw(CArbolinSymbol::C_Drawing_Context& context) const;
  // The enclosing rectangle, left <= right and top <= bottom.
  void Text_Rectangle(RECT* out) const;

  std::int32_t node_identifier = -1;
  std::unique_ptr<CArbolinFormatText> text;
  double x = 0, y = 0;
  std::int32_t absolute_x = 0, absolute_y = 0;
};
