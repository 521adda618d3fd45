#pragma once
// The standard control ids of the common dialogs' templates.
#if __has_include("controls/CommonDialogIds.h")
#include "controls/CommonDialogIds.h"
#endif
