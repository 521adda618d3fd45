// The end-to-end run's steps (EndToEnd.h).
#include "EndToEnd.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "../ProjectFileTestSupport.h"
#include "../RecordDump.h"
#include "../../resources/TovrenIds.h"
#include "DrawnInside.h"
#include "NewProjectSupport.h"
#include "PreviewShown.h"
#include "PrintedPdf.h"
#include "SampleCopy.h"
#include "ViewerCloser.h"
#include "controls/CommonDialogDriver.h"
#include "framework/AfxResourceIds.h"
#include "display/Headless.h"
#include "document/TovrenDoc.h"
#include "layout/MountingInfo.h"
#include "layout/TovrenLayout.h"
#include "select/AccessPage.h"
#include "select/FrameSheet.h"
#include "select/Reference.h"
#include "select/ReferenceListCtrl.h"
#include "select/SelectApi.h"
#include "spreadsheet/SheetControl.h"
#include "symbols/AttrZone.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonCheckListDlg.h"
#include "tabulon/TabulonConfig.h"
#include "testsupport/CommandOutput.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"
#include "view/DragResult.h"
#include "view/TovrenCursorDrag.h"
#include "view/TovrenToolState.h"
#include "view/TovrenView.h"
#include "win32/RegText.h"
#include "win32/WinMenu.h"
#include "win32/WinRegistry.h"

