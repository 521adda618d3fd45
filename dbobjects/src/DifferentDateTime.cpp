/*
 * Compares two timestamps member by member, microseconds included, returning 1 on any difference,
 * otherwise 0.
 */
#include "sqelta/DifferentDateTime.h"

int DifferentDateTime(tagdatetime* a, tagdatetime* b) {
  return a->second != b->second || a->minute != b->minute || a->hour != b->hour || a->day != b->day ||
                 a->month != b->month || a->microsecond != b->microsecond || a->year != b->year
             ? 1
             : 0;
}
