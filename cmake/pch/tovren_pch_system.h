// Precompiled for the system's deliverables: the platform layer as they
// include it, the framework's windows among it.
#include "tovren_pch_platform.h"

#include <afxwin.h>
