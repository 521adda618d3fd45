#pragma once
// What a print onto the platform's PDF printer wrote, as the poppler tools
// read it: the page count and size, the text, and a picture of the page.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace plannertest::printedpdf {

// "Pages" and "Page size" of pdfinfo's answer on the file.
struct PdfFacts {
  int pages = -1;
  std::string size;
};

inline PdfFacts ReadPdf(const std::string& path) {
  PdfFacts facts;
  FILE* pipe = ::popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return facts;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) {
    const std::string text(line);
    if (text.rfind("Pages:", 0) == 0) facts.pages = std::atoi(text.c_str() + 6);
    if (text.rfind("Page size:", 0) == 0) facts.size = text.substr(text.find_first_not_of(' ', 10));
  }
  ::pclose(pipe);
  if (!facts.size.empty()) facts.size.erase(facts.size.find_last_not_of("\r\n ") + 1);
  return facts;
}

// The printed page as a picture beside it (looked at, and measured).
inline void RenderPdf(const std::string& pdf, const std::string& png) {
  const std::string command = "pdftoppm -png -r 40 -singlefile '" + pdf + "' '" + png.substr(0, png.size() - 4) + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace plannertest::printedpdf
