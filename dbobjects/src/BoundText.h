#pragma once
// WHERE texts of record cursors. The SQL link opens a record's cursor
// without inputs, so the values of a WHERE text's markers are written into
// it here, each as a literal of its marker's type (texts quoted with their
// quotes doubled, numbers in the C notation): a value can never change
// the statement around it.
#include <cstdarg>
#include <cstddef>
#include <string>

namespace sqelta {

constexpr std::size_t kMaxWhereLength = 511;

// The text with each marker ("#LI", "#SI", "#ST", "#DT", "#TM", "#TS",
// "#FL", "#DB", "#VC") replaced by the next value of args; markers inside
// quoted literals and identifiers are left alone. False when a marker has
// no value (args null), a value is null or not finite, or the marker's
// type cannot be written as a literal ("#DC", "#BI").
bool RenderBoundText(const char* text, va_list* args, std::string& out);

}  // namespace sqelta
