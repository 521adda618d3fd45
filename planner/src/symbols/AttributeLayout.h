#pragma once
// What a library attribute's text is drawn with: its model's font and the
// place, angle and format the library gives it in the symbol.
#include <windows.h>

#include "vostic/Att.h"

struct SAttributeLayout {
  char face[32] = {};
  long size = 0, style = 0;
  DWORD textColour = 0, backColour = 0;
  POINT pos{};
  int angle = 0;
  long format = 0;

  // pAtt has a model.
  explicit SAttributeLayout(const CAtt* pAtt) {
    pAtt->GetModel()->GetFont(face, &size, &textColour, &backColour, &style);
    pAtt->GetAttPos(&pos, &angle, &format);
  }
};
