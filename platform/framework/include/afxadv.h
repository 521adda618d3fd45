#pragma once
// The framework's advanced helpers: the recent-file list, shared-memory files and the saved docking state.
#include "afxwin.h"

#if __has_include("framework/RecentFileList.h")
#include "framework/RecentFileList.h"
#endif
#if __has_include("framework/SharedFile.h")
#include "framework/SharedFile.h"
#endif
#if __has_include("framework/DockState.h")
#include "framework/DockState.h"
#endif
