#pragma once
// The whole planner as a new user works it, on a copy of the sample
// installation in the test's own folder: the start and new-project
// dialogs, devices dropped from the range's tablets by the mouse, a busbar
// set and a text, the bill of materials (mounting dialogs answered, an
// accessory chosen, the sheet printed, mailed and exported), the worksheet
// printed and previewed, the project saved, the planner ended and started
// again on the project from the start dialog's list; then the products read
// by the outside tools that a user's other programs are.
//
// A range's test gives its description (SRange) and calls the steps in
// order, adding checks of its own on what the steps noted.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../ProjectFileTestSupport.h"
#include "PlannerApp.h"
#include "WorksheetInput.h"
#include "controls/DialogDriver.h"

class CTovrenCursorDrag;
class CTovrenDoc;
class CTovrenView;
class CSymbol;
class CSymbolParent;

namespace plannertest::drawninside {
struct SDxfInserts;
}

namespace plannertest::endtoend {

// A hook's y that means "on the middle line of the board's segmented rail".
constexpr int kOnRail = -0x7FFF;

// A device taken from a tablet's cell and hung on the range's board: the
// board-local point where its hook (origin) goes.
struct SDevice {
  std::string tablet;
  int cell = 0;
  std::string reference;  // what the cell gives
  CPoint hook;            // y kOnRail: on the middle line of the board's rail
};

// The busbar set dialog's answers and where the set goes: the assembly's
// hook on the board, then the bars onto the assembly's bar zone, `bars`
// from the assembly's origin.
struct SBusbarSet {
  std::string width;  // the envelope width entry
  std::string icc;    // the short-circuit current entry
  CPoint assembly;    // board-local, y kOnRail as for devices
  CPoint bars;        // from the assembly's origin
};

// One answer to a dialog the mounting opens: its caption part and what
// the user does at one idle of it (the last answer of a dialog ends it).
struct SAnswer {
  std::string caption;
  tv::DialogAction action;
};

// The accessory chosen for a line of the bill on the selection sheet's
// accessory page, with the group's quantity.
struct SAccessory {
  std::string line;
  std::string accessory;
  int count = 1;
};

struct SRange {
  std::string family;   // the new-project dialog's entry
  std::string project;  // the project's name
  size_t bodies = 1;     // enclosure bodies the layout draws (a Tessik IP4 cabinet's parts)
  double dxfSlack = 0.001;  // the share of the drawing's size an insert may pass its enclosure by
  bool drawnInRows = false;  // the preview and the layout draw each device in its row, in order across
  int zelvorHs = -1;    // where the kit choice is offered: 1 the HS kit, 0 the system module
  std::vector<SDevice> devices;
  std::optional<SBusbarSet> busbarSet;
  std::string text;
  CPoint textAt;  // board-local
  std::vector<SAnswer> mountingAnswers;
  SAccessory accessory;
};

// Answers of the Zelvor-range mounting: the wiring dialog ("Kanaler",
// horizontal mode 1 none, 2 ducts, 3 guides; vertical 1 none, 2 ducts)
// and an envelope dialog's OK.
std::vector<SAnswer> WiringAnswers(int nHorizontal = 1, int nVertical = 1);
SAnswer ClickAnswer(const std::string& caption, int id);
SAnswer EnvelopeOk();

// The products a run leaves, by the step that wrote them.
struct SProducts {
  std::string billPdf, worksheetPdf, xlsx, mailText, draft;
  std::string qtv, dat, txt, vis;
};

class CEndToEnd : public ::testing::Test {
 protected:
  explicit CEndToEnd(SRange range);
  ~CEndToEnd() override;
  void SetUp() override;
  void TearDown() override;

