// The setting functions by code, the font-name table, SK_Custom and SK_SetMGU.
#include "Guard.h"
#include "Profile.h"
#include "Tables.h"
#include "TextLayout.h"
#include "grafex/SkSettings.h"

#include <cstring>

using namespace grafex;

namespace {

// A field of the header copied out or in by a code.
struct Field {
  std::size_t offset, size;
};

// On an unknown code the field is left unset, so callers must test the result before using it.
bool FieldOf(const std::pair<BYTE, Field>* table, std::size_t n, BYTE code, Field& f) {
  for (std::size_t i = 0; i < n; ++i)
    if (table[i].first == code) return f = table[i].second, true;
  return false;
}

// Each row maps a code to an offset and a byte count in the header. The count is also what the
// caller's buffer must hold: 3 bytes for a colour, 256 for the layer flags of code 9.
const std::pair<BYTE, Field> kView[] = {
    {1, {hdr::kFactor, 1}}, {2, {hdr::kSelC, 3}},    {3, {hdr::kSelLine, 1}}, {4, {hdr::kMslc, 3}},
    {5, {hdr::kMslLine, 1}}, {6, {hdr::kBkc, 3}},    {7, {hdr::kVisible, 16}}, {8, {hdr::kScale, 1}},
    {9, {hdr::kLayers, 256}}, {85, {hdr::kLbView, 1}}};

const std::pair<BYTE, Field> kDefault[] = {
    {10, {hdr::kDefLayer, 1}}, {11, {hdr::kBColor, 3}}, {12, {hdr::kFColor, 3}}, {13, {hdr::kFBkColor, 3}},
    {14, {hdr::kBkColor, 3}},  {15, {hdr::kLColor, 3}}, {16, {hdr::kLStyle, 1}}, {17, {hdr::kBStyle, 1}},
    {20, {hdr::kLWidth, 1}},   {21, {hdr::kObjBkMode, 1}}};

const std::pair<BYTE, Field> kControl[] = {
    {22, {hdr::kDestroyed, 2}}, {24, {hdr::kProx, 1}},  {25, {hdr::kWorkRect, 16}}, {26, {hdr::kDrawRect, 16}},
    {27, {hdr::kSelRect, 16}},  {29, {hdr::kBorgX, 8}}, {30, {hdr::kPoly, 1}},      {31, {hdr::kMpMode, 1}},
    {32, {hdr::kBkMode, 1}}};

// No buffer size is passed in, so the caller must provide room for the whole field.
void CopyOut(const Field& f, void* value) {
  if (!value) Raise(SK_ERR_OPTION);
  std::memcpy(value, Header().At(f.offset, f.size), f.size);
}

void CopyIn(const Field& f, const void* value) {
  if (!value) Raise(SK_ERR_OPTION);
  Header().Copy(f.offset, value, f.size);
}

void SetFlagBits(int shift, int bits, int v) {
  // For shift 8 and 2 bits the mask is 3 << 8 = 0x300; a value of 2 then sets 0x200 and the other
  // flag bits stay as they were.
  const WORD mask = static_cast<WORD>(((1 << bits) - 1) << shift);
  const WORD flags = Header().U16(hdr::kFontFlags);
  Header().SetU16(hdr::kFontFlags, static_cast<WORD>((flags & ~mask) | ((v << shift) & mask)));
}

LOGFONTA DefaultFont() {
  LOGFONTA f = TextFont(DefaultTextRecord());
  f.lfClipPrecision = 32;
  return f;
}

WORD SelectedCount(bool textsOnly) {
  WORD n = 0;
  for (auto [label, offset] : SelectionEntries()) {
    (void)label;
    if (!textsOnly || ReadEntry(offset).type == SK_TEXT) ++n;
  }
  return n;
}

// Origin x and y, then extent x and y, 4 bytes each: the same 16 bytes that the map codes copy
// whole.
tagORGEXT ReadOrgExt(std::size_t o) {
  const Bytes& h = Header();
  return tagORGEXT{h.I32(o), h.I32(o + 4), h.I32(o + 8), h.I32(o + 12)};
}

void WriteOrgExt(std::size_t o, const tagORGEXT& v) {
  const Bytes& h = Header();
  h.SetI32(o, v.originX), h.SetI32(o + 4, v.originY), h.SetI32(o + 8, v.extentX), h.SetI32(o + 12, v.extentY);
}

void PutMapping(HDC dc, const tagORGEXT& window, const tagORGEXT& viewport) {
  // The mode goes first because the extents have effect only in a scalable mode, and in the
  // isotropic mode the window extent must be set before the viewport extent, which is adjusted to
  // it.
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowOrgEx(dc, window.originX, window.originY, nullptr);
  SetWindowExtEx(dc, window.extentX, window.extentY, nullptr);
  SetViewportOrgEx(dc, viewport.originX, viewport.originY, nullptr);
  SetViewportExtEx(dc, viewport.extentX, viewport.extentY, nullptr);
}

}  // namespace

