#pragma once
// The common controls as the system's code includes them: each family
// header of platform/controls that exists, and the property sheets.
#include <windows.h>

#if __has_include("controls/CommonControls.h")
#include "controls/CommonControls.h"
#endif
#if __has_include("controls/ImageList.h")
#include "controls/ImageList.h"
#endif
#if __has_include("controls/ListView.h")
#include "controls/ListView.h"
#endif
#if __has_include("controls/Header.h")
#include "controls/Header.h"
#endif
#if __has_include("controls/TreeView.h")
#include "controls/TreeView.h"
#endif
#if __has_include("controls/TabControl.h")
#include "controls/TabControl.h"
#endif
#if __has_include("controls/ToolTip.h")
#include "controls/ToolTip.h"
#endif
#if __has_include("controls/Progress.h")
#include "controls/Progress.h"
#endif
#if __has_include("controls/Animate.h")
#include "controls/Animate.h"
#endif
#if __has_include("controls/ToolBar.h")
#include "controls/ToolBar.h"
#endif
#if __has_include("controls/StatusBar.h")
#include "controls/StatusBar.h"
#endif
#if __has_include("controls/PropertySheet.h")
#include "controls/PropertySheet.h"
#endif
