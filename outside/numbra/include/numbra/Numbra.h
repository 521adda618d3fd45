#pragma once
// The maker's geometry library: angles in whole degrees, rectangles and points.
//
// The drawing's y axis points up. A rectangle in canonical order has
// left <= right and top >= bottom. A positive angle turns counter-clockwise
// as seen in such a y-up drawing: the way a text whose font has the
// escapement -10 x angle turns there, and the way ZN_Rotate90 turns.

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

// Quarter turns, as the drawing engine turns packed drawings: one turn maps
// (x, y) to (-y, x) about the origin, counter-clockwise in the y-up drawing.
// A turned rectangle is put in canonical order.
void ZN_Rotate90(RECT* rect);
void ZN_Rotate90(POINT* point);

// The centre of a rectangle of either order: (left + (right - left) / 2,
// top + (bottom - top) / 2), the halves divided toward zero.
void ZN_CenterRect(const RECT* rect, POINT* centre);

// Non-zero when the point lies inside the rectangle, which may come in
// either order; points on the edges are inside.
BOOL ZN_PtInRect(const RECT* rect, const POINT* point);
// Non-zero when the inner rectangle lies wholly inside the outer one (both
// in either order, edges inside).
BOOL ZN_RectInRect(const RECT* outer, const RECT* inner);

// The quadrant of an offset from a centre, counter-clockwise in the y-up
// drawing, each quadrant owning the half-axis it starts from: 1 for dx > 0,
// dy >= 0; 2 for dx <= 0, dy > 0; 3 for dx < 0, dy <= 0; 4 for dx >= 0,
// dy < 0; 0 for (0, 0).
int ZN_GetQuartier(int dx, int dy);

// Grows a canonical rectangle by `delta` on every side (shrinks it for a
// negative delta).
void ZN_InflateRect(RECT* rect, int delta);

// The common part of two rectangles of either order, canonical; FALSE (and
// an all-zero result) when they do not meet. Touching edges meet.
BOOL ZN_IntersectionRect(RECT* out, const RECT* a, const RECT* b);
BOOL ZN_IsIntersectionRect(const RECT* a, const RECT* b);

// Multiplies the coordinates by a scale about the origin, rounding to the
// nearest integer (halves away from zero).
void ApplyScale(POINT* point, float scale);
void ApplyScale(RECT* rect, float scale);

// Layer values and layer masks: value v is the bit 1 << v (0 from layer 32
// up, as the drawing engine's layer bits); the inverse gives the lowest set
// bit's value, 0 for an empty mask.
DWORD ZN_LayerValueToPosition(int value);
int ZN_PositionToValueLayer(DWORD position);