namespace plannertest::endtoend {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStartDialog = "Velkommen";
constexpr const char* kNewProjectDialog = "Nytt prosjekt";
constexpr const char* kBillDialog = "Stykkliste";
constexpr const char* kSelectionSheet = "Produktutvalg";
constexpr const char* kBusbarDialog = "Samleskinneutvalg";
constexpr const char* kTextDialog = "Tekst";
constexpr int kNewList = 1123, kOpenList = 1122;
constexpr int kProjectName = 27033, kFamilyList = 27034, kSystemModule = 1144, kHighSeriesKit = 1145;
constexpr int kBusbarWidths = 26521, kBusbarIccs = 26558;
constexpr int kBillSheet = 27040;
constexpr int kAccessAdd = 26133;  // the accessory page's "add"
constexpr UINT kSheetExport = 2;   // the sheet's context menu: export

// The sheet's cell sizes as the control draws them: twips at 96 dots an
// inch, below a heading row of 18 pixels and right of a row band of 32.
constexpr int kHeadingHeight = 18, kRowBand = 32;

// A drop-down entry chosen by its text, as the user's choice reaches the
// dialog.
void Choose(HWND dialog, int id, const std::string& text) {
  HWND list = ::GetDlgItem(dialog, id);
  const int at = static_cast<int>(
      ::SendMessage(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
  ASSERT_GE(at, 0) << text;
  ::SendMessage(list, CB_SETCURSEL, at, 0);
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

spreadsheet::CSheetControl* SheetOf(HWND dialog) {
  HWND control = tv::FindDialogControl(dialog, kBillSheet);
  return control ? spreadsheet::CSheetControl::FromWindow(control) : nullptr;
}

std::vector<std::string> References(HWND dialog) {
  std::vector<std::string> out;
  spreadsheet::CSheetControl* sheet = SheetOf(dialog);
  if (!sheet) return out;
  for (long row = 1; !sheet->Text(row, 4).empty(); ++row) out.push_back(sheet->Text(row, 4));
  return out;
}

// The screen point in the middle of a cell of the sheet.
CPoint CellCentre(HWND dialog, long row, long col) {
  HWND control = tv::FindDialogControl(dialog, kBillSheet);
  const spreadsheet::CSheetGrid& grid = spreadsheet::CSheetControl::FromWindow(control)->Grid();
  int x = kRowBand;
  for (long c = 1; c < col; ++c)
    if (!grid.IsHidden(c)) x += grid.Width(c) * 96 / 1440;
  POINT pt{x + grid.Width(col) * 96 / 1440 / 2,
           kHeadingHeight + int(row - 1) * (spreadsheet::kRowHeight * 96 / 1440) + 8};
  ::ClientToScreen(control, &pt);
  return pt;
}

// The sheet's row of the line with that reference; 0 when none.
long RowOf(HWND dialog, const std::string& reference) {
  const std::vector<std::string> references = References(dialog);
  for (size_t i = 0; i < references.size(); ++i)
    if (references[i] == reference) return static_cast<long>(i + 1);
  return 0;
}

// On the selection sheet's accessory page: the accessory marked, added,
// the group's quantity typed and the choice applied.
void ChooseAccessory(HWND sheetWindow, const SAccessory& accessory) {
  CFrameSheet* sheet = GetFrameSheet();
  ASSERT_NE(sheet, nullptr);
  auto* access = static_cast<CAccessPage*>(sheet->GetPageOfBit(SELECT_PAGE_ACCESS));
  ASSERT_EQ(sheet->GetActivePage(), access) << "a line selected opens the accessory page";
  CReferenceListCtrl& list = access->GetAccessList();
  int marked = 0;
  std::string offered;
  for (int i = 0; i < list.GetItemCount(); ++i) offered += std::string(list.GetReference(i)->GetName()) + " ";
  for (int i = 0; i < list.GetItemCount(); ++i) {
    const bool wanted = list.GetReference(i)->GetName() == accessory.accessory.c_str();
    list.SetItemState(i, wanted ? LVIS_SELECTED : 0, LVIS_SELECTED);
    marked += wanted;
  }
  ASSERT_EQ(marked, 1) << accessory.accessory << " is offered among: " << offered;
  access->SendMessage(WM_COMMAND, MAKEWPARAM(kAccessAdd, BN_CLICKED),
                      reinterpret_cast<LPARAM>(access->GetDlgItem(kAccessAdd)->m_hWnd));
  tv::SetControlText(sheetWindow, IDC_SELECT_COUNT, std::to_string(accessory.count));
  HWND apply = tv::FindDialogControl(sheetWindow, ID_APPLY_NOW);
  ::EnableWindow(apply, TRUE);
  ::SendMessage(sheetWindow, WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), reinterpret_cast<LPARAM>(apply));
}

// A folder's one file of that extension; empty when there is none or more.
std::string OnlyFile(const std::string& folder, const std::string& extension) {
  std::string found;
  int n = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) found = entry.path().string(), ++n;
  return n == 1 ? found : std::string();
}

// Waits (three seconds times the time scale at the most) for a file the
// planner's helper program writes.
std::string AwaitFile(const std::function<std::string()>& find) {
  for (int i = 0; i < 300 * tvtest::TimeScale(); ++i) {
    const std::string path = find();
    if (!path.empty()) return path;
    ::Sleep(10);
  }
  return {};
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A path as the planner keeps it ("\\" between folders) as a file name here.
std::string PlannerPathToFile(const CString& path) {
  std::string file = path.GetString();
  std::replace(file.begin(), file.end(), '\\', '/');
  return file;
}

// The message boxes' texts on lines, for a failure's message.
std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += text + "\n";
  return out;
}

// The environment variable set for the scope, and put back after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

// ---- Answers ----

SAnswer ClickAnswer(const std::string& caption, int id) {
  return {caption, [id](HWND dialog) { ASSERT_TRUE(tv::ClickControl(dialog, id)) << id; }};
}

std::vector<SAnswer> WiringAnswers(int nHorizontal, int nVertical) {
  return {{"Kanaler",
           [nHorizontal, nVertical](HWND dialog) {
             tv::ClickControl(dialog, 1083 + nHorizontal);
             tv::ClickControl(dialog, 1087 + nVertical);
           }},
          ClickAnswer("Kanaler", IDOK)};
}

SAnswer EnvelopeOk() { return ClickAnswer("Utvalg av skapegenskaper", IDOK); }

// ---- The fixture ----

CEndToEnd::CEndToEnd(SRange range) : range_(std::move(range)) {}
CEndToEnd::~CEndToEnd() = default;

void CEndToEnd::SetUp() {
  CTovrenToolState::Get().Reset();
  tv::ResetDialogDriver();
  tv::ResetMessageBoxes();
  InstallSample();
  products_folder_ = tvtest::Folder("products");
  ::setenv("MAILVEK_DRAFTS", tvtest::Folder("drafts").c_str(), 1);
}

void CEndToEnd::TearDown() {
  if (app_) app_->Stop();
  app_.reset();
  ::unsetenv("MAILVEK_DRAFTS");
  ::unsetenv("TOVREN_PRINT_FILE");
  tv::ResetMessageBoxes();
  tv::ResetDialogDriver();
  CTovrenToolState::Get().Reset();
}

// The built sample installation copied below the test folder, its machine
// values pointing at the copies.
void CEndToEnd::InstallSample() {
  const SSampleCopy copy = CopyBuiltSample();
  main_ = copy.main;
  data_ = copy.data;
  work_ = main_ + "/Project";
  WriteMachineValues();
}

// The values of the sample's tovren.reg, its build folders made the
// copies' folders.
void CEndToEnd::WriteMachineValues() {
  const std::string built = tvtest::BinaryDir();
  const std::vector<std::pair<std::string, std::string>> moved = {
      {built + "/run/Tovren", main_}, {built + "/run/Brovane", tvtest::Folder("Brovane")}, {built + "/data", data_}};
  const tv::RegText text = tv::ParseRegText(tv::RegFileBytesToUtf8(ReadText(built + "/data/install/tovren.reg")));
  ASSERT_TRUE(text.hasHeader);
  ASSERT_TRUE(text.badLines.empty());
  for (const tv::RegTextEntry& entry : text.entries) {
    if (entry.kind != tv::RegTextEntry::Value) continue;
    const size_t cut = entry.key.find('\\');
    HKEY root = tv::PredefinedKeyByName(entry.key.substr(0, cut));
    ASSERT_NE(root, nullptr) << entry.key;
    std::vector<BYTE> data = entry.data;
    if (entry.type == REG_SZ) {
      std::string value(data.begin(), data.end());
      value = value.c_str();
      for (const auto& [from, to] : moved)
        if (value.rfind(from, 0) == 0) value = to + value.substr(from.size());
      // The run never writes into the build's sample installation.
      EXPECT_EQ(value.find(built), std::string::npos) << entry.name << " stays in the build: " << value;
      data.assign(value.begin(), value.end());
      data.push_back(0);
    }
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(root, entry.key.substr(cut + 1).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, entry.name.c_str(), 0, entry.type, data.data(), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
  }
}

// The planner as the program starts it, without the splash.
void CEndToEnd::StartPlanner() {
  app_ = std::make_unique<worksheet::CFocusApp>();
  ASSERT_TRUE(app_->Start({"/noimage"}));
}

void CEndToEnd::FindProject() {
  doc_ = nullptr, view_ = nullptr, board_ = nullptr;
  CMDIChildWnd* child = app_->GetMainFrame()->MDIGetActive();
  ASSERT_NE(child, nullptr) << "no project window";
  doc_ = dynamic_cast<CTovrenDoc*>(child->GetActiveDocument());
  view_ = dynamic_cast<CTovrenView*>(child->GetActiveView());
  ASSERT_NE(doc_, nullptr);
  ASSERT_NE(view_, nullptr);
  CSymbolList& children = doc_->GetLayout()->GetRoot()->GetChildren();
  ASSERT_FALSE(children.IsEmpty()) << "the range's enclosure";
  board_ = dynamic_cast<CSymbolParent*>(children.GetHead());
  ASSERT_NE(board_, nullptr);
  app_->GetMainFrame()->RecalcLayout();
  Pump();
  Repaint();
}

void CEndToEnd::AnswerNewProjectDialog() {
  tv::QueueDialogAction(kNewProjectDialog, [this](HWND dialog) {
    tv::SetControlText(dialog, kProjectName, range_.project);
    newproject::SelectEntry(dialog, kFamilyList, range_.family);
    if (range_.zelvorHs >= 0) {
      ASSERT_TRUE(newproject::Visible(dialog, kSystemModule)) << "the kit choice is offered";
      tv::ClickControl(dialog, range_.zelvorHs ? kHighSeriesKit : kSystemModule);
    }
  });
  tv::QueueDialogAction(kNewProjectDialog, [this](HWND dialog) {
    tv::SaveDialogPng(dialog, Png("new_project.png"));
    // A family of several matrices asks for one next: the first.
    newproject::AnswerMatrixChoiceIfAsked(*app_->GetCatalog(), range_.family);
    newproject::PressOk(dialog);
  });
}

void CEndToEnd::NewProjectAgain() {
  if (doc_) {
    doc_->SetModifiedFlag(FALSE);
    doc_->OnCloseDocument();
    Pump();
  }
  doc_ = nullptr, view_ = nullptr, board_ = nullptr;
  AnswerNewProjectDialog();
  app_->GetMainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
  Pump();
  ASSERT_NO_FATAL_FAILURE(FindProject());
}

void CEndToEnd::StartNewProject() {
  tv::QueueDialogAction(kStartDialog, [](HWND dialog) {
    EXPECT_EQ(SendDlgItemMessage(dialog, kNewList, LB_GETCURSEL, 0, 0), 0) << "a new empty project comes first";
    newproject::PressOk(dialog);
  });
  AnswerNewProjectDialog();
  ASSERT_NO_FATAL_FAILURE(StartPlanner());
  ASSERT_NO_FATAL_FAILURE(FindProject());
  EXPECT_EQ(doc_->GetProjectName(), range_.project.c_str());
  EXPECT_EQ(doc_->GetFamilyId(), app_->GetCatalog()->GetFamilyId(range_.family.c_str()));
  if (range_.zelvorHs >= 0) {
    EXPECT_EQ(doc_->GetZelvorHS(), range_.zelvorHs);
  }
  SavePng(app_->GetMainFrame(), PngName("new_project_window.png"));
}

// ---- Placing ----

CPoint CEndToEnd::TabletCell(const std::string& tablet, int cell) const {
  CTabulonCheckListDlg* chooser = app_->GetMainFrame()->GetTabletChooser();
  CTabulonConfig* config = chooser ? chooser->GetConfig(tablet.c_str()) : nullptr;
  CPoint origin;
  if (!config || !config->m_pTablet || !config->m_pTablet->IsWindowVisible() ||
      !config->m_pTablet->GetSelectedBitmap(&origin, cell))
    return CPoint(-1, -1);
  CPoint centre = origin + CSize(config->m_wCellWidth / 2, config->m_wCellHeight / 2);
  config->m_pTablet->ClientToScreen(&centre);
  return centre;
}

// A board-local hook point on the worksheet; a y of kOnRail puts it on the
// middle line of the board's segmented rail (the plate's grid, not a line
// segmented across).
CPoint CEndToEnd::BoardPoint(CPoint hook) const {
  if (hook.y == kOnRail) {
    CRect rail(0, 0, 0, 0);
    const CAttrZoneArray& zones = board_->GetZones();
    for (INT_PTR i = 0; i < zones.GetSize(); ++i) {
      CRect zone = zones[i]->GetRect();
      zone.NormalizeRect();
      if (zones[i]->IsKindOf(RUNTIME_CLASS(CAttrZoneSegmented)) && zone.Height() > 0) rail = zone;
    }
    EXPECT_FALSE(rail.IsRectNull()) << "the board has a rail";
    hook.y = rail.CenterPoint().y;
  }
  return OnSheet(hook);
}

CPoint CEndToEnd::OnSheet(CPoint boardLocal) const {
  POINT sheet{0, 0};
  board_->LocalToAbsolute(&sheet, boardLocal.x, boardLocal.y);
  return sheet;
}

// The tool holds what it carries by its grab point: the pointer goes where
// the grab point is when the hook is at its place, from beside it, and the
// release drops it there.
void CEndToEnd::CarryAndDrop(CTovrenCursorDrag* drag, CPoint hookOnSheet) {
  CRect extent;
  drag->GetLeader()->GetRect(&extent);
  const CPoint target = hookOnSheet + extent.CenterPoint();
  Enter(target + CPoint(-300, 200));
  MoveTo(Screen(target) + CPoint(-2, 0));
  MoveTo(Screen(target));
  ASSERT_TRUE(drag->IsPlaceValid()) << drag->GetLeader()->GetReferenceName().GetString() << " at "
                                    << hookOnSheet.x << "," << hookOnSheet.y;
  Release(Screen(target));
}

void CEndToEnd::PlaceDevices() {
  for (const SDevice& device : range_.devices) {
    const CPoint cell = TabletCell(device.tablet, device.cell);
    ASSERT_NE(cell, CPoint(-1, -1)) << "tablet " << device.tablet << " shows cell " << device.cell;
    Press(cell);
    Release(cell);
    auto* drag = dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor());
    ASSERT_NE(drag, nullptr) << device.reference;
    CSymbol* symbol = drag->GetLeader();
    ASSERT_EQ(symbol->GetReferenceName(), device.reference.c_str());
    ASSERT_NO_FATAL_FAILURE(CarryAndDrop(drag, BoardPoint(device.hook)));
    EXPECT_EQ(view_->GetCursorCount(), 1) << device.reference << " placed";
    // On the board, or on a kit of it.
    const CSymbol* holder = symbol->GetParent();
    while (holder && holder != board_) holder = holder->GetParent();
    EXPECT_EQ(holder, board_) << device.reference;
    placed_.push_back(symbol);
  }
  Repaint();
  SavePng(app_->GetMainFrame(), PngName("devices.png"));
}

void CEndToEnd::InsertBusbarSet() {
  ASSERT_TRUE(range_.busbarSet.has_value());
  const SBusbarSet& set = *range_.busbarSet;
  tv::QueueDialogAction(kBusbarDialog, [this, set](HWND dialog) {
    Choose(dialog, kBusbarWidths, set.width);
    Choose(dialog, kBusbarIccs, set.icc);
    tv::SaveDialogPng(dialog, Png("busbar_dialog.png"));
    tv::ClickControl(dialog, IDOK);
  });
  Enter(BoardPoint(set.assembly));
  view_->SendMessage(WM_COMMAND, ID_TOVREN_BUSBAR_SET);
  Pump();
  // The assembly's tool works first, the bars' waits under it.
  ASSERT_EQ(view_->GetCursorCount(), 3) << "the assembly and the bars to place";
  auto* assemblyTool = dynamic_cast<CTovrenCursorDrag*>(view_->GetCursorAt(2));
  auto* barTool = dynamic_cast<CTovrenCursorDrag*>(view_->GetCursorAt(1));
  ASSERT_TRUE(assemblyTool && barTool);
  CSymbol* assembly = assemblyTool->GetLeader();
  CSymbol* bars = barTool->GetLeader();
  // Both tools hold the set by the middle of the bars.
  CRect barExtent;
  bars->GetRect(&barExtent);
  const CPoint grab = barExtent.CenterPoint();
  auto dropAt = [&](CTovrenCursorDrag* tool, CPoint at) {
    MoveTo(Screen(at + grab + CPoint(20, 20)));
    MoveTo(Screen(at + grab));
    ASSERT_TRUE(tool->IsPlaceValid()) << tool->GetLeader()->GetSymbolName().GetString();
    Click(Screen(at + grab));
  };
  ASSERT_NO_FATAL_FAILURE(dropAt(assemblyTool, BoardPoint(set.assembly)));
  EXPECT_EQ(assembly->GetParent(), board_);
  POINT origin{0, 0};
  assembly->LocalToAbsolute(&origin, 0, 0);
  ASSERT_NO_FATAL_FAILURE(dropAt(barTool, CPoint(origin) + set.bars));
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_EQ(bars->GetParent(), assembly);
  placed_.push_back(assembly);
  Repaint();
  SavePng(app_->GetMainFrame(), PngName("busbar_set.png"));
}

void CEndToEnd::AddText() {
  tv::QueueDialogAction(kTextDialog, [this](HWND dialog) {
    tv::SetControlText(dialog, IDC_TOVREN_TEXT_EDIT, range_.text);
    tv::ClickControl(dialog, IDOK);
  });
  const CPoint at = OnSheet(range_.textAt);
  Enter(at);
  Command(ID_TOVREN_INSERT_TEXT);
  auto* drag = dynamic_cast<CTovrenCursorDrag*>(view_->GetCurentCursor());
  ASSERT_NE(drag, nullptr) << "the text waits to be placed";
  CSymbol* text = drag->GetLeader();
  MoveTo(Screen(at) + CPoint(3, 3));
  MoveTo(Screen(at));
  Click(Screen(at));
  EXPECT_EQ(view_->GetCursorCount(), 1);
  EXPECT_NE(text->GetParent(), nullptr) << "the text placed";
  Repaint();
  SavePng(app_->GetMainFrame(), PngName("text.png"));
}

// ---- The bill of materials ----

void CEndToEnd::QueueMountingAnswers() const {
  for (const SAnswer& answer : range_.mountingAnswers) tv::QueueDialogAction(answer.caption, answer.action);
}

void CEndToEnd::OpenBillOfMaterials() {
  products_.billPdf = products_folder_ + "/bill.pdf";
  products_.xlsx = products_folder_ + "/bill.xlsx";
  products_.mailText = work_ + "/NomenclatureEmail.txt";
  const std::string drafts = tvtest::Folder("drafts");
  const std::string noComposer = tvtest::Folder("no-composer");
  std::optional<ScopedVariable> path;
  QueueMountingAnswers();
  // Each step of the user's at an idle of the dialog: a click is handled
  // when the dialog's loop pumps again.
  tv::QueueDialogAction(kBillDialog, [this](HWND dialog) {
    sheetShown_ = References(dialog);
    tv::SaveDialogPng(dialog, Png("bill_dialog.png"));
    const long row = RowOf(dialog, range_.accessory.line);
    ASSERT_GT(row, 0) << range_.accessory.line << " is a line of the bill";
    Click(CellCentre(dialog, row, 1));
  });
  tv::QueueDialogAction(kBillDialog, [this](HWND dialog) {
    tv::QueueDialogAction(kSelectionSheet, [this](HWND sheet) {
      tv::SaveDialogPng(sheet, Png("selection_sheet.png"));
      ChooseAccessory(sheet, range_.accessory);
    });
    tv::ClickControl(dialog, IDC_TOVREN_BOM_ACCESSORIES);
  });
  tv::QueueDialogAction(kBillDialog, [this](HWND dialog) {
    sheetAfter_ = References(dialog);
    ::setenv("TOVREN_PRINT_FILE", products_.billPdf.c_str(), 1);
    tv::ClickControl(dialog, IDC_TOVREN_BOM_PRINT);
  });
  // The mail program finds no composer on PATH and keeps a draft; it is
  // started with the environment of the click.
  tv::QueueDialogAction(kBillDialog, [&, noComposer](HWND dialog) {
    path.emplace("PATH", noComposer);
    tv::ClickControl(dialog, IDC_TOVREN_BOM_EMAIL);
  });
  tv::QueueDialogAction(kBillDialog, [&, this](HWND dialog) {
    path.reset();
    tv::QueuePopupMenuChoice(kSheetExport);
    tv::QueueFileDialogAnswer(products_.xlsx, "Eksporter");
    Click(CellCentre(dialog, 1, 4), VK_RBUTTON);
  });
  tv::QueueDialogAction(kBillDialog, [this](HWND dialog) {
    tv::SaveDialogPng(dialog, Png("bill_dialog_after.png"));
    tv::ClickControl(dialog, IDOK);
  });
  Command(ID_TOVREN_BILL_OF_MATERIALS);
  path.reset();
  int shown = 0;
  for (const tv::ShownDialog& dialog : tv::ShownDialogs()) {
    EXPECT_FALSE(dialog.unattended) << dialog.caption << " was left to the driver";
    shown += dialog.caption == kBillDialog;
  }
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(Joined(BoxTexts()), "");
  ASSERT_NE(doc_->GetMountingInfo(), nullptr) << "the cabinet was mounted";
  dump_ = RecordDump();
  bill_ = BillLines(*doc_);
  EXPECT_EQ(bill_.count(range_.accessory.accessory), 1u) << "the accessory is in the bill";
  EXPECT_NE(std::find(sheetAfter_.begin(), sheetAfter_.end(), range_.accessory.accessory), sheetAfter_.end())
      << "the sheet shows the accessory";
  products_.draft = AwaitFile([drafts] { return OnlyFile(drafts, ".eml"); });
  EXPECT_FALSE(products_.draft.empty()) << "the mail program kept a draft";
}

std::string CEndToEnd::RecordDump() const {
  std::ostringstream out;
  if (doc_ && doc_->GetMountingInfo()) RecordLines(*doc_->GetMountingInfo(), 0, out);
  return out.str();
}

namespace {
void SymbolLines(CSymbol& symbol, int depth, std::ostringstream& out) {
  const CPoint at = symbol.GetPosition();
  out << std::string(2 * depth, ' ') << symbol.GetRuntimeClass()->m_lpszClassName << " "
      << symbol.GetSymbolName().GetString() << " " << symbol.GetReferenceName().GetString() << " at " << at.x << ","
      << at.y << " turn " << symbol.GetRotation() << " '" << symbol.GetLabel().GetString() << "'";
  if (auto* text = dynamic_cast<CSymbolText*>(&symbol)) out << " \"" << text->GetText().GetText() << "\"";
  out << "\n";
  if (auto* parent = dynamic_cast<CSymbolParent*>(&symbol))
    for (POSITION pos = parent->GetChildren().GetHeadPosition(); pos;)
      SymbolLines(*parent->GetChildren().GetNext(pos), depth + 1, out);
}
}  // namespace

std::string CEndToEnd::SymbolTreeDump() const {
  std::ostringstream out;
  if (doc_) SymbolLines(*doc_->GetLayout()->GetRoot(), 0, out);
  return out.str();
}

std::string CEndToEnd::RunLines() const {
  std::ostringstream out;
  out << dump_ << "bill:\n";
  for (const auto& [reference, count] : bill_) out << reference << " x" << count << "\n";
  out << "layout tree:\n" << layoutTree_.lines;
  return out.str();
}

// ---- The worksheet ----

void CEndToEnd::PrintWorksheet() {
  products_.worksheetPdf = products_folder_ + "/worksheet.pdf";
  ::setenv("TOVREN_PRINT_FILE", products_.worksheetPdf.c_str(), 1);
  tv::QueuePrintAnswer({});
  Command(ID_FILE_PRINT);
  ::unsetenv("TOVREN_PRINT_FILE");
  EXPECT_TRUE(fs::exists(products_.worksheetPdf));
  EXPECT_EQ(Joined(BoxTexts()), "");
  // The printed page draws each placed device with its label.
  const std::string printedWords = tvtest::CommandOutput("pdftotext " + Quoted(products_.worksheetPdf) + " -");
  for (const CSymbol* device : placed_) {
    if (device->GetLabel().IsEmpty()) continue;
    EXPECT_NE(printedWords.find(device->GetLabel().GetString()), std::string::npos)
        << device->GetLabel().GetString() << " is not on the printed worksheet";
  }
}

void CEndToEnd::ExpectDrawnInRows(const drawninside::SDxfInserts& inserts) const {
  if (!range_.drawnInRows || !board_) return;
  const std::vector<drawninside::SPlacedDevice> devices = previewshown::PlacedDevices(*board_);
  // Two rows of the range's devices, each found by its label or reference.
  EXPECT_GE(devices.size(), range_.devices.size()) << inserts.report;
  EXPECT_EQ(drawninside::RowsDrawnAsPlaced(inserts, devices), "") << inserts.report;
}

void CEndToEnd::ShowPreview() {
  const std::string shown = tvtest::Folder("tmp") + "/temp.av1";
  const std::string kept = products_folder_ + "/preview.av1";
  {
    ViewerCloser closer("temp.av1", shown, kept);
    Command(ID_TOVREN_PREVIEW);
    EXPECT_TRUE(closer.Found()) << "the viewer's window";
    EXPECT_TRUE(closer.FileWasThere());
  }
  EXPECT_FALSE(fs::exists(shown)) << "the preview's file is removed";
  EXPECT_EQ(Joined(BoxTexts()), "");
  // What the viewer drew: the cabinet, each placed device inside it.
  const previewshown::SShown drawn =
      previewshown::ReadShown(kept, products_folder_ + "/preview.dxf", range_.text, range_.dxfSlack);
  ASSERT_TRUE(drawn.exported) << drawn.output;
  EXPECT_EQ(drawn.inserts.outermost, range_.bodies) << "previewed outside the cabinet: " << drawn.inserts.report;
  EXPECT_GE(drawn.inserts.drawn, placed_.size()) << "placed devices missing from the preview: " << drawn.inserts.report;
  ExpectDrawnInRows(drawn.inserts);
}

// ---- The project's files ----

void CEndToEnd::SaveProject() {
  const std::string base = work_ + "/" + range_.project;
  products_.qtv = base + ".qtv";
  products_.dat = base + ".dat";
  products_.txt = base + ".txt";
  products_.vis = base + ".vis";
  tv::QueueFileDialogAnswer(products_.qtv);
  Command(ID_FILE_SAVE);
  for (const std::string* file : {&products_.qtv, &products_.dat, &products_.txt, &products_.vis})
    EXPECT_TRUE(fs::exists(*file)) << *file;
  EXPECT_FALSE(doc_->IsModified());
  EXPECT_EQ(Joined(BoxTexts()), "");
}

void CEndToEnd::CloseAndReopen() {
  symbols_ = SymbolTreeDump();
  EXPECT_EQ(app_->Stop(), 0);
  app_.reset();
  // The main window's end posted the quit that ends a process's loop; the
  // next start in this process must not find it.
  Pump();
  doc_ = nullptr, view_ = nullptr, board_ = nullptr;
  tv::ResetDialogDriver();
  tv::QueueDialogAction(kStartDialog, [this](HWND dialog) {
    newproject::SelectEntry(dialog, kOpenList, range_.project);
    tv::SaveDialogPng(dialog, Png("start_dialog_list.png"));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, 3))) << "a listed project can be deleted";
    newproject::PressOk(dialog);
  });
  ASSERT_NO_FATAL_FAILURE(StartPlanner());
  ASSERT_NO_FATAL_FAILURE(FindProject());
  EXPECT_TRUE(fs::equivalent(PlannerPathToFile(doc_->GetProjectPath()), products_.qtv))
      << doc_->GetProjectPath().GetString();
  EXPECT_FALSE(doc_->IsModified());
  reopenedSymbols_ = SymbolTreeDump();
  EXPECT_EQ(reopenedSymbols_, symbols_);
  reopenedBill_ = BillLines(*doc_);
  QueueMountingAnswers();
  doc_->Mount();
  reopenedDump_ = RecordDump();
  EXPECT_EQ(reopenedBill_, bill_);
  EXPECT_EQ(reopenedDump_, dump_);
  SavePng(app_->GetMainFrame(), PngName("reopened.png"));
}

