#pragma once
// Small helpers of the library on texts and id arrays.
#include "framework/Array.h"
#include "framework/String.h"
#include "framework/WordArray.h"

// Replaces every `from` by `to`; the number replaced.
int ReplaceCharacter(CString& text, char from, char to);
BOOL IsInArray(WORD value, CWordArray& array);
BOOL IsInArray(short value, CArray<short, short>& array);
