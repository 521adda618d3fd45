#pragma once
// The framework's OLE helpers: start-up, data sources on the clipboard and the template server.
#include "afxwin.h"

#if __has_include("framework/OleFunctions.h")
#include "framework/OleFunctions.h"
#endif
#if __has_include("framework/OleDataSource.h")
#include "framework/OleDataSource.h"
#endif
#if __has_include("framework/OleObjectFactory.h")
#include "framework/OleObjectFactory.h"
#endif
#if __has_include("framework/OleTemplateServer.h")
#include "framework/OleTemplateServer.h"
#endif
