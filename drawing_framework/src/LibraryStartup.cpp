// Plandor's start-up, run when the library is loaded: its place in the
// framework's resource and class chain. CBriselDoc enters the class list
// with its IMPLEMENT_SERIAL, so that archives and document templates make
// it by name.
#include <afxwin.h>

#include "framework/ExtensionLibrary.h"

namespace {

const tv::ExtensionLibrary g_library(tv::ThisModule());

}  // namespace
