#pragma once
// Field values as text, for the cells of the multi-column list. With the
// parse flag 0 the value becomes the text; with 1 the text is read into
// the value. Each returns 1 on success, 0 when the text is not a value.
#include "framework/String.h"
#include "win32/WinTypes.h"

// Blanks and tabs may stand around the number; nothing else may follow it.
int FieldTextToDouble(const char* text, double* value);
// size 8: a double, else a float, written with size significant digits.
// A float is read only when the text's value is exact in 32 bits.
int FieldFloatText(int parse, CString& text, void* value, int size);
// format: "%d" a signed 32-bit value; "%ld" the same; "%sd" a signed
// 16-bit value; any other letter than "d" at the end makes it unsigned.
// A 16-bit value read from text must fit a signed 16-bit integer.
int FieldIntegerText(int parse, CString& text, void* value, const char* format);
// The date in the user's short date form and the time in the user's time
// form (null: now), at most 24 characters each.
int FieldDateTimeText(const SYSTEMTIME* time, CString& date, CString& timeText);
