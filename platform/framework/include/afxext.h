#pragma once
// The framework's extensions as the system's code includes them: control bars, toolbars, status bars, dialog bars, trackers and print information.
#include "afxwin.h"

#if __has_include("framework/ControlBar.h")
#include "framework/ControlBar.h"
#endif
#if __has_include("framework/ToolBar.h")
#include "framework/ToolBar.h"
#endif
#if __has_include("framework/StatusBar.h")
#include "framework/StatusBar.h"
#endif
#if __has_include("framework/DialogBar.h")
#include "framework/DialogBar.h"
#endif
#if __has_include("framework/RectTracker.h")
#include "framework/RectTracker.h"
#endif
#if __has_include("framework/PrintInfo.h")
#include "framework/PrintInfo.h"
#endif
