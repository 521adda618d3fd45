#pragma once
// Decoded pictures of bitmap objects, kept between redraws. A picture is
// decoded from its image bytes once and drawn from the kept bitmap for as
// long as the bytes stay the same: each use compares them with the copy
// taken at decoding, so an image changed in place, replaced or freed and
// reused is decoded afresh.
#include <windows.h>

#include <cstddef>

namespace grafex {

// The bitmap of the image block's first `length` bytes (a BMP file), null
// when they are no picture. The bitmap stays the cache's.
HBITMAP CachedPicture(HGLOBAL image, DWORD length);
// Forgets the picture of an image block (when the block is freed).
void ForgetPicture(HGLOBAL image);
// Forgets every picture.
void ForgetAllPictures();
// How many pictures are kept, and how many times one was decoded (tests).
std::size_t KeptPictures();
std::size_t PictureDecodings();

}  // namespace grafex
