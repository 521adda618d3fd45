/*
 * Reads one string resource into a 1024-byte buffer, so longer text is truncated.
 */
#include "ArbolinResources.h"

#include "win32/WinModule.h"

namespace arbolin {

CString LoadOwnString(UINT id) {
  char text[1024] = {};
  const int length = LoadString(tv::ThisModule(), id, text, sizeof text);
  return length > 0 ? CString(text) : CString();
}

}  // namespace arbolin
