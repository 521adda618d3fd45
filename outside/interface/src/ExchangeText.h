#pragma once
// The text form shared by the input and output files: "key=value" lines,
// "[name]" block openers and ";" comments, Windows-1252 bytes as they are.
#include <afx.h>

#include <functional>
#include <string>
#include <string_view>

namespace tovrenexchange {

// The whole file, or false when it cannot be read (or is beyond any
// exchange's size).
bool ReadFileText(const char* path, std::string& text);
// Written to a temporary file beside the target, then renamed over it, so
// the other side never reads half a file.
bool WriteFileText(const char* path, const std::string& text);

// Calls block(name) at each "[name]" line and entry(key, value) at each
// "key=value" line, in file order; blank lines, comments and lines without
// "=" are skipped.
void ParseLines(std::string_view text, const std::function<void(std::string_view)>& block,
                const std::function<void(std::string_view, std::string_view)>& entry);

// The number when the whole value reads as a 32-bit decimal integer.
bool ReadLong(std::string_view value, long& out);
CString ToCString(std::string_view value);

// "key=value\n", the value's line breaks and tabs made blanks.
void AppendEntry(std::string& text, const char* key, const CString& value);
void AppendEntry(std::string& text, const char* key, long value);
std::string Clean(const CString& value);

}  // namespace tovrenexchange
