#pragma once
// The archive forms of the reference records, written field by field as
// the record tables give them, to compare with what the references write.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kelvanetest {

struct RecordBytes {
  std::vector<std::uint8_t> b;
  RecordBytes& U16(std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v)), b.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  RecordBytes& U32(std::uint32_t v) { return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16)); }
  RecordBytes& F32(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, 4);
    return U32(bits);
  }
  // Archive strings below 255 characters: a one-byte length.
  RecordBytes& Str(const std::string& s) {
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  RecordBytes& Count(std::uint16_t n) { return U16(n); }
};

}  // namespace kelvanetest