int SK_GetView(HMGU container, BYTE code, void* value) {
  return WithContainer(container, 0, [&] {
    Field f;
    if (!FieldOf(kView, std::size(kView), code, f)) Raise(SK_ERR_OPTION);
    CopyOut(f, value);
    return 1;
  });
}

int SK_SetView(HMGU container, BYTE code, void* value) {
  return WithContainer(container, 0, [&] {
    Field f;
    if (!FieldOf(kView, std::size(kView), code, f)) Raise(SK_ERR_OPTION);
    CopyIn(f, value);
    return 1;
  });
}

int SK_GetDefault(HMGU container, BYTE code, void* value) {
  return WithContainer(container, 0, [&] {
    if (!value) Raise(SK_ERR_OPTION);
    // Codes 19 and 33 are not plain header fields: the font is built from the default text record,
    // and the alignment is bits 8 and 9 of the font flags, handed out as a WORD.
    if (code == 19) {
      const LOGFONTA f = DefaultFont();
      std::memcpy(value, &f, sizeof f);
      return 1;
    }
    if (code == 33) {
      const WORD align = (Header().U16(hdr::kFontFlags) >> 8) & 3;
      std::memcpy(value, &align, sizeof align);
      return 1;
    }
    Field f;
    if (!FieldOf(kDefault, std::size(kDefault), code, f)) Raise(SK_ERR_OPTION);
    CopyOut(f, value);
    return 1;
  });
}

int SK_SetDefault(HMGU container, BYTE code, void* value) {
  return WithContainer(container, 0, [&] {
    if (!value) Raise(SK_ERR_OPTION);
    if (code == 19) {
      LOGFONTA f;
      // Copied bytewise, so the caller's buffer need not be aligned.
      std::memcpy(&f, value, sizeof f);
      // Starting from the current defaults keeps whatever the font does not determine. Only the
      // height, escapement, orientation, font number, pitch and flags go back to the header.
      TextRecord t = DefaultTextRecord();
      FontIntoRecord(f, t);
      const Bytes& h = Header();
      h.SetI32(hdr::kFHeight, t.height), h.SetI32(hdr::kFEscape, t.escapement), h.SetI32(hdr::kFOrient, t.orientation);
      h.SetU8(hdr::kFNumber, t.font), h.SetU8(hdr::kFFamPitch, t.pitchAndFamily), h.SetU16(hdr::kFontFlags, t.flags);
      return 1;
    }
    if (code == 33) {
      WORD align;
      std::memcpy(&align, value, sizeof align);
      SetFlagBits(8, 2, align & 3);
      return 1;
    }
    Field f;
    if (!FieldOf(kDefault, std::size(kDefault), code, f)) Raise(SK_ERR_OPTION);
    CopyIn(f, value);
    // This setting is held twice, as a byte of its own and in bits 10 and 11 of the font flags,
    // and both must agree: a value of 2 sets 0x800 in the flags.
    if (code == 21) SetFlagBits(10, 2, *static_cast<BYTE*>(value) & 3);
    return 1;
  });
}

int SK_GetControl(HMGU container, BYTE code, void* value) {
  return WithContainer(container, 0, [&]() -> int {
    // The count itself is optional: with a null pointer the caller still learns from the result
    // whether it is above 0.
    const auto count = [&](WORD n) {
      if (value) std::memcpy(value, &n, sizeof n);
      return n > 0 ? 1 : 0;
    };
    switch (code) {
      case 23: return Header().U8(hdr::kModified) ? 1 : 0;
      case 28: return Used(kObjects) == 0 ? 1 : 0;
      case 66: return Used(kSelection) != 0 ? 1 : 0;
      case 90: return count(SelectedCount(true));
      case 95: return count(SelectedCount(false));
      // Codes 91 and 92 can only be read; SK_SetControl raises for them and empties both
      // rectangles through code 93.
      case 91: CopyOut({hdr::kLastChanged, 16}, value); return 1;
      case 92: CopyOut({hdr::kPrevious, 16}, value); return 1;
      default: break;
    }
    Field f;
    if (!FieldOf(kControl, std::size(kControl), code, f)) Raise(SK_ERR_OPTION);
    CopyOut(f, value);
    return 1;
  });
}

int SK_SetControl(HMGU container, BYTE code, void* value) {
  return WithContainer(container, 0, [&]() -> int {
    switch (code) {
      case 23: CopyIn({hdr::kModified, 1}, value); return 1;
      // Accepted without effect: whether the container is empty follows from its objects.
      case 28: return 1;
      case 93:
        SetHeaderRect(hdr::kLastChanged, RECT{});
        SetHeaderRect(hdr::kPrevious, RECT{});
        return 1;
      default: break;
    }
    Field f;
    if (!FieldOf(kControl, std::size(kControl), code, f)) Raise(SK_ERR_OPTION);
    CopyIn(f, value);
    return 1;
  });
}

