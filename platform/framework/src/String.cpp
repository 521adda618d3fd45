/*
 * Implements a string class over the byte string m_str, with int lengths and positions. Extraction
 * and editing clamp their ranges, searches answer -1 when nothing is found, and GetAt, SetAt and
 * Tokenize throw on a bad index. Construction or assignment from a pointer small enough to be a
 * resource ID loads that string instead. Case mapping, formatting and wide conversion rest on the
 * tv helpers. Writing through GetBuffer changes the length, which ReleaseBuffer has to set right
 * afterwards.
 */
#include "framework/String.h"

#include "win32/WinText.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#include "framework/AfxModule.h"
#include "framework/Exception.h"

namespace {

// Pointer values from 1 to 0xFFFF are resource IDs in the MAKEINTRESOURCE manner, not addresses,
// and must not be dereferenced.
bool IsResourceId(LPCSTR lpsz) {
  return lpsz && reinterpret_cast<std::uintptr_t>(lpsz) < 0x10000;
}

UINT ResourceId(LPCSTR lpsz) {
  return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpsz));
}

// Turns null into an empty view, since building a string_view from a null pointer is undefined.
std::string_view View(LPCSTR lpsz) { return lpsz ? std::string_view(lpsz) : std::string_view(); }

// The C locale's white space, as the original's runtime classifies it.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// strchr also finds the terminator of the set, so a null character in the text would match every
// set without the check on c.
bool IsIn(LPCSTR set, char c) { return set && c != '\0' && std::strchr(set, c) != nullptr; }

// Characters without a counterpart in the ANSI code page become '?'. A null pointer gives an empty
// string.
std::string WideToAnsi(LPCWSTR lpsz) {
  std::string out;
  for (; lpsz && *lpsz; ++lpsz) {
    char c;
    out += tv::UnicodeToAnsi(static_cast<char32_t>(*lpsz), c) ? c : '?';
  }
  return out;
}

// Finds the whole run first and erases it once, rather than shifting the text for each character.
template <typename Pred>
void TrimLeftWhere(std::string& s, Pred drop) {
  size_t i = 0;
  while (i < s.size() && drop(s[i])) ++i;
  s.erase(0, i);
}

template <typename Pred>
void TrimRightWhere(std::string& s, Pred drop) {
  size_t n = s.size();
  while (n > 0 && drop(s[n - 1])) --n;
  s.resize(n);
}

}  // namespace

CString::CString(LPCSTR lpsz) { *this = lpsz; }

CString::CString(LPCSTR lpch, int nLength) {
  // Takes nLength bytes as they are, embedded nulls included, where Append with a count stops at
  // the first null.
  if (lpch && nLength > 0) m_str.assign(lpch, nLength);
}

CString::CString(const unsigned char* lpsz) : CString(reinterpret_cast<LPCSTR>(lpsz)) {}
CString::CString(LPCWSTR lpsz) : m_str(WideToAnsi(lpsz)) {}

CString::CString(char ch, int nRepeat) {
  if (nRepeat > 0) m_str.assign(nRepeat, ch);
}

CString& CString::operator=(LPCSTR lpsz) {
  if (IsResourceId(lpsz)) {
    // Cleared first because LoadString leaves the text alone on failure; an unknown ID thus gives
    // an empty string.
    m_str.clear();
    LoadString(ResourceId(lpsz));
  } else {
    m_str.assign(View(lpsz));
  }
  return *this;
}

CString& CString::operator=(const unsigned char* lpsz) {
  return *this = reinterpret_cast<LPCSTR>(lpsz);
}

CString& CString::operator=(LPCWSTR lpsz) {
  m_str = WideToAnsi(lpsz);
  return *this;
}

CString& CString::operator=(char ch) {
  m_str.assign(1, ch);
  return *this;
}

CString& CString::operator+=(const CString& s) {
  m_str += s.m_str;
  return *this;
}

CString& CString::operator+=(LPCSTR lpsz) {
  Append(lpsz);
  return *this;
}

