#pragma once
// The application framework as the system's code includes it: the windowing
// API, then every framework header of the base that exists (objects and
// run-time classes, strings, exceptions, geometry, time, modules and message
// boxes, files and archives, synchronisation) and the collections of
// afxcoll.h and afxtempl.h. Window classes come with afxwin.h.
#include <windows.h>

#include "framework/AfxDefs.h"
#include "framework/RuntimeClass.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Exception.h"
#include "framework/FileException.h"
#include "framework/ArchiveException.h"
#include "framework/Point.h"
#include "framework/Size.h"
#include "framework/Rect.h"
#include "framework/Time.h"
#include "framework/OleDateTime.h"
#include "win32/WinRect.h"

#if __has_include("framework/AfxModule.h")
#include "framework/AfxModule.h"
#endif
#if __has_include("framework/AfxMessageBox.h")
#include "framework/AfxMessageBox.h"
#endif
#if __has_include("framework/File.h")
#include "framework/File.h"
#endif
#if __has_include("framework/FileStatus.h")
#include "framework/FileStatus.h"
#endif
#if __has_include("framework/StdioFile.h")
#include "framework/StdioFile.h"
#endif
#if __has_include("framework/MemFile.h")
#include "framework/MemFile.h"
#endif
#if __has_include("framework/FileFind.h")
#include "framework/FileFind.h"
#endif
#if __has_include("framework/Archive.h")
#include "framework/Archive.h"
#endif
#if __has_include("framework/SyncObject.h")
#include "framework/SyncObject.h"
#endif
#if __has_include("framework/CriticalSection.h")
#include "framework/CriticalSection.h"
#endif
#if __has_include("framework/Event.h")
#include "framework/Event.h"
#endif
#if __has_include("framework/SingleLock.h")
#include "framework/SingleLock.h"
#endif
#if __has_include("framework/Mutex.h")
#include "framework/Mutex.h"
#endif
#if __has_include("framework/CommandLineInfo.h")
#include "framework/CommandLineInfo.h"
#endif

#include "afxcoll.h"
#include "afxtempl.h"
