#pragma once
// A little-endian writer into a buffer of N bytes on the stack, for the
// fields and 10-byte records written one at a time during merge and
// compaction: no heap buffer per field. The layouts are fixed, so a write
// past N is a fault of the code and fails at once.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace vimbrel {

template <std::size_t N>
class FieldWriter {
 public:
  FieldWriter& U8(std::uint8_t v) { return Little(v, 1); }
  FieldWriter& U16(std::uint16_t v) { return Little(v, 2); }
  FieldWriter& U32(std::uint32_t v) { return Little(v, 4); }
  FieldWriter& I16(std::int16_t v) { return U16(static_cast<std::uint16_t>(v)); }

  // The bytes written so far.
  std::span<const std::uint8_t> bytes() const { return {bytes_.data(), size_}; }

 private:
  FieldWriter& Little(std::uint32_t v, std::size_t width) {
    if (width > N - size_) throw std::logic_error("FieldWriter: field past the buffer");
    for (std::size_t i = 0; i < width; ++i) bytes_[size_++] = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
  }

  std::array<std::uint8_t, N> bytes_{};
  std::size_t size_ = 0;
};

}  // namespace vimbrel
