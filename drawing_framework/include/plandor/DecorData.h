#pragma once
// The records of the drawing document's object commands. Each belongs to the
// sender and lives only during the command; handlers may write results
// into it.
#include <windows.h>

// The object commands 51300 and 51309 to 51315 (also 51318, 51319, 51321).
struct SDecorData {
  int kind = 0;      // 51300: engine object type 1..14 (the move tool puts 53, the tracker 54)
  int count = 0;     // 51300: number of points
  POINT* points = nullptr;
  SIZE offset{0, 0};  // 51309, 51310: displacement
  char* text = nullptr;  // 51300 kind 4: the text; kind 14: the picture file
  int label = 0;     // in: one object, 0 the selection; out (51300): the new object
  int angle = 0;     // 51300 kind 4: degrees; 51311: quarter turns
  POINT* centre = nullptr;  // 51311: turn about (NULL with label 0: the selection's centre); 51315: fixed point
  double xScale = 1.0;
  double yScale = 1.0;
};

// Selection at a point (51301, 51316).
struct SSelectPointData {
  POINT point{0, 0};
  int useHitTest = 1;
  int replace = 1;
  int reserved = 0;
};

// Selection in a rectangle of two corners in any order (51302, 51317).
struct SSelectRectData {
  RECT rect{0, 0, 0, 0};
  int useHitTest = 1;
  int replace = 1;
};
