// The profile "KZQ.INI": its place and its keys.
#include "Profile.h"

#include "grafex/SkSettings.h"

#include <cstdio>
#include <cstring>
#include <tuple>
#include <optional>
#include <vector>

namespace grafex {

namespace {

std::optional<std::string>& ExplicitFolder() {
  static std::optional<std::string> folder;
  return folder;
}

std::string InstallationDataPath() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return {};
  char value[1024] = {};
  DWORD size = sizeof value - 1, type = 0;
  const LONG rc = RegQueryValueEx(key, "DataPath", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

// One numeric key: its section, name, header offset, width in bytes, and
// for the font flags the bit field it fills.
struct Key {
  const char* section;
  std::string name;
  std::size_t offset;
  int width;  // 1, 4, or 0 for a field of the font flags
  int shift = 0, bits = 0;
  bool isSigned = false;
};

void AddColour(std::vector<Key>& keys, const char* section, const char* name, std::size_t o) {
  keys.push_back({section, std::string(name) + "B", o, 1});
  keys.push_back({section, std::string(name) + "G", o + 1, 1});
  keys.push_back({section, std::string(name) + "R", o + 2, 1});
}

// Every numeric key, in reading order.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> k;
    const char *map = "MAPPING", *view = "VIEW", *def = "DEFAULT", *ctl = "CONTROL";
    for (auto [n, o] : {std::pair{"WDL", 0}, {"WDT", 4}, {"WDR", 8}, {"WDB", 12}})
      k.push_back({map, n, hdr::kWindow + o, 4, 0, 0, true});
    k.push_back({view, "SCALE", hdr::kScale, 1});
    for (int i = 0; i < 256; ++i) k.push_back({view, "LAYER" + std::to_string(i), hdr::kLayers + i, 1});
    k.push_back({view, "FACTOR", hdr::kFactor, 1});
    AddColour(k, view, "SELC", hdr::kSelC);
    k.push_back({view, "SELLINE", hdr::kSelLine, 1});
    AddColour(k, view, "BKC", hdr::kBkc);
    AddColour(k, view, "MSLC", hdr::kMslc);
    k.push_back({view, "MSLLINE", hdr::kMslLine, 1});
    k.push_back({view, "LBVIEW", hdr::kLbView, 1});
    k.push_back({def, "LAYER", hdr::kDefLayer, 1});
    k.push_back({def, "LSTYLE", hdr::kLStyle, 1});
    k.push_back({def, "LWIDTH", hdr::kLWidth, 1});
    AddColour(k, def, "LCOLOR", hdr::kLColor);
    k.push_back({def, "BSTYLE", hdr::kBStyle, 1});
    AddColour(k, def, "BCOLOR", hdr::kBColor);
    AddColour(k, def, "BKCOLOR", hdr::kBkColor);
    k.push_back({def, "FHEIGHT", hdr::kFHeight, 4, 0, 0, true});
    k.push_back({def, "FESCAPE", hdr::kFEscape, 4, 0, 0, true});
    k.push_back({def, "FORIENT", hdr::kFOrient, 4, 0, 0, true});
    k.push_back({def, "FNUMBER", hdr::kFNumber, 1, 0, 0, true});
    k.push_back({def, "FFAMPITCH", hdr::kFFamPitch, 1});
    for (auto [n, s, b] : {std::tuple{"FWEIGHT", 0, 4}, {"FITALIC", 4, 1}, {"FUNDERL", 5, 1}, {"FSTRIKE", 6, 1},
                           {"FQUAL", 7, 1}, {"FALIGN", 8, 2}, {"FMODE", 10, 2}})
      k.push_back({def, n, hdr::kFontFlags, 0, s, b, true});
    AddColour(k, def, "FCOLOR", hdr::kFColor);
    AddColour(k, def, "FBKCOLOR", hdr::kFBkColor);
    k.push_back({ctl, "PROX", hdr::kProx, 1});
    k.push_back({ctl, "BORGX", hdr::kBorgX, 4, 0, 0, true});
    k.push_back({ctl, "BORGY", hdr::kBorgY, 4, 0, 0, true});
    k.push_back({ctl, "POLY", hdr::kPoly, 1});
    k.push_back({ctl, "MPMODE", hdr::kMpMode, 1});
    k.push_back({ctl, "BKMODE", hdr::kBkMode, 1});
    return k;
  }();
  return keys;
}

long FieldValue(const Key& k) {
  const Bytes& h = Header();
  if (k.width == 4) return h.I32(k.offset);
  if (k.width == 1) return h.U8(k.offset);
  return (h.U16(k.offset) >> k.shift) & ((1 << k.bits) - 1);
}

void SetField(const Key& k, long v) {
  const Bytes& h = Header();
  if (k.width == 4) return h.SetI32(k.offset, static_cast<LONG>(v));
  if (k.width == 1) return h.SetU8(k.offset, static_cast<BYTE>(v));
  const WORD mask = static_cast<WORD>(((1 << k.bits) - 1) << k.shift);
  h.SetU16(k.offset, static_cast<WORD>((h.U16(k.offset) & ~mask) | ((v << k.shift) & mask)));
}

std::string FontKey(int i) { return "FNAME" + std::to_string(i); }

}  // namespace

std::string ProfilePath() {
  std::string folder = ExplicitFolder() ? *ExplicitFolder() : InstallationDataPath();
  if (folder.empty()) return {};
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + "KZQ.INI";
}

void ResetProfileFolder() { ExplicitFolder().reset(); }

void ReadProfileDefaults() {
  const std::string path = ProfilePath();
  if (path.empty()) return;
  for (const Key& k : Keys()) {
    const long now = FieldValue(k);
    SetField(k, static_cast<INT>(GetPrivateProfileInt(k.section, k.name.c_str(), static_cast<INT>(now), path.c_str())));
  }
  for (int i = 0; i < static_cast<int>(hdr::kFontCount); ++i) {
    const std::size_t o = hdr::kFontTable + hdr::kFontEntry * i;
    char current[hdr::kFontEntry] = {}, name[hdr::kFontEntry] = {};
    for (std::size_t j = 0; j + 1 < hdr::kFontEntry && Header().U8(o + j); ++j) current[j] = static_cast<char>(Header().U8(o + j));
    GetPrivateProfileString("CONTROL", FontKey(i).c_str(), current, name, sizeof name, path.c_str());
    Header().Zero(o, hdr::kFontEntry);
    Header().Copy(o, name, std::strlen(name));
  }
}

bool WriteProfile() {
  const std::string path = ProfilePath();
  if (path.empty()) return false;
  bool ok = true;
  for (const Key& k : Keys()) {
    char text[16];
    if (k.isSigned) std::snprintf(text, sizeof text, "%ld", FieldValue(k));
    else std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(FieldValue(k)));
    ok = WritePrivateProfileString(k.section, k.name.c_str(), text, path.c_str()) && ok;
  }
  for (int i = 0; i < static_cast<int>(hdr::kFontCount); ++i) {
    const std::size_t o = hdr::kFontTable + hdr::kFontEntry * i;
    std::string name;
    for (std::size_t j = 0; j + 1 < hdr::kFontEntry && Header().U8(o + j); ++j) name += static_cast<char>(Header().U8(o + j));
    ok = WritePrivateProfileString("CONTROL", FontKey(i).c_str(), name.c_str(), path.c_str()) && ok;
  }
  return ok;
}

}  // namespace grafex

void SK_SetProfileFolder(const char* folder) {
  if (folder) grafex::ExplicitFolder() = folder;
  else grafex::ResetProfileFolder();
}
