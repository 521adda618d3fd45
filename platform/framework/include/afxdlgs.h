#pragma once
// The framework's common dialog and property sheet classes.
#include "afxwin.h"

#if __has_include("framework/CommonDialog.h")
#include "framework/CommonDialog.h"
#endif
#if __has_include("framework/FileDialog.h")
#include "framework/FileDialog.h"
#endif
#if __has_include("framework/FontDialog.h")
#include "framework/FontDialog.h"
#endif
#if __has_include("framework/ColorDialog.h")
#include "framework/ColorDialog.h"
#endif
#if __has_include("framework/PrintDialog.h")
#include "framework/PrintDialog.h"
#endif
#if __has_include("framework/PropertyPage.h")
#include "framework/PropertyPage.h"
#endif
#if __has_include("framework/PropertySheet.h")
#include "framework/PropertySheet.h"
#endif
