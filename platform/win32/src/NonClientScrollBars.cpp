/*
 * Keeps a single shared NonClientScrollBars object, replaced whole by the setter and handed out by
 * const reference from the getter.
 */
#include "win32/NonClientScrollBars.h"

namespace {
tv::NonClientScrollBars& Entries() {
  static tv::NonClientScrollBars entries;
  return entries;
}
}  // namespace

namespace tv {

void SetNonClientScrollBars(const NonClientScrollBars& entries) { Entries() = entries; }
const NonClientScrollBars& GetNonClientScrollBars() { return Entries(); }

}  // namespace tv
