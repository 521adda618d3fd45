// The preprocessor of resource scripts and the headers they include.
#include "Rc.h"

#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <cctype>
#include <filesystem>

namespace rc {
namespace {

// Turns a script and the files it includes into one flat list of tokens, with comments, directives
// and macros already dealt with. A file is read whole, freed of comments and split into lines;
// directives change the macros or the stack of open conditions, and other lines are tokenized and
// expanded if the current condition is active. An include is processed on the spot by recursion
// into the same token list. Macros and conditions are shared by all files, so a definition counts
// from its line onward, across file borders.
constexpr int kMaxIncludeDepth = 32;

std::string Trim(std::string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
  return std::string(text.substr(a, b - a));
}

// Comments become spaces; line breaks stay, so line numbers hold. Strings are
// stepped over, so "//" inside one is text.
std::string WithoutComments(const std::string& text, const std::string& file) {
  std::string out;
  out.reserve(text.size());
  int line = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (c == '"') {
      out.push_back(c);
      // Copies the string unchanged. A backslash takes the next character along, and a doubled
      // quote stands for a quote inside the string, so neither ends it.
      for (++i; i < text.size() && text[i] != '\n'; ++i) {
        out.push_back(text[i]);
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
          out.push_back(text[++i]);
        } else if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            out.push_back(text[++i]);
          } else {
            break;
          }
        }
      }
      if (i < text.size() && text[i] == '\n') {
        --i;  // the line break is handled above; the tokenizer reports the open string
      }
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      if (i < text.size()) {
        out.push_back('\n');
        ++line;
      }
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const int startLine = line;
      i += 2;
      while (i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) {
        if (text[i] == '\n') {
          out.push_back('\n');
          ++line;
        }
        ++i;
      }
      if (i >= text.size()) Fail({file, startLine}, "a comment is not closed");
      ++i;
      out.push_back(' ');
      continue;
    }
    out.push_back(c);
  }
  return out;
}

// Empty text gives one empty line, and so does the end of a text that closes with a line break.
// Dropping \r lets files with Windows line ends read the same.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// "app.rc" gives "." and "/app.rc" gives an empty string, which Resolve turns into "/" plus the
// name.
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The error_code form answers false where the other overload would throw.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

Preprocessor::Preprocessor() : macros_(PredefinedMacros()) {}

std::vector<Token> Preprocessor::Run(const std::string& script) {
  // The token list starts empty, but macros_ is left as it stands, so definitions from an earlier
  // call still hold.
  tokens_.clear();
  ProcessFile(script, Location{script, 0}, 0);
  return std::move(tokens_);
}

std::string Preprocessor::Resolve(const std::string& name, const Location& from) const {
  std::string unix = name;
  for (char& c : unix) {
    if (c == '\\') c = '/';
  }
  std::vector<std::string> candidates;
  if (!unix.empty() && unix[0] == '/') {
    candidates.push_back(unix);
  } else {
    // The folder of the including file comes first, so a header beside it wins over one of the
    // same name relative to the working directory.
    if (!from.file.empty()) candidates.push_back(DirectoryOf(from.file) + "/" + unix);
    candidates.push_back(unix);
  }
  for (const std::string& candidate : candidates) {
    if (IsFile(candidate)) return candidate;
    // Tried only after the spelling as written has failed for this candidate.
    const std::string matched = tv::LinuxPath(tv::Utf8ToAnsi(candidate));
    if (IsFile(matched)) return matched;
  }
  Fail(from, "cannot find file \"" + name + "\"");
}

// The innermost condition is enough, because one opened inside a skipped region never becomes
// active.
bool Preprocessor::Active() const { return conditions_.empty() || conditions_.back().active; }

void Preprocessor::ProcessFile(const std::string& path, const Location& from, int depth) {
  // The script itself has depth 0, so 32 nested includes pass and the next one fails.
  if (depth > kMaxIncludeDepth) Fail(from, "includes nested too deep (a file includes itself?)");
  const std::vector<uint8_t> bytes = ReadFileBytes(path, from);
  filesRead_.insert(path);
  std::string text(bytes.begin(), bytes.end());
  // A UTF-8 byte order mark would otherwise stand before a # on the first line and hide the
  // directive.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  const std::vector<std::string> lines = Lines(WithoutComments(text, path));
  const size_t openConditions = conditions_.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const Location where{path, static_cast<int>(i + 1)};
    std::string line = lines[i];
    const std::string trimmed = Trim(line);
    if (trimmed.starts_with("#")) {
      // Only directives may continue on the next line. Stepping i along keeps later line numbers
      // right, while the joined directive is reported at its first line.
      while (!line.empty() && Trim(line).ends_with("\\") && i + 1 < lines.size()) {
        line = Trim(line);
        line.pop_back();
        line += " " + lines[++i];
      }
      // Called in skipped regions too, so that nested #if and #endif stay paired.
      Directive(Trim(line).substr(1), where, depth);
      continue;
    }
    if (!Active() || trimmed.empty()) continue;
    std::set<std::string> expanding;
    Expand(Tokenize(line, where), tokens_, expanding);
  }
  // Checked at the end of each file, so an include cannot leave a condition open for the file that
  // includes it.
  if (conditions_.size() > openConditions) Fail(conditions_.back().where, "#if without #endif");
}

