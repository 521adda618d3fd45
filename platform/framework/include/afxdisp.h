#pragma once
// The framework's automation helpers: variants, dispatch exceptions, object factories and the control container.
#include "afxwin.h"

#if __has_include("framework/OleFunctions.h")
#include "framework/OleFunctions.h"
#endif
#if __has_include("framework/OleVariant.h")
#include "framework/OleVariant.h"
#endif
#if __has_include("framework/OleDispatchException.h")
#include "framework/OleDispatchException.h"
#endif
#if __has_include("framework/OleObjectFactory.h")
#include "framework/OleObjectFactory.h"
#endif
