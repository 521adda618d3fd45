// Reading and writing the profile's keys through a layout of header fields.
#include "grafex/ProfileKeys.h"

#include "win32/ByteIO.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

// A layout is code, not data: a field outside the header is a fault of the
// code and fails at once.
[[noreturn]] void TableFault(const char* what) { throw std::logic_error(std::string("CProfileKeys: ") + what); }

// Width 0 marks a bit field, which lives in a two-byte word; other widths are the field's size in
// bytes.
std::size_t FieldSize(int width) { return width == 0 ? 2 : static_cast<std::size_t>(width); }

// Bytes are read unsigned, words and longs signed. A bit field is shifted down and masked: with
// the word 0x0213, shift 8 and 2 bits give 2.
long FieldValue(std::span<const BYTE> header, std::size_t offset, int width, int shift, int bits) {
  tv::ByteReader r(header.subspan(offset, FieldSize(width)));
  if (width == CProfileKeys::kByte) return r.U8();
  if (width == CProfileKeys::kWord) return r.I16();
  if (width == CProfileKeys::kLong) return r.I32();
  return (r.U16() >> shift) & ((1 << bits) - 1);
}

// Stores the low bytes first and drops what the field cannot hold: 300 put into a one-byte field
// leaves 44.
void PutLittle(std::span<BYTE> field, unsigned long v) {
  for (std::size_t i = 0; i < field.size(); ++i) field[i] = static_cast<BYTE>(v >> (8 * i));
}

// The text of a NUL-padded entry, at most entry - 1 bytes.
std::string EntryText(std::span<const BYTE> entry) {
  // Leaving out the last byte keeps room for the terminator; the constructor's demand for
  // fontEntry >= 1 keeps this subtraction from wrapping.
  return tv::ByteReader(entry).FixedString(entry.size() - 1);
}

std::string FontKey(int i) { return "FNAME" + std::to_string(i); }

}  // namespace

// Turns the layout into the flat key list that Read and Write both walk, so a key added here is
// loaded and saved alike. Offsets are checked on the way.
CProfileKeys::CProfileKeys(const Layout& l) : layout_(l) {
  const char *map = "MAPPING", *view = "VIEW", *def = "DEFAULT", *ctl = "CONTROL";
  const int wide = l.wide;
  // The four window values lie side by side, `wide` bytes apart: with a width of 4 they sit at
  // offsets 0, 4, 8 and 12 from l.window.
  for (auto [i, n] : {std::pair{0, "WDL"}, {1, "WDT"}, {2, "WDR"}, {3, "WDB"}})
    Add(map, n, l.window + static_cast<std::size_t>(i * wide), wide);
  Add(view, "SCALE", l.scale, kByte);
  for (int i = 0; i < l.layerCount; ++i) Add(view, "LAYER" + std::to_string(i), l.layers + i, kByte);
  Add(view, "FACTOR", l.factor, kByte);
  AddColour(view, "SELC", l.selC);
  Add(view, "SELLINE", l.selLine, kByte);
  AddColour(view, "BKC", l.bkc);
  AddColour(view, "MSLC", l.mslc);
  Add(view, "MSLLINE", l.mslLine, kByte);
  Add(view, "LBVIEW", l.lbView, kByte);
  Add(def, "LAYER", l.defLayer, kByte);
  Add(def, "LSTYLE", l.lStyle, kByte);
  Add(def, "LWIDTH", l.lWidth, kByte);
  AddColour(def, "LCOLOR", l.lColor);
  Add(def, "BSTYLE", l.bStyle, kByte);
  AddColour(def, "BCOLOR", l.bColor);
  AddColour(def, "BKCOLOR", l.bkColor);
  Add(def, "FHEIGHT", l.fHeight, wide);
  Add(def, "FESCAPE", l.fEscape, wide);
  Add(def, "FORIENT", l.fOrient, wide);
  Add(def, "FNUMBER", l.fNumber, kByte);
  Add(def, "FFAMPITCH", l.fFamPitch, kByte);
  // Each tuple is name, shift and bit count, and the seven keys share the one word at l.fontFlags.
  // In 0x0213 the weight is 3, italic 1 and the alignment 2.
  for (auto [n, s, b] : {std::tuple{"FWEIGHT", 0, 4}, {"FITALIC", 4, 1}, {"FUNDERL", 5, 1}, {"FSTRIKE", 6, 1},
                         {"FQUAL", 7, 1}, {"FALIGN", 8, 2}, {"FMODE", 10, 2}})
    Add(def, n, l.fontFlags, 0, s, b);
  AddColour(def, "FCOLOR", l.fColor);
  AddColour(def, "FBKCOLOR", l.fBkColor);
  Add(ctl, "PROX", l.prox, kByte);
  Add(ctl, "BORGX", l.borgX, wide);
  Add(ctl, "BORGY", l.borgY, wide);
  Add(ctl, "POLY", l.poly, kByte);
  Add(ctl, "MPMODE", l.mpMode, kByte);
  Add(ctl, "BKMODE", l.bkMode, kByte);
  // fontNames is compared with headerSize before the subtraction, which would otherwise wrap round
  // to a huge unsigned number. The font names have no entry in keys_, so Add does not check them.
  if (l.fontEntry < 1 || l.fontCount < 0 || l.fontNames > l.headerSize ||
      l.fontEntry * static_cast<std::size_t>(l.fontCount) > l.headerSize - l.fontNames)
    TableFault("font names outside the header");
}

