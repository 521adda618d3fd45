#pragma once
// Reading SQL texts of the engine's dialect: quoted literals ('...'),
// quoted identifiers ("..." and [...]) and comments (-- and /* */) are
// spans that no marker, keyword or name is looked for in.
#include <cstddef>
#include <string_view>

namespace tv {

// When a quoted literal, quoted identifier or comment starts at pos, the
// position just after it (the end of the text when it is not closed);
// otherwise pos itself.
std::size_t SqlSkipQuoted(std::string_view text, std::size_t pos);

}  // namespace tv
