// The dynamically creatable plain window and combo box.
#include "ostrel/DynComboBox.h"
#include "ostrel/DynWnd.h"

IMPLEMENT_SERIAL(CDynWnd, CWnd, 0xFFFF)
IMPLEMENT_SERIAL(CDynComboBox, CComboBox, 0xFFFF)
