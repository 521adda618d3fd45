#pragma once
// The library's Windows BMP helpers: the size of a file's picture, a file
// loaded as a device-dependent bitmap with its palette, and the copies of a
// bitmap into a device context (whole, a part, stretched, or with one
// colour left transparent). Only uncompressed pictures of 1, 4, 8, 16, 24
// or 32 bits per pixel are read; a picture's pixel data may not exceed
// kMaxBmpPixelBytes.
#include <windows.h>

constexpr unsigned long kMaxBmpPixelBytes = 900000;

// 1; -1 when the file cannot be opened or its headers cannot be read (also
// when they are damaged); -2 when the picture is too large. Width and
// height are 0 unless the result is 1; a top-down picture reports its
// height as a positive number.
int ReadBmpSize(const char* file, long& width, long& height);
// 1 with a new bitmap and palette (null for a picture of more than 8 bits
// per pixel without colour table), which the caller deletes; 0 and nothing
// made when the file is missing, damaged, truncated or too large.
int LoadBmpFile(HDC dc, const char* file, HBITMAP& bitmap, HPALETTE& palette);

int DrawBmp(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y);
int DrawBmpPart(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y, RECT& source);
// The whole bitmap stretched to `target` moved by (x, y).
int StretchBmp(HDC dc, HBITMAP bitmap, HPALETTE palette, int x, int y, RECT& target);
// Copies width x height of `source` to (x, y) of `target`, leaving the
// target as it was where the source has the transparent colour. The source
// context is given the target's mapping mode and keeps it.
void DrawBmpTransparent(HDC target, HDC source, short x, short y, int width, int height, COLORREF transparent);
