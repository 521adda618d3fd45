/*
 * Rewrites SQL text from the caller into text for SQLite and gathers facts about it, such as the
 * tables it names and the cursor of a WHERE CURRENT OF. The text is cut into tokens, several
 * passes mark tokens as removed or change their text in place, and joining what is left gives the
 * new SQL. The order of the passes matters: the CURRENT OF tail and the index hints go before the
 * tables are walked, and the STRING pass needs the tables and the alias found by that walk.
 */
#include "Dialect.h"

#include "Errors.h"
#include "esql/SqlText.h"
#include "win32/WinText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace tv::esql {

namespace {

enum class Kind { Word, Quoted, Number, Punct, Space, Parameter };

// A removed token stays in the list with its flag set, so the token indexes kept by the passes
// (topFrom_, itemStart, lastTable) remain valid.
struct Token {
  Kind kind;
  std::string text;
  bool removed = false;
};

// Bytes from 0x80 up count as letters, which keeps a name with accented Windows-1252 characters in
// one token.
bool IsWordChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '_' || c == '$' || c == '@' || u >= 0x80;
}

// The token texts put end to end give back the input exactly. Comments become Space, so the passes
// look past them while Join still writes them out. A character that starts none of the other kinds
// becomes a Punct of its own.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t skipped = SqlSkipQuoted(text, i);
    if (skipped != i) {
      const char c = text[i];
      const bool comment = c == '-' || c == '/';
      out.push_back({comment ? Kind::Space : Kind::Quoted, std::string(text.substr(i, skipped - i))});
      i = skipped;
      continue;
    }
    const char c = text[i];
    std::size_t j = i + 1;
    Kind kind;
    if (std::isspace(static_cast<unsigned char>(c))) {
      while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j]))) ++j;
      kind = Kind::Space;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (j < text.size() && (IsWordChar(text[j]) || text[j] == '.')) ++j;
      kind = Kind::Number;
    } else if (IsWordChar(c)) {
      while (j < text.size() && IsWordChar(text[j])) ++j;
      kind = Kind::Word;
    } else if (c == ':' && j < text.size() && IsWordChar(text[j])) {
      while (j < text.size() && IsWordChar(text[j])) ++j;
      kind = Kind::Parameter;
    } else {
      kind = Kind::Punct;
    }
    out.push_back({kind, std::string(text.substr(i, j - i))});
    i = j;
  }
  return out;
}

std::string Upper(std::string s) {
  for (char& c : s) c = AnsiToUpper(c);
  return s;
}

// A quoted name is not a Word, so a column called "order" in double quotes is not mistaken for the
// keyword.
bool Is(const Token& t, const char* word) {
  return t.kind == Kind::Word && AnsiCompareNoCase(t.text, word) == 0;
}
bool IsPunct(const Token& t, char c) { return t.kind == Kind::Punct && t.text[0] == c; }
// Text in single quotes is a string literal and does not count as a name; the other quoted forms
// do.
bool IsName(const Token& t) { return t.kind == Kind::Word || (t.kind == Kind::Quoted && t.text[0] != '\''); }

// Unquoted name of an identifier token.
std::string NameOf(const Token& t) {
  if (t.kind == Kind::Quoted && t.text.size() >= 2) return t.text.substr(1, t.text.size() - 2);
  return t.text;
}

// Words that cannot be the alias of the table before them. RenameIsNull also uses the set to tell
// a keyword, after which a value may start, from a column name.
const std::set<std::string> kClauseWords = {
    "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "INNER", "LEFT", "RIGHT", "FULL", "OUTER",
    "CROSS", "NATURAL", "JOIN", "ON", "FORCE", "WITH", "LIMIT", "SET", "VALUES", "USING",
    "EXCEPT", "INTERSECT", "KEY", "SELECT", "FROM", "AS", "FOR", "INTO"};

class Translator {
 public:
  Translator(std::string_view text, const DeclaredType& declaredType)
      : tokens_(Tokenize(text)), declaredType_(declaredType) {}

