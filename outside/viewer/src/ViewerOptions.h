#pragma once
// The viewer's command line.
#include <string>
#include <vector>

struct ViewerOptions {
  enum class Action { Display, Print, Export };
  unsigned long from = 0;  // the window told when the viewer ends; 0 none
  Action action = Action::Display;
  std::string file;        // the layout description file
  std::string exportFile;  // the export's target
  std::string format;      // "emf", "dxf" or "dwg"; empty: by the file's extension
  int formatNumber = 0;
  unsigned view = 1;
  bool fitToScreen = true;
};

// False with the reason in `error` for a line it cannot use.
bool ParseViewerOptions(const std::vector<std::string>& arguments, ViewerOptions& out, std::string& error);
