#pragma once
// The arguments of one dispatch call, read in call order with the checks
// that turn a bad call into the control's own refusal.
#include <windows.h>

#include "spreadsheet/SheetGrid.h"

#include <string>
#include <vector>

namespace spreadsheet {

// A refusal: a status code (wrong count or type), or with code 0 the
// control's exception (an error number and its description).
struct SheetRefusal {
  HRESULT hr = DISP_E_EXCEPTION;
  WORD code = 0;
  std::string description;
};

// The control's error numbers.
enum SheetError : WORD {
  kBadRowOrColumn = 20001,
  kBadValue = 20002,
  kBadNumberFormat = 20003,
  kBadPrintArea = 20004,
  kPrintFailed = 20005,
};

[[noreturn]] void Refuse(WORD code, const std::string& description);

class SheetArguments {
 public:
  explicit SheetArguments(DISPPARAMS* params);

  UINT Count() const { return count_; }
  // Refuses a call with another number of arguments.
  void Expect(UINT count) const;

  long Long(UINT i) const;
  double Double(UINT i) const;
  bool Bool(UINT i) const;
  std::string Text(UINT i) const;
  LONG* LongReference(UINT i) const;
  // A row, a column: 1 to the sheet's limit.
  long Row(UINT i) const;
  long Column(UINT i) const;
  // Four arguments from i: row1, col1, row2, col2, each -1 (all) or within
  // the sheet; the corners in order. allowEmpty lets an end of 0 stand for
  // an empty range (a clear up to "the last row in use" of an empty sheet).
  SheetRange Range(UINT i, bool allowEmpty = false) const;
  // A value of lowest..highest, else the control's refusal.
  long Choice(UINT i, long lowest, long highest) const;

  // Each argument as text, for the call record.
  std::vector<std::string> Describe() const;

 private:
  const VARIANT& At(UINT i) const;
  VARIANT Converted(UINT i, VARTYPE type) const;

  DISPPARAMS* params_;
  UINT count_;
};

}  // namespace spreadsheet
