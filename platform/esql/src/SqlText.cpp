/*
 * Finds where a quoted piece or comment starting at a given position of a SQL text ends; an
 * unclosed one runs to the end of the text.
 */
#include "esql/SqlText.h"

namespace tv {

std::size_t SqlSkipQuoted(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return pos;
  const char c = text[pos];
  if (c == '\'' || c == '"' || c == '[' || c == '`') {
    const char close = c == '[' ? ']' : c;
    std::size_t i = pos + 1;
    while (i < text.size()) {
      if (text[i] == close) {
        // A doubled quote stands for itself inside the quotes.
        if (close != ']' && i + 1 < text.size() && text[i + 1] == close) {
          i += 2;
          continue;
        }
        return i + 1;
      }
      ++i;
    }
    return text.size();
  }
  if (c == '-' && pos + 1 < text.size() && text[pos + 1] == '-') {
    const std::size_t end = text.find('\n', pos);
    // The newline itself is left for the caller.
    return end == std::string_view::npos ? text.size() : end;
  }
  if (c == '/' && pos + 1 < text.size() && text[pos + 1] == '*') {
    // Searching past the opening pair keeps its star from also closing the comment.
    const std::size_t end = text.find("*/", pos + 2);
    return end == std::string_view::npos ? text.size() : end + 2;
  }
  return pos;
}

}  // namespace tv
