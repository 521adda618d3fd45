#pragma once
// A printer context's document: the PDF that cairo writes and where it goes.
#include <cairo.h>

#include <string>

namespace tv::gdi {

struct PrintJob {
  ~PrintJob();
  std::string pdfPath;      // Linux path of the PDF being written
  std::string command;      // print command given the PDF at the end, or empty
  bool keepFile = true;     // false when the PDF is only handed to the command
  double widthPt = 595.0;   // page size in points
  double heightPt = 842.0;
  bool inDocument = false;
  bool inPage = false;
  int pages = 0;
  cairo_surface_t* pdf = nullptr;
};

}  // namespace tv::gdi