void Preprocessor::Directive(const std::string& line, const Location& where, int depth) {
  const std::vector<Token> words = Tokenize(line, where);
  const std::string name = words.empty() ? std::string() : words[0].text;
  const std::string rest = Trim(std::string_view(line).substr(std::min(line.size(), line.find(name) + name.size())));
  if (name == "if" || name == "ifdef" || name == "ifndef") {
    bool value = false;
    // In a skipped region the condition is not evaluated, but an entry is still pushed for the
    // matching #endif to remove.
    if (Active()) {
      if (name == "if") {
        value = EvalCondition(rest, where) != 0;
      } else {
        if (words.size() < 2 || words[1].kind != TokenKind::Identifier) Fail(where, "#" + name + " needs a name");
        value = macros_.count(words[1].text) == (name == "ifdef" ? 1u : 0u);
      }
    }
    conditions_.push_back({Active(), Active() && value, Active() && value, false, where});
    return;
  }
  if (name == "elif" || name == "else" || name == "endif") {
    if (conditions_.empty()) Fail(where, "#" + name + " without #if");
    Condition& c = conditions_.back();
    if (name == "endif") {
      conditions_.pop_back();
      return;
    }
    if (c.sawElse) Fail(where, "#" + name + " after #else");
    if (name == "else") {
      c.sawElse = true;
      c.active = c.parentActive && !c.taken;
    } else {
      // Once a branch has been taken, the && stops before EvalCondition, so later conditions are
      // not evaluated at all.
      c.active = c.parentActive && !c.taken && EvalCondition(rest, where) != 0;
    }
    // Remembers that some branch was active: after #if 0 and #elif 1 this is true, and #else stays
    // inactive.
    c.taken = c.taken || c.active;
    return;
  }
  if (!Active()) return;
  if (name == "define") {
    if (words.size() < 2 || words[1].kind != TokenKind::Identifier) Fail(where, "#define needs a name");
    Macro macro;
    // The search starts behind the directive's name, because a macro's name may occur in it, as
    // fin does in define.
    const size_t after = line.find(words[1].text, line.find(name) + name.size()) + words[1].text.size();
    // The bracket must touch the name: A(x) takes arguments, while A (1) is a plain macro with the
    // body (1). The first kind is stored without a body, and only its use is an error.
    macro.functionLike = after < line.size() && line[after] == '(';
    if (!macro.functionLike) macro.body.assign(words.begin() + 2, words.end());
    macros_[words[1].text] = std::move(macro);
  } else if (name == "undef") {
    if (words.size() >= 2) macros_.erase(words[1].text);
  } else if (name == "include") {
    if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') || (rest.front() == '<' && rest.back() == '>'))) {
      Fail(where, "#include needs \"file\" or <file>");
    }
    const std::string file = rest.substr(1, rest.size() - 2);
    // Returns before Resolve, so such a header is neither looked for nor read.
    if (IsSystemHeader(file)) return;
    ProcessFile(Resolve(file, where), where, depth + 1);
  } else if (name == "error") {
    Fail(where, "#error " + rest);
  } else if (name != "pragma" && name != "line" && !name.empty()) {
    Fail(where, "unknown directive #" + name);
  }
}

long long Preprocessor::EvalCondition(const std::string& text, const Location& where) {
  // "defined X" and "defined(X)" are answered before macros are expanded.
  const std::vector<Token> raw = Tokenize(text, where);
  // If macros were expanded first, a FOO defined as 1 would turn defined(FOO) into defined(1).
  std::vector<Token> resolved;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].kind != TokenKind::Identifier || raw[i].text != "defined") {
      resolved.push_back(raw[i]);
      continue;
    }
    const bool parens = i + 1 < raw.size() && raw[i + 1].Is("(");
    const size_t at = i + (parens ? 2 : 1);
    if (at >= raw.size() || raw[at].kind != TokenKind::Identifier) Fail(where, "defined needs a name");
    Token number = raw[i];
    number.kind = TokenKind::Number;
    number.value = macros_.count(raw[at].text) ? 1 : 0;
    resolved.push_back(number);
    // Moves to the last token used. For defined(FOO) that is i + 3, the closing bracket, and the
    // loop's own step goes past it.
    i = at + (parens ? 1 : 0);
  }
  std::vector<Token> expanded;
  std::set<std::string> expanding;
  Expand(resolved, expanded, expanding);
  if (expanded.empty()) Fail(where, "#if needs a condition");
  size_t pos = 0;
  const Value value = ReadExpression(expanded, pos, true);
  if (pos != expanded.size()) Fail(where, "unexpected '" + expanded[pos].text + "' in #if");
  return value.number;
}

void Preprocessor::Expand(const std::vector<Token>& in, std::vector<Token>& out,
                          std::set<std::string>& expanding) const {
  for (const Token& token : in) {
    auto macro = token.kind == TokenKind::Identifier ? macros_.find(token.text) : macros_.end();
    // A name already being expanded is passed through as it is, so #define A A gives the token A
    // instead of recursing without end.
    if (macro == macros_.end() || expanding.count(token.text)) {
      out.push_back(token);
      continue;
    }
    if (macro->second.functionLike) Fail(token.where, "macro " + token.text + " takes arguments; that is not supported");
    std::vector<Token> body = macro->second.body;
    // The body's tokens take the place of use, so later errors point at the script line and not at
    // the #define.
    for (Token& t : body) t.where = token.where;
    expanding.insert(token.text);
    Expand(body, out, expanding);
    // Removed again so that the same macro can be expanded when it appears a second time in the
    // line.
    expanding.erase(token.text);
  }
}

}  // namespace rc