CString& CString::operator+=(char ch) {
  m_str += ch;
  return *this;
}

char CString::GetAt(int nIndex) const {
  // The terminator may be read, as through the original's pointer.
  if (nIndex < 0 || nIndex > GetLength()) AfxThrowInvalidArgException();
  return m_str.c_str()[nIndex];
}

void CString::SetAt(int nIndex, char ch) {
  // The index equal to the length is refused here, though GetAt allows it, because the terminator
  // must not be overwritten.
  if (nIndex < 0 || nIndex >= GetLength()) AfxThrowInvalidArgException();
  m_str[nIndex] = ch;
}

// Always takes the pointer as text, without the resource ID case of the assignment operator.
void CString::SetString(LPCSTR psz) { m_str.assign(View(psz)); }

void CString::SetString(LPCSTR psz, int nLength) {
  m_str.clear();
  Append(psz, nLength);
}

void CString::Append(LPCSTR psz) { m_str += View(psz); }

void CString::Append(LPCSTR psz, int nLength) {
  if (!psz || nLength <= 0) return;
  // Stops at a terminator inside the count, as the original's copy does.
  m_str.append(psz, strnlen(psz, nLength));
}

// Orders by byte value without regard to locale and stops at the first null character. Null
// compares as an empty string.
int CString::Compare(LPCSTR lpsz) const { return std::strcmp(m_str.c_str(), lpsz ? lpsz : ""); }

int CString::CompareNoCase(LPCSTR lpsz) const { return tv::AnsiCompareNoCase(m_str, View(lpsz)); }

int CString::Collate(LPCSTR lpsz) const { return Compare(lpsz); }

int CString::CollateNoCase(LPCSTR lpsz) const { return CompareNoCase(lpsz); }

// The full length is more than can remain after nFirst; the two-argument overload cuts it down.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength()); }

CString CString::Mid(int nFirst, int nCount) const {
  const int length = GetLength();
  nFirst = std::clamp(nFirst, 0, length);
  // nFirst is clamped before this, so the upper bound cannot be negative. On "abcdef", Mid(4, 10)
  // gets a count of 2 and returns "ef".
  nCount = std::clamp(nCount, 0, length - nFirst);
  return CString(std::string_view(m_str).substr(nFirst, nCount));
}

CString CString::Left(int nCount) const {
  return CString(std::string_view(m_str).substr(0, std::clamp(nCount, 0, GetLength())));
}

