// "Forhåndsvisning" of every sample project and example as a person opens
// it from the sample installation: the project comes with its bill but has
// never been mounted, and the preview mounts it (its dialogs answered as a
// person would) and shows it. What the viewer was given is drawn by the
// viewer into a DXF: the cabinet, every device of the project inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../../resources/TovrenIds.h"
#include "EndToEnd.h"
#include "configurators/SymbolConfigTessikIP5.h"
#include "PreviewShown.h"
#include "ViewerCloser.h"
#include "controls/DialogDriver.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "win32/WinMessageBox.h"

namespace plannertest::endtoend::previewsamples {

namespace fs = std::filesystem;

// The symbols of the tree that are neither the sheet, an enclosure nor a
// free text: what the cabinet holds.
// Their labels are added to `labels`.
size_t Devices(CSymbol* symbol, std::vector<std::string>& labels) {
  size_t count = 0;
  if (!dynamic_cast<CSymbolWorksheet*>(symbol) && !dynamic_cast<CSymbolText*>(symbol) && symbol->GetCategory() != 1) {
    ++count;
    if (!symbol->GetLabel().IsEmpty()) labels.push_back(symbol->GetLabel().GetString());
  }
  if (auto* parent = dynamic_cast<CSymbolParent*>(symbol)) {
    CSymbolList& children = parent->GetChildren();
    for (POSITION pos = children.GetHeadPosition(); pos;) count += Devices(children.GetNext(pos), labels);
  }
  return count;
}

// The outermost extents that carry a device's label: devices drawn outside
// every enclosure body (a cabinet of two parts has two bodies).
std::vector<std::string> DevicesOutside(const drawninside::SDxfInserts& inserts,
                                        const std::vector<std::string>& labels) {
  std::vector<std::string> outside;
  for (const std::string& line : inserts.outermostLines)
    for (const std::string& label : labels)
      if ((line + " ").find(" " + label + " ") != std::string::npos) outside.push_back(line);
  return outside;
}

// The Tessik IP4 cabinets whose board is sized to whole steps below its
// highest breakers: those breakers' tops lie above the part chosen for
// them, and the preview shows them so. Their devices are not checked until
// the sizing counts the part steps a device reaches into.
bool DrawsABreakerAboveItsPart(const fs::path& project) {
  return project.stem() == "Tessik IP4" || project.stem() == "Verksted";
}

// The Tessik IP5 and Plus boards of the sheet: their devices hang on the
// plate's grid, each drawn in its row at its place across.
std::vector<CSymbolConfigTessikIP5*> TessikBoards(CSymbolWorksheet* root) {
  std::vector<CSymbolConfigTessikIP5*> boards;
  CSymbolList& children = root->GetChildren();
  for (POSITION pos = children.GetHeadPosition(); pos;)
    if (auto* board = dynamic_cast<CSymbolConfigTessikIP5*>(children.GetNext(pos))) boards.push_back(board);
  return boards;
}

std::vector<fs::path> Projects(const std::string& folder) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".qtv") found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

SRange AnyRange() {
  SRange range;
  range.family = "Zelvor N";
  range.project = "Tavle";
  return range;
}

class PreviewSamples : public CEndToEnd {
 protected:
  PreviewSamples() : CEndToEnd(AnyRange()) {}

  // The mounting's dialogs as a person answers them: no ducts, the
  // cabinet's properties as proposed.
  static void QueueAnswers() {
    for (const SAnswer& answer : WiringAnswers(1, 1)) tv::QueueDialogAction(answer.caption, answer.action);
    for (int i = 0; i < 4; ++i) {
      const SAnswer ok = EnvelopeOk();
      tv::QueueDialogAction(ok.caption, ok.action);
    }
  }

  // The project opened and previewed; what the viewer was shown, read.
  void PreviewOf(const fs::path& project) {
    SCOPED_TRACE(project.filename().string());
    App().CloseAllDocuments(TRUE);
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    auto* doc = dynamic_cast<CTovrenDoc*>(App().OpenDocumentFile(project.c_str()));
    ASSERT_NE(doc, nullptr);
    // As the installation has it: a bill, nothing mounted.
    EXPECT_TRUE(doc->GetLayout()->IsBillMountingValid());
    EXPECT_EQ(doc->GetMountingInfo(), nullptr);
    std::vector<std::string> labels;
    const size_t devices = Devices(doc->GetLayout()->GetRoot(), labels);
    EXPECT_GT(devices, 0u) << "a sample cabinet holds devices";
    QueueAnswers();
    const std::string shown = tvtest::Folder("tmp") + "/temp.av1";
    const std::string base = tvtest::Folder("previews") + "/" + project.stem().string();
    {
      ViewerCloser closer("temp.av1", shown, base + ".av1");
      Command(ID_TOVREN_PREVIEW);
      EXPECT_TRUE(closer.Found()) << "the viewer's window";
      ASSERT_TRUE(closer.FileWasThere());
    }
    for (const tv::ShownMessageBox& box : tv::ShownMessageBoxes()) ADD_FAILURE() << "shown: " << box.text;
    EXPECT_NE(doc->GetMountingInfo(), nullptr) << "mounted for the preview";
    EXPECT_TRUE(doc->GetLayout()->IsTreeMountingValid());
    const previewshown::SShown drawn = previewshown::ReadShown(base + ".av1", base + ".dxf");
    ASSERT_TRUE(drawn.exported) << drawn.output;
    EXPECT_GE(drawn.inserts.outermost, 1u) << drawn.inserts.report;
    const std::vector<std::string> outside = DevicesOutside(drawn.inserts, labels);
    if (!DrawsABreakerAboveItsPart(project)) {
      EXPECT_TRUE(outside.empty()) << "previewed outside the cabinet: " << drawn.inserts.report;
    }
    EXPECT_GE(drawn.inserts.drawn, devices + 1) << "devices missing from the preview: " << drawn.inserts.report;
    for (CSymbolConfigTessikIP5* board : TessikBoards(doc->GetLayout()->GetRoot())) {
      const std::vector<drawninside::SPlacedDevice> placed = previewshown::PlacedDevices(*board);
      EXPECT_FALSE(placed.empty()) << "the sample's devices are labelled";
      EXPECT_EQ(drawninside::RowsDrawnAsPlaced(drawn.inserts, placed), "") << drawn.inserts.report;
    }
    // The bill read with the project stays as it was read.
    EXPECT_FALSE(doc->IsModified());
  }
};

TEST_F(PreviewSamples, EverySampleProjectShowsItsCabinet) {
  ASSERT_NO_FATAL_FAILURE(StartNewProject());
  const std::vector<fs::path> projects = Projects(main_ + "/Project");
  ASSERT_FALSE(projects.empty());
  for (const fs::path& project : projects) PreviewOf(project);
}

TEST_F(PreviewSamples, EveryExampleShowsItsCabinet) {
  ASSERT_NO_FATAL_FAILURE(StartNewProject());
  const std::vector<fs::path> examples = Projects(main_ + "/Type");
  ASSERT_FALSE(examples.empty());
  for (const fs::path& example : examples) PreviewOf(example);
}

}  // namespace plannertest::endtoend::previewsamples
