/*
 * Keeps one node's label: its formatted text, a position and an integer anchor. The bounding
 * rectangle is measured from the text itself and takes no account of position or anchor. Archiving
 * covers the anchor and the text's content and format, while the node identifier, x and y are
 * neither written nor read here.
 */
#include "arbolin/ArbolinNodeText.h"

#include <numbra/Numbra.h>

#include <algorithm>

CArbolinNodeText::CArbolinNodeText() : text(std::make_unique<CArbolinFormatText>()) {}

CArbolinNodeText::CArbolinNodeText(std::uint32_t node, const CFormatText* source, double atX, double atY, int anchorX,
                                   int anchorY)
    : node_identifier(std::int32_t(node)),
      text(std::make_unique<CArbolinFormatText>()),
      x(atX),
      y(atY),
      absolute_x(anchorX),
      absolute_y(anchorY) {
  // The cast selects the base class assignment; a null source leaves the default text.
  if (source) static_cast<CFormatText&>(*text) = *source;
}

void CArbolinNodeText::Text_Rectangle(RECT* out) const {
  if (!out) return;
  RECT r{};
  text->GetEncombreText(&r);
  *out = RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
              std::max(r.top, r.bottom)};
}

void CArbolinNodeText::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << absolute_x << absolute_y << text->Text() << std::int32_t(text->Style()) << std::int32_t(text->Points())
       << text->Face() << DWORD(text->TextColor()) << DWORD(text->BkColor()) << std::int32_t(text->Format())
       << std::int32_t(text->Angle());
    return;
  }
  CString value, face;
  std::int32_t style = 0, points = 0, format = 0, angle = 0;
  DWORD textColor = 0, bkColor = 0;
  ar >> absolute_x >> absolute_y >> value >> style >> points >> face >> textColor >> bkColor >> format >> angle;
  // The new text is filled before it replaces the old one, so a read that throws keeps the old
  // text, though the anchor may already have changed.
  auto read = std::make_unique<CArbolinFormatText>();
  read->SetFormatText(style, points, face, textColor, bkColor, format, value, angle, nullptr);
  text = std::move(read);
}
