#pragma once
// One characteristic of an extended reference (_SCaract) and its value
// (_UValue), a 264-byte block laid out by the model's value type and
// special type: special type 256 holds one value at byte 0; the others hold
// three values and a further text after them.
#include "framework/String.h"

#include <cstddef>
#include <cstdint>

union _UValue {
  char szValue[264];
  std::int32_t lValue;
  float fValue;
  double dValue;
  std::int16_t nValue;
  struct {
    std::int32_t lValue1, lValue2, lValue3;
    char szOther[252];
  } l3;
  struct {
    float fValue1, fValue2, fValue3;
    char szOther[252];
  } f3;
  struct {
    char szValue1[42], szValue2[42], szValue3[42];
    char szOther[138];
  } sz3;
  struct {
    std::int16_t nValue1, nValue2, nValue3;
    char szOther[258];
  } n3;
};

static_assert(sizeof(_UValue) == 264);
static_assert(offsetof(_UValue, l3.lValue2) == 4 && offsetof(_UValue, l3.lValue3) == 8);
static_assert(offsetof(_UValue, l3.szOther) == 12 && offsetof(_UValue, f3.szOther) == 12);
static_assert(offsetof(_UValue, sz3.szValue2) == 42 && offsetof(_UValue, sz3.szValue3) == 84);
static_assert(offsetof(_UValue, sz3.szOther) == 126);
static_assert(offsetof(_UValue, n3.nValue2) == 2 && offsetof(_UValue, n3.szOther) == 6);

struct _SCaract {
  short nIndex = -1;  // position in the card order; -1 for one added singly
  CString sName;
  CString sLabel;
  CString sUnit;
  short nType = -1;  // the model's nType; -1 for one added singly
  long lModelType = 0;
  short nModelSpecialType = 0;
  CString sFormat;
  _UValue uValue{};
};

// Value types and special types of the models.
enum : long { CHAR_LONG = 1, CHAR_FLOAT = 2, CHAR_FLOAT_ONLY = 8, CHAR_STRING = 32, CHAR_SHORT = 128 };
enum : short {
  CHAR_ONE_VALUE = 256,
  CHAR_INTERVAL = 0x800,
  CHAR_SERIES = 0x1000,
  CHAR_BOUNDS_AND_LIST = 0x2000,
  CHAR_LIST = 0x4000,
};
