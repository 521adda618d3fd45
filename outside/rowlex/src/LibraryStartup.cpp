// The list library joins the host's chain of framework extensions when it
// loads, so that its control finds the library's own strings.
#include <afxwin.h>

#include "framework/ExtensionLibrary.h"

namespace {

const tv::ExtensionLibrary g_library(tv::ThisModule());

}  // namespace