  // ---- The steps, in the order a run takes them ----
  // The planner started as after installation; the start dialog's "new
  // empty project", then the new-project dialog's family and name.
  void StartNewProject();
  // Each device from its tablet's cell onto the board.
  void PlaceDevices();
  // The busbar set dialog confirmed and the set dropped (ranges with one).
  void InsertBusbarSet();
  // The text tool's dialog and the text dropped beside the board.
  void AddText();
  // "Stykkliste": the mounting's dialogs answered; in the bill's dialog the
  // accessory added, the sheet printed, mailed and exported; OK.
  void OpenBillOfMaterials();
  // The worksheet printed to PDF.
  void PrintWorksheet();
  // The preview shown by the viewer program, whose window is closed.
  void ShowPreview();
  // Save: the save dialog answered with the working folder's project.
  void SaveProject();
  // The planner ended, started again and the project opened from the
  // start dialog's list; the cabinet mounted again (answers queued again).
  void CloseAndReopen();
  // pdfinfo on both prints, the ".vis" through the viewer's DXF export
  // into ezdxf's audit and through the layout tree library, openpyxl on
  // the ".xlsx", the mail draft's attachment, and the ".txt" by csv and
  // its bytes.
  void ReadProducts();
  // Every step above in order, the busbar set where the range has one.
  void WorkAsANewUser();

  // ---- What a range's checks read ----
  CTovrenDoc* Doc() const { return doc_; }
  CSymbolParent* Board() const { return board_; }
  const SProducts& Products() const { return products_; }
  // The mount records of the cabinet as RecordLines writes them.
  std::string RecordDump() const;
  // The project's symbol tree: a line a symbol (class, symbol, reference,
  // position, turn, label), indented by depth.
  std::string SymbolTreeDump() const;
  // The run in the lines of a range's stored dump: the records of the first
  // mounting, the bill's lines and the nodes of the saved ".vis".
  std::string RunLines() const;

  const SRange range_;
  std::string main_, data_, work_, products_folder_;
  SProducts products_;
  std::vector<CSymbol*> placed_;           // the devices, as dropped
  std::vector<std::string> sheetShown_;    // column 4 of the bill's sheet when it opened
  std::vector<std::string> sheetAfter_;    // and after the accessory
  std::map<std::string, int> bill_;        // the bill after the dialog
  std::string dump_;                       // the records of the first mounting
  std::string symbols_;                    // the symbol tree as saved
  std::string reopenedSymbols_;
  std::map<std::string, int> reopenedBill_;
  std::string reopenedDump_;
  std::string dxfReport_, xlsxReport_, txtReport_;
  SLayoutTreeFile layoutTree_;              // the ".vis" as the layout tree library reads it

  // ---- Input as the user gives it ----
  CPoint Screen(CPoint worksheet) const;
  CPoint OnSheet(CPoint boardLocal) const;
  static void MoveTo(CPoint screen);
  static void Press(CPoint screen, int button = VK_LBUTTON);
  static void Release(CPoint screen, int button = VK_LBUTTON);
  static void Click(CPoint screen, int button = VK_LBUTTON);
  void Enter(CPoint worksheet);
  void Command(UINT id);
  void Repaint();
  std::string PngName(const std::string& name) const;
  // With the range's drawnInRows: each placed device drawn in the
  // inserts inside the enclosure, in its row's order across.
  void ExpectDrawnInRows(const drawninside::SDxfInserts& inserts) const;
  std::string Png(const std::string& name) const;

  // ---- For a test that makes many projects of its range ----
  worksheet::CFocusApp& App() const { return *app_; }
  CTovrenView* View() const { return view_; }
  // The current project closed unsaved, and a new one of the range made
  // through the new-project dialog, as StartNewProject made the first.
  void NewProjectAgain();
  void QueueMountingAnswers() const;
  // The symbol carried by the pointer until its hook (origin) is at that
  // place of the sheet, and dropped there.
  void CarryAndDrop(CTovrenCursorDrag* drag, CPoint hookOnSheet);
  // The layout tree file drawn by the viewer into a DXF; what it said.
  static std::string ExportDxf(const std::string& vis, const std::string& dxf);

 private:
  void InstallSample();
  void WriteMachineValues();
  void StartPlanner();
  void FindProject();
  void AnswerNewProjectDialog();
  CPoint BoardPoint(CPoint hook) const;
  CPoint TabletCell(const std::string& tablet, int cell) const;

  std::unique_ptr<worksheet::CFocusApp> app_;
  CTovrenDoc* doc_ = nullptr;
  CTovrenView* view_ = nullptr;
  CSymbolParent* board_ = nullptr;
};

}  // namespace plannertest::endtoend
