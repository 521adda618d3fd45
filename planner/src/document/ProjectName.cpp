/*
 * Tests a name's length, then its characters and its ending, and picks the refusal message from
 * that same test.
 */
#include "ProjectName.h"

#include <cstring>

#include "../../resources/TovrenIds.h"

namespace {
constexpr const char* kRefused = "\\/:*?\"<>|";
}  // namespace

bool IsValidProjectName(const CString& name) {
  const int length = name.GetLength();
  if (length == 0 || length > kMaxProjectNameLength) return false;
  if (name == "." || name == "..") return false;
  for (int i = 0; i < length; ++i) {
    // Unsigned, so that accented letters pass: as a signed char, 0xE6 would be -26 and fail the
    // control-character test.
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || std::strchr(kRefused, c)) return false;
  }
  const char last = name[length - 1];
  return last != '.' && last != ' ';
}

unsigned ProjectNameRefusal(const CString& name) {
  if (name.IsEmpty()) return IDS_TOVREN_ENTER_PROJECT_NAME;
  return IsValidProjectName(name) ? 0 : IDS_TOVREN_INVALID_PROJECT_NAME;
}
