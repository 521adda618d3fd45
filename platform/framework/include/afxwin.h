#pragma once
// The framework's window classes as the system's code includes them: afx.h,
// command targets and message maps, windows, threads and the application,
// the extension-library start-up, and the device contexts and drawing
// objects where they exist.
#include "afx.h"

#include "framework/CmdTarget.h"
#include "framework/CmdUI.h"
#include "framework/ExtensionModule.h"
#include "framework/MessageMap.h"
#include "framework/RecentFileList.h"
#include "framework/WinApp.h"
#include "framework/WinThread.h"
#include "framework/Wnd.h"

#if __has_include("framework/CommandLineInfo.h")
#include "framework/CommandLineInfo.h"
#endif
#if __has_include("framework/GdiObject.h")
#include "framework/GdiObject.h"
#endif
#if __has_include("framework/Pen.h")
#include "framework/Pen.h"
#endif
#if __has_include("framework/Brush.h")
#include "framework/Brush.h"
#endif
#if __has_include("framework/Font.h")
#include "framework/Font.h"
#endif
#if __has_include("framework/Bitmap.h")
#include "framework/Bitmap.h"
#endif
#if __has_include("framework/Rgn.h")
#include "framework/Rgn.h"
#endif
#if __has_include("framework/Palette.h")
#include "framework/Palette.h"
#endif
#if __has_include("framework/DC.h")
#include "framework/DC.h"
#endif
#if __has_include("framework/Menu.h")
#include "framework/Menu.h"
#endif
#if __has_include("framework/Dialog.h")
#include "framework/Dialog.h"
#endif
#if __has_include("framework/DataExchange.h")
#include "framework/DataExchange.h"
#endif
#if __has_include("framework/Button.h")
#include "framework/Button.h"
#endif
#if __has_include("framework/Static.h")
#include "framework/Static.h"
#endif
#if __has_include("framework/Edit.h")
#include "framework/Edit.h"
#endif
#if __has_include("framework/ScrollBar.h")
#include "framework/ScrollBar.h"
#endif
#if __has_include("framework/ListBox.h")
#include "framework/ListBox.h"
#endif
#if __has_include("framework/ComboBox.h")
#include "framework/ComboBox.h"
#endif
#if __has_include("framework/CheckListBox.h")
#include "framework/CheckListBox.h"
#endif
#if __has_include("framework/CreateContext.h")
#include "framework/CreateContext.h"
#endif
#if __has_include("framework/Document.h")
#include "framework/Document.h"
#endif
#if __has_include("framework/DocTemplate.h")
#include "framework/DocTemplate.h"
#endif
#if __has_include("framework/MultiDocTemplate.h")
#include "framework/MultiDocTemplate.h"
#endif
#if __has_include("framework/DocManager.h")
#include "framework/DocManager.h"
#endif
#if __has_include("framework/View.h")
#include "framework/View.h"
#endif
#if __has_include("framework/FrameWnd.h")
#include "framework/FrameWnd.h"
#endif
#if __has_include("framework/MDIFrameWnd.h")
#include "framework/MDIFrameWnd.h"
#endif
#if __has_include("framework/MDIChildWnd.h")
#include "framework/MDIChildWnd.h"
#endif
#if __has_include("framework/WaitCursor.h")
#include "framework/WaitCursor.h"
#endif
