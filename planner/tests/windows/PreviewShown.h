#pragma once
// What the preview showed, read back: the layout file the viewer was given
// (kept by ViewerCloser while the viewer had it), drawn by the viewer
// itself into a DXF (the same whole-sheet drawing its window shows) and
// read by ezdxf: each drawn insert, and the outermost ones (the cabinet).
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawnInside.h"
#include "configurators/SymbolConfigBoard.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolText.h"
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

// The devices a board holds (not the boards beside it, its busbar
// assemblies or its texts), each by its label (its reference when it has
// none: the text its drawing carries) with its extent on the sheet as the
// worksheet has it.
inline std::vector<drawninside::SPlacedDevice> PlacedDevices(CSymbolParent& board) {
  std::vector<drawninside::SPlacedDevice> placed;
  CSymbolList& children = board.GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;) {
    CSymbol* child = children.GetNext(pos);
    if (dynamic_cast<CSymbolConfigBoard*>(child) || dynamic_cast<CSymbolBusbarMecanique*>(child) ||
        dynamic_cast<CSymbolText*>(child))
      continue;
    const CString name = child->GetLabel().IsEmpty() ? child->GetReferenceName() : child->GetLabel();
    if (name.IsEmpty()) continue;
    CRect extent;
    child->GetRect(&extent);
    POINT a{0, 0}, b{0, 0};
    child->LocalToAbsolute(&a, extent.left, extent.top);
    child->LocalToAbsolute(&b, extent.right, extent.bottom);
    drawninside::SPlacedDevice device;
    device.label = name.GetString();
    device.left = std::min(a.x, b.x), device.right = std::max(a.x, b.x);
    device.bottom = std::min(a.y, b.y), device.top = std::max(a.y, b.y);
    placed.push_back(device);
  }
  return placed;
}

}  // namespace plannertest::previewshown
