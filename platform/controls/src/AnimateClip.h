#pragma once
// An AVI clip read for the animation control: the video stream's frames
// decoded to 32-bit pixels (top row first). Uncompressed 8, 24 and 32-bit
// frames and RLE8 frames are read; anything else, and any chunk whose size
// does not fit its place, fails the read.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv::cc {

struct AviClip {
  int width = 0;
  int height = 0;
  std::uint32_t microSecPerFrame = 0;
  std::vector<std::vector<std::uint32_t>> frames;  // 0x00RRGGBB per pixel
};

std::optional<AviClip> ReadAviClip(std::span<const std::uint8_t> bytes);

}  // namespace tv::cc
