#pragma once
// What the preview showed, read back: the layout file the viewer was given
// (kept by ViewerCloser while the viewer had it), drawn by the viewer
// itself into a DXF (the same whole-sheet drawing its window shows) and
// read by ezdxf: each drawn insert, and the outermost ones (the cabinet).
#include <filesystem>
#include <string>

#include "DrawnInside.h"
#include "symbols/BibInterface.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

namespace plannertest::previewshown {

struct SShown {
  bool exported = false;
  drawninside::SDxfInserts inserts;
  std::string output;  // the viewer's own words
};

// `sheetText`: a text the user put beside the board, which counts for no
// insert; `slack`: the share of the drawing's size an edge may pass.
inline SShown ReadShown(const std::string& shown, const std::string& dxf, const std::string& sheetText = "",
                        double slack = 0.001) {
  SShown result;
  const auto quoted = [](const std::string& path) { return "'" + path + "'"; };
  // The library file is the planner's while it is open, as for its own
  // viewer starts.
  CBibInterface::Close(false);
  result.output = tvtest::CommandOutput("TOVREN_DISPLAY=headless " + quoted(tvtest::BinaryDir() + "/bin/ArbolinViewer") +
                                        " /from 0 /export " + quoted(shown) + " " + quoted(dxf) +
                                        " /exportformat dxf");
  CBibInterface::Open();
  result.exported = std::filesystem::exists(dxf);
  if (result.exported) result.inserts = drawninside::DxfInserts(dxf, sheetText, slack);
  return result;
}

}  // namespace plannertest::previewshown
