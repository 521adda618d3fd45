// Reading and checking a dispatch call's arguments.
#include "SheetArguments.h"

#include <algorithm>
#include <cstdio>

namespace spreadsheet {

// Turns the raw DISPPARAMS of one call into typed, range-checked values, indexed from 0 in call
// order. The typed readers go through At and Converted, and Row, Column, Range and Choice add
// limits on top of Long. A bad call ends in a thrown SheetRefusal, which CSheetControl::Invoke
// catches and turns into a status code. params_ is borrowed from the caller, so the object must
// not outlive the call.
void Refuse(WORD code, const std::string& description) { throw SheetRefusal{DISP_E_EXCEPTION, code, description}; }

SheetArguments::SheetArguments(DISPPARAMS* params) : params_(params), count_(params ? params->cArgs : 0) {}

void SheetArguments::Expect(UINT count) const {
  if (count_ != count || (count && !params_->rgvarg)) throw SheetRefusal{DISP_E_BADPARAMCOUNT, 0, {}};
}

// With three arguments At(0) reads rgvarg[2]. A reference to a VARIANT is followed one level, so
// the readers see the value behind it.
const VARIANT& SheetArguments::At(UINT i) const {
  if (i >= count_) throw SheetRefusal{DISP_E_BADPARAMCOUNT, 0, {}};
  const VARIANT& arg = params_->rgvarg[count_ - 1 - i];  // the last one first
  if (arg.vt == (VT_VARIANT | VT_BYREF) && arg.pvarVal) return *arg.pvarVal;
  return arg;
}

// The caller owns the result. The numeric types hold nothing to free, but a VT_BSTR must be
// cleared, as Text does.
VARIANT SheetArguments::Converted(UINT i, VARTYPE type) const {
  VARIANT v;
  VariantInit(&v);
  const HRESULT hr = VariantChangeType(&v, &At(i), 0, type);
  if (FAILED(hr)) throw SheetRefusal{DISP_E_TYPEMISMATCH, 0, {}};
  return v;
}

long SheetArguments::Long(UINT i) const { return Converted(i, VT_I4).lVal; }
double SheetArguments::Double(UINT i) const { return Converted(i, VT_R8).dblVal; }
bool SheetArguments::Bool(UINT i) const { return Converted(i, VT_BOOL).boolVal != VARIANT_FALSE; }

std::string SheetArguments::Text(UINT i) const {
  VARIANT v = Converted(i, VT_BSTR);
  std::string text = tv::BstrToAnsi(v.bstrVal);
  VariantClear(&v);
  return text;
}

LONG* SheetArguments::LongReference(UINT i) const {
  const VARIANT& arg = At(i);
  // No conversion here: the caller's own LONG will be written through the pointer, so the type
  // must match exactly.
  if (arg.vt != (VT_I4 | VT_BYREF) || !arg.plVal) throw SheetRefusal{DISP_E_TYPEMISMATCH, 0, {}};
  return arg.plVal;
}

long SheetArguments::Row(UINT i) const {
  const long row = Long(i);
  if (row < 1 || row > kMaxRows) Refuse(kBadRowOrColumn, "Ugyldig rad: " + std::to_string(row));
  return row;
}

long SheetArguments::Column(UINT i) const {
  const long col = Long(i);
  if (col < 1 || col > kMaxColumns) Refuse(kBadRowOrColumn, "Ugyldig kolonne: " + std::to_string(col));
  return col;
}

SheetRange SheetArguments::Range(UINT i, bool allowEmpty) const {
  auto side = [&](UINT first, UINT second, long limit, const char* what) {
    long a = Long(first), b = Long(second);
    if (a == -1 && b == -1) return std::pair{a, b};
    const long lowest = allowEmpty ? 0 : 1;
    if (a < 1 || a > limit || b < lowest || b > limit)
      Refuse(kBadRowOrColumn, std::string("Ugyldig omr\xE5""de (") + what + ")");
    // Corners 5 and 2 become 2 and 5. An allowed end of 0 stays last, so 5 to 0 remains an empty
    // range.
    if (b < a && !(allowEmpty && b == 0)) std::swap(a, b);
    return std::pair{a, b};
  };
  const auto [row1, row2] = side(i, i + 2, kMaxRows, "rader");
  const auto [col1, col2] = side(i + 1, i + 3, kMaxColumns, "kolonner");
  return SheetRange{row1, col1, row2, col2};
}

long SheetArguments::Choice(UINT i, long lowest, long highest) const {
  const long value = Long(i);
  if (value < lowest || value > highest) Refuse(kBadValue, "Ugyldig verdi: " + std::to_string(value));
  return value;
}

std::vector<std::string> SheetArguments::Describe() const {
  std::vector<std::string> out;
  for (UINT i = 0; i < count_; ++i) {
    const VARIANT& arg = params_->rgvarg[count_ - 1 - i];
    char text[40];
    // A reference is recorded as a mark alone, without reading what it points to.
    if (arg.vt & VT_BYREF) {
      out.emplace_back("&");
    } else if (arg.vt == VT_BOOL) {
      out.emplace_back(arg.boolVal ? "TRUE" : "FALSE");
    } else if (arg.vt == VT_R4 || arg.vt == VT_R8) {
      std::snprintf(text, sizeof text, "%g", arg.vt == VT_R4 ? arg.fltVal : arg.dblVal);
      out.emplace_back(text);
    } else {
      VARIANT v;
      VariantInit(&v);
      if (SUCCEEDED(VariantChangeType(&v, &arg, 0, VT_BSTR))) {
        out.push_back(tv::BstrToAnsi(v.bstrVal));
        VariantClear(&v);
      } else {
        out.emplace_back("?");
      }
    }
  }
  return out;
}

}  // namespace spreadsheet
