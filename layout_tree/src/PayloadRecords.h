#pragma once
// The little-endian words and NUL-ended texts of the payload records.
#include <afx.h>

#include <cstdint>
#include <string>

namespace arbolin {

inline void WriteWord(CArchive& ar, std::uint32_t value) { ar << DWORD(value); }

inline std::uint32_t ReadWord(CArchive& ar) {
  DWORD value = 0;
  ar >> value;
  return value;
}

// A text with its NUL.
inline void WriteText(CArchive& ar, const char* text) {
  ar.Write(text, UINT(std::char_traits<char>::length(text) + 1));
}

// `length` bytes, kept up to the first NUL.
inline std::string ReadText(CArchive& ar, std::uint32_t length) {
  std::string bytes(length, '\0');
  if (length) ar.EnsureRead(bytes.data(), length);
  const std::size_t end = bytes.find('\0');
  return end == std::string::npos ? bytes : bytes.substr(0, end);
}

// Copies a text into a fixed field; false (and nothing copied) when it does not fit.
template <std::size_t N>
bool CopyField(char (&field)[N], const char* text) {
  const std::size_t length = text ? std::char_traits<char>::length(text) : 0;
  if (length >= N) return false;
  for (std::size_t i = 0; i < length; ++i) field[i] = text[i];
  field[length] = '\0';
  return true;
}

template <std::size_t N>
bool Fits(const char (&)[N], const char* text) {
  return !text || std::char_traits<char>::length(text) < N;
}

}  // namespace arbolin
