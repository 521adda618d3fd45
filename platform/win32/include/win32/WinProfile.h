#pragma once
// Initialisation (ini) files: the private-profile functions of the
// windowing API.
//
// Sections and keys are compared without regard to case; blanks around
// names and values are dropped; lines starting with ";" are comments. The
// file's bytes are Windows-1252 text as the system writes them; lines end
// with CR LF when written, either form is read. A file is read at every
// call and written whole (temporary file renamed over it) at every change,
// keeping its other lines, comments included, as they were.
//
// File names go through the layer's path mapping ("\" for "/", names
// matched without regard to case). A name without a folder is taken in the
// current folder (the original looks in its system folder, which has no
// counterpart here).
#include "win32/WinError.h"
#include "win32/WinTypes.h"

// The value of a key, the default (trailing blanks dropped) when the key is
// missing; a value in matching quotes loses them. A value that does not fit
// is cut to nSize - 1 characters, which is then the result. A null section
// lists the section names, a null key the keys of the section: each name
// ends with a zero and the list with another; a list that does not fit is
// cut, ends with two zeros and gives nSize - 2.
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName);
// The leading decimal number of the value (blanks skipped, a sign allowed,
// "0x.." reads as 0); the default when the key is missing or empty.
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName);
// Every line of the section as "key=value" (a line without "=" as it
// stands), listed as above.
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName);
// Sets a key (the section and the file are created when missing); a null
// value deletes the key, a null key deletes the section.
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);
// Replaces every line of the section with the zero-separated lines of
// lpString (ended by an empty one).
BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);

#define GetPrivateProfileStringA GetPrivateProfileString
#define GetPrivateProfileIntA GetPrivateProfileInt
#define GetPrivateProfileSectionA GetPrivateProfileSection
#define GetPrivateProfileSectionNamesA GetPrivateProfileSectionNames
#define WritePrivateProfileStringA WritePrivateProfileString
#define WritePrivateProfileSectionA WritePrivateProfileSection
