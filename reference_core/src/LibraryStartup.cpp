// Kelvane's start-up: the library joins the host's chain of framework
// extensions, so that its string table loads through its module.
#include <afxwin.h>

#include "framework/ExtensionLibrary.h"

namespace {

const tv::ExtensionLibrary g_library(tv::ThisModule());

}  // namespace
