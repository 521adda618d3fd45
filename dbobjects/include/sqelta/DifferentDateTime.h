#pragma once
// Compares two time stamps of the record layer.
#include "linquet/LinquetTypes.h"

// 1 when they differ in year, month, day, hour, minute, second or
// microseconds; the day of the week and of the year are not compared.
int DifferentDateTime(tagdatetime* a, tagdatetime* b);