CString CString::Right(int nCount) const {
  nCount = std::clamp(nCount, 0, GetLength());
  return CString(std::string_view(m_str).substr(GetLength() - nCount));
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const {
  // The count of leading characters in the set is the length to keep: "12ab" with the set
  // "0123456789" gives "12". A null set gives an empty string.
  return Left(static_cast<int>(std::strspn(m_str.c_str(), lpszCharSet ? lpszCharSet : "")));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const {
  return Left(static_cast<int>(std::strcspn(m_str.c_str(), lpszCharSet ? lpszCharSet : "")));
}

// Returns the next token and moves iStart past the separator after it; -1 in iStart marks the end,
// and a further call with that value throws. Runs of separators yield no empty tokens. On "a,,b"
// with "," the first call returns "a" and sets iStart to 2; the second skips the other comma,
// returns "b" and sets 0-based position 5, beyond the length of 4; the third sets -1.
CString CString::Tokenize(LPCSTR pszTokens, int& iStart) const {
  if (iStart < 0) AfxThrowInvalidArgException();
  const int length = GetLength();
  if (!pszTokens || !*pszTokens) {
    // The whole rest is one token. iStart moves to the end so that a loop
    // "until -1" stops on the next call.
    if (iStart < length) {
      CString rest = Mid(iStart);
      iStart = length;
      return rest;
    }
  } else if (iStart < length) {
    const char* start = m_str.c_str() + iStart;
    const int including = static_cast<int>(std::strspn(start, pszTokens));
    // If only separators are left there is no token, and control falls through to the end marker.
    if (iStart + including < length) {
      const int from = iStart + including;
      const int count = static_cast<int>(std::strcspn(m_str.c_str() + from, pszTokens));
      iStart = from + count + 1;
      return Mid(from, count);
    }
  }
  iStart = -1;
  return CString();
}

CString& CString::MakeUpper() {
  tv::AnsiMakeUpper(m_str);
  return *this;
}

CString& CString::MakeLower() {
  tv::AnsiMakeLower(m_str);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(m_str.begin(), m_str.end());
  return *this;
}

// The right end goes first, so the erase at the front has fewer characters to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(LPCSTR pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

CString& CString::TrimLeft() {
  TrimLeftWhere(m_str, IsSpace);
  return *this;
}

CString& CString::TrimLeft(char chTarget) {
  TrimLeftWhere(m_str, [chTarget](char c) { return c == chTarget; });
  return *this;
}

CString& CString::TrimLeft(LPCSTR pszTargets) {
  TrimLeftWhere(m_str, [pszTargets](char c) { return IsIn(pszTargets, c); });
  return *this;
}

CString& CString::TrimRight() {
  TrimRightWhere(m_str, IsSpace);
  return *this;
}

CString& CString::TrimRight(char chTarget) {
  TrimRightWhere(m_str, [chTarget](char c) { return c == chTarget; });
  return *this;
}

CString& CString::TrimRight(LPCSTR pszTargets) {
  TrimRightWhere(m_str, [pszTargets](char c) { return IsIn(pszTargets, c); });
  return *this;
}

int CString::Replace(char chOld, char chNew) {
  if (chOld == chNew) return 0;
  int count = 0;
  for (char& c : m_str) {
    if (c == chOld) c = chNew, ++count;
  }
  return count;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew) {
  const std::string_view from = View(lpszOld), to = View(lpszNew);
  // An empty search text matches everywhere without advancing pos, so the loop below would not
  // end.
  if (from.empty()) return 0;
  std::string out;
  int count = 0;
  size_t pos = 0;
  // Searches the unchanged m_str and builds the result apart, so inserted text is not searched
  // again: replacing "a" by "aa" in "aaa" gives six characters and a count of 3. Either argument
  // may also point into this string, as m_str is assigned only after the loop.
  for (size_t hit; (hit = m_str.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(m_str, pos, hit - pos).append(to);
    ++count;
  }
  if (count) m_str = out.append(m_str, pos, std::string::npos);
  return count;
}

int CString::Remove(char chRemove) {
  const size_t before = m_str.size();
  std::erase(m_str, chRemove);
  return static_cast<int>(before - m_str.size());
}

int CString::Insert(int nIndex, char ch) {
  // Positions outside the text are clamped, so a negative index inserts at the front and one past
  // the end appends.
  m_str.insert(m_str.begin() + std::clamp(nIndex, 0, GetLength()), ch);
  return GetLength();
}

int CString::Insert(int nIndex, LPCSTR pstr) {
  m_str.insert(std::clamp(nIndex, 0, GetLength()), View(pstr));
  return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
  nIndex = std::max(nIndex, 0);
  // An index past the end makes this negative, and the erase, which would throw for such a
  // position, is skipped. On "abcdef", Delete(4, 10) removes min(10, 2) = 2 characters and returns
  // 4.
  nCount = std::min(std::max(nCount, 0), GetLength() - nIndex);
  if (nCount > 0) m_str.erase(nIndex, nCount);
  return GetLength();
}

int CString::Find(char ch, int nStart) const {
  // A negative start finds nothing here, while the substring overload treats it as 0.
  if (nStart < 0 || nStart >= GetLength()) return -1;
  const size_t pos = m_str.find(ch, nStart);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCSTR lpszSub, int nStart) const {
  nStart = std::max(nStart, 0);
  // A start equal to the length is allowed, so an empty search text is found there.
  if (nStart > GetLength()) return -1;
  const size_t pos = m_str.find(View(lpszSub), nStart);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const {
  const size_t pos = m_str.rfind(ch);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(LPCSTR lpszCharSet) const {
  const size_t pos = m_str.find_first_of(View(lpszCharSet));
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList) {
  // The text is formatted in full before m_str changes, so an argument may point into this
  // string's own text.
  m_str = tv::FormatTextV(lpszFormat, argList);
}

void CString::AppendFormatV(LPCSTR lpszFormat, va_list argList) {
  m_str += tv::FormatTextV(lpszFormat, argList);
}

void CString::FormatArgs(LPCSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  FormatV(lpszFormat, args);
  va_end(args);
}

void CString::AppendFormatArgs(LPCSTR lpszFormat, ...) {
  va_list args;
  va_start(args, lpszFormat);
  AppendFormatV(lpszFormat, args);
  va_end(args);
}

BOOL CString::LoadString(UINT nID) {
  // A resource string may be longer than any fixed buffer: grow until the
  // text fits with room to spare.
  for (UINT size = 256; size <= 0x100000; size *= 4) {
    std::string buffer(size, '\0');
    const int length = AfxLoadString(nID, buffer.data(), size);
    // A missing string and an empty one both end here, with m_str unchanged.
    if (length <= 0) return FALSE;
    // A length of size - 1 may be a cut-off text, so it counts as not fitting: 255 characters in
    // the 256-byte buffer lead to another try with 1024.
    if (static_cast<UINT>(length) < size - 1) {
      m_str.assign(buffer.data(), length);
      return TRUE;
    }
  }
  return FALSE;
}

LPSTR CString::GetBuffer() { return m_str.data(); }

LPSTR CString::GetBuffer(int nMinBufLength) {
  // Growing the string itself makes room for the caller's writes, so GetLength reports the larger
  // size until ReleaseBuffer is called. A smaller request does not shorten the text.
  if (nMinBufLength > GetLength()) m_str.resize(nMinBufLength);
  return m_str.data();
}

LPSTR CString::GetBufferSetLength(int nNewLength) {
  m_str.resize(std::max(nNewLength, 0));
  return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength) {
  // A negative length means measure up to the first null. After GetBuffer(100) and writing "hello"
  // with its terminator, the length goes from 100 to 5.
  if (nNewLength < 0) nNewLength = static_cast<int>(strnlen(m_str.c_str(), m_str.size()));
  // Can only shorten, because bytes beyond the current length were never part of the buffer handed
  // out.
  m_str.resize(std::min(nNewLength, GetLength()));
}

// Negative lengths become 0 here, so they do not trigger the measuring in ReleaseBuffer.
void CString::ReleaseBufferSetLength(int nNewLength) { ReleaseBuffer(std::max(nNewLength, 0)); }

LPSTR CString::LockBuffer() { return m_str.data(); }

void CString::Preallocate(int nLength) {
  // Reserves capacity only; the length and the text stay as they are.
  if (nLength > 0) m_str.reserve(nLength);
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
// View lets a null pointer add nothing.
CString operator+(const CString& a, LPCSTR b) { return CString(a.str() + std::string(View(b))); }
CString operator+(LPCSTR a, const CString& b) { return CString(std::string(View(a)) + b.str()); }
CString operator+(const CString& a, char b) { return CString(a.str() + b); }
CString operator+(char a, const CString& b) { return CString(a + b.str()); }

// Equality compares full lengths, embedded nulls included, whereas the ordering operators below go
// through Compare and stop at the first null.
bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
// A null pointer equals an empty string.
bool operator==(const CString& a, LPCSTR b) { return a.str() == View(b); }
bool operator==(LPCSTR a, const CString& b) { return b == a; }
bool operator==(const CString& a, char b) { return a.GetLength() == 1 && a.str()[0] == b; }
bool operator==(char a, const CString& b) { return b == a; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
bool operator!=(LPCSTR a, const CString& b) { return !(b == a); }
bool operator!=(const CString& a, char b) { return !(a == b); }
bool operator!=(char a, const CString& b) { return !(b == a); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
// With the pointer on the left the comparison is turned round: a < b holds when b.Compare(a) is
// positive. The other mixed operators mirror their sign in the same way.
bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }
