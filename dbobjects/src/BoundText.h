#pragma once
// WHERE texts of record cursors: the text keeps its markers, and the values
// that follow it are copied here when the text is given, to be bound by the
// SQL link when the cursor opens. A value is never written into the text,
// so it cannot change the statement around it.
#include "framework/String.h"
#include "linquet/LinquetTypes.h"

#include <cstdarg>
#include <cstddef>
#include <vector>

namespace sqelta {

constexpr std::size_t kMaxWhereLength = 511;

class CBoundText {
 public:
  // Takes the text and one value of args per marker ("#LI", "#SI", "#ST",
  // "#DT", "#TM", "#TS", "#FL", "#DB", "#VC", as the SQL link's argument
  // lists pass them); markers inside quoted literals and identifiers are
  // text. False, and nothing kept, when the text is longer than
  // kMaxWhereLength, a marker has no value (args null), a value is null or
  // too long to bind, or the marker is "#DC" or "#BI": their blocks carry
  // no size that a copy could trust.
  bool Take(const char* text, va_list* args);

  const CString& Text() const { return m_text; }
  // One record per marker in text order, ending with a null record; null
  // when the text has no markers. Valid while this object lives unchanged.
  TagFIELDEXP* Inputs();

 private:
  bool TakeValue(const char* code, va_list* args);
  void Keep(tagFIELDTYPE type, const void* bytes, std::size_t size);

  CString m_text;
  std::vector<std::vector<unsigned char>> m_values;
  std::vector<TagFIELDEXP> m_inputs;
};

}  // namespace sqelta
