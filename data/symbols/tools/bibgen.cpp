// bibgen: writes a symbol library from the sources of data/symbols.
//
//   bibgen [--password PW] OUTPUT.bdb SOURCE.sym...
//
// The library is made new (an existing file is replaced) through the
// symbol library's authoring calls; the drawings are drawn into a drawing
// container and packed. Errors name the source line; nothing is left behind.
#include "Shapes.h"
#include "vostic/Bib.h"
#include "vostic/Sym.h"

#include "grafex/Grafex.h"

#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Turns text lines into library calls. Cut splits a line into words and key=value pairs, and
// ReadSource sends it to AddType, AddModel or the symbol being built, whose shapes Drawing
// collects in its own container. At "end", FinishSymbol packs that drawing, checks the names the
// symbol refers to and stores it, so types and models must be defined before the symbols that use
// them. Every source runs inside one transaction, and any Failure ends the run in main.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One line cut into words; "key=value" words and quoted values kept whole.
struct Line {
  std::string file;
  int number = 0;
  std::vector<std::string> words;
  // A key given twice on a line keeps its last value. Keys stay as read, while values are
  // converted to Windows-1252.
  std::map<std::string, std::string> values;

  [[noreturn]] void Fail(const std::string& what) const {
    throw Failure(file + ":" + std::to_string(number) + ": " + what);
  }
  bool Has(const std::string& key) const { return values.count(key) != 0; }
  // For keys that must be present. Fail does not return, so the iterator is valid below it; the
  // reference lasts as long as the line.
  const std::string& Value(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) Fail("missing " + key + "=");
    return it->second;
  }
  long Number(const std::string& key, long fallback) const {
    return Has(key) ? ToNumber(Value(key)) : fallback;
  }
  // The whole text must be a number. Base 0 takes the prefix into account: 0x1F is 31 and 010 is
  // 8.
  long ToNumber(const std::string& text) const {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end) Fail("not a number: " + text);
    return value;
  }
  // Cuts at commas and insists on the exact count, so callers can index the result without
  // checking. An empty piece, as in 1,,2, fails in ToNumber.
  std::vector<long> Numbers(const std::string& text, std::size_t count) const {
    std::vector<long> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) out.push_back(ToNumber(part));
    if (out.size() != count) Fail("expected " + std::to_string(count) + " numbers: " + text);
    return out;
  }
};

Line Cut(const std::string& text, const std::string& file, int number) {
  Line line;
  // Set before the scan, because Fail puts the file and number in its message.
  line.file = file;
  line.number = number;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    // A # starts a comment only where a word would begin; inside a word it is an ordinary
    // character.
    if (i >= text.size() || text[i] == '#') break;
    std::string word;
    bool quoted = false;
    // Quotes are dropped and may open in mid-word: text="two words" becomes one word, text=two
    // words.
    while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t' && text[i] != '\r'))) {
      if (text[i] == '"')
        quoted = !quoted;
      else
        word += text[i];
      ++i;
    }
    if (quoted) line.Fail("unclosed quote");
    const std::size_t eq = word.find('=');
    // The first word is never taken as a pair, so words[0] is the entry's name on any line that is
    // not blank.
    if (eq != std::string::npos && !line.words.empty())
      line.values[word.substr(0, eq)] = tv::Utf8ToAnsi(word.substr(eq + 1));
    else
      line.words.push_back(tv::Utf8ToAnsi(word));
  }
  return line;
}

