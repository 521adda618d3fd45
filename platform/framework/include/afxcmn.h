#pragma once
// The framework's wrappers of the common controls, and image lists.
#include "afxwin.h"
#include <commctrl.h>

#if __has_include("framework/ImageList.h")
#include "framework/ImageList.h"
#endif
#if __has_include("framework/ListCtrl.h")
#include "framework/ListCtrl.h"
#endif
#if __has_include("framework/HeaderCtrl.h")
#include "framework/HeaderCtrl.h"
#endif
#if __has_include("framework/TreeCtrl.h")
#include "framework/TreeCtrl.h"
#endif
#if __has_include("framework/TabCtrl.h")
#include "framework/TabCtrl.h"
#endif
#if __has_include("framework/ToolTipCtrl.h")
#include "framework/ToolTipCtrl.h"
#endif
#if __has_include("framework/ProgressCtrl.h")
#include "framework/ProgressCtrl.h"
#endif
#if __has_include("framework/AnimateCtrl.h")
#include "framework/AnimateCtrl.h"
#endif
#if __has_include("framework/ToolBarCtrl.h")
#include "framework/ToolBarCtrl.h"
#endif
#if __has_include("framework/StatusBarCtrl.h")
#include "framework/StatusBarCtrl.h"
#endif
