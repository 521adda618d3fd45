#pragma once
// FormatMessage: the system's texts for the error codes the layer returns
// (Norwegian, each ending in CR LF as the original's do), and message
// strings with %1 ... %99 inserts.
#include <cstdarg>

#include "win32/WinError.h"
#include "win32/WinTypes.h"

#ifndef ERROR_MR_MID_NOT_FOUND
#define ERROR_MR_MID_NOT_FOUND 317L
#endif

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

// FROM_SYSTEM: dwMessageId is an error code or an HRESULT (FACILITY_WIN32
// ones give the code's text); an unknown one fails with
// ERROR_MR_MID_NOT_FOUND. FROM_STRING: lpSource is the message text.
// Inserts %1 ... %99, optionally with a printf conversion between
// exclamation marks (%1!d!, default !s!), read as pointer-sized values
// from Arguments (a va_list*, or with ARGUMENT_ARRAY a DWORD_PTR array);
// %0 ends the text without a line break, %n breaks a line, %% %. %! and
// "% " stand for the character. With ALLOCATE_BUFFER, lpBuffer is an
// LPSTR* that receives a LocalAlloc block (nSize: its least size) for the
// caller to LocalFree. Returns the characters stored without the null, 0
// on failure (a buffer too small: ERROR_INSUFFICIENT_BUFFER; FROM_HMODULE,
// which no module of ours has a message table for:
// ERROR_RESOURCE_TYPE_NOT_FOUND).
DWORD FormatMessage(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                    DWORD nSize, va_list* Arguments);

#define FormatMessageA FormatMessage
