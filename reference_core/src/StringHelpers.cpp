#include "kelvane/StringHelpers.h"

#include <algorithm>

int ReplaceCharacter(CString& text, char from, char to) {
  std::string s = text.str();
  int replaced = 0;
  for (auto it = s.rbegin(); it != s.rend(); ++it) {
    if (*it == from) *it = to, ++replaced;
  }
  text = CString(std::string_view(s));
  return replaced;
}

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
