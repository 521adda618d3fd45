// The font dialog's lists and the point conversions.
#include "FontDialogFaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "win32/WinText.h"

namespace tv::cdlg {

namespace {

// Supplies the tables a font dialog fills its lists from and converts between LOGFONT heights and
// tenths of a point at 96 pixels per inch. The face list merges a fixed table with the families
// fontconfig reports, filters them by the caller's CF_ flags and sorts the result into a new
// vector. The other lists are constant tables built on first use and returned by reference. Size
// text becomes tenths in ParsePointTenths and a height in HeightOfPointTenths; PointTenthsOfHeight
// goes the other way.
constexpr BYTE kSwiss = VARIABLE_PITCH | FF_SWISS;
constexpr BYTE kRoman = VARIABLE_PITCH | FF_ROMAN;
constexpr BYTE kModern = FIXED_PITCH | FF_MODERN;

// The faces of the original platform the system's texts name; the bitmap
// ones are not scalable there.
const std::vector<DialogFace>& OriginalFaces() {
  static const std::vector<DialogFace> faces = {
      {"Arial", true, false, kSwiss},          {"Courier New", true, true, kModern},
      {"Times New Roman", true, false, kRoman}, {"Tahoma", true, false, kSwiss},
      {"Verdana", true, false, kSwiss},        {"Lucida Console", true, true, kModern},
      {"MS Sans Serif", false, false, kSwiss}, {"MS Serif", false, false, kRoman},
      {"System", false, false, kSwiss},        {"Small Fonts", false, false, kSwiss},
      {"Courier", false, true, kModern},       {"Fixedsys", false, true, kModern},
      {"Terminal", false, true, kModern}};
  return faces;
}

// The families fontconfig lists (scalable ones), read once per process.
const std::vector<DialogFace>& InstalledFaces() {
  static std::once_flag once;
  static std::vector<DialogFace> faces;
  // Callers that arrive together wait here until the list is complete; after that it is only read,
  // so the returned reference needs no lock.
  std::call_once(once, [] {
    FcPattern* pattern = FcPatternCreate();
    // Only the properties named here are present in the returned patterns. A family can still come
    // back more than once, for instance with different spacings; DialogFaces drops the repeats.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SPACING, FC_SCALABLE, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set && i < set->nfont; ++i) {
      FcChar8* family = nullptr;
      // These defaults stand when a pattern lacks the property; a pattern without a family is
      // skipped.
      FcBool scalable = FcTrue;
      int spacing = FC_PROPORTIONAL;
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
      FcPatternGetBool(set->fonts[i], FC_SCALABLE, 0, &scalable);
      FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
      const std::string name = tv::Utf8ToAnsi(reinterpret_cast<const char*>(family));
      // LF_FACESIZE counts the terminating zero, so a name of 31 bytes is the longest that fits a
      // LOGFONT.
      if (!scalable || name.empty() || name.size() >= LF_FACESIZE || name.find('?') != std::string::npos) continue;
      const bool fixed = spacing == FC_MONO || spacing == FC_CHARCELL;
      faces.push_back({name, true, fixed, fixed ? kModern : kSwiss});
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
  });
  return faces;
}

// The two tests add up: "Courier" passes CF_FIXEDPITCHONLY alone, but fails once CF_TTONLY is set
// as well.
bool Offered(const DialogFace& face, DWORD flags) {
  if ((flags & (CF_SCALABLEONLY | CF_TTONLY)) && !face.scalable) return false;
  if ((flags & CF_FIXEDPITCHONLY) && !face.fixedPitch) return false;
  return true;
}

}  // namespace

std::vector<DialogFace> DialogFaces(DWORD flags) {
  std::vector<DialogFace> faces;
  auto add = [&](const DialogFace& face) {
    if (!Offered(face, flags)) return;
    // The first entry of a name wins, so the fixed table has to be added before the installed
    // fonts: "Times New Roman" keeps kRoman, where the fontconfig entry would make it kSwiss.
    for (const auto& known : faces)
      if (tv::AnsiCompareNoCase(known.name, face.name) == 0) return;
    faces.push_back(face);
  };
  for (const auto& face : OriginalFaces()) add(face);
  for (const auto& face : InstalledFaces()) add(face);
  std::sort(faces.begin(), faces.end(),
            [](const DialogFace& a, const DialogFace& b) { return tv::AnsiCompareNoCase(a.name, b.name) < 0; });
  return faces;
}

const std::vector<DialogStyle>& DialogStyles() {
  static const std::vector<DialogStyle> styles = {
      {"Normal", FW_NORMAL, false}, {"Kursiv", FW_NORMAL, true}, {"Fet", FW_BOLD, false}, {"Fet kursiv", FW_BOLD, true}};
  return styles;
}

const std::vector<int>& DialogPointSizes() {
  static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  return sizes;
}

const std::vector<NamedColour>& DialogColours() {
  static const std::vector<NamedColour> colours = {
      {"Svart", RGB(0, 0, 0)},         {"Rødbrun", RGB(128, 0, 0)},     {"Grønn", RGB(0, 128, 0)},
      {"Oliven", RGB(128, 128, 0)},    {"Marineblå", RGB(0, 0, 128)},   {"Lilla", RGB(128, 0, 128)},
      {"Blågrønn", RGB(0, 128, 128)},  {"Grå", RGB(128, 128, 128)},     {"Sølv", RGB(192, 192, 192)},
      {"Rød", RGB(255, 0, 0)},         {"Limegrønn", RGB(0, 255, 0)},   {"Gul", RGB(255, 255, 0)},
      {"Blå", RGB(0, 0, 255)},         {"Fuksia", RGB(255, 0, 255)},    {"Akvamarin", RGB(0, 255, 255)},
      {"Hvit", RGB(255, 255, 255)}};
  return colours;
}

const std::vector<NamedScript>& DialogScripts() {
  static const std::vector<NamedScript> scripts = {{"Vestlig", ANSI_CHARSET},
                                                   {"Sentraleuropeisk", 238},
                                                   {"Gresk", 161},
                                                   {"Tyrkisk", 162},
                                                   {"Baltisk", 186},
                                                   {"Kyrillisk", 204}};
  return scripts;
}

int PointTenthsOfHeight(const LOGFONT& font) {
  // 720 is 72 points per inch in tenths: a height of -16 gives 16 * 720 / 96 = 120, or 12 points.
  if (font.lfHeight < 0) return MulDiv(-font.lfHeight, 720, 96);
  if (font.lfHeight == 0) return 0;
  // A positive height includes the internal leading, which is known only once the font is realised
  // in a device context.
  HDC screen = GetDC(nullptr);
  HFONT made = CreateFontIndirect(&font);
  HGDIOBJ old = SelectObject(screen, made);
  TEXTMETRIC metrics{};
  GetTextMetrics(screen, &metrics);
  // The old font goes back first, because a font still selected into a context must not be
  // deleted.
  SelectObject(screen, old);
  DeleteObject(made);
  ReleaseDC(nullptr, screen);
  // With height 16 and leading 3, 13 pixels give 97.5, which MulDiv rounds to 98. The floor of 1
  // keeps the result positive when the leading uses up the height.
  return MulDiv(std::max(1, int(font.lfHeight - metrics.tmInternalLeading)), 720, 96);
}

// Heights are whole pixels, so a round trip can shift the size: 105 gives -14 and returns as 105,
// but 100 gives -13 and returns as 98.
LONG HeightOfPointTenths(int tenths) { return -MulDiv(tenths, 96, 720); }

int ParsePointTenths(const std::string& text) {
  std::string number = text;
  std::replace(number.begin(), number.end(), ',', '.');
  while (!number.empty() && number.back() == ' ') number.pop_back();
  while (!number.empty() && number.front() == ' ') number.erase(number.begin());
  if (number.empty()) return 0;
  char* end = nullptr;
  const double points = std::strtod(number.c_str(), &end);
  // The whole text must be a number, so "12pt" fails, as does "1,000.5", which has two dots by
  // now. Writing the test as !(points > 0) also catches NaN.
  if (!end || *end || !(points > 0) || points > 1638) return 0;
  return int(std::lround(points * 10));
}

}  // namespace tv::cdlg
