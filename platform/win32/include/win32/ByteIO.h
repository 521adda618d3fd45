#pragma once
// Little-endian byte readers and writers with bounds checks, for every byte
// layout of the layer and the system (file headers, records, clipboard
// forms). A reader that runs past its end stops reading, returns zeros and
// remembers it, so a parser checks `ok()` once after a group of fields
// instead of after every field; nothing is ever read past the end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace tv {

class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  ByteReader(const void* data, std::size_t size)
      : bytes_(static_cast<const std::uint8_t*>(data), size) {}

  bool ok() const { return ok_; }
  std::size_t size() const { return bytes_.size(); }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return ok_ ? bytes_.size() - pos_ : 0; }

  // Moves to an absolute offset; an offset past the end fails the reader.
  bool Seek(std::size_t offset) {
    if (offset > bytes_.size()) return Fail();
    pos_ = offset;
    return ok_;
  }
  bool Skip(std::size_t count) { return Take(count) != nullptr || count == 0; }

  std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
  std::uint64_t U64() { return Little(8); }
  std::int8_t I8() { return static_cast<std::int8_t>(U8()); }
  std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
  float F32() {
    const std::uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double F64() {
    const std::uint64_t bits = U64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  // Copies count bytes out; on a short buffer copies nothing and fails.
  bool Bytes(void* out, std::size_t count) {
    const std::uint8_t* p = Take(count);
    if (!p) {
      if (count) std::memset(out, 0, count);
      return count == 0;
    }
    std::memcpy(out, p, count);
    return true;
  }
  std::vector<std::uint8_t> Bytes(std::size_t count) {
    const std::uint8_t* p = Take(count);
    return p ? std::vector<std::uint8_t>(p, p + count) : std::vector<std::uint8_t>{};
  }
  // A view of the next count bytes (empty on a short buffer).
  std::span<const std::uint8_t> View(std::size_t count) {
    const std::uint8_t* p = Take(count);
    return p ? std::span<const std::uint8_t>(p, count) : std::span<const std::uint8_t>{};
  }
  // A fixed-size text field: the bytes up to the first NUL.
  std::string FixedString(std::size_t count) {
    const std::uint8_t* p = Take(count);
    if (!p) return {};
    std::size_t n = 0;
    while (n < count && p[n]) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
  }

 private:
  bool Fail() {
    ok_ = false;
    return false;
  }
  const std::uint8_t* Take(std::size_t count) {
    if (!ok_ || count > bytes_.size() - pos_) {
      Fail();
      return nullptr;
    }
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += count;
    return p;
  }
  std::uint64_t Little(std::size_t width) {
    const std::uint8_t* p = Take(width);
    if (!p) return 0;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{p[i]} << (8 * i);
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  std::size_t position() const { return out_.size(); }

  void U8(std::uint8_t v) { Little(v, 1); }
  void U16(std::uint16_t v) { Little(v, 2); }
  void U32(std::uint32_t v) { Little(v, 4); }
  void U64(std::uint64_t v) { Little(v, 8); }
  void I8(std::int8_t v) { U8(static_cast<std::uint8_t>(v)); }
  void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  void F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
  }
  void Bytes(const void* data, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + count);
  }
  void Zeros(std::size_t count) { out_.insert(out_.end(), count, 0); }
  // A fixed-size text field, cut to fit and padded with NULs.
  void FixedString(const std::string& text, std::size_t count) {
    const std::size_t n = text.size() < count ? text.size() : count;
    Bytes(text.data(), n);
    Zeros(count - n);
  }
  // Overwrites an already written 16- or 32-bit field (sizes known later).
  void PatchU16(std::size_t offset, std::uint16_t v) { Patch(offset, v, 2); }
  void PatchU32(std::size_t offset, std::uint32_t v) { Patch(offset, v, 4); }

 private:
  void Little(std::uint64_t v, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Patch(std::size_t offset, std::uint64_t v, std::size_t width) {
    for (std::size_t i = 0; i < width && offset + i < out_.size(); ++i)
      out_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }

  std::vector<std::uint8_t>& out_;
};

}  // namespace tv
