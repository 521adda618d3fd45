#pragma once
// CFieldTitle: the list's title row; its cells are drawn as column captions.
#include "Field.h"

class CFieldTitle : public CField {
 public:
  CFieldTitle() = default;
  using CField::operator=;
  // A caption that fits is centred at the top; a shortened one starts at
  // the left, 2 pixels in. No image.
  void Draw(CDynaTabList* list, CDC* dc, int col, RECT* rect) override;
};
