#pragma once
// The checks a loaded drawing passes before any block is made: every stored
// size, count and offset is followed once here, so that a damaged or hostile
// file is refused instead of read past its end.
#include "Legacy.h"

namespace vimbrel {

// A drawing being loaded: its header and the used bytes of its blocks, and
// the bytes of its images with the offsets of their records.
struct Staged {
  std::vector<std::uint8_t> header;
  std::array<std::vector<std::uint8_t>, kBlocks> blocks;
  std::vector<std::vector<std::uint8_t>> images;
  std::vector<WORD> imageRecords;

  Drawing View();
};

// used <= allocated <= 65534.
bool DescriptorHolds(const Drawing& d, int block);
bool ContainerHolds(const Drawing& d);
bool PackedHolds(const Drawing& d);
// An image's byte count: the word after its 10-byte record (0 when that
// word lies past the used records).
std::size_t ImageSize(const Drawing& d, std::size_t record);
// A packed drawing carries no image bytes: the handles its image records
// hold name nothing here.
void ClearImageHandles(const Drawing& d);

}  // namespace vimbrel
