#pragma once
// Text in the program's code page (Windows-1252) and the string functions of
// the windowing API. Every `char` string of the system holds Windows-1252
// bytes; UTF-8 appears only at the Linux boundary (file names, pango, the
// clipboard, SQLite), converted with AnsiToUtf8 / Utf8ToAnsi.
#include "win32/WinTypes.h"

#include <cstdarg>
#include <string>
#include <string_view>

namespace tv {

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same value,
// as the original conversion does, so that every byte string round-trips.
std::string AnsiToUtf8(std::string_view ansi);
// UTF-8 to Windows-1252; a character outside the code page, or a malformed
// sequence, becomes '?'.
std::string Utf8ToAnsi(std::string_view utf8);

// One Unicode code point to its Windows-1252 byte; false when it has none.
bool UnicodeToAnsi(char32_t codePoint, char& ansi);
// One Windows-1252 byte to its Unicode code point.
char32_t AnsiToUnicode(char ansi);

// Case mapping and classes of the Windows-1252 letters (a-z, à-þ, š, œ, ž,
// ÿ/Ÿ); ß, µ, ª and º are letters without another case.
char AnsiToUpper(char c);
char AnsiToLower(char c);
bool AnsiIsAlpha(char c);
bool AnsiIsUpper(char c);
bool AnsiIsLower(char c);
// In place, over the whole string.
void AnsiMakeUpper(std::string& text);
void AnsiMakeLower(std::string& text);

// Compares after folding both sides to lower case, byte by byte as unsigned
// values; <0, 0 or >0.
int AnsiCompareNoCase(std::string_view a, std::string_view b);

// printf-style formatting as the original 32-bit program's runtime did it:
// always in the C numeric locale (the process locale is left alone), "l" on
// an integer conversion means 32 bits (LONG and DWORD are 32-bit here too),
// "I64" means 64 bits and "I" pointer size. A null "%s" prints "(null)".
std::string FormatTextV(const char* format, va_list args);
std::string FormatText(const char* format, ...);

}  // namespace tv

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_NO_BEST_FIT_CHARS 0x00000400

int lstrlen(LPCSTR lpString);
#define lstrlenA lstrlen
LPSTR lstrcpy(LPSTR lpString1, LPCSTR lpString2);
#define lstrcpyA lstrcpy
// Copies at most iMaxLength - 1 characters and always terminates.
LPSTR lstrcpyn(LPSTR lpString1, LPCSTR lpString2, int iMaxLength);
#define lstrcpynA lstrcpyn
LPSTR lstrcat(LPSTR lpString1, LPCSTR lpString2);
#define lstrcatA lstrcat
// Case-insensitive order first, then a lower-case letter before its capital,
// as the original's word order puts them. <0, 0, >0.
int lstrcmp(LPCSTR lpString1, LPCSTR lpString2);
#define lstrcmpA lstrcmp
int lstrcmpi(LPCSTR lpString1, LPCSTR lpString2);
#define lstrcmpiA lstrcmpi

int _stricmp(const char* string1, const char* string2);
int _strnicmp(const char* string1, const char* string2, size_t count);
#define stricmp _stricmp
#define strnicmp _strnicmp
#define _strcmpi _stricmp
char* _strupr(char* str);
char* _strlwr(char* str);
#define strupr _strupr
#define strlwr _strlwr

// A pointer value below 0x10000 is one character in its low byte, and the
// result is that character converted, as the original does.
LPSTR CharUpper(LPSTR lpsz);
LPSTR CharLower(LPSTR lpsz);
DWORD CharUpperBuff(LPSTR lpsz, DWORD cchLength);
DWORD CharLowerBuff(LPSTR lpsz, DWORD cchLength);
#define CharUpperA CharUpper
#define CharLowerA CharLower
#define CharUpperBuffA CharUpperBuff
#define CharLowerBuffA CharLowerBuff
BOOL IsCharAlpha(CHAR ch);
BOOL IsCharAlphaNumeric(CHAR ch);
BOOL IsCharUpper(CHAR ch);
BOOL IsCharLower(CHAR ch);
#define IsCharAlphaA IsCharAlpha
#define IsCharAlphaNumericA IsCharAlphaNumeric
#define IsCharUpperA IsCharUpper
#define IsCharLowerA IsCharLower

// WCHAR is the Linux wchar_t (32 bits): one unit per code point. CP_ACP,
// CP_OEMCP and CP_THREAD_ACP are Windows-1252; CP_UTF8 is UTF-8. A length of
// -1 takes the string up to and including its terminator; an output size of
// 0 asks for the size needed. Too small a buffer gives 0 and
// ERROR_INSUFFICIENT_BUFFER.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);