int SK_GetMap(HMGU container, BYTE code, HDC dc, tagORGEXT* value) {
  return WithContainer(container, 0, [&] {
    switch (code) {
      case 45: CopyOut({hdr::kFullWindow, 16}, value); return 1;
      case 46: CopyOut({hdr::kWindow, 16}, value); return 1;
      case 47: CopyOut({hdr::kViewport, 16}, value); return 1;
      // Codes 48 to 50 set up the context and ignore the value pointer; 45 to 47 do the reverse.
      case 48: PutMapping(dc, ReadOrgExt(hdr::kFullWindow), ReadOrgExt(hdr::kViewport)); return 1;
      case 49: PutMapping(dc, ReadOrgExt(hdr::kWindow), ReadOrgExt(hdr::kViewport)); return 1;
      case 50: SK_DefaultDC(dc); return 1;
      default: Raise(SK_ERR_OPTION);
    }
  });
}

int SK_SetMap(HMGU container, BYTE code, tagORGEXT* value) {
  return WithContainer(container, 0, [&] {
    switch (code) {
      case 45: CopyIn({hdr::kFullWindow, 16}, value); return 1;
      case 47: CopyIn({hdr::kViewport, 16}, value); return 1;
      case 46: {
        // A zero extent would divide by zero below. The test comes before any write, so a refused
        // window leaves the header unchanged.
        if (!value || value->extentX == 0 || value->extentY == 0) Raise(SK_ERR_OPTION);
        const tagORGEXT full = ReadOrgExt(hdr::kFullWindow);
        // Whole-number division, and the smaller quotient wins: a full window of 1000 by 800 and a
        // new one of 300 by 200 give 3 and 4, so the factor is 3.
        const long fx = full.extentX / value->extentX, fy = full.extentY / value->extentY;
        WriteOrgExt(hdr::kWindow, *value);
        // FACTOR is one byte: a larger zoom keeps the largest factor it can hold.
        const long factor = std::min(fx, fy);
        Header().SetU8(hdr::kFactor, static_cast<BYTE>(factor > 255 ? 255 : factor));
        return 1;
      }
      case 67:
        // Back to the full window, which by definition has factor 1.
        WriteOrgExt(hdr::kWindow, ReadOrgExt(hdr::kFullWindow));
        Header().SetU8(hdr::kFactor, 1);
        return 1;
      default: Raise(SK_ERR_OPTION);
    }
  });
}

// One logical unit per device unit with both origins at 0; the mapping mode itself is not changed.
void SK_DefaultDC(HDC dc) {
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, 1, 1, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetViewportExtEx(dc, 1, 1, nullptr);
}

int SK_TableFontNames(HMGU container, WORD index, char* name, BYTE mode) {
  // Refused before the container is locked. Mode 39 stores a name; any other mode reads one.
  if (index >= hdr::kFontCount || !name) return 0;
  return WithContainer(container, 0, [&] {
    const std::size_t o = hdr::kFontTable + hdr::kFontEntry * index;
    if (mode == 39) {
      // Cut to leave room for the terminating zero within the slot.
      const std::string given(name, strnlen(name, hdr::kFontEntry - 1));
      // A name already in the table, even in this very slot, is refused with 0.
      for (int i = 0; i < static_cast<int>(hdr::kFontCount); ++i)
        if (FontName(i) == std::string(name)) return 0;
      // Clearing the slot first removes the tail of a longer old name and leaves the new one
      // terminated.
      Header().Zero(o, hdr::kFontEntry);
      Header().Copy(o, given.data(), given.size());
      return 1;
    }
    const std::string entry = FontName(index);
    std::memcpy(name, entry.c_str(), entry.size() + 1);
    return 1;
  });
}

void SK_GetListFont(HMGU container, char* buffer) {
  if (!buffer) return;
  WithContainer(container, 0, [&] {
    for (int i = 0; i < static_cast<int>(hdr::kFontCount); ++i) {
      const std::string entry = FontName(i);
      // The buffer must have room for the whole table: name i starts at i times the slot size, and
      // the bytes after its terminating zero are left alone.
      std::memcpy(buffer + hdr::kFontEntry * i, entry.c_str(), entry.size() + 1);
    }
    return 1;
  });
}

int SK_Custom(HMGU container) {
  return WithContainer(container, 0, [&] { return WriteProfile() ? 1 : 0; });
}

int SK_SetMGU(HMGU container, BYTE mode) {
  return WithContainer(container, 0, [&] {
    if (mode == 'T') ReadProfileDefaults();
    // Modes other than 10 end here with 1, 'T' after reloading the profile defaults.
    if (mode != 10) return 1;
    WORD k = 0;
    ForEachMObject([&](WORD o, const MObjectHead& m) {
      ++k;
      // Multi-objects are relabelled 1, 2, 3 in table order.
      Block(kMObjects).SetU16(o + 2, k);
      for (WORD i = 0; i < m.count; ++i) {
        const WORD e = FindObject(MemberLabel(o, i));
        if (e == SK_NOLABEL) continue;
        ObjectEntry entry = ReadEntry(e);
        // The owner has to follow the new label, because selecting looks up an object's group by
        // it.
        entry.owner = k;
        WriteEntry(e, entry);
      }
    });
    return 1;
  });
}
