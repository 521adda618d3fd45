#pragma once
// The maker's geometry library: angles in whole degrees, rectangles and points.

#include <windows.h>
