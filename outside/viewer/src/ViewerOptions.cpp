// Reading the viewer's command line (already split into arguments).
#include "ViewerOptions.h"

#include <cctype>
#include <cstdlib>

namespace {

// Passes only when strtol stops at the closing NUL: "12" and "-3" succeed, "12x" and "" fail. With
// "12x", out has still been set to 12.
bool Number(const std::string& text, long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return end && *end == '\0';
}

std::string Lower(std::string s) {
  // The cast keeps letters above 127 from reaching tolower as negative values, which it does not
  // accept.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Fills out while reading, so a false return can leave earlier options already stored; a repeated
// option overwrites its earlier value.
bool ParseViewerOptions(const std::vector<std::string>& arguments, ViewerOptions& out, std::string& error) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Lowered for comparing only; file names are kept below as typed.
    const std::string option = Lower(arguments[i]);
    const bool hasValue = i + 1 < arguments.size();
    long number = 0;
    if (option == "/from" || option == "/view" || option == "/screen") {
      if (!hasValue || !Number(arguments[i + 1], number)) {
        error = option + " needs a number";
        return false;
      }
      // Steps over the value, which would otherwise be read next as a file name.
      ++i;
      if (option == "/from") out.from = static_cast<unsigned long>(number);
      if (option == "/view") out.view = static_cast<unsigned>(number);
      if (option == "/screen") out.fitToScreen = number != 0;
    } else if (option == "/p") {
      out.action = ViewerOptions::Action::Print;
    } else if (option == "/export") {
      out.action = ViewerOptions::Action::Export;
    } else if (option == "/exportformat") {
      if (!hasValue) {
        error = "/exportformat needs emf, dxf or dwg";
        return false;
      }
      const std::string value = Lower(arguments[++i]);
      // "DXF14" gives format "dxf" and formatNumber 14; plain "dxf" gives 0. A shorter value such
      // as "dx" is simply rejected.
      out.format = value.substr(0, 3);
      if (out.format != "emf" && out.format != "dxf" && out.format != "dwg") {
        error = "unknown export format " + value;
        return false;
      }
      if (value.size() > 3 && !Number(value.substr(3), number)) {
        error = "bad number after the export format: " + value;
        return false;
      }
      out.formatNumber = value.size() > 3 ? int(number) : 0;
    } else if (option.size() > 1 && option[0] == '/' && option.find('/', 1) == std::string::npos &&
               option.find('.') == std::string::npos) {
      // A word like "/x"; a Linux path ("/tmp/a.av1") is a file name.
      error = "unknown option " + arguments[i];
      return false;
    } else {
      names.push_back(arguments[i]);
    }
  }
  if (names.empty()) {
    error = "no layout file given";
    return false;
  }
  // Names count by position, wherever options stand between them: layout first, export target
  // second, and the second matters only with /export.
  out.file = names[0];
  if (out.action == ViewerOptions::Action::Export) {
    if (names.size() < 2) {
      error = "no export file given";
      return false;
    }
    out.exportFile = names[1];
  }
  return true;
}
