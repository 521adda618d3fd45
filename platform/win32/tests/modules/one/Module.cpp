// The module handle of this test deliverable, as its own code sees it.
#include "win32/WinModule.h"

extern "C" HINSTANCE TVRES_MODULE_FUNCTION() { return tv::ThisModule(); }
