// The drawing bars' combo boxes: made by class, no behaviour of their own.
#include "plandor/ToolBarComboBoxes.h"

IMPLEMENT_DYNCREATE(CComboWidthLine, CDynComboBox)
IMPLEMENT_DYNCREATE(CComboCoucheDecor, CDynComboBox)
IMPLEMENT_DYNCREATE(CComboFontName, CDynComboBox)
IMPLEMENT_DYNCREATE(CComboFontSize, CDynComboBox)
