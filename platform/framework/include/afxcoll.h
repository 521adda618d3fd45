#pragma once
// The framework's fixed-type collections (arrays, lists and maps of
// objects, pointers, strings and numbers).
#include "afx.h"

#if __has_include("framework/Position.h")
#include "framework/Position.h"
#endif
#if __has_include("framework/CollectionElements.h")
#include "framework/CollectionElements.h"
#endif
#if __has_include("framework/ObArray.h")
#include "framework/ObArray.h"
#endif
#if __has_include("framework/PtrArray.h")
#include "framework/PtrArray.h"
#endif
#if __has_include("framework/StringArray.h")
#include "framework/StringArray.h"
#endif
#if __has_include("framework/DWordArray.h")
#include "framework/DWordArray.h"
#endif
#if __has_include("framework/WordArray.h")
#include "framework/WordArray.h"
#endif
#if __has_include("framework/ByteArray.h")
#include "framework/ByteArray.h"
#endif
#if __has_include("framework/UIntArray.h")
#include "framework/UIntArray.h"
#endif
#if __has_include("framework/ObList.h")
#include "framework/ObList.h"
#endif
#if __has_include("framework/PtrList.h")
#include "framework/PtrList.h"
#endif
#if __has_include("framework/StringList.h")
#include "framework/StringList.h"
#endif
#if __has_include("framework/MapStringToOb.h")
#include "framework/MapStringToOb.h"
#endif
#if __has_include("framework/MapStringToPtr.h")
#include "framework/MapStringToPtr.h"
#endif
#if __has_include("framework/MapStringToString.h")
#include "framework/MapStringToString.h"
#endif
#if __has_include("framework/MapPtrToPtr.h")
#include "framework/MapPtrToPtr.h"
#endif
#if __has_include("framework/MapWordToPtr.h")
#include "framework/MapWordToPtr.h"
#endif
#if __has_include("framework/MapWordToOb.h")
#include "framework/MapWordToOb.h"
#endif
#if __has_include("framework/MapPtrToWord.h")
#include "framework/MapPtrToWord.h"
#endif
#if __has_include("framework/MapWordToWord.h")
#include "framework/MapWordToWord.h"
#endif
