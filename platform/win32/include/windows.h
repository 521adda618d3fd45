#pragma once
// The windowing API as the system's code includes it: every family header of
// platform/win32 (and the drawing calls of platform/gdi) that exists.
#include "win32/WinTypes.h"
#include "win32/WinError.h"


#if __has_include("win32/WinRect.h")
#include "win32/WinRect.h"
#endif
#if __has_include("win32/WinText.h")
#include "win32/WinText.h"
#endif
#if __has_include("win32/WinFile.h")
#include "win32/WinFile.h"
#endif
#if __has_include("win32/WinTime.h")
#include "win32/WinTime.h"
#endif
#if __has_include("win32/WinProcess.h")
#include "win32/WinProcess.h"
#endif
#if __has_include("win32/WinThread.h")
#include "win32/WinThread.h"
#endif
#if __has_include("win32/WinMemory.h")
#include "win32/WinMemory.h"
#endif
#if __has_include("win32/WinRegistry.h")
#include "win32/WinRegistry.h"
#endif
#if __has_include("win32/WinProfile.h")
#include "win32/WinProfile.h"
#endif
#if __has_include("win32/WinModule.h")
#include "win32/WinModule.h"
#endif
#if __has_include("win32/WinMessageBox.h")
#include "win32/WinMessageBox.h"
#endif
#if __has_include("win32/WinUser.h")
#include "win32/WinUser.h"
#endif
#if __has_include("gdi/WinGdi.h")
#include "gdi/WinGdi.h"
#endif
#if __has_include("controls/WinStdControls.h")
#include "controls/WinStdControls.h"
#endif
#if __has_include("controls/WinDialog.h")
#include "controls/WinDialog.h"
#endif
#if __has_include("controls/WinScrollBars.h")
#include "controls/WinScrollBars.h"
#endif
#if __has_include("win32/WinLocale.h")
#include "win32/WinLocale.h"
#endif
#if __has_include("win32/WinFormatMessage.h")
#include "win32/WinFormatMessage.h"
#endif
#if __has_include("win32/WinUnknown.h")
#include "win32/WinUnknown.h"
#endif
#if __has_include("win32/WinOleAuto.h")
#include "win32/WinOleAuto.h"
#endif
#if __has_include("win32/WinHelp.h")
#include "win32/WinHelp.h"
#endif
#if __has_include("win32/WinMdi.h")
#include "win32/WinMdi.h"
#endif
