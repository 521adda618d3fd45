// The profile "KZQ.INI": its place and its keys.
#include "Profile.h"

#include "grafex/ProfileKeys.h"
#include "grafex/SkSettings.h"

#include <optional>
#include <span>

namespace grafex {

namespace {

// Holds the folder set through SK_SetProfileFolder. No value means "ask the registry", which
// differs from a set but empty folder: that one yields no profile path at all.
std::optional<std::string>& ExplicitFolder() {
  static std::optional<std::string> folder;
  return folder;
}

// Reads the data folder from the registry. A missing key or value, a type other than REG_SZ or a
// text too long for the buffer all give an empty string.
std::string InstallationDataPath() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return {};
  char value[1024] = {};
  // The size passed is one byte short of the zeroed buffer, so the text stays terminated even when
  // the registry value carries no zero byte of its own.
  DWORD size = sizeof value - 1, type = 0;
  const LONG rc = RegQueryValueEx(key, "DataPath", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

// Where the profile's keys lie in the engine's header.
const CProfileKeys& Keys() {
  // Built on first use and kept. The constructor checks the offsets against headerSize, so a wrong
  // entry here throws at the first read or write of the profile.
  static const CProfileKeys keys({
      .headerSize = hdr::kSize, .wide = CProfileKeys::kLong,
      .window = hdr::kWindow, .scale = hdr::kScale, .layers = hdr::kLayers, .factor = hdr::kFactor,
      .selC = hdr::kSelC, .selLine = hdr::kSelLine, .bkc = hdr::kBkc, .mslc = hdr::kMslc,
      .mslLine = hdr::kMslLine, .lbView = hdr::kLbView,
      .defLayer = hdr::kDefLayer, .lStyle = hdr::kLStyle, .lWidth = hdr::kLWidth, .lColor = hdr::kLColor,
      .bStyle = hdr::kBStyle, .bColor = hdr::kBColor, .bkColor = hdr::kBkColor,
      .fHeight = hdr::kFHeight, .fEscape = hdr::kFEscape, .fOrient = hdr::kFOrient, .fNumber = hdr::kFNumber,
      .fFamPitch = hdr::kFFamPitch, .fontFlags = hdr::kFontFlags, .fColor = hdr::kFColor, .fBkColor = hdr::kFBkColor,
      .prox = hdr::kProx, .borgX = hdr::kBorgX, .borgY = hdr::kBorgY, .poly = hdr::kPoly, .mpMode = hdr::kMpMode,
      .bkMode = hdr::kBkMode,
      .fontNames = hdr::kFontTable, .fontEntry = hdr::kFontEntry,
      .layerCount = 256, .fontCount = static_cast<int>(hdr::kFontCount)});
  return keys;
}

// The span points straight into the current container's header, so Keys().Read changes that header
// in place. It is made anew for each call because the current container may change.
std::span<BYTE> HeaderBytes() { return {Header().data(), Header().size()}; }

}  // namespace

// An explicit folder takes precedence over the registry, which is then not read.
std::string ProfilePath() {
  std::string folder = ExplicitFolder() ? *ExplicitFolder() : InstallationDataPath();
  if (folder.empty()) return {};
  // Either kind of slash counts as an ending, so "C:\Data" and "C:\Data\" both lead to
  // "C:\Data\KZQ.INI". The emptiness test above must come first, as back() needs a character.
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + "KZQ.INI";
}

void ResetProfileFolder() { ExplicitFolder().reset(); }

void ReadProfileDefaults() {
  const std::string path = ProfilePath();
  // The path must not be empty when the profile functions are called, so without a folder the
  // header simply keeps its values.
  if (path.empty()) return;
  Keys().Read(HeaderBytes(), path);
}

bool WriteProfile() {
  const std::string path = ProfilePath();
  if (path.empty()) return false;
  return Keys().Write(HeaderBytes(), path);
}

}  // namespace grafex

// A null folder drops the explicit choice, and the next ProfilePath call looks in the registry
// again.
void SK_SetProfileFolder(const char* folder) {
  if (folder) grafex::ExplicitFolder() = folder;
  else grafex::ResetProfileFolder();
}

std::string SK_ProfilePath() { return grafex::ProfilePath(); }
