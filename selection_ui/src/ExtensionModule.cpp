// The Select library joins the framework's chain of extension libraries when
// it loads, so that its windows find its resources, and leaves it when it
// is unloaded.
#include <afxwin.h>

#include "framework/ExtensionLibrary.h"

namespace {

const tv::ExtensionLibrary g_library(tv::ThisModule());

}  // namespace