// One symbol's drawing, made in a container of its own.
class Drawing {
 public:
  Drawing() : container_(SK_CreateBrisel(0)) {
    // The destructor does not run when the constructor throws; there is no container to release
    // here.
    if (!container_) throw Failure("cannot create a drawing container");
  }
  ~Drawing() { SK_DestroyBrisel(container_); }
  // A copy would destroy the same container twice.
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  // One `draw` entry: a plain shape or a compound one (Shapes.h), each of
  // its objects with its own pen and fill.
  void Add(const Line& line) {
    if (line.words.size() < 3) line.Fail("draw needs a shape and its points");
    BYTE layer = BYTE(line.Number("layer", 0));
    // The layer goes in as a container default, as the call that creates an object takes none. It
    // is set for each entry, so one without layer= gets 0 and not the previous entry's layer.
    SK_SetDefault(container_, 10, &layer);
    const std::vector<long> v = line.Numbers(line.words[2], 4);
    bibgen::ShapeOptions options(line.values.begin(), line.values.end());
    options.erase("layer");
    std::vector<bibgen::Primitive> shapes;
    try {
      shapes = bibgen::ExpandShape(line.words[1], bibgen::Box{v[0], v[1], v[2], v[3]}, options);
    } catch (const bibgen::ShapeError& error) {
      // A ShapeError knows no source line, and main catches only Failure, so it is turned into one
      // here.
      line.Fail(error.what());
    }
    for (const bibgen::Primitive& shape : shapes) AddObject(line, shape);
  }
  void AddObject(const Line& line, const bibgen::Primitive& shape) {
    // RGBTRIPLE holds blue first: C87533 becomes 33, 75, C8.
    RGBTRIPLE pen{shape.pen.blue, shape.pen.green, shape.pen.red};
    const bibgen::Colour fillColour = shape.fill.value_or(bibgen::Colour{});
    RGBTRIPLE fill{fillColour.blue, fillColour.green, fillColour.red};
    BYTE brushStyle = shape.fill ? 0 : 1, penStyle = BYTE(shape.penStyle);
    // All four defaults are set again for each object, since they would otherwise carry over; a
    // hollow shape after a filled one needs its brush style changed to 1.
    SK_SetDefault(container_, 15, &pen);
    SK_SetDefault(container_, 11, &fill);
    SK_SetDefault(container_, 17, &brushStyle);
    SK_SetDefault(container_, 16, &penStyle);
    const BYTE type = shape.kind == bibgen::Primitive::Kind::Rect   ? SK_RECTANGLE
                      : shape.kind == bibgen::Primitive::Kind::Line ? SK_LINE
                                                                    : SK_ELLIPSE;
    POINT points[2] = {{LONG(shape.box.left), LONG(shape.box.top)}, {LONG(shape.box.right), LONG(shape.box.bottom)}};
    if (!SK_CreateObject(container_, type, 2, points, nullptr, 0, nullptr, 0)) line.Fail("the engine refused the shape");
    ++objects_;
  }
  // The packed drawing (null without objects); the caller frees it.
  HPACKED Pack() const { return objects_ ? SK_CreatePacked(container_, '!') : nullptr; }

 private:
  HMGU container_;
  // Objects created so far; Pack returns null while it is 0.
  int objects_ = 0;
};

void AddType(CBib& bib, const Line& line) {
  if (line.words.size() != 2) line.Fail("type needs a name");
  CCnctType type(line.words[1].c_str(), DWORD(line.Number("behavior", 0)), DWORD(line.Number("color", 0)),
                 DWORD(line.Number("support", 0)));
  if (line.Has("accepts")) {
    // Hook names are separated by commas, and each is added on its own.
    std::stringstream in(line.Value("accepts"));
    std::string hook;
    while (std::getline(in, hook, ',')) type.AddAcceptedHook(hook.c_str());
  }
  if (bib.GetListCnctType()->Find(type.GetType())) line.Fail("type defined twice");
  bib.GetListCnctType()->Add(type);
}

void AddModel(CBib& bib, const Line& line) {
  // Only the name is required: the label falls back to it, the face to Arial and the size to 10.
  if (line.words.size() != 2) line.Fail("model needs a name");
  const std::string label = line.Has("label") ? line.Value("label") : line.words[1];
  const std::string face = line.Has("face") ? line.Value("face") : "Arial";
  CModel model(line.words[1].c_str(), label.c_str(), DWORD(line.Number("behavior", 0)), face.c_str(),
               line.Number("size", 10));
  if (bib.GetListModel()->Find(model.GetName())) line.Fail("model defined twice");
  bib.GetListModel()->Add(model);
}

// An absent key gives (0, 0); a key that is present must hold exactly two numbers.
POINT PointOf(const Line& line, const std::string& key) {
  if (!line.Has(key)) return POINT{};
  const std::vector<long> v = line.Numbers(line.Value(key), 2);
  return POINT{LONG(v[0]), LONG(v[1])};
}

struct SymbolSource {
  std::unique_ptr<CSym> sym;
  std::unique_ptr<Drawing> drawing;
  // The "symbol" line, kept so that errors found at "end" or at the end of the file point to where
  // the symbol began.
  Line start;
};

void FinishSymbol(CBib& bib, SymbolSource& s) {
  HPACKED packed = s.drawing->Pack();
  const int kept = s.sym->SetPacked(packed);
  // Freed before the result is tested, because Fail throws and would leave the handle behind.
  if (packed) SK_DestroyPacked(packed);
  if (!kept) s.start.Fail("the drawing cannot be packed");
  // Checked before the symbol is stored, so an unknown type or model stops it from being written.
  for (const auto& cnct : s.sym->GetListCnct()->Items())
    if (!bib.GetListCnctType()->Find(cnct->GetTypeName())) s.start.Fail(std::string("unknown type ") + cnct->GetTypeName());
  for (const auto& att : s.sym->GetListAtt()->Items())
    if (!bib.GetListModel()->Find(att->GetModelName())) s.start.Fail(std::string("unknown model ") + att->GetModelName());
  s.sym->BindToBib();
  if (!s.sym->Store()) s.start.Fail("the symbol cannot be stored (a name used twice?)");
}