  Translation Run() {
    TakeCurrentOf();
    DropIndexHints();
    WalkTables();
    RefuseEmptyIn();
    RenameIsNull();
    ScaleStringArguments();
    Translation t;
    t.isSelect = firstWord_ == "SELECT";
    t.tables = tables_;
    t.currentOf = currentOf_;
    // No token has the index npos, so nothing is inserted here.
    t.sql = Join(std::string::npos, {});
    // The rowid column is added just for a plain SELECT with one top-level table. With DISTINCT it
    // would make equal rows differ, and in a UNION the column counts would no longer match.
    if (t.isSelect && simpleSelect_ && topTables_ == 1 && topFrom_ != std::string::npos) {
      t.baseTable = baseTable_;
      // Once a table has an alias, SQLite knows it by that alone. "SELECT a FROM Ref r" gets ",
      // r.rowid AS ..." put in just before its FROM.
      const std::string ref = baseAlias_.empty() ? baseName_ : baseAlias_;
      t.cursorSql = Join(topFrom_, ", " + ref + ".rowid AS " + kRowidColumn + " ");
    } else if (!t.isSelect && !tables_.empty()) {
      t.baseTable = tables_.front();
    }
    // Takes the place of the WHERE CURRENT OF that TakeCurrentOf cut off; the rowid of the
    // cursor's row is to be bound to this parameter.
    if (!currentOf_.empty()) t.sql += std::string(" WHERE rowid = ") + kCurrentRowParameter;
    return t;
  }

 private:
  std::vector<Token> tokens_;
  const DeclaredType& declaredType_;
  std::vector<std::string> tables_;
  std::string currentOf_, firstWord_, baseName_, baseTable_, baseAlias_;
  std::size_t topFrom_ = std::string::npos;
  int topTables_ = 0;
  bool simpleSelect_ = true;