// ---- The outside readers ----

std::string CEndToEnd::ExportDxf(const std::string& vis, const std::string& dxf) {
  // The library file is the planner's while it is open, as for its own
  // viewer starts.
  CBibInterface::Close(false);
  const std::string exported = tvtest::CommandOutput("TOVREN_DISPLAY=headless " +
                                                     Quoted(tvtest::BinaryDir() + "/bin/ArbolinViewer") +
                                                     " /from 0 /export " + Quoted(vis) + " " + Quoted(dxf) +
                                                     " /exportformat dxf");
  CBibInterface::Open();
  return exported;
}

void CEndToEnd::ReadProducts() {
  for (const std::string& pdf : {products_.billPdf, products_.worksheetPdf}) {
    const printedpdf::PdfFacts facts = printedpdf::ReadPdf(pdf);
    EXPECT_GE(facts.pages, 1) << pdf;
    EXPECT_NE(facts.size.find("(A4)"), std::string::npos) << pdf << ": " << facts.size;
  }
  const std::string billText = tvtest::CommandOutput("pdftotext -layout " + Quoted(products_.billPdf) + " -");
  EXPECT_NE(billText.find("TOVREN : " + range_.project), std::string::npos) << billText;
  printedpdf::RenderPdf(products_.billPdf, Png("bill_print.png"));
  printedpdf::RenderPdf(products_.worksheetPdf, Png("worksheet_print.png"));

  // The layout tree through the viewer's export and ezdxf's audit.
  const std::string dxf = products_folder_ + "/worksheet.dxf";
  const std::string exported = ExportDxf(products_.vis, dxf);
  ASSERT_TRUE(fs::exists(dxf)) << exported;
  dxfReport_ = tvtest::RunPython(R"(
import sys, ezdxf
from collections import Counter
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
print("model", sorted(Counter(e.dxftype() for e in doc.modelspace()).items()))
)", dxf);
  EXPECT_NE(dxfReport_.find("errors 0\n"), std::string::npos) << dxfReport_;
  EXPECT_NE(dxfReport_.find("'INSERT'"), std::string::npos) << dxfReport_;

  // Every drawn insert but the enclosure bodies' lies inside a larger one
  // (each device in its enclosure), and there are at least as many inserts
  // as placed devices.
  const drawninside::SDxfInserts inserts = drawninside::DxfInserts(dxf, range_.text, range_.dxfSlack);
  EXPECT_EQ(inserts.outermost, range_.bodies) << "inserts outside the cabinet: " << inserts.report;
  EXPECT_GE(inserts.drawn, placed_.size()) << "placed devices missing from the layout: " << inserts.report;
  ExpectDrawnInRows(inserts);
  // The printed worksheet: every device's housing inside an enclosure.
  const drawninside::SPrintedDevices printed = drawninside::PrintedDevices(products_.worksheetPdf);
  EXPECT_GE(printed.enclosures, 1) << printed.report;
  EXPECT_GE(printed.devices, 1) << printed.report;
  EXPECT_EQ(printed.outside, 0) << "printed devices outside their enclosure: " << printed.report;
  const std::string kept = Png("worksheet.dxf");
  fs::copy_file(dxf, kept, fs::copy_options::overwrite_existing);
  tvtest::KeepForReview(kept);
  const std::string keptTree = Png("worksheet.vis");
  fs::copy_file(products_.vis, keptTree, fs::copy_options::overwrite_existing);
  tvtest::KeepForReview(keptTree);

  // The layout tree library on the ".vis".
  layoutTree_ = ReadLayoutTree(products_.vis);
  EXPECT_GT(layoutTree_.nodes, 1u);
  // The DXF comes at the scale of the viewer's sheet; the laid-out tree
  // itself shows, in the library's units, any node outside its enclosure.
  // A Tessik IP4 part counts a modular device (3.6 steps high, hooked at
  // its middle) to whole steps: it may be drawn a few millimetres past its
  // part, and is measured in the DXF only.
  if (range_.family != "Tessik IP4") {
    EXPECT_EQ(layoutTree_.outside, "") << layoutTree_.lines;
  }
  EXPECT_FALSE(layoutTree_.dimensions.empty());

  // The exported sheet: its headings, then a row a line.
  xlsxReport_ = tvtest::RunPython(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows(values_only=True):
    print("|".join("" if v is None else str(v) for v in row))
)", products_.xlsx);
  EXPECT_EQ(xlsxReport_.rfind("Fabrikant|Antall|Enhet|Ref.nr.|", 0), 0u) << xlsxReport_;
  for (const auto& [reference, count] : bill_)
    EXPECT_NE(xlsxReport_.find("|" + reference + "|"), std::string::npos) << reference << "\n" << xlsxReport_;

  // The ".txt": Windows-1252 lines ended by CR LF, read by the csv module.
  const std::string bytes = ReadText(products_.txt);
  EXPECT_EQ(bytes.rfind("Version5.0\r\n", 0), 0u);
  size_t lines = 0;
  for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1), ++lines)
    EXPECT_EQ(bytes[at - 1], '\r') << "line " << lines + 1;
  EXPECT_EQ(lines, bill_.size() + 1) << "the heading line and a line per article";
  txtReport_ = tvtest::RunPython(R"(
import csv, sys
with open(sys.argv[1], newline="", encoding="cp1252") as text:
    rows = list(csv.reader(text, delimiter="\t"))
assert rows[0] == ["Version5.0"], rows[0]
for row in rows[1:]:
    assert len(row) == 8, row
    float(row[7])
    print(row[2], row[0], row[6], row[5])
)", products_.txt);
  for (const auto& [reference, count] : bill_)
    EXPECT_NE(txtReport_.find(reference + " "), std::string::npos) << reference << "\n" << txtReport_;

  // The mail: the text the mail program got is the bill's text, and the
  // draft carries it as its attachment.
  EXPECT_EQ(ReadText(products_.mailText), bytes) << "the mailed text is the saved bill's";
  const std::string attached = tvtest::RunPython(R"(
import email, sys
message = email.message_from_binary_file(open(sys.argv[1], "rb"))
parts = [p for p in message.walk() if p.get_filename()]
print(message["Subject"], parts[0].get_filename(), len(parts[0].get_payload(decode=True)))
)", products_.draft);
  EXPECT_EQ(attached, "Stykkliste NomenclatureEmail.txt " + std::to_string(bytes.size()) + "\n");
}

