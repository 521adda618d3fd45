// Font heights from points and back, and the mirrored alignment words of
// formatted texts.
#include "ostrel/OsFunctions.h"

#include <algorithm>
#include <climits>

// 254 tenths of a millimetre to the inch, 72 points to the inch; the
// positive quotient is rounded before the sign is applied (11 points give
// -39), as a font height of the drawing is negative: a character height.
// A damaged file's size is held to the heights an int can give.
int OS_CorrectText(int nPoints) {
  return -int(std::clamp(nPoints * 254.0 / 72.0 + 0.5, -double(INT_MAX), double(INT_MAX)));
}

int OS_DeCorrectText(int nHeight) { return int(0.5 - nHeight * 72.0 / 254.0); }

void OS_InvertCadrageText(long* plFormat) {
  if (!plFormat) return;
  if (*plFormat & 0x04) {
    *plFormat = (*plFormat & ~0x06L) | 0x01;
  } else if (*plFormat & 0x01) {
    *plFormat = (*plFormat & ~0x03L) | 0x04;
  }
}

void OS_InvertCadrageHor(long* plFormat) {
  if (!plFormat) return;
  if (*plFormat & 0x20) {
    *plFormat = (*plFormat & ~0x30L) | 0x08;
  } else if (*plFormat & 0x08) {
    *plFormat = (*plFormat & ~0x18L) | 0x20;
  }
}

// Only a block anchored at its bottom is turned over; one anchored at its
// top stays where it is.
void OS_InvertCadrageVer(long* plFormat) {
  if (!plFormat) return;
  if (*plFormat & 0x100) *plFormat = (*plFormat & ~0x180L) | 0x40;
}