  // Index of the next token that is not blank, from i on; size() at the end.
  std::size_t Next(std::size_t i) const {
    while (i < tokens_.size() && (tokens_[i].kind == Kind::Space || tokens_[i].removed)) ++i;
    return i;
  }
  // Both tests check the range, so an index from Next may be passed on even when it lies at or
  // past the end of the list.
  bool At(std::size_t i, const char* word) const { return i < tokens_.size() && Is(tokens_[i], word); }
  bool AtPunct(std::size_t i, char c) const { return i < tokens_.size() && IsPunct(tokens_[i], c); }
  void Remove(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < tokens_.size(); ++i) tokens_[i].removed = true;
  }

  std::string Join(std::size_t insertAt, const std::string& insert) const {
    std::string out;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
      if (i == insertAt) out += insert;
      if (!tokens_[i].removed) out += tokens_[i].text;
    }
    return out;
  }

  // "... WHERE CURRENT OF name": the name is the rest of the text.
  void TakeCurrentOf() {
    // Finds WHERE, CURRENT and OF in a row, with blanks or comments allowed between them. Blanks
    // around the cursor name and a semicolon after it are trimmed off.
    for (std::size_t i = Next(0); i < tokens_.size(); i = Next(i + 1)) {
      if (!At(i, "WHERE")) continue;
      const std::size_t c = Next(i + 1);
      const std::size_t o = Next(c + 1);
      if (!At(c, "CURRENT") || !At(o, "OF")) continue;
      std::string name;
      for (std::size_t k = o + 1; k < tokens_.size(); ++k) name += tokens_[k].text;
      const auto first = name.find_first_not_of(" \t\r\n");
      const auto last = name.find_last_not_of(" \t\r\n;");
      currentOf_ = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
      if (currentOf_.size() >= 2 && (currentOf_[0] == '"' || currentOf_[0] == '['))
        currentOf_ = currentOf_.substr(1, currentOf_.size() - 2);
      // The blank before WHERE goes too, so the condition joins cleanly.
      std::size_t from = i;
      while (from > 0 && tokens_[from - 1].kind == Kind::Space) --from;
      Remove(from, tokens_.size());
      return;
    }
  }

  void DropIndexHints() {
    // Removes FORCE INDEX (...) up to its first closing parenthesis. Left in, that parenthesis
    // would make WalkTables treat the FROM item as more than one table alone.
    for (std::size_t i = Next(0); i < tokens_.size(); i = Next(i + 1)) {
      if (!At(i, "FORCE")) continue;
      const std::size_t idx = Next(i + 1);
      const std::size_t open = Next(idx + 1);
      if (!At(idx, "INDEX") || !AtPunct(open, '(')) continue;
      std::size_t close = open;
      while (close < tokens_.size() && !IsPunct(tokens_[close], ')')) ++close;
      Remove(i, close + 1);
    }
  }

  // State of one parenthesis level during WalkTables. A subquery or parenthesised join gets its
  // own Frame, so its FROM and commas do not disturb the list outside.
  struct Frame {
    bool inFrom = false;
    bool expectTable = false;
    bool onCondition = false;
    std::size_t lastTable = std::string::npos;  // token of the table just read, for its alias
    // The FROM list item being read: where it starts (its FROM or comma),
    // whether it is one table alone, and the tables it names.
    std::size_t itemStart = std::string::npos;
    bool itemIsLone = true;
    std::vector<std::string> itemTables;
    struct Lone {
      std::size_t from, to;
      std::string name;
    };
    std::vector<Lone> loneItems;
    std::vector<std::string> joinedTables;  // tables named inside joins or parentheses
    std::vector<std::string> allTables;     // every table of this frame, for the parent
  };

  void StartItem(Frame& f, std::size_t at) {
    f.itemStart = at;
    f.itemIsLone = true;
    f.itemTables.clear();
  }

  // One pass over the tokens with a stack of Frames, one for each open parenthesis. It fills
  // tables_, the base table and its alias, and the position of the top-level FROM, and drops owner
  // prefixes and repeated tables on the way.
  void WalkTables() {
    std::vector<Frame> frames(1);
    int depth = 0;
    for (std::size_t i = Next(0); i < tokens_.size(); i = Next(i + 1)) {
      Token& t = tokens_[i];
      Frame& f = frames.back();
      if (firstWord_.empty() && t.kind == Kind::Word) firstWord_ = Upper(t.text);
      if (IsPunct(t, '(')) {
        Frame child;
        // A parenthesis standing where a table is expected may hold a join, so the list goes on
        // inside it. With no itemStart, its first item can never count as lone, and its tables
        // land in joinedTables.
        child.inFrom = child.expectTable = f.inFrom && f.expectTable;
        if (child.inFrom) StartItem(child, std::string::npos);
        if (f.inFrom) f.itemIsLone = false;
        f.expectTable = false;
        // Adding to the vector may move the frames, so f must not be used after this.
        frames.push_back(child);
        ++depth;
        continue;
      }
      if (IsPunct(t, ')')) {
        if (frames.size() > 1) {
          // The inner list is settled first, then its tables are handed to the parent's current
          // item. That lets a lone table outside be matched with the same table joined inside. The
          // names are copied because pop_back destroys the frame.
          CloseFromList(frames.back(), i);
          const std::vector<std::string> inner = frames.back().allTables;
          frames.pop_back();
          --depth;
          Frame& parent = frames.back();
          parent.itemTables.insert(parent.itemTables.end(), inner.begin(), inner.end());
          parent.allTables.insert(parent.allTables.end(), inner.begin(), inner.end());
        }
        continue;
      }
      if (IsPunct(t, ',')) {
        if (f.inFrom && !f.onCondition) {
          EndItem(f, i);
          f.expectTable = true;
          StartItem(f, i);
        }
        continue;
      }
      if (t.kind == Kind::Word) {
        const std::string word = Upper(t.text);
        // In a subquery after FROM the frame began by expecting a table; what follows SELECT is
        // columns.
        if (word == "SELECT") {
          f.inFrom = f.expectTable = false;
          continue;
        }
        if (depth == 0 && (word == "DISTINCT" || word == "GROUP" || word == "UNION" ||
                           word == "JOIN" || word == "EXCEPT" || word == "INTERSECT"))
          simpleSelect_ = false;
        if (word == "FROM") {
          f.inFrom = f.expectTable = true;
          f.onCondition = false;
          StartItem(f, i);
          // Depth 0 keeps out the FROM of a subquery: in "SELECT (SELECT x FROM b) FROM a" the
          // second FROM is the one kept.
          if (depth == 0 && topFrom_ == std::string::npos) topFrom_ = i;
          continue;
        }
        if (word == "JOIN") {
          f.expectTable = true;
          f.onCondition = false;
          f.itemIsLone = false;
          continue;
        }
        if (word == "ON" || word == "USING") {
          f.onCondition = true;
          continue;
        }
        // These name a table outside a FROM list. It is added to tables_, but as inFrom is not set
        // here, it is not counted in topTables_ by this.
        if (word == "INTO" || word == "UPDATE" || word == "TABLE") {
          f.expectTable = true;
          continue;
        }
        if (word == "WHERE" || word == "GROUP" || word == "ORDER" || word == "HAVING" ||
            word == "LIMIT" || word == "SET" || word == "VALUES") {
          if (f.inFrom) CloseFromList(f, i);
          f.inFrom = f.expectTable = false;
          continue;
        }
      }
      if (f.expectTable && IsName(t)) {
        ReadTable(f, i, depth);
        continue;
      }
      if (IsName(t) && f.lastTable != std::string::npos) {
        // An alias right after the table: "Ref r" or "Ref AS r".
        if (t.kind == Kind::Word && kClauseWords.count(Upper(t.text))) {
          // AS keeps the wait for an alias going, so the name after it is taken; another clause
          // word ends the wait.
          if (!Is(t, "AS")) f.lastTable = std::string::npos;
          continue;
        }
        if (depth == 0 && topTables_ == 1 && baseAlias_.empty() && f.inFrom) baseAlias_ = t.text;
        f.lastTable = std::string::npos;
        continue;
      }
      DropThreePartOwner(i);
    }
    CloseFromList(frames.front(), tokens_.size());
  }

  // A table name at i, with an owner prefix dropped.
  void ReadTable(Frame& f, std::size_t i, int depth) {
    const std::size_t dot = Next(i + 1);
    const std::size_t second = Next(dot + 1);
    std::size_t nameAt = i;
    // In "dba.Ref" the owner and the dot are removed and Ref is recorded. tables_ gets the name
    // without quotes, while baseName_ keeps them because it goes back into SQL.
    if (AtPunct(dot, '.') && second < tokens_.size() && IsName(tokens_[second])) {
      Remove(i, second);
      nameAt = second;
    }
    const std::string name = NameOf(tokens_[nameAt]);
    tables_.push_back(name);
    f.allTables.push_back(name);
    f.itemTables.push_back(name);
    f.expectTable = false;
    f.lastTable = nameAt;
    if (depth == 0 && f.inFrom) {
      ++topTables_;
      if (topTables_ == 1) {
        baseName_ = tokens_[nameAt].text;
        baseTable_ = name;
      }
    }
  }

  // Files the finished item: one table standing alone may turn out to be a repeat, while the
  // tables of anything else go to joinedTables to be compared with.
  void EndItem(Frame& f, std::size_t end) {
    if (f.itemStart != std::string::npos && f.itemIsLone && f.itemTables.size() == 1)
      f.loneItems.push_back({f.itemStart, end, f.itemTables.front()});
    else
      f.joinedTables.insert(f.joinedTables.end(), f.itemTables.begin(), f.itemTables.end());
    f.itemTables.clear();
    f.itemStart = std::string::npos;
  }

  // At the end of a FROM list: a lone item naming a table that a join of the
  // same list names again is the same table, and is dropped with its comma.
  void CloseFromList(Frame& f, std::size_t end) {
    // Does nothing once the list is closed, so it may be called at a clause word and again at the
    // end of the text. For "FROM A, A JOIN B" the lone A and its comma go, leaving "FROM A JOIN
    // B".
    if (!f.inFrom) return;
    EndItem(f, end);
    for (const Frame::Lone& lone : f.loneItems) {
      const bool joined = std::any_of(f.joinedTables.begin(), f.joinedTables.end(), [&](const std::string& j) {
        return AnsiCompareNoCase(j, lone.name) == 0;
      });
      if (!joined) continue;
      if (Is(tokens_[lone.from], "FROM")) {
        // The first item: keep FROM, drop the table and the comma after it.
        if (lone.to < tokens_.size() && IsPunct(tokens_[lone.to], ',')) Remove(lone.from + 1, lone.to + 1);
      } else {
        // A later item goes with the comma before it: "FROM C, A, A JOIN B" becomes "FROM C, A
        // JOIN B".
        Remove(lone.from, lone.to);
      }
    }
    f.loneItems.clear();
    f.inFrom = false;
  }

  // "owner.table.column" anywhere: the owner goes.
  void DropThreePartOwner(std::size_t i) {
    if (!IsName(tokens_[i])) return;
    // Looks at directly neighbouring tokens, so the parts must be written without blanks.
    // "dba.Ref.a" becomes "Ref.a", and a plain "Ref.a" is left alone.
    const std::size_t d1 = i + 1, n2 = i + 2, d2 = i + 3, n3 = i + 4;
    if (n3 < tokens_.size() && IsPunct(tokens_[d1], '.') && IsName(tokens_[n2]) &&
        IsPunct(tokens_[d2], '.') && IsName(tokens_[n3]))
      Remove(i, n2);
  }

  void RefuseEmptyIn() {
    // SQLite itself accepts "IN ()" as an empty list, so the error has to be raised here. Blanks
    // or a comment between the parentheses still count as empty.
    for (std::size_t i = Next(0); i < tokens_.size(); i = Next(i + 1)) {
      if (!At(i, "IN")) continue;
      const std::size_t open = Next(i + 1);
      if (AtPunct(open, '(') && AtPunct(Next(open + 1), ')'))
        Fail(SQLE_SYNTAX_ERROR, "Syntax error near ')'");
    }
  }

  // ISNULL( in a place where a value starts is the function, not SQLite's
  // postfix "x ISNULL".
  void RenameIsNull() {
    // The token before decides. In "SELECT ISNULL(a, 0)" it is a clause word, so the name becomes
    // COALESCE; after a column name, a literal or a closing parenthesis ISNULL stays as it is.
    std::size_t previous = std::string::npos;
    for (std::size_t i = Next(0); i < tokens_.size(); i = Next(i + 1)) {
      if (At(i, "ISNULL") && AtPunct(Next(i + 1), '(')) {
        const bool afterValue =
            previous != std::string::npos &&
            (tokens_[previous].kind == Kind::Number || tokens_[previous].kind == Kind::Quoted ||
             IsPunct(tokens_[previous], ')') ||
             (tokens_[previous].kind == Kind::Word && !kClauseWords.count(Upper(tokens_[previous].text)) &&
              !Is(tokens_[previous], "AND") && !Is(tokens_[previous], "OR") && !Is(tokens_[previous], "NOT")));
        if (!afterValue) tokens_[i].text = "COALESCE";
      }
      previous = i;
    }
  }

  // STRING(col) of a NUMERIC(p,s) column: the value is rendered with s
  // decimals first, as the engine renders a number of that type.
  void ScaleStringArguments() {
    // Applies when the whole argument is one column, with or without a qualifier; expressions and
    // longer argument lists are left alone.
    for (std::size_t i = Next(0); i < tokens_.size(); i = Next(i + 1)) {
      if (!At(i, "STRING")) continue;
      const std::size_t open = Next(i + 1);
      if (!AtPunct(open, '(')) continue;
      std::size_t a = Next(open + 1);
      std::string qualifier, column;
      std::size_t last = a;
      if (a < tokens_.size() && IsName(tokens_[a])) {
        column = NameOf(tokens_[a]);
        const std::size_t dot = Next(a + 1);
        if (AtPunct(dot, '.') && Next(dot + 1) < tokens_.size() && IsName(tokens_[Next(dot + 1)])) {
          qualifier = column;
          last = Next(dot + 1);
          column = NameOf(tokens_[last]);
        }
      }
      const std::size_t close = Next(last + 1);
      if (column.empty() || !AtPunct(close, ')')) continue;
      const int scale = ScaleOf(qualifier, column);
      if (scale < 0) continue;
      // With scale 2, "STRING(r.price)" becomes "STRING(tv_decimal_text(r.price, 2))". The
      // additions are made inside existing tokens, because inserting new ones would shift
      // topFrom_, which Join uses later.
      tokens_[last].text += ", " + std::to_string(scale) + ")";
      tokens_[a].text = "tv_decimal_text(" + tokens_[a].text;
    }
  }

  // Gives the number of decimals, or -1 when the value needs no scaling. The first table that
  // matches the qualifier and reports a type for the column decides. The alias is accepted for the
  // first table alone.
  int ScaleOf(const std::string& qualifier, const std::string& column) const {
    for (const std::string& table : tables_) {
      if (!qualifier.empty() && AnsiCompareNoCase(qualifier, table) != 0 &&
          !(AnsiCompareNoCase(qualifier, baseAlias_) == 0 && table == tables_.front()))
        continue;
      const std::string type = Upper(declaredType_(table, column));
      if (type.empty()) continue;
      if (!type.starts_with("NUMERIC") && !type.starts_with("DECIMAL")) return -1;
      int p = 0, s = 0;
      const std::size_t open = type.find('(');
      if (open == std::string::npos) return 0;
      // "NUMERIC(10,2)" reads two numbers and gives 2; "NUMERIC(8)" reads one and falls through to
      // 0.
      if (std::sscanf(type.c_str() + open, "(%d,%d)", &p, &s) == 2) return s;
      return 0;
    }
    return -1;
  }
};

}  // namespace

// The Translator holds a reference to declaredType and lives just for this call, so the callback
// need not outlast it.
Translation Translate(std::string_view text, const DeclaredType& declaredType) {
  return Translator(text, declaredType).Run();
}

}  // namespace tv::esql