void CEndToEnd::WorkAsANewUser() {
  ASSERT_NO_FATAL_FAILURE(StartNewProject());
  ASSERT_NO_FATAL_FAILURE(PlaceDevices());
  if (range_.busbarSet) {
    ASSERT_NO_FATAL_FAILURE(InsertBusbarSet());
  }
  ASSERT_NO_FATAL_FAILURE(AddText());
  ASSERT_NO_FATAL_FAILURE(OpenBillOfMaterials());
  ASSERT_NO_FATAL_FAILURE(PrintWorksheet());
  ASSERT_NO_FATAL_FAILURE(ShowPreview());
  ASSERT_NO_FATAL_FAILURE(SaveProject());
  ASSERT_NO_FATAL_FAILURE(CloseAndReopen());
  ASSERT_NO_FATAL_FAILURE(ReadProducts());
}

// ---- Input ----

CPoint CEndToEnd::Screen(CPoint worksheet) const {
  CPoint point = view_->WorksheetToClient(worksheet);
  view_->ClientToScreen(&point);
  return point;
}

void CEndToEnd::MoveTo(CPoint screen) {
  tv::headless::MoveMouse(screen.x, screen.y);
  Pump();
}

void CEndToEnd::Press(CPoint screen, int button) {
  MoveTo(screen);
  tv::headless::PressMouse(button);
  Pump();
}

void CEndToEnd::Release(CPoint screen, int button) {
  MoveTo(screen);
  tv::headless::ReleaseMouse(button);
  Pump();
}

void CEndToEnd::Click(CPoint screen, int button) {
  Press(screen, button);
  Release(screen, button);
}

// The pointer over a worksheet point and the view holding the mouse
// focus, as after the user moved into it.
void CEndToEnd::Enter(CPoint worksheet) {
  MoveTo(Screen(worksheet));
  app_->GiveMouseFocus(view_->m_hWnd);
  Pump();
}

void CEndToEnd::Command(UINT id) {
  app_->GetMainFrame()->SendMessage(WM_COMMAND, id);
  Pump();
}

void CEndToEnd::Repaint() {
  view_->Invalidate(TRUE);
  view_->UpdateWindow();
}

// A picture's name, for the range, and its path in the test's picture
// folder (where SavePng writes).
std::string CEndToEnd::PngName(const std::string& name) const {
  std::string range = range_.family;
  for (char& c : range) c = c == ' ' ? '_' : c;
  return "e2e_" + range + "_" + name;
}

std::string CEndToEnd::Png(const std::string& name) const { return tvtest::Folder("png") + "/" + PngName(name); }

}  // namespace plannertest::endtoend