void CProfileKeys::Add(const char* section, std::string name, std::size_t offset, int width, int shift, int bits) {
  // Written as a subtraction after the first test so that a very large offset cannot overflow a
  // sum and slip through.
  if (offset > layout_.headerSize || FieldSize(width) > layout_.headerSize - offset) TableFault("key outside the header");
  if (width == 0 && (shift < 0 || bits < 1 || shift + bits > 16)) TableFault("bit field outside its word");
  keys_.push_back({section, std::move(name), offset, width, shift, bits});
}

// A colour becomes three keys of one byte each, stored in the order blue, green, red.
void CProfileKeys::AddColour(const char* section, const char* name, std::size_t offset) {
  Add(section, std::string(name) + "B", offset, kByte);
  Add(section, std::string(name) + "G", offset + 1, kByte);
  Add(section, std::string(name) + "R", offset + 2, kByte);
}

// The offsets were checked against the layout's headerSize, so a header at least that long makes
// all of them valid for Read and Write.
void CProfileKeys::CheckHeader(std::size_t size) const {
  if (size < layout_.headerSize) TableFault("header shorter than the table");
}

template <typename Byte>
std::span<Byte> CProfileKeys::FontEntry(std::span<Byte> header, int i) const {
  return header.subspan(layout_.fontNames + layout_.fontEntry * static_cast<std::size_t>(i), layout_.fontEntry);
}

void CProfileKeys::Read(std::span<BYTE> header, const std::string& path) const {
  CheckHeader(header.size());
  for (const Key& k : keys_) {
    const long now = FieldValue(header, k.offset, k.width, k.shift, k.bits);
    // The field's present value is passed as the default, so a missing key or file writes back
    // what was there.
    const long v = static_cast<INT>(
        GetPrivateProfileInt(k.section, k.name.c_str(), static_cast<INT>(now), path.c_str()));
    const std::span<BYTE> field = header.subspan(k.offset, FieldSize(k.width));
    if (k.width != 0) {
      PutLittle(field, static_cast<unsigned long>(v));
      continue;
    }
    const unsigned mask = ((1u << k.bits) - 1) << k.shift;
    // FieldValue reads a word as signed; the mask removes the sign bits that a word such as 0x8001
    // would carry into the wider type.
    const unsigned word = static_cast<unsigned>(FieldValue(header, k.offset, kWord, 0, 0)) & 0xFFFF;
    // Replaces the key's own bits and keeps its neighbours in the word. Setting the alignment to 1
    // in 0x0213 clears mask 0x0300 and gives 0x0113; a value of 5 is cut to its low two bits and
    // gives the same.
    PutLittle(field, (word & ~mask) | ((static_cast<unsigned>(v) << k.shift) & mask));
  }
  for (int i = 0; i < layout_.fontCount; ++i) {
    const std::span<BYTE> entry = FontEntry(header, i);
    std::vector<char> name(layout_.fontEntry, '\0');
    // The buffer is exactly one entry long and the call terminates what it copies, so a longer
    // name is cut to fontEntry - 1 bytes.
    GetPrivateProfileString("CONTROL", FontKey(i).c_str(), EntryText(entry).c_str(), name.data(),
                            static_cast<DWORD>(name.size()), path.c_str());
    const std::size_t n = strnlen(name.data(), name.size());
    // The entry is cleared first so that a shorter name leaves no tail of the old one. This is
    // possible because the name was read into its own buffer, with the old text as its default.
    std::memset(entry.data(), 0, entry.size());
    std::memcpy(entry.data(), name.data(), n);
  }
}

// Writes the header's values out as decimal text and the font names as strings, and returns true
// only if all the writes succeeded.
bool CProfileKeys::Write(std::span<const BYTE> header, const std::string& path) const {
  CheckHeader(header.size());
  bool ok = true;
  for (const Key& k : keys_) {
    char text[16];
    std::snprintf(text, sizeof text, "%ld", FieldValue(header, k.offset, k.width, k.shift, k.bits));
    // The call stands before `&& ok`, so one failed key does not stop the remaining ones from
    // being written.
    ok = WritePrivateProfileString(k.section, k.name.c_str(), text, path.c_str()) && ok;
  }
  for (int i = 0; i < layout_.fontCount; ++i) {
    const std::string name = EntryText(FontEntry(header, i));
    ok = WritePrivateProfileString("CONTROL", FontKey(i).c_str(), name.c_str(), path.c_str()) && ok;
  }
  return ok;
}
