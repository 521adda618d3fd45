#pragma once
#include <sqlite3.h>

#include <string>

namespace tv::esql {

// Registers on a connection what the client adds to SQLite: the NOCASE
// collation and LIKE that fold the Windows-1252 letters (æ/Æ, ø/Ø, å/Å, é/É
// ...), and the functions STRING, MOD and tv_decimal_text.
void RegisterFunctions(sqlite3* db);

// Compares two UTF-8 texts as NOCASE does; <0, 0, >0.
int CompareNoCase(const char* a, int aLength, const char* b, int bLength);
// LIKE of a Windows-1252 text: % any run, _ one character, letters folded.
bool LikeNoCase(const std::string& pattern, const std::string& text, int escape);

}  // namespace tv::esql
