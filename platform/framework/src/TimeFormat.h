#pragma once
// strftime in the user's locale (from the environment), without touching the
// process's locale, with the result in Windows-1252.
#include <ctime>
#include <string>

namespace tv {

// The original runtime's "#" flag (no leading zeros) is turned into glibc's
// "-"; a format or a result too long for 1024 bytes gives an empty text.
std::string FormatTimeInUserLocale(const char* ansiFormat, const std::tm& time);

}  // namespace tv
