#pragma once
// The framework's private messages and classes that the system's code uses: WM_SIZEPARENT and its parameters, the dock bars, the floating mini frame, the drag context and print preview.
#include "afxwin.h"

#if __has_include("framework/AfxPrivateMessages.h")
#include "framework/AfxPrivateMessages.h"
#endif
#if __has_include("framework/DockBar.h")
#include "framework/DockBar.h"
#endif
#if __has_include("framework/MiniDockFrameWnd.h")
#include "framework/MiniDockFrameWnd.h"
#endif
#if __has_include("framework/DockContext.h")
#include "framework/DockContext.h"
#endif
#if __has_include("framework/PreviewDC.h")
#include "framework/PreviewDC.h"
#endif
#if __has_include("framework/PreviewView.h")
#include "framework/PreviewView.h"
#endif
