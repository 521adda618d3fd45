#pragma once
// The maker's geometry library: angles in whole degrees, rectangles and points.
//
// The drawing's y axis points up. A rectangle in canonical order has
// left <= right and top >= bottom. A positive angle turns clockwise as seen
// in such a y-up drawing: the way a text whose font has the escapement
// -10 x angle turns.

#include <windows.h>

// Puts the corners of a rectangle in canonical order, in place.
void ZN_CorrectRect(RECT* rect);

// Turns both corners of a rectangle, as points, by `angle` degrees about
// `centre`, in place; the corners are not reordered afterwards.
void ZN_RotateRect(RECT* rect, long angle, POINT* centre);

// The direction of the vector (dx, dy) in whole degrees, 0 to 359, counted
// counter-clockwise from the x axis in the y-up drawing; 0 for (0, 0).
int ZN_AngleAbsolu(int dx, int dy);

// Cosine and sine of an angle in whole degrees; exact at multiples of 90.
double ZN_Cosinus(int degrees);
double ZN_Sinus(int degrees);
