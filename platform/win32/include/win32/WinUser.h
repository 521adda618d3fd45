#pragma once
// The window manager's API: messages, windows, input, menus, the clipboard.
// The implementation lives in platform/win32/src (Window*, Message*, Input*,
// Menu*, Clipboard*, Atom*) with the display back ends in platform/display.
#include "win32/WinUserTypes.h"
#include "win32/WinMessages.h"
#include "win32/WinWindow.h"
#include "win32/WinInput.h"
#include "win32/WinMenu.h"
#include "win32/WinClipboard.h"
