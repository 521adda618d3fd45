// tvrc, the resource compiler: turns a resource script into a C++ source
// file that carries the resources and registers them with their module.
//
//   tvrc --module NAME --output OUT.cpp [--depfile OUT.d] [SCRIPT.rc...]
//
// Without a script the module gets an empty table (and still its handle).
// Several scripts of one module make one table: a library whose resources
// lie in two folders shares its string blocks between them, so the blocks
// must be merged, and an id defined in two scripts is refused like one
// defined twice in one.
// The script is UTF-8; see Rc.h for what it may hold. VERSIONINFO blocks are
// read and left out. Errors are reported as "file:line: error: text", with
// exit code 1 and no output written.
#include "Rc.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Options {
  std::string module;
  std::string output;
  std::string depfile;
  std::vector<std::string> scripts;
};

int Usage() {
  std::fprintf(stderr, "usage: tvrc --module NAME --output OUT.cpp [--depfile OUT.d] [SCRIPT.rc...]\n");
  return 2;
}

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* target = arg == "--module" ? &o.module : arg == "--output" ? &o.output
                        : arg == "--depfile" ? &o.depfile : nullptr;
    if (target != nullptr) {
      if (++i == argc) return false;
      *target = argv[i];
    } else if (!arg.starts_with("-")) {
      o.scripts.push_back(arg);
    } else {
      return false;
    }
  }
  if (o.module.empty() || o.output.empty()) return false;
  for (char c : o.module) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

// Written beside the target and renamed, so a failed run leaves nothing half
// written.
void WriteFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw rc::Error{{path, 0}, "cannot write " + path};
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) throw rc::Error{{path, 0}, "cannot write " + path};
}

std::string DependencyLine(const std::string& output, const std::set<std::string>& files) {
  auto escape = [](const std::string& path) {
    std::string out;
    for (char c : path) {
      if (c == ' ' || c == '#' || c == '$') out += '\\';
      out += c;
    }
    return out;
  };
  std::string line = escape(output) + ":";
  for (const std::string& f : files) line += " " + escape(f);
  return line + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  try {
    rc::Preprocessor files;
    std::vector<rc::Token> tokens;
    std::string names;
    for (const std::string& script : options.scripts) {
      std::vector<rc::Token> more = files.Run(script);
      tokens.insert(tokens.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
      names += (names.empty() ? "" : ", ") + script;
    }
    std::vector<rc::Resource> resources;
    if (!options.scripts.empty()) resources = rc::ParseResources(tokens, files);
    WriteFile(options.output, rc::GeneratedSource(options.module, names, resources));
    if (!options.depfile.empty()) WriteFile(options.depfile, DependencyLine(options.output, files.FilesRead()));
  } catch (const rc::Error& e) {
    if (e.where.line > 0) {
      std::fprintf(stderr, "%s:%d: error: %s\n", e.where.file.c_str(), e.where.line, e.message.c_str());
    } else {
      std::fprintf(stderr, "%s: error: %s\n", e.where.file.c_str(), e.message.c_str());
    }
    return 1;
  }
  return 0;
}
