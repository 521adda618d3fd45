#pragma once
// The combo boxes of the drawing bars: plain framework combo boxes that the
// bars make by class (line width, editable decor layer, font name, font
// size).
#include "ostrel/DynComboBox.h"

class CComboWidthLine : public CDynComboBox {
  DECLARE_DYNCREATE(CComboWidthLine)
};

class CComboCoucheDecor : public CDynComboBox {
  DECLARE_DYNCREATE(CComboCoucheDecor)
};

class CComboFontName : public CDynComboBox {
  DECLARE_DYNCREATE(CComboFontName)
};

class CComboFontSize : public CDynComboBox {
  DECLARE_DYNCREATE(CComboFontSize)
};
