/*
 * Replaces one character by another in a CString and searches WORD and short arrays from the front
 * for a value; an empty array gives FALSE.
 */
#include "kelvane/StringHelpers.h"


int ReplaceCharacter(CString& text, char from, char to) { return text.Replace(from, to); }

namespace {

template <class Array, class Value>
BOOL Contains(const Array& array, Value value) {
  for (INT_PTR i = 0; i < array.GetSize(); ++i) {
    if (array[i] == value) return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL IsInArray(WORD value, CWordArray& array) { return Contains(array, value); }
BOOL IsInArray(short value, CArray<short, short>& array) { return Contains(array, value); }
