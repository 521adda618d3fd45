// Fuzz target: the symbol records of a project file. The first byte picks
// the file version the records are read by (-1 to -6), the second what is
// read from the rest: a symbol tree (any of the planner's symbol classes,
// its children and a worksheet's attributes) or the oldest format's tree,
// which is then converted. What was read is copied and stored again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/DocVersion.h"
#include "configurators/SymbolConfigZelvor.h"
#include "ostrel/FormatText.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "symbols/TreeSymbol.h"
#include "vostic/Cnct.h"
#include "vostic/TestLibrary.h"
#include "win32/WinMessageBox.h"

namespace {

enum Kind : std::uint8_t { kSymbolTree, kOldestTree };

// The library the records' symbols come from, written once per process:
// a board with a rail and an own zone, an inner parent, a worksheet, a
// device and a bar set that hook onto the rail.
std::string& LibraryPath() {
  static std::string path;
  return path;
}

void OpenLibrary() {
  if (!LibraryPath().empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  LibraryPath() = std::string(tmp && *tmp ? tmp : "/tmp") + "/planner-fuzz-" + std::to_string(getpid()) + ".bdb";
  CCnctType rail("RAIL", 0x20010000), own("OWN", 0x20010000, 0, 0x80000);
  rail.AddAcceptedHook("HOOK");
  own.AddAcceptedHook("HOOK");
  const std::vector<CModel> models = {CModel("TypSys", "Systemtype"), CModel("IP", "Kapslingsgrad"),
                                      CModel("FUNCNAME", "Funksjon", 0x02)};
  vostic::TestSymbol board;
  board.name = "BOARD", board.category = 1, board.drawing = RECT{0, 1000, 1000, 0}, board.origin = POINT{10, 20};
  board.cncts = {{"OWN", RECT{0, 1000, 1000, 0}}, {"RAIL", RECT{100, 600, 900, 400}}};
  board.atts = {{"TypSys", false, 0, "4"}, {"IP", false, 0, "5510"}};
  vostic::TestSymbol inner;
  inner.name = "INNER", inner.drawing = RECT{0, 400, 400, 0}, inner.cncts = {{"RAIL", RECT{0, 300, 400, 100}}};
  vostic::TestSymbol sheet;
  sheet.name = "SHEET", sheet.type = 0x02, sheet.category = 32, sheet.drawing = RECT{0, 2970, 4200, 0};
  sheet.cncts = {{"RAIL", RECT{100, 2800, 4100, 100}}};
  sheet.atts = {{"FUNCNAME", false, 0, "Tavle", POINT{100, 100}}};
  vostic::TestSymbol dev;
  dev.name = "DEV", dev.drawing = RECT{0, 200, 100, 0}, dev.cncts = {{"HOOK", RECT{0, 110, 100, 90}, POINT{50, 100}}};
  vostic::TestSymbol bus = dev;
  bus.name = "BUS", bus.dynamic = true;
  vostic::WriteTestLibrary(LibraryPath(), "VORTAQ", {rail, own, CCnctType("HOOK", 0x11000000)}, models,
                           {board, inner, sheet, dev, bus});
  try {
    CBibInterface::Open(LibraryPath().c_str());
  } catch (...) {
  }
  // The library's cached symbols are freed before the leak check.
  std::atexit([] {
    CBibInterface::Reset();
    std::remove(LibraryPath().c_str());
  });
}

// The record of `object` as the archive writes it.
std::vector<BYTE> Written(const CObject& object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << &object;
    ar.Close();
  }
  const auto length = static_cast<std::size_t>(file.GetLength());
  BYTE* bytes = file.Detach();
  std::vector<BYTE> out(bytes, bytes + length);
  std::free(bytes);
  return out;
}

// A symbol read is copied into a fresh one of its class, as the editor's
// copy does, and both are stored again.
void Use(CSymbol& symbol) {
  std::unique_ptr<CSymbol> copy(static_cast<CSymbol*>(symbol.GetRuntimeClass()->CreateObject()));
  copy->CopyFrom(symbol);
  Written(symbol);
  Written(*copy);
}

void Read(Kind kind, CArchive& ar) {
  if (kind == kSymbolTree) {
    std::unique_ptr<CSymbol> symbol(static_cast<CSymbol*>(ar.ReadObject(RUNTIME_CLASS(CSymbol))));
    if (!symbol) return;
    symbol->LoadFromLibrary();
    Use(*symbol);
    return;
  }
  std::unique_ptr<CTreeSymbol> tree(static_cast<CTreeSymbol*>(ar.ReadObject(RUNTIME_CLASS(CTreeSymbol))));
  if (!tree) return;
  Written(*tree);
  std::unique_ptr<CSymbol> converted(tree->Convert());
  if (converted) Use(*converted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OpenLibrary();
  tv::ResetMessageBoxes();
  if (size < 2) return 0;
  CScopedDocVersion version(-1 - data[0] % 6);
  const Kind kind = data[1] % 2 ? kOldestTree : kSymbolTree;
  CMemFile file(const_cast<BYTE*>(data + 2), static_cast<UINT>(size - 2));
  CArchive ar(&file, CArchive::load);
  try {
    Read(kind, ar);
  } catch (CException* e) {
    e->Delete();
  }
  ar.Abort();
  return 0;
}

// Seeds: trees built and stored by the planner's own classes, in the
// current format and in the oldest.
namespace {

void Put(const char* folder, const char* name, int version, Kind kind, const CObject& object) {
  CScopedDocVersion scope(version);
  std::vector<BYTE> bytes = {BYTE(-1 - version), kind};
  const std::vector<BYTE> record = Written(object);
  bytes.insert(bytes.end(), record.begin(), record.end());
  std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <class T>
T* Placed(CSymbolParent& parent, T* child, int x, int y) {
  child->LoadFromLibrary();
  parent.AddChild(child, x, y);
  return child;
}

}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  OpenLibrary();
  CSymbolWorksheet sheet("SHEET", "", "Quenor");
  sheet.LoadFromLibrary();
  sheet.AddAttribute("FUNCNAME", "Tavle", RECT{10, 20, 300, 60}, true);
  auto* board = Placed(sheet, new CSymbolConfigZelvor("BOARD", "", "Quenor"), 200, 400);
  Placed(*board, new CSymbol("DEV", "Q60C10-1", "Quenor", nullptr), 300, 1000);
  auto* bus = new CSymbolBusBar();
  bus->SetSymbolName("BUS"), bus->SetProvider("Quenor"), bus->SetLength(2000);
  Placed(*board, bus, 500, 1000);
  auto* inner = Placed(*board, new CSymbolParent("INNER", "", "Quenor", nullptr), 100, 100);
  Placed(*inner, new CSymbolBusbarSupport("DEV", "", "Quenor"), 50, 300);
  Placed(sheet, new CSymbolText(new CFormatText(0x10, 14, "Arial", RGB(1, 2, 3), RGB(4, 5, 6), 0x109, "Tavle 1",
                                                90, nullptr, nullptr)),
         40, 40);
  Put(folder, "worksheet", CDocVersion::kCurrent, kSymbolTree, sheet);
  Put(folder, "worksheet-v2", -2, kSymbolTree, sheet);
  CSymbolBusbarMecanique assembly("BOARD", "", "Quenor");
  Placed(assembly, new CSymbolDynamic("BUS", "", "Quenor", 1234), 0, 0);
  Put(folder, "assembly-v5", -5, kSymbolTree, assembly);

  CTreeWorksheet oldest("Quenor", "", "SHEET", 0, 0);
  oldest.SetScale(0.0375f);
  auto* oldBoard = new CTreeBoard("BOARD", CTreeBoard::kZelvor, 5, -6);
  oldBoard->AddChild(new CTreeSymbol("Quenor", "Q60C10-1", "DEV", 7, 8));
  auto* node = new CTreeNode("Quenor", "", "INNER", 100, 200);
  node->AddChild(new CTreeSymbol("Quenor", "", "DEV", 1, 2));
  oldBoard->AddChild(node);
  oldest.AddChild(oldBoard);
  Put(folder, "oldest", -1, kOldestTree, oldest);
}
