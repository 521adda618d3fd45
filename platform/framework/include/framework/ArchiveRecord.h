#pragma once
// A record's strings and numbers in the archive's layout (framework/
// Archive.h), written into or parsed from the archive's own buffer in one
// step (CArchive::BeginWrite, BeginRead) instead of one archive call a
// field. Only what such a record can hold in place: numbers, and strings
// shorter than 255 bytes (a length byte and the bytes); a longer string
// makes the record go field by field, through the archive's own calls, in
// the same bytes.
#include "framework/AfxDefs.h"
#include "framework/String.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tv {

// What a record to be written takes: its bytes, and whether every string
// in it is short enough to be written in place.
struct ArchiveRecordSize {
  std::size_t bytes = 0;
  bool inPlace = true;

  void String(const CString& s) {
    const auto length = static_cast<std::size_t>(s.GetLength());
    bytes += 1 + length;
    inPlace = inPlace && length < 0xFF;
  }
  void I32(std::int32_t) { bytes += 4; }
};

// Writes at the room CArchive::BeginWrite gave for an ArchiveRecordSize's
// bytes.
class ArchiveRecordWriter {
 public:
  explicit ArchiveRecordWriter(BYTE* p) : p_(p) {}

  void String(const CString& s) {
    const auto length = static_cast<std::size_t>(s.GetLength());
    *p_++ = static_cast<BYTE>(length);
    Copy(s.GetString(), length);
    p_ += length;
  }
  void I32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p_[i] = static_cast<BYTE>(bits >> (8 * i));
    p_ += 4;
  }
  BYTE* end() const { return p_; }

 private:
  // A record's names are mostly a few bytes: copied in two moves of a fixed
  // size that may overlap, without a call for each.
  void Copy(const char* from, std::size_t n) {
    if (n >= 16) {
      std::memcpy(p_, from, n);
    } else if (n >= 8) {
      std::memcpy(p_, from, 8);
      std::memcpy(p_ + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(p_, from, 4);
      std::memcpy(p_ + n - 4, from + n - 4, 4);
    } else if (n > 0) {
      p_[0] = static_cast<BYTE>(from[0]);
      p_[n / 2] = static_cast<BYTE>(from[n / 2]);
      p_[n - 1] = static_cast<BYTE>(from[n - 1]);
    }
  }

  BYTE* p_;
};

// Parses what CArchive::BeginRead lent. A field that is not all there, or a
// string stored long or wide, stops it: ok() turns false and the fields
// after it are left as they were, for the caller to read the record again
// field by field from its start (nothing was taken from the archive).
class ArchiveRecordReader {
 public:
  ArchiveRecordReader(const BYTE* begin, const BYTE* end) : p_(begin), end_(end) {}

  bool ok() const { return ok_; }
  const BYTE* position() const { return p_; }
  std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

  void String(CString& s) {
    if (!ok_ || p_ == end_ || *p_ == 0xFF || static_cast<std::size_t>(end_ - p_) <= *p_) {
      ok_ = false;
      return;
    }
    const std::size_t length = *p_++;
    s.assign(std::string_view(reinterpret_cast<const char*>(p_), length));
    p_ += length;
  }
  std::int32_t I32() {
    if (!ok_ || end_ - p_ < 4) {
      ok_ = false;
      return 0;
    }
    // A record holds tens of numbers: on a little-endian host each is one
    // load of the bytes as they lie.
    std::uint32_t bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&bits, p_, 4);
    } else {
      for (int i = 0; i < 4; ++i) bits |= std::uint32_t{p_[i]} << (8 * i);
    }
    p_ += 4;
    return static_cast<std::int32_t>(bits);
  }

 private:
  const BYTE* p_;
  const BYTE* end_;
  bool ok_ = true;
};

}  // namespace tv
