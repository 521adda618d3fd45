// Key segments "{NAME=value1,value2,...}" inside texts, and the font
// descriptions "{FONT=face,height,style}" kept in window texts.
#include "ostrel/OsFunctions.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kNotFound = 0xFFFF;
constexpr WORD kFaceMaximum = 32;
constexpr WORD kHeightMaximum = 10;
constexpr WORD kStyleMaximum = 10;

bool EndsValue(char c) { return c == ',' || c == '}' || c == '\0'; }

// An offset at or before the text's terminator: nothing behind it is read.
bool InText(const char* text, WORD offset) { return text && ::strnlen(text, offset) == offset; }

// The offset of the value after the one at `offset` (the closing brace or
// the end when there is none).
WORD NextValue(const char* text, WORD offset) {
  const char* p = text + offset;
  while (!EndsValue(*p)) ++p;
  const std::ptrdiff_t next = (*p == ',' ? p + 1 : p) - text;
  return next < kNotFound ? static_cast<WORD>(next) : kNotFound;
}

// Read from the right: digits with rising powers of ten up to the first
// other character, negative when that one is a minus sign ("1x2" is 2).
int HeightOf(const char* value) {
  std::int64_t height = 0;
  std::int64_t power = 1;
  int i = static_cast<int>(std::strlen(value)) - 1;
  for (; i >= 0 && value[i] >= '0' && value[i] <= '9'; --i, power *= 10) height += (value[i] - '0') * power;
  if (i >= 0 && value[i] == '-') height = -height;
  if (height > INT32_MAX) return INT32_MAX;
  if (height < INT32_MIN) return INT32_MIN;
  return static_cast<int>(height);
}

}  // namespace

WORD OS_SearchKeyOffset(const char* lpszText, const char* lpszKey) {
  if (!lpszText || !lpszKey) return kNotFound;
  const size_t keyLength = std::strlen(lpszKey);
  for (const char* brace = std::strchr(lpszText, '{'); brace; brace = std::strchr(brace + 1, '{')) {
    const char* name = brace + 1;
    const char* equals = name;
    while (*equals && *equals != '=' && *equals != '}') ++equals;
    if (*equals != '=') continue;
    // A name that is a leading part of the key matches, the empty one too.
    const size_t nameLength = static_cast<size_t>(equals - name);
    if (nameLength > keyLength || std::strncmp(name, lpszKey, nameLength) != 0) continue;
    const std::ptrdiff_t offset = equals + 1 - lpszText;
    return offset < kNotFound ? static_cast<WORD>(offset) : kNotFound;
  }
  return kNotFound;
}

int OS_GetCountStrings(const char* lpszText, WORD wOffset) {
  if (!InText(lpszText, wOffset)) return 0;
  int count = 1;
  for (const char* p = lpszText + wOffset; *p && *p != '}'; ++p)
    if (*p == ',') ++count;
  return count;
}

WORD OS_ReadNextString(const char* lpszText, WORD wOffset, char* lpszBuffer, WORD wMaximum) {
  if (!lpszBuffer) return 0;
  WORD copied = 0;
  if (InText(lpszText, wOffset)) {
    for (const char* p = lpszText + wOffset; copied < wMaximum && !EndsValue(*p); ++p) lpszBuffer[copied++] = *p;
  }
  lpszBuffer[copied] = '\0';
  return copied;
}

int OS_RemoveKey(char* lpszText, WORD wOffset) {
  if (!InText(lpszText, wOffset)) return 0;
  size_t start = wOffset;
  while (start > 0 && lpszText[start] != '{') --start;
  const char* close = std::strchr(lpszText + wOffset, '}');
  const size_t end = close ? static_cast<size_t>(close - lpszText) + 1 : std::strlen(lpszText);
  std::memmove(lpszText + start, lpszText + end, std::strlen(lpszText + end) + 1);
  return 1;
}

HFONT OS_CreateFont(HWND hWnd, const char* lpszFace, int nHeight, const char* lpszStyle, int bInPoints) {
  if (bInPoints) {
    HDC screen = GetDC(hWnd);
    nHeight = nHeight * GetDeviceCaps(screen, LOGPIXELSY) / -72;
    ReleaseDC(hWnd, screen);
  }
  // Style letters count in upper case only, anywhere in the style.
  auto has = [lpszStyle](char letter) -> BYTE { return lpszStyle && std::strchr(lpszStyle, letter) ? TRUE : FALSE; };
  return CreateFont(nHeight, 0, 0, 0, has('B') ? FW_BOLD : FW_NORMAL, has('I'), has('U'), has('S'), DEFAULT_CHARSET,
                    0, 0, 0, 0, lpszFace ? lpszFace : "");
}

HFONT OS_DecodeAndCreateFont(HWND hWnd, int bKeep) {
  const int length = GetWindowTextLength(hWnd);
  if (length <= 0) return nullptr;
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  GetWindowText(hWnd, text.data(), length + 1);
  const WORD offset = OS_SearchKeyOffset(text.data(), "FONT");
  if (offset == kNotFound) return nullptr;

  char face[kFaceMaximum + 1];
  char height[kHeightMaximum + 1];
  char style[kStyleMaximum + 1];
  WORD at = offset;
  OS_ReadNextString(text.data(), at, face, kFaceMaximum);
  at = NextValue(text.data(), at);
  OS_ReadNextString(text.data(), at, height, kHeightMaximum);
  at = NextValue(text.data(), at);
  OS_ReadNextString(text.data(), at, style, kStyleMaximum);

  if (!bKeep) OS_RemoveKey(text.data(), offset);
  SetWindowText(hWnd, text.data());
  return OS_CreateFont(hWnd, face, HeightOf(height), style, 0);
}
