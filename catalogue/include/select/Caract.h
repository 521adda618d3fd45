#pragma once
// The in-memory form of one characteristic of an article: its value
// (_UValue, 264 bytes copied as a whole) and its record (_SCaract).
#include "framework/String.h"

#include <cstring>

// Value type codes (lModelType) and value shapes (nModelSpecialType).
enum : long { CARACT_LONG = 1, CARACT_FLOAT = 2, CARACT_FLOAT_SINGLE = 8, CARACT_TEXT = 32, CARACT_SHORT = 128 };
enum : short {
  CARACT_ONE = 256,
  CARACT_RANGE = 2048,
  CARACT_STEPPED_RANGE = 4096,
  CARACT_VALUES_AND_LIST = 8192,
  CARACT_LIST = 16384,
};

union _UValue {
  char bytes[264];
  int lValue;  // the system's long: 32 bits, as the catalogue's INTEGER
  float fValue;
  double dValue;
  short nValue;
  char szValue[264];

  // Typed views at byte offsets; the layout is what the query layer writes.
  template <class T>
  T At(int offset) const {
    T v;
    std::memcpy(&v, bytes + offset, sizeof v);
    return v;
  }
  template <class T>
  void Put(int offset, T v) {
    std::memcpy(bytes + offset, &v, sizeof v);
  }
  // A zero-terminated text at the offset, cut to the room left.
  CString TextAt(int offset) const;
  void PutText(int offset, const char* text);
};
static_assert(sizeof(_UValue) == 264, "a characteristic value is 264 bytes");

// Offsets of the other text of three-value shapes, by value type.
inline constexpr int kOtherOffsetNumeric = 12;
inline constexpr int kOtherOffsetText = 126;
inline constexpr int kOtherOffsetShort = 6;
inline constexpr int kTextValueSize = 42;

// The other text (a ";"-separated list) of a value: after the three values of
// its type, or at byte 6 for a list read on its own (shape 256).
CString OtherTextOf(long type, short shape, const _UValue& value);

struct _SCaract {
  short nOrder = 0;
  CString csName;
  CString csLabel;
  CString csUnit;
  short nKind = -1;
  long lValueType = 0;
  short nValueShape = 0;
  CString csFormat;
  _UValue uValue{};
};
