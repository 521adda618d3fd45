// dbload: runs the statements of SQL files on a database file made by
// dbinitw, through the embedded-SQL client, so that the tables and indexes
// are built with the client's collation. The files are UTF-8; the client
// takes Windows-1252, so each statement is converted before it is sent.
//
//   dbload [--database NAME] DATABASE FILE.sql...
//       runs every statement (ended by ';') of the files, or only those of
//       the sections "-- @database NAME" when a name is given; one commit at
//       the end, nothing kept when a statement fails.
//   dbload --check [--database NAME] DATABASE FILE.sql...
//       prepares each line of the files (one statement a line; blank lines
//       and "--" lines skipped) without running it, and lists those the
//       database refuses. Exit code 1 when any is refused.
#include "esql/DatabaseFile.h"
#include "esql/SqlText.h"
#include "esql/esqlapi.h"
#include "win32/WinText.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Statement {
  std::string file;
  int line = 0;
  std::string text;  // UTF-8
};

constexpr const char* kSectionMark = "-- @database ";

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// The section a "-- @database NAME" line opens, or "" when the line is none.
std::string SectionOf(const std::string& line) {
  if (line.rfind(kSectionMark, 0) != 0) return {};
  std::string name = line.substr(std::string(kSectionMark).size());
  while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
  return name;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Statements ended by ';' outside quotes and comments; the line is where each starts.
void SplitStatements(const std::string& file, const std::string& text, const std::string& section,
                     std::vector<Statement>& out) {
  std::string current = "";  // section of the text read so far; "" before any mark
  Statement st{file, 1, {}};
  int line = 1;
  auto flush = [&] {
    if (!Blank(st.text) && (section.empty() || section == current)) out.push_back(st);
    st.text.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if ((i == 0 || text[i - 1] == '\n') && text.compare(i, std::string(kSectionMark).size(), kSectionMark) == 0) {
      const std::size_t end = text.find('\n', i);
      flush();
      current = SectionOf(text.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? text.size() : end;
      continue;
    }
    if (Blank(st.text)) st.line = line;
    const std::size_t skipped = tv::SqlSkipQuoted(text, i);
    if (skipped != i) {
      const bool comment = text[i] == '-' || text[i] == '/';
      for (std::size_t k = i; k < skipped; ++k) line += text[k] == '\n';
      if (!comment) st.text.append(text, i, skipped - i);
      else if (text[i] == '-') st.text += '\n';
      i = skipped;
      continue;
    }
    if (text[i] == ';') {
      flush();
    } else {
      st.text += text[i];
      line += text[i] == '\n';
    }
    ++i;
  }
  flush();
}

// One statement a line, for --check.
void SplitLines(const std::string& file, const std::string& text, const std::string& section,
                std::vector<Statement>& out) {
  std::istringstream in(text);
  std::string current;
  int line = 0;
  for (std::string s; std::getline(in, s);) {
    ++line;
    if (!SectionOf(s).empty()) {
      current = SectionOf(s);
      continue;
    }
    if (Blank(s) || s.rfind("--", 0) == 0) continue;
    if (!section.empty() && section != current) continue;
    while (!s.empty() && (s.back() == '\r' || s.back() == ';')) s.pop_back();
    out.push_back({file, line, s});
  }
}

std::string Message(const SQLCA& ca) {
  return std::string(ca.sqlerrmc, strnlen(ca.sqlerrmc, sizeof ca.sqlerrmc)) + " (" + std::to_string(ca.sqlcode) + ")";
}

void Report(const Statement& st, const SQLCA& ca) {
  std::fprintf(stderr, "%s:%d: %s\n  %s\n", st.file.c_str(), st.line, tv::AnsiToUtf8(Message(ca)).c_str(),
               st.text.c_str());
}

int Usage() {
  std::fprintf(stderr, "usage: dbload [--check] [--database NAME] DATABASE FILE.sql...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string section, database;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--check") check = true;
    else if (a == "--database" && i + 1 < argc) section = argv[++i];
    else if (a.rfind("--", 0) == 0) return Usage();
    else if (database.empty()) database = a;
    else files.push_back(a);
  }
  if (database.empty() || files.empty()) return Usage();

  std::vector<Statement> statements;
  for (const std::string& f : files) {
    std::string text;
    if (!ReadFile(f, text)) {
      std::fprintf(stderr, "dbload: cannot read %s\n", f.c_str());
      return 2;
    }
    if (check) SplitLines(f, text, section, statements);
    else SplitStatements(f, text, section, statements);
  }

  std::string user, password;
  tv::esql::DefaultLogin(user, password);
  SQLCA ca;
  db_init(&ca);
  const std::string connect = "UID=" + user + ";PWD=" + password + ";CON=dbload;DBF=" + tv::Utf8ToAnsi(database);
  db_connect(&ca, connect.c_str());
  if (ca.sqlcode < 0) {
    std::fprintf(stderr, "dbload: %s: %s\n", database.c_str(), tv::AnsiToUtf8(Message(ca)).c_str());
    db_fini(&ca);
    return 1;
  }
  int refused = 0;
  for (const Statement& st : statements) {
    const std::string ansi = tv::Utf8ToAnsi(st.text);
    if (check) {
      a_sql_statement_number handle = 0;
      db_prepare(&ca, nullptr, "dbload check", &handle, ansi.c_str(), nullptr, nullptr, 0, 0);
      if (ca.sqlcode < 0) {
        Report(st, ca);
        ++refused;
        continue;
      }
      db_drop(&ca, nullptr, "dbload check", &handle);
    } else {
      db_execute_immediate(&ca, ansi.c_str(), 0);
      if (ca.sqlcode < 0) {
        Report(st, ca);
        db_rollback(&ca, 0);
        db_fini(&ca);
        return 1;
      }
    }
  }
  if (!check) {
    db_commit(&ca, 0);
    if (ca.sqlcode < 0) {
      std::fprintf(stderr, "dbload: commit: %s\n", tv::AnsiToUtf8(Message(ca)).c_str());
      db_fini(&ca);
      return 1;
    }
  }
  db_fini(&ca);
  if (check) std::printf("%zu statements, %d refused\n", statements.size(), refused);
  return refused ? 1 : 0;
}