void ReadSource(CBib& bib, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure("cannot read " + path);
  std::string text;
  int number = 0;
  // Local to one source, so a symbol cannot run on into the next file; types and models live in
  // the library and do carry over.
  std::unique_ptr<SymbolSource> open;
  while (std::getline(in, text)) {
    const Line line = Cut(text, path, ++number);
    // Blank and comment lines are skipped but have already been counted, which keeps the numbers
    // in messages right.
    if (line.words.empty()) continue;
    const std::string& what = line.words[0];
    if (what == "end") {
      if (!open) line.Fail("end without symbol");
      FinishSymbol(bib, *open);
      open.reset();
    } else if (open && what == "cnct") {
      if (line.words.size() != 2) line.Fail("cnct needs a type");
      // rect= is required, while point= may be left out.
      const std::vector<long> r = line.Numbers(line.Value("rect"), 4);
      open->sym->AddCnct(line.words[1].c_str(), RECT{LONG(r[0]), LONG(r[1]), LONG(r[2]), LONG(r[3])}, PointOf(line, "point"));
    } else if (open && what == "att") {
      if (line.words.size() != 2) line.Fail("att needs a model");
      const POINT pos = PointOf(line, "pos");
      const int angle = int(line.Number("angle", 0));
      if (line.Has("word"))
        open->sym->AddAtt(CAtt(line.words[1].c_str(), line.Number("word", 0), pos, angle));
      else
        open->sym->AddAtt(CAtt(line.words[1].c_str(), (line.Has("text") ? line.Value("text") : "").c_str(), pos, angle));
    } else if (open && what == "draw") {
      open->drawing->Add(line);
    } else if (open) {
      // While a symbol is open, "type", "model" and a second "symbol" end up here too, so symbols
      // do not nest.
      line.Fail("unknown entry in a symbol: " + what);
    } else if (what == "type") {
      AddType(bib, line);
    } else if (what == "model") {
      AddModel(bib, line);
    } else if (what == "symbol") {
      // The length is taken after conversion to Windows-1252, so an accented letter counts as one
      // character and not as its two UTF-8 bytes.
      if (line.words.size() < 2 || line.words[1].size() > 9) line.Fail("a symbol needs a name of at most 9 characters");
      open = std::make_unique<SymbolSource>();
      // A copy, as the line itself is gone after this pass of the loop.
      open->start = line;
      open->sym = std::make_unique<CSym>(&bib, line.words[1].c_str());
      open->drawing = std::make_unique<Drawing>();
      open->sym->SetType(DWORD(line.Number("type", 0)));
      open->sym->SetCategory(UINT(line.Number("category", 0)));
      open->sym->SetOrigin(PointOf(line, "origin"));
      for (const std::string& w : line.words)
        if (w == "dynamic") open->sym->SetDynamic(TRUE);
    } else {
      line.Fail("unknown entry: " + what);
    }
  }
  if (open) open->start.Fail("symbol without end");
}

}  // namespace

int main(int argc, char** argv) {
  std::string password = "VORTAQ";
  std::vector<std::string> args(argv + 1, argv + argc);
  // The option is recognised only as the first argument.
  if (args.size() >= 2 && args[0] == "--password") {
    password = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: bibgen [--password PW] OUTPUT.bdb SOURCE.sym...\n");
    return 2;
  }
  const std::string output = args[0];
  std::error_code error;
  // The error-code form does not throw, and a file that is not there is no error.
  std::filesystem::remove(output, error);
  try {
    // Declared inside the try block, so it is destroyed before the handler below removes the
    // output file.
    CBib bib(tv::WindowsPath(output).c_str(), 1);
    if (!bib.Open("Admin", password.c_str(), "Quenor", nullptr) || !bib.CreateInternalStruct())
      throw Failure("cannot create the library " + output);
    bib.BeginTrans(nullptr);
    for (std::size_t i = 1; i < args.size(); ++i) ReadSource(bib, args[i]);
    // AddModel only adds to the list; the models are saved here, before the commit.
    if (!bib.GetListModel()->DBSave() || !bib.Commit(1)) throw Failure("cannot write the library " + output);
    bib.EndTrans(nullptr, 1);
    bib.Close(0);
  } catch (const Failure& failure) {
    std::fprintf(stderr, "bibgen: %s\n", failure.what());
    std::filesystem::remove(output, error);
    return 1;
  }
  return 0;
}
