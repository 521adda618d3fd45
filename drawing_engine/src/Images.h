#pragma once
// Image descriptors of bitmap objects. A bitmap's object record holds the
// 32-bit handle of a 16-byte global block {1, 0, 0, image length, image
// handle, 0} that the object owns alone. The engine remembers which
// container owns each descriptor it made, so a record read from a file, a
// buffer or an archive is never followed to a descriptor it does not own.
#include "Records.h"

#include <string>

namespace grafex {

constexpr std::size_t kDescriptorSize = 16;

// The descriptor named by the id when the current container owns it, else null.
HGLOBAL OwnedDescriptor(DWORD id);
// A new descriptor owned by the current container for the image block.
DWORD NewDescriptor(HGLOBAL image, DWORD length);
// A copy of a descriptor that `owner` owns, with its own copy of the image,
// owned by the current container (0 for none).
DWORD DuplicateDescriptor(DWORD id, HMGU owner);
// Frees a descriptor and its image when the current container owns them.
void FreeDescriptor(DWORD id);
// Zeroes every descriptor id in the bitmap records that the container does
// not own (after a load or a block-by-block rebuild).
void DropForeignDescriptors();
// Frees every descriptor the container owns (when it is destroyed).
void FreeOwnedDescriptors(HMGU container);
// Reads a picture file whole into a new movable global block; null when the
// file cannot be opened or read.
HGLOBAL ReadPictureFile(const char* path, DWORD& length);
// The image length and handle stored in an owned descriptor.
DWORD DescriptorLength(DWORD id);
HGLOBAL DescriptorImage(DWORD id);
void SetDescriptorImage(DWORD id, HGLOBAL image);

}  // namespace grafex
