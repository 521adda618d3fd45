#pragma once
// CString: the framework's string of Windows-1252 characters.
//
// Indexes and counts out of range are clamped as the original does (Mid,
// Left, Right, Delete, Insert), never an error. Case operations know the
// Windows-1252 letters. Format and AppendFormat format in the C numeric
// locale with the original's 32-bit "%ld"/"%lu" (see tv::FormatTextV); a
// CString given for "%s" is passed as its characters. A pointer value
// below 0x10000 given as a text is a string resource id, as in the original.
#include "framework/AfxDefs.h"

#include <cstdarg>
#include <string>
#include <string_view>

class CString {
 public:
  typedef char XCHAR;
  typedef const char* PCXSTR;

  CString() = default;
  CString(const CString& other) = default;
  CString(CString&& other) noexcept = default;
  CString(LPCSTR lpsz);
  CString(LPCSTR lpch, int nLength);
  CString(const unsigned char* lpsz);
  CString(LPCWSTR lpsz);
  CString(char ch, int nRepeat = 1);
  explicit CString(std::string_view text) : m_str(text) {}
  ~CString() = default;

  CString& operator=(const CString& other) = default;
  CString& operator=(CString&& other) noexcept = default;
  CString& operator=(LPCSTR lpsz);
  CString& operator=(const unsigned char* lpsz);
  CString& operator=(LPCWSTR lpsz);
  CString& operator=(char ch);

  CString& operator+=(const CString& s);
  CString& operator+=(LPCSTR lpsz);
  CString& operator+=(char ch);

  int GetLength() const { return static_cast<int>(m_str.size()); }
  BOOL IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  char GetAt(int nIndex) const;
  void SetAt(int nIndex, char ch);
  char operator[](int nIndex) const { return GetAt(nIndex); }
  operator LPCSTR() const { return m_str.c_str(); }
  LPCSTR GetString() const { return m_str.c_str(); }
  // For the layer's own code.
  const std::string& str() const { return m_str; }
  // A short string read into an empty one (an object just made) is copied
  // without the general replace's checks.
  void assign(std::string_view text) {
    if (m_str.empty()) {
      m_str.append(text);
    } else {
      m_str.assign(text);
    }
  }

  void SetString(LPCSTR psz);
  void SetString(LPCSTR psz, int nLength);
  void Append(LPCSTR psz);
  void Append(LPCSTR psz, int nLength);
  void Append(const CString& s) { m_str += s.m_str; }
  void AppendChar(char ch) { m_str += ch; }

  int Compare(LPCSTR lpsz) const;
  int CompareNoCase(LPCSTR lpsz) const;
  int Collate(LPCSTR lpsz) const;
  int CollateNoCase(LPCSTR lpsz) const;

  CString Mid(int nFirst) const;
  CString Mid(int nFirst, int nCount) const;
  CString Left(int nCount) const;
  CString Right(int nCount) const;
  CString SpanIncluding(LPCSTR lpszCharSet) const;
  CString SpanExcluding(LPCSTR lpszCharSet) const;
  // The next token after iStart; iStart moves past it, or becomes -1 when
  // none is left.
  CString Tokenize(LPCSTR pszTokens, int& iStart) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  CString& Trim();
  CString& Trim(char chTarget);
  CString& Trim(LPCSTR pszTargets);
  CString& TrimLeft();
  CString& TrimLeft(char chTarget);
  CString& TrimLeft(LPCSTR pszTargets);
  CString& TrimRight();
  CString& TrimRight(char chTarget);
  CString& TrimRight(LPCSTR pszTargets);

  int Replace(char chOld, char chNew);
  int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
  int Remove(char chRemove);
  int Insert(int nIndex, char ch);
  int Insert(int nIndex, LPCSTR pstr);
  int Delete(int nIndex, int nCount = 1);

  int Find(char ch, int nStart = 0) const;
  int Find(LPCSTR lpszSub, int nStart = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR lpszCharSet) const;

  template <typename... Args>
  void Format(LPCSTR lpszFormat, const Args&... args) {
    FormatArgs(lpszFormat, AfxFormatArg(args)...);
  }
  template <typename... Args>
  void Format(UINT nFormatID, const Args&... args) {
    CString format;
    format.LoadString(nFormatID);
    FormatArgs(format.GetString(), AfxFormatArg(args)...);
  }
  template <typename... Args>
  void AppendFormat(LPCSTR lpszFormat, const Args&... args) {
    AppendFormatArgs(lpszFormat, AfxFormatArg(args)...);
  }
  template <typename... Args>
  void AppendFormat(UINT nFormatID, const Args&... args) {
    CString format;
    format.LoadString(nFormatID);
    AppendFormatArgs(format.GetString(), AfxFormatArg(args)...);
  }
  void FormatV(LPCSTR lpszFormat, va_list argList);
  void AppendFormatV(LPCSTR lpszFormat, va_list argList);

  // The string resource nID of the first loaded deliverable that has it;
  // FALSE (and the string unchanged) when none has.
  BOOL LoadString(UINT nID);

  // A writable buffer of at least nMinBufLength characters and a
  // terminator; ReleaseBuffer(-1) takes the length up to the first 0.
  LPSTR GetBuffer();
  LPSTR GetBuffer(int nMinBufLength);
  LPSTR GetBufferSetLength(int nNewLength);
  void ReleaseBuffer(int nNewLength = -1);
  void ReleaseBufferSetLength(int nNewLength);
  LPSTR LockBuffer();
  void UnlockBuffer() {}
  void FreeExtra() { m_str.shrink_to_fit(); }
  void Preallocate(int nLength);
  int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }

  void AnsiToOem() {}
  void OemToAnsi() {}

 private:
  void FormatArgs(LPCSTR lpszFormat, ...);
  void AppendFormatArgs(LPCSTR lpszFormat, ...);

  std::string m_str;
};

// A CString given to a printf-style call of the framework is its characters.
inline LPCSTR AfxFormatArg(const CString& s) { return s.GetString(); }

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator==(LPCSTR a, const CString& b);
bool operator==(const CString& a, char b);
bool operator==(char a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCSTR b);
bool operator!=(LPCSTR a, const CString& b);
bool operator!=(const CString& a, char b);
bool operator!=(char a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator<(LPCSTR a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, LPCSTR b);
bool operator>(LPCSTR a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, LPCSTR b);
bool operator<=(LPCSTR a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, LPCSTR b);
bool operator>=(LPCSTR a, const CString& b);

typedef CString CStringA;
