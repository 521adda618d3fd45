#pragma once
// CProfileKeys: the keys of the profile "KZQ.INI" and the header fields they
// fill. The keys are the engine's; where their fields lie is a Layout, so
// that a library whose header keeps the same settings at other places and
// widths reads the same profile (SK_ProfilePath) the same way through a
// layout of its own.
//
// Numeric keys are read with GetPrivateProfileInt; a key the profile lacks
// keeps the field's value. Font names are the keys "FNAME<i>" of section
// "CONTROL", one per entry of the header's font-name table.
#include "grafex/GrafexTypes.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

class CProfileKeys {
 public:
  // What a numeric key fills: an unsigned byte, a signed little-endian word
  // or double word.
  enum Width { kByte = 1, kWord = 2, kLong = 4 };

  // Offsets of the fields in a header. The mapping window (four values),
  // the font height, escapement and orientation and the brush origin are
  // `wide` each; colours are three bytes blue, green, red; the font flags
  // are a 16-bit word of bit fields.
  struct Layout {
    std::size_t headerSize;
    Width wide;
    std::size_t window, scale, layers, factor, selC, selLine, bkc, mslc, mslLine, lbView;
    std::size_t defLayer, lStyle, lWidth, lColor, bStyle, bColor, bkColor;
    std::size_t fHeight, fEscape, fOrient, fNumber, fFamPitch, fontFlags, fColor, fBkColor;
    std::size_t prox, borgX, borgY, poly, mpMode, bkMode;
    std::size_t fontNames, fontEntry;
    int layerCount, fontCount;
  };

  // Every field must lie inside the layout's header size: a layout that
  // does not is a fault of the code and fails at once.
  explicit CProfileKeys(const Layout& layout);

  // Reads the profile at `path` over `header` (at least the layout's size).
  void Read(std::span<BYTE> header, const std::string& path) const;
  // Writes every key from `header`; false when a write fails.
  bool Write(std::span<const BYTE> header, const std::string& path) const;

 private:
  struct Key {
    const char* section;
    std::string name;
    std::size_t offset;
    int width;  // a Width, or 0 for a bit field of a word
    int shift = 0, bits = 0;
  };

  void Add(const char* section, std::string name, std::size_t offset, int width, int shift = 0, int bits = 0);
  void AddColour(const char* section, const char* name, std::size_t offset);
  void CheckHeader(std::size_t size) const;
  template <typename Byte>
  std::span<Byte> FontEntry(std::span<Byte> header, int i) const;

  Layout layout_;
  std::vector<Key> keys_;
};
