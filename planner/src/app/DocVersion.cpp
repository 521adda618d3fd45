/*
 * Holds one process-wide format version, which starts at the current format.
 */
#include "DocVersion.h"

namespace {
int g_nDocVersion = CDocVersion::kCurrent;
}  // namespace

int CDocVersion::Get() { return g_nDocVersion; }

void CDocVersion::Set(int nVersion) { g_nDocVersion = nVersion; }
