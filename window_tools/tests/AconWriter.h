/*
 * Builds the files as byte vectors from the inside out: Chunk puts a tag and a length before its
 * data, the other helpers combine such pieces, and Riff wraps the whole. The layout is fixed, so
 * tests can damage a file by changing a byte at a known offset.
 */
#pragma once
// Small animated-icon files for the tests, written chunk by chunk: frames
// are 4 x 4 icon or cursor files of one colour.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "win32/ByteIO.h"

namespace acontest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Chunk(const char* tag, const Bytes& data) {
  Bytes out;
  tv::ByteWriter w(out);
  w.Bytes(tag, 4);
  w.U32(static_cast<std::uint32_t>(data.size()));
  w.Bytes(data.data(), data.size());
  // Chunks start at even offsets; the padding byte is not counted in the length.
  if (data.size() % 2) w.U8(0);
  return out;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

inline Bytes Text(const char* tag) { return Bytes(tag, tag + 4); }

inline Bytes Words(std::initializer_list<std::uint32_t> values) {
  Bytes out;
  tv::ByteWriter w(out);
  for (std::uint32_t v : values) w.U32(v);
  return out;
}

inline Bytes Header(std::uint32_t frames, std::uint32_t steps, std::uint32_t rate, std::uint32_t flags) {
  // The leading 36 is the header's own size, nine values of 4 bytes.
  return Chunk("anih", Words({36, frames, steps, 0, 0, 0, 0, rate, flags}));
}

// An icon (type 1) or cursor (type 2) file of one 4 x 4, 32-bit image.
inline Bytes IconFile(COLORREF colour, WORD type = 1, WORD hotX = 1, WORD hotY = 2) {
  Bytes out;
  tv::ByteWriter w(out);
  w.U16(0);
  w.U16(type);
  w.U16(1);
  // A 40-byte header, 64 bytes of pixels and 16 of mask: 120.
  const std::uint32_t imageSize = 40 + 4 * 4 * 4 + 4 * 4;
  w.U8(4);
  w.U8(4);
  w.U8(0);
  w.U8(0);
  // These two fields hold planes and bit depth in an icon, the hot spot in a cursor.
  w.U16(type == 1 ? 1 : hotX);
  w.U16(type == 1 ? 32 : hotY);
  w.U32(imageSize);
  // The image follows the 6-byte file header and one 16-byte directory entry.
  w.U32(22);
  // The height is 8 because it counts the picture and mask rows together.
  for (std::uint32_t v : {40u, 4u, 8u}) w.U32(v);
  w.U16(1);
  w.U16(32);
  for (int i = 0; i < 6; ++i) w.U32(0);
  for (int i = 0; i < 16; ++i) {
    w.U8(GetBValue(colour));
    w.U8(GetGValue(colour));
    w.U8(GetRValue(colour));
    w.U8(255);
  }
  for (int i = 0; i < 4; ++i) w.U32(0);  // AND mask: all opaque
  return out;
}

inline Bytes Frames(const std::vector<Bytes>& icons) {
  Bytes body = Text("fram");
  for (const Bytes& i : icons) {
    const Bytes c = Chunk("icon", i);
    body.insert(body.end(), c.begin(), c.end());
  }
  return Chunk("LIST", body);
}

inline Bytes Riff(const Bytes& chunks) { return Chunk("RIFF", Join({Text("ACON"), chunks})); }

}  // namespace acontest
