// The resource statements of a script.
#include "Rc.h"

#include "win32/WinText.h"

#include <cctype>

namespace rc {
namespace {

// Turns the preprocessed tokens of a script into resources, each with a type, a name, its bytes
// and the place of its definition. One position moves through the token list, and each statement
// reader starts at its first token and leaves the position past its last. Dialogs, menus and
// accelerators are built as structures and then handed to encoders, while bitmaps, icons and raw
// data go from a file or block to bytes. Strings are gathered over the whole script and become
// resources only at the end. A syntax error or a duplicate definition stops the parse through
// Fail.
constexpr uint32_t kChildVisible = 0x40000000 | 0x10000000;  // WS_CHILD | WS_VISIBLE
constexpr uint32_t kTabStop = 0x00010000;
constexpr uint32_t kGroup = 0x00020000;
constexpr uint32_t kBorder = 0x00800000;
constexpr uint32_t kDefaultDialogStyle = 0x80000000 | 0x00800000 | 0x00080000;  // popup, border, system menu
constexpr uint32_t kCaption = 0x00C00000;
constexpr uint32_t kSetFont = 0x40;

constexpr uint16_t kRtCursor = 1, kRtBitmap = 2, kRtIcon = 3, kRtMenu = 4, kRtDialog = 5, kRtAccelerator = 9,
                   kRtRcData = 10, kRtDlgInit = 240;

// The control statements that stand for a class and a default style.
struct ControlKind {
  const char* keyword;
  uint16_t classAtom;
  // Combined with kChildVisible before the script's own style is applied, so a script can take
  // these bits away again with NOT.
  uint32_t defaultStyle;
  // False for kinds whose statement begins with the id; reading a text there would take the id for
  // it.
  bool hasText;
};
// KnownControl recognizes ICON by class 0x82 with 0x3 in the low style bits, so a new entry with
// both would get the optional size too.
const ControlKind kControlKinds[] = {
    {"LTEXT", 0x82, 0x0 | kGroup, true},          {"RTEXT", 0x82, 0x2 | kGroup, true},
    {"CTEXT", 0x82, 0x1 | kGroup, true},          {"PUSHBUTTON", 0x80, 0x0 | kTabStop, true},
    {"DEFPUSHBUTTON", 0x80, 0x1 | kTabStop, true}, {"PUSHBOX", 0x80, 0xA | kTabStop, true},
    {"GROUPBOX", 0x80, 0x7, true},                {"CHECKBOX", 0x80, 0x2 | kTabStop, true},
    {"AUTOCHECKBOX", 0x80, 0x3 | kTabStop, true}, {"RADIOBUTTON", 0x80, 0x4 | kTabStop, true},
    {"AUTORADIOBUTTON", 0x80, 0x9 | kTabStop, true}, {"STATE3", 0x80, 0x5 | kTabStop, true},
    {"AUTO3STATE", 0x80, 0x6 | kTabStop, true},   {"EDITTEXT", 0x81, 0x0 | kBorder | kTabStop, false},
    {"COMBOBOX", 0x85, 0x1 | kTabStop, false},    {"LISTBOX", 0x83, 0x1 | kBorder, false},
    {"SCROLLBAR", 0x84, 0x0, false},              {"ICON", 0x82, 0x3, true},
};

struct ClassAtom {
  const char* name;
  uint16_t atom;
};
// The names are upper-case because ClassOf compares them with an upper-cased copy of the script's
// text.
const ClassAtom kClassAtoms[] = {{"BUTTON", 0x80},    {"EDIT", 0x81},      {"STATIC", 0x82},
                                 {"LISTBOX", 0x83},   {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};

// Accepted before a resource's contents and dropped; the resource keeps no trace of them.
const char* const kMemoryOptions[] = {"PRELOAD", "LOADONCALL", "FIXED",  "MOVEABLE", "DISCARDABLE",
                                      "PURE",    "IMPURE",     "SHARED", "NONSHARED"};
// Listed so that Statement refuses them. A type word that is neither here nor handled there is
// taken for a custom type and stored as plain data.
const char* const kUnsupported[] = {"TOOLBAR", "FONT", "FONTDIR", "MESSAGETABLE", "HTML",
                                    "ANICURSOR", "ANIICON", "PLUGPLAY", "VXD"};

// Where an earlier definition stands: its line, with its file when that is
// another script of the same run.
std::string Place(const Location& earlier, const Location& now) {
  const std::string line = "line " + std::to_string(earlier.line);
  return earlier.file == now.file ? line : earlier.file + " " + line;
}

std::string Upper(std::string text) {
  tv::AnsiMakeUpper(text);
  return text;
}

// Holds the state of one pass over one token list. Run moves the results out, so an object serves
// for a single call.
class Parser {
 public:
  // Both arguments are kept as references and must outlive the parser.
  Parser(const std::vector<Token>& tokens, Preprocessor& files) : tokens_(tokens), files_(files) {}

  // Strings wait until all statements are read, since several STRINGTABLE statements can feed the
  // same block. The blocks go through Add like the rest and are checked for duplicates there.
  std::vector<Resource> Run() {
    while (pos_ < tokens_.size()) Statement();
    for (Resource& block : StringBlocks(strings_)) Add(std::move(block));
    return std::move(resources_);
  }

 private:
  // --- Tokens ---------------------------------------------------------------
  const Token& Peek(size_t ahead = 0) const {
    // A default token stands for the place past the end, so callers can look ahead without
    // checking bounds. It is static because a reference to it is returned.
    static const Token kEnd;
    return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : kEnd;
  }
  // At the end of the script the last token's place is used, so an error about something missing
  // still points at a line.
  Location Where() const {
    if (pos_ < tokens_.size()) return tokens_[pos_].where;
    return tokens_.empty() ? Location{} : tokens_.back().where;
  }
  // The reference points into the token list and stays good while pos_ moves on. Unlike Peek, this
  // fails at the end of the script.
  const Token& Next() {
    if (pos_ >= tokens_.size()) Fail(Where(), "the script ends too early");
    return tokens_[pos_++];
  }
  std::string Describe(const Token& t) const {
    switch (t.kind) {
      case TokenKind::End: return "the end of the script";
      case TokenKind::String: return "the string \"" + Utf8Of(t.str) + "\"";
      default: return "'" + t.text + "'";
    }
  }
  // Describes the token at pos_, so it has to be called before that token is stepped over.
  [[noreturn]] void Unexpected(const std::string& wanted) const {
    Fail(Where(), wanted + " expected, not " + Describe(Peek()));
  }
  bool IsBegin(const Token& t) const { return t.IsWord("BEGIN") || t.Is("{"); }
  bool IsEnd(const Token& t) const { return t.IsWord("END") || t.Is("}"); }
  void ExpectBegin() {
    if (!IsBegin(Peek())) Unexpected("BEGIN");
    ++pos_;
  }
  // Callers use the result to learn whether an optional field follows, or ignore it where the
  // comma itself is optional.
  bool Comma() {
    if (!Peek().Is(",")) return false;
    ++pos_;
    return true;
  }
  void ExpectComma(const std::string& before) {
    if (!Comma()) Unexpected("',' before " + before);
  }
  bool IsWordIn(const Token& t, const char* const* begin, const char* const* end) const {
    for (auto it = begin; it != end; ++it) {
      if (t.IsWord(*it)) return true;
    }
    return false;
  }

  // The first token is checked here so that the message can say which value was wanted. The result
  // is cut to 32 bits: -1 becomes 0xFFFFFFFF.
  uint32_t Number(const std::string& what) {
    if (!StartsExpression(Peek()) && Peek().kind != TokenKind::Identifier) Unexpected(what);
    return static_cast<uint32_t>(ReadExpression(tokens_, pos_, false).number);
  }
  // Gives the whole Value, because DataResource needs isLong to choose between two and four bytes.
  Value NumberValue() { return ReadExpression(tokens_, pos_, false); }
  uint16_t Word(const std::string& what) {
    const Location where = Where();
    // The cast brings back the sign that Number took away: -1 arrives as 0xFFFFFFFF, turns into -1
    // again, passes the range test and is returned as 0xFFFF.
    const long long v = static_cast<int32_t>(Number(what));
    // Signed and unsigned 16-bit values are both accepted, so -32768 and 65535 pass and 65536
    // fails.
    if (v < -32768 || v > 65535) Fail(where, what + " " + std::to_string(v) + " does not fit in 16 bits");
    return static_cast<uint16_t>(v);
  }
  // Values from 32768 to 65535 pass Word and turn negative here, so 65535 and -1 are the same
  // coordinate.
  int16_t Coordinate(const std::string& what) { return static_cast<int16_t>(Word(what)); }

  // "A | B | NOT C": NOT takes bits away from what is there so far,
  // including a control's default style.
  uint32_t Style(uint32_t value) {
    for (;;) {
      const bool remove = Peek().IsWord("NOT");
      if (remove) ++pos_;
      if (!StartsExpression(Peek()) && Peek().kind != TokenKind::Identifier) Unexpected("a style");
      // With kAboveBitOr the expression stops before "|", so operands are applied one at a time
      // and NOT covers just its own. Starting from 0x50010000, "0x2 | NOT 0x10000" gives
      // 0x50010002 and then 0x50000002.
      const auto bits = static_cast<uint32_t>(ReadExpression(tokens_, pos_, false, kAboveBitOr).number);
      value = remove ? value & ~bits : value | bits;
      if (!Peek().Is("|")) return value;
      ++pos_;
    }
  }

  // Adjacent strings are joined.
  std::u32string String(const std::string& what) {
    if (Peek().kind != TokenKind::String) Unexpected(what);
    std::u32string text;
    while (Peek().kind == TokenKind::String) text += Next().str;
    return text;
  }

  // Names are upper-cased, so Main and MAIN are one resource to the duplicate check in Add. Quoted
  // and bare names are treated alike; anything else must be a 16-bit number.
  ResId IdOf(const std::string& what) {
    ResId id;
    const Token& t = Peek();
    if (t.kind == TokenKind::String) {
      id.name = Upper(ToAnsi(Next().str, t.where));
    } else if (t.kind == TokenKind::Identifier) {
      id.name = Upper(Next().text);
    } else {
      id.id = Word(what);
    }
    return id;
  }

  // Unlike IdOf, this keeps the case of the text. The string "5" stays text, while a plain 5
  // becomes an ordinal.
  NameOrOrdinal TextOrOrdinal(const std::string& what) {
    NameOrOrdinal v;
    v.present = true;
    const Token& t = Peek();
    if (t.kind == TokenKind::String) {
      v.text = String(what);
    } else if (t.kind == TokenKind::Identifier) {
      v.text = DecodeUtf8(Next().text, t.where);
    } else {
      v.isOrdinal = true;
      v.ordinal = Word(what);
    }
    return v;
  }

  void SkipMemoryOptions() {
    while (IsWordIn(Peek(), std::begin(kMemoryOptions), std::end(kMemoryOptions))) ++pos_;
  }
  // LANGUAGE, VERSION and CHARACTERISTICS are read and ignored.
  bool SkipCommonStatement() {
    if (Peek().IsWord("LANGUAGE")) {
      ++pos_;
      ReadExpression(tokens_, pos_, true);
      ExpectComma("the sublanguage");
      ReadExpression(tokens_, pos_, true);
      return true;
    }
    if (Peek().IsWord("VERSION") || Peek().IsWord("CHARACTERISTICS")) {
      ++pos_;
      Number("a number");
      return true;
    }
    // Nothing has been consumed here, so the caller can test the same token for something else.
    return false;
  }

  void Add(Resource resource) {
    // The key is type and name together, so a menu and a dialog may both be number 1. A failed
    // emplace leaves the first entry in place, which is where the message gets the earlier
    // location.
    auto [known, fresh] = defined_.emplace(std::make_pair(resource.type, resource.name), resource.where);
    if (!fresh) {
      Fail(resource.where, "resource " + resource.name.Describe() + " of type " + resource.type.Describe() +
                               " is already defined at " + Place(known->second, resource.where));
    }
    // Moved only now, because the key, the place and the message above are read from it.
    resources_.push_back(std::move(resource));
  }
  void Add(uint16_t type, const ResId& name, std::vector<uint8_t> bytes, const Location& where) {
    Add(Resource{ResId{type, {}}, name, std::move(bytes), where});
  }

  // --- Statements -------------------------------------------------------------
  void Statement() {
    // These statements and STRINGTABLE have no name in front, so they must be tested before IdOf
    // takes the first word for a resource name.
    if (SkipCommonStatement()) return;
    if (Peek().IsWord("STRINGTABLE")) {
      ++pos_;
      StringTable();
      return;
    }
    const Location where = Where();
    const ResId name = IdOf("a resource name or number");
    // The reference stays on the type's token when pos_ moves, and the IsWord calls made after the
    // step rely on that.
    const Token& type = Peek();
    if (type.kind == TokenKind::End) Fail(where, "the resource " + name.Describe() + " has no type");
    if (IsWordIn(type, std::begin(kUnsupported), std::end(kUnsupported))) {
      Fail(type.where, type.text + " resources are not supported");
    }
    if (type.IsWord("DIALOG") || type.IsWord("DIALOGEX")) {
      ++pos_;
      DialogResource(name, type.IsWord("DIALOGEX"), where);
    } else if (type.IsWord("MENU") || type.IsWord("MENUEX")) {
      ++pos_;
      MenuResource(name, type.IsWord("MENUEX"), where);
    } else if (type.IsWord("ACCELERATORS")) {
      ++pos_;
      Accelerators(name, where);
    } else if (type.IsWord("BITMAP")) {
      ++pos_;
      Add(kRtBitmap, name, BitmapBytes(FileContents(), where), where);
    } else if (type.IsWord("ICON") || type.IsWord("CURSOR")) {
      ++pos_;
      const bool cursor = type.IsWord("CURSOR");
      // One ICON or CURSOR statement can yield several resources, and each is added and checked on
      // its own.
      for (Resource& r : IconResources(FileContents(), name, cursor, nextImageId_, where)) Add(std::move(r));
    } else if (type.IsWord("DLGINCLUDE")) {
      ++pos_;  // names the header the dialog editor used; nothing to keep
      String("the header's name");
    } else if (type.IsWord("VERSIONINFO")) {
      ++pos_;
      SkipVersionInfo();
    } else if (type.IsWord("RCDATA")) {
      ++pos_;
      Add(kRtRcData, name, DataResource(), where);
    } else if (type.IsWord("DLGINIT")) {
      ++pos_;
      Add(kRtDlgInit, name, DataResource(), where);
    } else {
      // The type may be a word or a number: 1 24 "app.manifest" gives name 1, type 24 and the
      // bytes of the file.
      const ResId customType = IdOf("a resource type");
      Add(Resource{customType, name, DataResource(), where});
    }
  }

  // The file is looked up by the preprocessor's Resolve, so the rules are those of #include,
  // starting from the script that holds the file name. The path is also passed to NoteFileRead
  // before the bytes are read.
  std::vector<uint8_t> FileContents() {
    SkipMemoryOptions();
    const Location where = Where();
    const std::string file = Utf8Of(String("a file name"));
    const std::string path = files_.Resolve(file, where);
    files_.NoteFileRead(path);
    return ReadFileBytes(path, where);
  }

  void StringTable() {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    ExpectBegin();
    while (!IsEnd(Peek())) {
      const Location where = Where();
      const uint16_t id = Word("a string id");
      // The comma between id and text may be left out.
      Comma();
      std::u32string text = String("the string of id " + std::to_string(id));
      // All tables share strings_, so an id used twice is an error even when the two stand in
      // different STRINGTABLE statements.
      auto [known, fresh] = strings_.emplace(id, std::make_pair(std::move(text), where));
      if (!fresh) {
        Fail(where, "string " + std::to_string(id) + " is already defined at " + Place(known->second.second, where));
      }
    }
    ++pos_;
  }

  // RCDATA, DLGINIT and custom types: a file, or numbers and strings. A
  // number is a WORD, or a DWORD when written with L; a narrow string is its
  // Windows-1252 bytes, L"..." UTF-16, neither with a terminator.
  std::vector<uint8_t> DataResource() {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    // A string at this point is a file name; strings meant as data have to stand between BEGIN and
    // END.
    if (Peek().kind == TokenKind::String) return FileContents();
    if (!IsBegin(Peek())) Unexpected("a file name or BEGIN");
    ++pos_;
    std::vector<uint8_t> bytes;
    tv::ByteWriter out(bytes);
    while (!IsEnd(Peek())) {
      const Token& t = Peek();
      // Gives a message about END instead of handing the end token to the expression reader.
      if (t.kind == TokenKind::End) Fail(Where(), "END is missing");
      if (t.kind == TokenKind::String) {
        ++pos_;
        if (t.wide) {
          WriteUtf16(out, t.str);
        } else {
          const std::string ansi = ToAnsi(t.str, t.where);
          out.Bytes(ansi.data(), ansi.size());
        }
      } else {
        const Value v = NumberValue();
        // The items follow each other without padding, so "1, 2L" takes 2 + 4 = 6 bytes.
        if (v.isLong) {
          out.U32(static_cast<uint32_t>(v.number));
        } else {
          out.U16(static_cast<uint16_t>(v.number));
        }
      }
      // Commas are optional between items and allowed after the last one.
      Comma();
    }
    ++pos_;
    return bytes;
  }

  // The block is only stepped over, and no resource is added for it. Next fails if the script ends
  // before the block is closed.
  void SkipVersionInfo() {
    while (!IsBegin(Peek())) Next();
    // Counts nested blocks, so the END of an inner one does not stop the skip. The first token
    // taken is the BEGIN found above, so BEGIN BEGIN END END counts 1, 2, 1, 0. Testing before the
    // first step would end the loop at once.
    int depth = 0;
    do {
      const Token& t = Next();
      if (IsBegin(t)) ++depth;
      if (IsEnd(t)) --depth;
    } while (depth > 0);
  }

  // --- Dialogs ----------------------------------------------------------------
  void DialogResource(const ResId& name, bool extended, const Location& where) {
    Dialog d;
    d.extended = extended;
    SkipMemoryOptions();
    d.x = Coordinate("the dialog's x");
    ExpectComma("the dialog's y");
    d.y = Coordinate("the dialog's y");
    ExpectComma("the dialog's width");
    d.cx = Coordinate("the dialog's width");
    ExpectComma("the dialog's height");
    d.cy = Coordinate("the dialog's height");
    // In a plain DIALOG a comma after the height is left where it is, and ExpectBegin then rejects
    // it.
    if (extended && Comma()) d.helpId = Number("the help id");
    bool hasStyle = false;
    // The optional statements may come in any order, and a repeated STYLE starts again from 0. The
    // first token that fits none of them ends the list.
    for (;;) {
      const Token& t = Peek();
      if (t.IsWord("STYLE")) {
        ++pos_;
        d.style = Style(0);
        hasStyle = true;
      } else if (t.IsWord("EXSTYLE")) {
        ++pos_;
        d.exStyle = Style(0);
      } else if (t.IsWord("CAPTION")) {
        ++pos_;
        d.caption = String("the caption");
      } else if (t.IsWord("MENU")) {
        ++pos_;
        d.menu = TextOrOrdinal("the menu name");
      } else if (t.IsWord("CLASS")) {
        ++pos_;
        d.windowClass = TextOrOrdinal("the class name");
      } else if (t.IsWord("FONT")) {
        ++pos_;
        Font(d);
      } else if (!SkipCommonStatement()) {
        break;
      }
    }
    // Has to wait for the end of the list, as CAPTION may come late. Without STYLE the result is
    // 0x80880000, or 0x80C80000 with a caption; a STYLE in the script gets no caption bits added.
    if (!hasStyle) d.style = kDefaultDialogStyle | (d.caption.empty() ? 0 : kCaption);
    // Applied to a STYLE from the script as well, so the style bit is set whenever there is a font
    // to store.
    if (d.hasFont) d.style |= kSetFont;
    ExpectBegin();
    while (!IsEnd(Peek())) d.controls.push_back(Control(extended));
    ++pos_;
    Add(kRtDialog, name, DialogBytes(d), where);
  }

  // A plain DIALOG stops after the typeface. The extended fields can only be left out from the
  // right, since each is read only if a comma follows the one before it.
  void Font(Dialog& d) {
    d.hasFont = true;
    d.pointSize = Word("the font size");
    ExpectComma("the typeface");
    d.typeface = String("the typeface");
    if (!d.extended || !Comma()) return;
    d.weight = Word("the font weight");
    if (!Comma()) return;
    d.italic = static_cast<uint8_t>(Number("the italic flag"));
    if (!Comma()) return;
    d.charset = static_cast<uint8_t>(Number("the character set"));
  }

  DialogControl Control(bool extended) {
    const Token& keyword = Peek();
    if (keyword.kind != TokenKind::Identifier) Unexpected("a control statement or END");
    ++pos_;
    // CONTROL names its class and style itself, so it has no entry in kControlKinds.
    if (keyword.IsWord("CONTROL")) return GenericControl(extended);
    for (const ControlKind& kind : kControlKinds) {
      if (keyword.IsWord(kind.keyword)) return KnownControl(kind, extended);
    }
    Fail(keyword.where, "unknown control statement " + keyword.text);
  }

  // The caller has already taken the comma before x. With sizeOptional the size may be missing,
  // but a comma after y must bring both width and height.
  void Rectangle(DialogControl& c, bool sizeOptional) {
    c.x = Coordinate("the control's x");
    ExpectComma("the control's y");
    c.y = Coordinate("the control's y");
    if (sizeOptional && !Peek().Is(",")) return;
    ExpectComma("the control's width");
    c.cx = Coordinate("the control's width");
    ExpectComma("the control's height");
    c.cy = Coordinate("the control's height");
  }

  // Reads by position: a help id can only follow an extended style, and only in DIALOGEX.
  void TrailingStyles(DialogControl& c, bool extended) {
    if (!Comma()) return;
    c.exStyle = Style(0);
    if (extended && Comma()) c.helpId = Number("the help id");
  }

  DialogControl KnownControl(const ControlKind& kind, bool extended) {
    DialogControl c;
    c.windowClass.present = c.windowClass.isOrdinal = true;
    c.windowClass.ordinal = kind.classAtom;
    // Set for kinds without text too, such as EDITTEXT, so DialogBytes gets a title marked as
    // present.
    c.title.present = true;
    if (kind.hasText) {
      c.title = TextOrOrdinal("the control's text");
      ExpectComma("the control's id");
    }
    c.id = Number("the control's id");
    ExpectComma("the control's x");
    // True just for ICON among the table's entries: its 0x3 survives the mask, while LTEXT's
    // 0x20000 leaves 0. The mask keeps kGroup and other high bits out of the comparison.
    const bool isIcon = kind.classAtom == 0x82 && (kind.defaultStyle & 0x1F) == 0x3;
    Rectangle(c, isIcon);
    c.style = kChildVisible | kind.defaultStyle;
    if (Comma()) {
      c.style = Style(c.style);
      TrailingStyles(c, extended);
    }
    return c;
  }

  DialogControl GenericControl(bool extended) {
    DialogControl c;
    c.title = TextOrOrdinal("the control's text");
    ExpectComma("the control's id");
    c.id = Number("the control's id");
    ExpectComma("the control's class");
    c.windowClass = ClassOf();
    ExpectComma("the control's style");
    // Child and visible are set before the script's style is read, so a hidden control has to say
    // NOT WS_VISIBLE. Here the style comes before the position, unlike in KnownControl.
    c.style = Style(kChildVisible);
    ExpectComma("the control's x");
    Rectangle(c, false);
    TrailingStyles(c, extended);
    return c;
  }

  // The six standard classes are stored as their atoms, others by name.
  NameOrOrdinal ClassOf() {
    NameOrOrdinal v;
    v.present = true;
    const Token& t = Peek();
    if (t.kind != TokenKind::String && t.kind != TokenKind::Identifier) Unexpected("a class name");
    v.text = t.kind == TokenKind::String ? String("a class name") : DecodeUtf8(Next().text, t.where);
    // The upper-cased copy serves for the comparison only, so a class that is not standard keeps
    // the script's spelling.
    const std::string upper = Upper(ToAnsi(v.text, t.where));
    for (const ClassAtom& atom : kClassAtoms) {
      if (upper == atom.name) {
        v.isOrdinal = true;
        v.ordinal = atom.atom;
        v.text.clear();
      }
    }
    return v;
  }

  // --- Menus ------------------------------------------------------------------
  void MenuResource(const ResId& name, bool extended, const Location& where) {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    // The flag picks both the item reader and the encoder, and the two must agree: plain items
    // gather their option flags in type, extended ones keep type and state apart.
    std::vector<MenuItem> items = MenuBlock(extended);
    Add(kRtMenu, name, extended ? MenuExBytes(items) : MenuBytes(items), where);
  }

  // The item readers call this again for the children of a POPUP. A block without items is an
  // error at any depth, reported at its BEGIN.
  std::vector<MenuItem> MenuBlock(bool extended) {
    const Location where = Where();
    ExpectBegin();
    std::vector<MenuItem> items;
    while (!IsEnd(Peek())) items.push_back(extended ? MenuExItem() : MenuItemOf());
    ++pos_;
    if (items.empty()) Fail(where, "a menu without items");
    return items;
  }

  MenuItem MenuItemOf() {
    MenuItem item;
    const Token& keyword = Next();
    // Must be tested before String asks for a text, which a separator does not have. The item is
    // returned with its initial values, while MenuExItem marks a separator in type.
    if (keyword.IsWord("MENUITEM") && Peek().IsWord("SEPARATOR")) {
      ++pos_;
      return item;
    }
    if (!keyword.IsWord("MENUITEM") && !keyword.IsWord("POPUP")) {
      Fail(keyword.where, "MENUITEM, POPUP or END expected, not " + Describe(keyword));
    }
    item.popup = keyword.IsWord("POPUP");
    item.text = String("the item's text");
    if (!item.popup) {
      ExpectComma("the item's id");
      item.id = Word("the item's id");
    }
    static const std::pair<const char*, uint32_t> kOptions[] = {
        {"CHECKED", 0x8}, {"GRAYED", 0x1}, {"HELP", 0x4000}, {"INACTIVE", 0x2}, {"MENUBARBREAK", 0x20},
        {"MENUBREAK", 0x40}};
    for (;;) {
      // Remembers the place before the comma, so that a comma with no option after it is given
      // back. Options may be parted by commas or just spaces: "GRAYED, CHECKED" gives 0x1 | 0x8 =
      // 0x9.
      const size_t mark = pos_;
      Comma();
      bool found = false;
      for (const auto& [word, flag] : kOptions) {
        if (Peek().IsWord(word)) {
          item.type |= flag;
          found = true;
        }
      }
      if (!found) {
        pos_ = mark;
        break;
      }
      ++pos_;
    }
    if (item.popup) {
      item.type |= 0x10;  // MF_POPUP
      item.children = MenuBlock(false);
    }
    return item;
  }

  // Empty fields ("MENUITEM "x",, MFT_STRING") keep their 0.
  uint32_t OptionalField(const std::string& what, bool& more) {
    // Once a comma is missing, more stays false and the item's remaining fields become 0 without
    // looking at further tokens.
    if (!more || !Comma()) {
      more = false;
      return 0;
    }
    // The comma is taken but the field is empty. In "x",,0x800 the id call returns 0 and leaves
    // the second comma, and the type call then takes it and reads 0x800.
    if (Peek().Is(",") || !(StartsExpression(Peek()) || Peek().kind == TokenKind::Identifier)) return 0;
    return Number(what);
  }

  MenuItem MenuExItem() {
    MenuItem item;
    const Token& keyword = Next();
    if (keyword.IsWord("MENUITEM") && Peek().IsWord("SEPARATOR")) {
      ++pos_;
      item.type = 0x800;  // MFT_SEPARATOR
      return item;
    }
    if (!keyword.IsWord("MENUITEM") && !keyword.IsWord("POPUP")) {
      Fail(keyword.where, "MENUITEM, POPUP or END expected, not " + Describe(keyword));
    }
    item.popup = keyword.IsWord("POPUP");
    item.text = String("the item's text");
    bool more = true;
    // The fields are told apart by position alone, so these calls must keep the order of the
    // script.
    item.id = OptionalField("the item's id", more);
    item.type = OptionalField("the item's type", more);
    item.state = OptionalField("the item's state", more);
    if (item.popup) {
      item.helpId = OptionalField("the help id", more);
      item.children = MenuBlock(true);
    }
    return item;
  }

  // --- Accelerators -----------------------------------------------------------
  void Accelerators(const ResId& name, const Location& where) {
    SkipMemoryOptions();
    while (SkipCommonStatement()) {
    }
    ExpectBegin();
    std::vector<Accelerator> table;
    while (!IsEnd(Peek())) table.push_back(AcceleratorOf());
    ++pos_;
    Add(kRtAccelerator, name, AcceleratorBytes(table), where);
  }

  Accelerator AcceleratorOf() {
    Accelerator a;
    // Kept until the end, because whether the key was written as a string matters again once the
    // flags are known.
    const Token& event = Peek();
    bool control = false;
    if (event.kind == TokenKind::String) {
      ++pos_;
      const std::string key = ToAnsi(event.str, event.where);
      if (key.size() == 2 && key[0] == '^') {
        // ^C and ^c both give 0x43 - 0x40 = 3.
        a.key = static_cast<uint16_t>(std::toupper(static_cast<unsigned char>(key[1])) - 0x40);
        control = true;
      } else if (key.size() == 1) {
        a.key = static_cast<unsigned char>(key[0]);
      } else {
        Fail(event.where, "an accelerator key is one character or ^ and a letter");
      }
    } else {
      a.key = Word("an accelerator key");
    }
    ExpectComma("the command id");
    a.id = Word("the command id");
    // ASCII sets no bit, as it only means that VIRTKEY is absent; it is listed so that the word is
    // accepted.
    static const std::pair<const char*, uint16_t> kOptions[] = {
        {"VIRTKEY", 0x01}, {"NOINVERT", 0x02}, {"SHIFT", 0x04}, {"CONTROL", 0x08}, {"ALT", 0x10}, {"ASCII", 0}};
    // Unlike menu options, these need a comma before each, and a comma must be followed by a known
    // word.
    while (Peek().Is(",")) {
      ++pos_;
      bool found = false;
      for (const auto& [word, flag] : kOptions) {
        if (Peek().IsWord(word)) {
          a.flags |= flag;
          found = true;
        }
      }
      if (!found) Unexpected("VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL or ALT");
      ++pos_;
    }
    // The virtual-key code of a letter is its upper-case character, so "a" with VIRTKEY goes from
    // 0x61 to 0x41. This has to follow the flags, which come after the key. Numbers and ^ keys are
    // left as they are.
    if ((a.flags & 0x01) && event.kind == TokenKind::String && !control && a.key < 0x80) {
      a.key = static_cast<uint16_t>(std::toupper(a.key));
    }
    return a;
  }

  const std::vector<Token>& tokens_;
  Preprocessor& files_;
  // Index of the next unread token. In this class only MenuItemOf moves it back.
  size_t pos_ = 0;
  std::vector<Resource> resources_;
  std::map<std::pair<ResId, ResId>, Location> defined_;
  // Ordered by string id; the location is kept for the message about a duplicate.
  std::map<uint32_t, std::pair<std::u32string, Location>> strings_;
  // Passed to IconResources for ICON and CURSOR alike; the class itself does not change it.
  uint16_t nextImageId_ = 1;
};

}  // namespace

std::vector<Resource> ParseResources(const std::vector<Token>& tokens, Preprocessor& files) {
  return Parser(tokens, files).Run();
}

}  // namespace rc
