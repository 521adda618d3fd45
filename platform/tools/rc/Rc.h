#pragma once
// The resource compiler's pieces: tokens and the preprocessor, the parser of
// resource statements, the binary layouts of the original platform's
// resources, and the generated source file.
#include "win32/ByteIO.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

struct Location {
  std::string file;
  int line = 0;
};

// Thrown for anything the compiler refuses; main() prints "file:line: error:
// message" and exits with 1.
struct Error {
  Location where;
  std::string message;
};
[[noreturn]] void Fail(const Location& where, const std::string& message);

enum class TokenKind { Number, String, Identifier, Punct, End };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;    // identifier or punctuation as written
  std::u32string str;  // a string's characters, escapes applied
  bool wide = false;   // L"..."
  uint32_t value = 0;  // a number's value
  bool isLong = false; // a number written with the L suffix
  Location where;
  bool Is(std::string_view punct) const { return kind == TokenKind::Punct && text == punct; }
  // Identifiers compare as keywords without regard to case.
  bool IsWord(std::string_view word) const;
};

struct Macro {
  std::vector<Token> body;
  bool functionLike = false;
};

// Reads a script and what it includes, applies #define/#undef/#if/#ifdef/
// #ifndef/#elif/#else/#endif and #include, expands object-like macros, and
// gives the tokens of the resource statements.
class Preprocessor {
 public:
  Preprocessor();
  std::vector<Token> Run(const std::string& script);
  // A file named by the script (an include, a bitmap): beside the file that
  // names it, then in the working folder; "\" separators and a different
  // case of the names are accepted.
  std::string Resolve(const std::string& name, const Location& from) const;
  // Every file read, for the build's dependency list.
  const std::set<std::string>& FilesRead() const { return filesRead_; }
  void NoteFileRead(const std::string& path) { filesRead_.insert(path); }

 private:
  void ProcessFile(const std::string& path, const Location& from, int depth);
  void Directive(const std::string& line, const Location& where, int depth);
  bool Active() const;
  long long EvalCondition(const std::string& text, const Location& where);
  void Expand(const std::vector<Token>& in, std::vector<Token>& out, std::set<std::string>& expanding) const;

  struct Condition {
    bool parentActive;
    bool active;
    bool taken;
    bool sawElse;
    Location where;
  };
  std::map<std::string, Macro> macros_;
  std::vector<Condition> conditions_;
  std::vector<Token> tokens_;
  std::set<std::string> filesRead_;
};

// Splits one line of text into tokens (no macro expansion).
std::vector<Token> Tokenize(std::string_view line, const Location& where);

// A C expression of numbers at tokens[pos] (pos moves past it), with the
// operators of the C preprocessor. Binary operators below minPrecedence end
// it (3 stops before '|'). An identifier left after macro expansion is an
// undefined symbol: 0 when undefinedIsZero, else refused.
struct Value {
  long long number = 0;
  bool isLong = false;
};
constexpr int kAboveBitOr = 4;
Value ReadExpression(const std::vector<Token>& tokens, size_t& pos, bool undefinedIsZero, int minPrecedence = 0);
bool StartsExpression(const Token& token);

// The constants of the platform's headers that scripts use (styles, ids,
// virtual keys), as macros.
std::map<std::string, Macro> PredefinedMacros();
// System headers that scripts include for those constants; they are not read.
bool IsSystemHeader(const std::string& name);

// UTF-8 to characters; a malformed sequence is refused.
std::u32string DecodeUtf8(std::string_view text, const Location& where);
// Characters to Windows-1252; a character outside it is refused.
std::string ToAnsi(const std::u32string& text, const Location& where);
std::string Utf8Of(const std::u32string& text);
void WriteUtf16(tv::ByteWriter& out, const std::u32string& text);

std::vector<uint8_t> ReadFileBytes(const std::string& path, const Location& where);

// A resource type or name: an ordinal, or an upper-cased Windows-1252 string.
struct ResId {
  uint16_t id = 0;
  std::string name;
  bool operator<(const ResId& o) const { return name != o.name ? name < o.name : id < o.id; }
  bool operator==(const ResId& o) const { return name == o.name && id == o.id; }
  std::string Describe() const;
};

struct Resource {
  ResId type;
  ResId name;
  std::vector<uint8_t> bytes;
  Location where;
};

// Parses the tokens into resources (string tables already cut into blocks).
std::vector<Resource> ParseResources(const std::vector<Token>& tokens, Preprocessor& files);

// --- Binary layouts ---------------------------------------------------------

// A name-or-ordinal field of a template: absent, an ordinal, or a string.
struct NameOrOrdinal {
  bool present = false;
  bool isOrdinal = false;
  uint16_t ordinal = 0;
  std::u32string text;
};

struct DialogControl {
  uint32_t helpId = 0;
  uint32_t exStyle = 0;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint32_t id = 0;
  NameOrOrdinal windowClass;
  NameOrOrdinal title;
};

struct Dialog {
  bool extended = false;
  uint32_t helpId = 0;
  uint32_t exStyle = 0;
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::u32string caption;
  bool hasFont = false;
  uint16_t pointSize = 0;
  uint16_t weight = 0;
  uint8_t italic = 0;
  uint8_t charset = 1;
  std::u32string typeface;
  std::vector<DialogControl> controls;
};
std::vector<uint8_t> DialogBytes(const Dialog& dialog);

struct MenuItem {
  std::u32string text;
  uint32_t id = 0;
  uint32_t type = 0;   // MENU: the item flags; MENUEX: the item type
  uint32_t state = 0;  // MENUEX only
  uint32_t helpId = 0; // MENUEX popups only
  bool popup = false;
  std::vector<MenuItem> children;
};
std::vector<uint8_t> MenuBytes(const std::vector<MenuItem>& items);
std::vector<uint8_t> MenuExBytes(const std::vector<MenuItem>& items);

struct Accelerator {
  uint16_t flags = 0;
  uint16_t key = 0;
  uint16_t id = 0;
};
std::vector<uint8_t> AcceleratorBytes(const std::vector<Accelerator>& table);

// The string-table blocks (RT_STRING, name = id / 16 + 1) of all strings.
std::vector<Resource> StringBlocks(const std::map<uint32_t, std::pair<std::u32string, Location>>& strings);

// BITMAP: the BMP file without its 14-byte file header.
std::vector<uint8_t> BitmapBytes(const std::vector<uint8_t>& file, const Location& where);
// ICON and CURSOR: one RT_ICON / RT_CURSOR per image of the file, numbered
// from nextImageId on, and the RT_GROUP_ICON / RT_GROUP_CURSOR directory.
std::vector<Resource> IconResources(const std::vector<uint8_t>& file, const ResId& name, bool cursor,
                                    uint16_t& nextImageId, const Location& where);

// --- Output -----------------------------------------------------------------

std::string GeneratedSource(const std::string& module, const std::string& script,
                            const std::vector<Resource>& resources);

}  // namespace rc
