// Text of resource scripts: UTF-8 in, Windows-1252 or UTF-16 out, and the
// tokens of a line.
#include "Rc.h"

#include "win32/WinText.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rc {

void Fail(const Location& where, const std::string& message) { throw Error{where, message}; }

// Only the token's text is raised to upper case, so word must be passed in capitals; "Begin"
// matches "BEGIN" but could never match "begin".
bool Token::IsWord(std::string_view word) const {
  if (kind != TokenKind::Identifier || text.size() != word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
  }
  return true;
}

// Reads each lead byte for the number of bytes that follow it, then adds six bits from each of
// those. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
std::u32string DecodeUtf8(std::string_view text, const Location& where) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    // Also refuses a sequence cut off by the end of the text, so the loop below can index the
    // following bytes without a check of its own.
    if (extra < 0 || text.size() - i <= static_cast<size_t>(extra)) {
      Fail(where, "the text is not UTF-8 (scripts are written in UTF-8)");
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
    // three following bytes.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) Fail(where, "the text is not UTF-8 (scripts are written in UTF-8)");
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

std::string ToAnsi(const std::u32string& text, const Location& where) {
  std::string out;
  for (char32_t c : text) {
    char byte = 0;
    if (!tv::UnicodeToAnsi(c, byte)) {
      Fail(where, "character U+" + std::to_string(static_cast<unsigned>(c)) + " is not in Windows-1252");
    }
    out.push_back(byte);
  }
  return out;
}

std::string Utf8Of(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

void WriteUtf16(tv::ByteWriter& out, const std::u32string& text) {
  for (char32_t c : text) {
    // Characters above U+FFFF become a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
    // and 0xDE00.
    if (c >= 0x10000) {
      out.U16(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.U16(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.U16(static_cast<uint16_t>(c));
    }
  }
}

// The stream iterators copy bytes unchanged, whitespace included, and an empty file gives an empty
// vector. The path is not added to the preprocessor's list of files read; that is left to the
// caller.
std::vector<uint8_t> ReadFileBytes(const std::string& path, const Location& where) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(where, "cannot read " + path);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int HexDigit(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

// The escapes of the resource compiler: \n \t \r \\ \" "" \0 and octal,
// \x and hex; \a is 0x08, which menus use to align the shortcut text right.
// In a narrow string \x and octal name bytes of the code page.
std::u32string Unescape(const std::u32string& raw, bool wide) {
  std::u32string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char32_t c = raw[i];
    // ReadString leaves doubled quotes in the raw text, and here each pair becomes one quote.
    if (c == '"' && i + 1 < raw.size() && raw[i + 1] == '"') {
      out.push_back('"');
      ++i;
      continue;
    }
    if (c != '\\' || i + 1 == raw.size()) {
      out.push_back(c);
      continue;
    }
    const char32_t e = raw[++i];
    char32_t value = 0;
    switch (e) {
      case 'n': out.push_back('\n'); continue;
      case 't': out.push_back('\t'); continue;
      case 'r': out.push_back('\r'); continue;
      case 'a': out.push_back(0x08); continue;
      case '\\': out.push_back('\\'); continue;
      case '"': out.push_back('"'); continue;
      case '\'': out.push_back('\''); continue;
      case 'x':
      case 'X': {
        // The limit decides where the number ends: "\x41B" is the byte 0x41 and then the letter B
        // in a narrow string, but the single character 0x41B in a wide one.
        const size_t maxDigits = wide ? 4 : 2;
        size_t n = 0;
        while (n < maxDigits && i + 1 < raw.size() && HexDigit(raw[i + 1]) >= 0) {
          value = value * 16 + static_cast<char32_t>(HexDigit(raw[++i]));
          ++n;
        }
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          value = e - '0';
          // Takes at most three octal digits, the first included: "\101" is 65, and "\0" alone is
          // 0.
          for (int n = 1; n < 3 && i + 1 < raw.size() && raw[i + 1] >= '0' && raw[i + 1] <= '7'; ++n) {
            value = value * 8 + (raw[++i] - '0');
          }
          break;
        }
        // An unknown escape keeps its backslash, so "\q" stays two characters.
        out.push_back('\\');
        out.push_back(e);
        continue;
    }
    // Only the numeric escapes get here; the other cases have pushed their characters and gone on
    // to the next one.
    out.push_back(wide ? value : tv::AnsiToUnicode(static_cast<char>(value)));
  }
  return out;
}

size_t ReadString(std::string_view line, size_t start, const Location& where, Token& token) {
  size_t i = start + 1;
  for (;; ++i) {
    if (i >= line.size()) Fail(where, "a string is not closed on its line");
    // Steps over the escaped character, so that the quote in \" does not end the string.
    if (line[i] == '\\' && i + 1 < line.size()) {
      ++i;
    } else if (line[i] == '"') {
      if (i + 1 < line.size() && line[i + 1] == '"') {
        ++i;
      } else {
        break;
      }
    }
  }
  token.kind = TokenKind::String;
  token.str = Unescape(DecodeUtf8(line.substr(start + 1, i - start - 1), where), token.wide);
  return i + 1;
}

// Expects a digit at i and returns the index after the number and its suffixes.
size_t ReadNumber(std::string_view line, size_t i, const Location& where, Token& token) {
  const size_t start = i;
  uint64_t value = 0;
  int base = 10;
  if (line[i] == '0' && i + 1 < line.size() && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
    base = 16;
    i += 2;
  } else if (line[i] == '0') {
    // The leading 0 is itself read as an octal digit, so a plain "0" needs no case of its own.
    base = 8;
  }
  for (; i < line.size(); ++i) {
    const int d = HexDigit(static_cast<unsigned char>(line[i]));
    if (d < 0 || d >= base) break;
    // Masking at each step keeps the low 32 bits and stops a long number from overflowing the
    // 64-bit value.
    value = (value * base + d) & 0xFFFFFFFFu;
  }
  // The test against 0 is needed because strchr also finds the string's terminator.
  while (i < line.size() && line[i] != 0 && std::strchr("LlUu", line[i])) {
    if (line[i] == 'L' || line[i] == 'l') token.isLong = true;
    ++i;
  }
  // Catches digits outside the base as well as letters: "09" stops at the 9 and is refused, as is
  // "12abc".
  if (i < line.size() && IsIdentChar(line[i])) {
    Fail(where, "bad number '" + std::string(line.substr(start, i - start + 1)) + "'");
  }
  token.kind = TokenKind::Number;
  token.value = static_cast<uint32_t>(value);
  token.text = std::string(line.substr(start, i - start));
  return i;
}

}  // namespace

std::vector<Token> Tokenize(std::string_view line, const Location& where) {
  static const char* const kTwoCharPuncts[] = {"<<", ">>", "<=", ">=", "==", "!=", "&&", "||"};
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    Token token;
    token.where = where;
    // Has to come before the identifier test, which would take the L as a name. The quote must
    // follow at once, so LTEXT is still an identifier.
    if ((c == 'L' || c == 'l') && i + 1 < line.size() && line[i + 1] == '"') {
      token.wide = true;
      i = ReadString(line, i + 1, where, token);
    } else if (c == '"') {
      i = ReadString(line, i, where, token);
    } else if (IsIdentStart(c)) {
      const size_t start = i;
      while (i < line.size() && IsIdentChar(line[i])) ++i;
      token.kind = TokenKind::Identifier;
      token.text = std::string(line.substr(start, i - start));
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      i = ReadNumber(line, i, where, token);
    } else {
      token.kind = TokenKind::Punct;
      token.text = std::string(1, c);
      // A two-character operator replaces the single character, so "<=" is one token, and i then
      // advances by the length of the text.
      for (const char* two : kTwoCharPuncts) {
        if (line.substr(i, 2) == two) token.text = two;
      }
      if (token.text.size() == 1 && !std::strchr(",|&^~!+-*/%(){}<>=?:", c)) {
        Fail(where, std::string("unexpected character '") + c + "'");
      }
      i += token.text.size();
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// An empty name marks an ordinal. A string name is held in Windows-1252 and is turned back into
// UTF-8 for display.
std::string ResId::Describe() const { return name.empty() ? std::to_string(id) : "\"" + tv::AnsiToUtf8(name) + "\""; }

}  // namespace rc
