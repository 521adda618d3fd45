#pragma once
// The framework's collection templates: CArray, CList, CMap and the typed
// pointer collections.
#include "afx.h"

#if __has_include("framework/Array.h")
#include "framework/Array.h"
#endif
#if __has_include("framework/List.h")
#include "framework/List.h"
#endif
#if __has_include("framework/Map.h")
#include "framework/Map.h"
#endif
#if __has_include("framework/TypedPtrArray.h")
#include "framework/TypedPtrArray.h"
#endif
#if __has_include("framework/TypedPtrList.h")
#include "framework/TypedPtrList.h"
#endif
#if __has_include("framework/TypedPtrMap.h")
#include "framework/TypedPtrMap.h"
#endif
