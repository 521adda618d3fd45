// tabletgen: the sample tablets of the planner, made from the repository.
//
//   tabletgen LIBRARY.bdb TABLETS.ini OUTPUT_FOLDER
//       writes OUTPUT_FOLDER/tablets.ini in Windows-1252 and, for every
//       picture line, OUTPUT_FOLDER/Tablet/<bitmap> (24 bits): the symbol
//       that the line's info string names, drawn by the drawing engine,
//       fitted into the tablet's cell on light grey and turned by the
//       line's angle (0 or 90).
//   tabletgen --check LIBRARY.bdb TABLETS.ini
//       only checks that every symbol the lines name is in the library.
//   tabletgen --ansi INPUT OUTPUT
//       writes a UTF-8 text file in Windows-1252.
//
// Errors name the line; the exit code is 1 and the output is incomplete.
#include <windows.h>

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "grafex/Grafex.h"
#include "vostic/Bib.h"
#include "vostic/Sym.h"
#include "win32/WinText.h"

namespace {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

constexpr COLORREF kGrey = RGB(192, 192, 192);

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAnsi(const std::string& from, const std::string& to) {
  const std::string ansi = tv::Utf8ToAnsi(Slurp(from));
  std::ofstream out(to, std::ios::binary);
  out << ansi;
  if (!out) throw Failure("cannot write " + to);
}

std::vector<std::string> Fields(const std::string& value) {
  std::vector<std::string> fields;
  std::string field;
  std::stringstream in(value);
  while (std::getline(in, field, ';'))
    if (!field.empty()) fields.push_back(field);
  return fields;
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

struct Picture {
  int line = 0;
  std::string file, symbol;
  int angle = 0;
  int width = 40, height = 40;
};

// The picture lines of the file with their tablet's cell size.
std::vector<Picture> ReadPictures(const std::string& path) {
  std::vector<Picture> pictures;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure("cannot read " + path);
  std::string text;
  int number = 0, width = 40, height = 40;
  while (std::getline(in, text)) {
    ++number;
    text = Trim(text);
    if (text.empty() || text[0] == ';') continue;
    if (text[0] == '[') {
      width = height = 40;
      continue;
    }
    const auto equals = text.find('=');
    const std::string key = Trim(text.substr(0, equals));
    const std::vector<std::string> f = Fields(equals == std::string::npos ? text : text.substr(equals + 1));
    if (strcasecmp(key.c_str(), "Param") == 0) {
      if (f.size() >= 2) width = std::atoi(f[0].c_str()), height = std::atoi(f[1].c_str());
      continue;
    }
    if (f.size() < 6) throw Failure(path + ":" + std::to_string(number) + ": a picture line needs 6 fields");
    pictures.push_back(Picture{number, f[0], f[3], std::atoi(f[5].c_str()), width, height});
  }
  return pictures;
}

class Library {
 public:
  explicit Library(const std::string& path) : bib_(path.c_str(), 1) {
    if (!bib_.Open("Admin", "VORTAQ", "Quenor", nullptr)) throw Failure("cannot open " + path);
    bib_.GetListCnctType()->DBInit(-1);
    bib_.GetListModel()->DBInit(-1);
  }
  ~Library() { bib_.Close(0); }
  CBib* Bib() { return &bib_; }

 private:
  CBib bib_;
};

// A 24-bit picture in memory; rows top first.
struct Image {
  int width, height;
  std::vector<COLORREF> pixels;
  COLORREF& At(int x, int y) { return pixels[size_t(y) * width + x]; }
};

Image DrawSymbol(CSym& sym, int width, int height, int angle) {
  HPACKED packed = sym.GetGraphic()->GetSymPacked();
  RECT bounds{};
  if (packed) SK_GetPackedSize(packed, &bounds, 0xFFFFFFFF);
  // A turned symbol is drawn into the turned cell, then turned back.
  const bool turned = angle == 90 || angle == 270;
  const int w = turned ? height : width, h = turned ? width : height;
  HDC screen = ::CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
  ::DeleteDC(screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  HBRUSH grey = ::CreateSolidBrush(kGrey);
  RECT all{0, 0, w, h};
  ::FillRect(dc, &all, grey);
  ::DeleteObject(grey);
  const long sw = std::labs(bounds.right - bounds.left), sh = std::labs(bounds.top - bounds.bottom);
  if (packed && sw > 0 && sh > 0) {
    // Fitted with a margin of 3 pixels, centred, y up as the library has it.
    const double scale = std::min((w - 6) / double(sw), (h - 6) / double(sh));
    const int vw = std::max(1, int(sw * scale)), vh = std::max(1, int(sh * scale));
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowOrgEx(dc, std::min(bounds.left, bounds.right), std::max(bounds.top, bounds.bottom), nullptr);
    ::SetWindowExtEx(dc, int(sw), int(sh), nullptr);
    ::SetViewportOrgEx(dc, (w - vw) / 2, (h - vh) / 2, nullptr);
    ::SetViewportExtEx(dc, vw, -vh, nullptr);
    HMGU container = SK_CreateBrisel(0);
    // Styled: each object with its own pen and fill, as the worksheet
    // draws the symbol (unstyled would draw outlines only).
    SK_DrawPacked(container, packed, dc, 10, 1, 0, 0.0, nullptr);
    SK_DestroyBrisel(container);
    ::SetMapMode(dc, MM_TEXT);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
  }
  Image drawn{w, h, std::vector<COLORREF>(size_t(w) * h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) drawn.At(x, y) = ::GetPixel(dc, x, y);
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  if (!turned) return drawn;
  // Turned a quarter anticlockwise.
  Image out{width, height, std::vector<COLORREF>(size_t(width) * height)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.At(y, w - 1 - x) = drawn.At(x, y);
  return out;
}

void WriteBmp(const std::string& path, Image& image) {
  const int stride = (image.width * 3 + 3) / 4 * 4;
  std::string bits(size_t(stride) * image.height, '\0');
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const COLORREF c = image.At(x, y);
      char* p = &bits[size_t(image.height - 1 - y) * stride + x * 3];
      p[0] = char(GetBValue(c)), p[1] = char(GetGValue(c)), p[2] = char(GetRValue(c));
    }
  std::string out = "BM";
  auto le = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i) out += char((v >> (8 * i)) & 0xFF);
  };
  le(unsigned(54 + bits.size()), 4), le(0, 4), le(54, 4);
  le(40, 4), le(unsigned(image.width), 4), le(unsigned(image.height), 4), le(1, 2), le(24, 2);
  le(0, 4), le(unsigned(bits.size()), 4), le(2835, 4), le(2835, 4), le(0, 4), le(0, 4);
  std::ofstream file(path, std::ios::binary);
  file << out << bits;
  if (!file) throw Failure("cannot write " + path);
}

int Run(const std::vector<std::string>& args) {
  if (args.size() == 3 && args[0] == "--ansi") {
    WriteAnsi(args[1], args[2]);
    return 0;
  }
  const bool check = !args.empty() && args[0] == "--check";
  if (args.size() != 3 || (check && args.size() != 3)) {
    std::fprintf(stderr,
                 "usage: tabletgen LIBRARY.bdb TABLETS.ini OUTPUT_FOLDER\n"
                 "       tabletgen --check LIBRARY.bdb TABLETS.ini\n"
                 "       tabletgen --ansi INPUT OUTPUT\n");
    return 2;
  }
  const std::string library = args[check ? 1 : 0], source = args[check ? 2 : 1];
  const std::vector<Picture> pictures = ReadPictures(source);
  Library bib(library);
  std::filesystem::path folder;
  if (!check) {
    folder = args[2];
    std::filesystem::create_directories(folder / "Tablet");
    WriteAnsi(source, (folder / "tablets.ini").string());
  }
  int missing = 0;
  for (const Picture& picture : pictures) {
    CSym sym(bib.Bib(), picture.symbol.c_str());
    sym.UseBibLists();
    if (sym.DBGet(1) != 1 || !sym.LoadInMemory()) {
      std::fprintf(stderr, "%s:%d: no symbol %s in %s\n", source.c_str(), picture.line, picture.symbol.c_str(),
                   library.c_str());
      ++missing;
      continue;
    }
    if (check) continue;
    Image image = DrawSymbol(sym, picture.width, picture.height, picture.angle);
    WriteBmp((folder / "Tablet" / picture.file).string(), image);
  }
  return missing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tabletgen: %s\n", e.what());
    return 1;
  }
}
