// Fuzz target: the project file (".qtv") as the document reads it: the
// drawing part, the version guard, then the symbol tree of that version or
// the oldest format's tree, converted. A project that loads is stored again
// as the current version, as the next save does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/DocVersion.h"
#include "app/XException.h"
#include "configurators/SymbolConfigZelvor.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "ostrel/FormatText.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolBusBar.h"
#include "symbols/SymbolText.h"
#include "symbols/SymbolWorksheet.h"
#include "pelmic/LogFile.h"
#include "vostic/Cnct.h"
#include "vostic/TestLibrary.h"
#include "win32/WinMessageBox.h"

namespace {

std::string TempPath(const char* suffix) {
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/planner-project-fuzz-" + std::to_string(getpid()) + suffix;
}

// The library of the symbols the seeds name, written once per process: the
// portrait page, two devices and a Zelvor board of the oldest format.
void OpenLibrary() {
  static std::string library;
  if (!library.empty()) return;
  library = TempPath(".bdb");
  static const std::string log = TempPath(".log");
  CLogFile::SetFileName(log.c_str());
  CCnctType rail("RAIL", 0x20010000), own("OWN", 0x20010000, 0, 0x80000);
  rail.AddAcceptedHook("HOOK");
  own.AddAcceptedHook("HOOK");
  const std::vector<CModel> models = {CModel("TypSys", "Systemtype"), CModel("IP", "Kapslingsgrad"),
                                      CModel("FUNCNAME", "Funksjon", 0x02)};
  vostic::TestSymbol sheet;
  sheet.name = "PgTovTaH", sheet.type = 0x02, sheet.category = 32, sheet.drawing = RECT{0, 2970, 2100, 0};
  sheet.cncts = {{"RAIL", RECT{100, 2800, 2000, 100}}};
  sheet.atts = {{"FUNCNAME", false, 0, "Tavle", POINT{100, 100}}};
  vostic::TestSymbol board;
  board.name = "TPSKAP", board.category = 1, board.drawing = RECT{0, 1000, 1000, 0}, board.origin = POINT{10, 20};
  board.cncts = {{"OWN", RECT{0, 1000, 1000, 0}}, {"RAIL", RECT{100, 600, 900, 400}}};
  board.atts = {{"TypSys", false, 0, "4"}, {"IP", false, 0, "5510"}};
  vostic::TestSymbol device;
  device.name = "QDISJ1M", device.drawing = RECT{0, 200, 100, 0};
  device.cncts = {{"HOOK", RECT{0, 110, 100, 90}, POINT{50, 100}}};
  vostic::TestSymbol wide = device;
  wide.name = "QDIFF2M", wide.drawing = RECT{0, 200, 200, 0};
  vostic::WriteTestLibrary(library, "VORTAQ", {rail, own, CCnctType("HOOK", 0x11000000)}, models,
                           {sheet, board, device, wide});
  try {
    CBibInterface::Open(library.c_str());
  } catch (...) {
  }
  // The library's cached symbols are freed before the leak check.
  std::atexit([] {
    CBibInterface::Reset();
    std::remove(library.c_str());
    std::remove(log.c_str());
  });
}

// A document as a new project's starts, without frames or views.
class FuzzedDoc : public CTovrenDoc {
 public:
  FuzzedDoc() {
    m_bAutoDelete = FALSE;
    CBriselDoc::OnNewDocument();
  }
};

// The framework's open: the contents emptied, the file read; a failed read
// empties them again.
bool Loaded(FuzzedDoc& doc, const std::uint8_t* data, std::size_t size) {
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
  ar.m_pDocument = &doc;
  doc.DeleteContents();
  try {
    doc.Serialize(ar);
    ar.Close();
    return true;
  } catch (CException* e) {
    e->Delete();
  } catch (const XException&) {
  }
  ar.Abort();
  doc.DeleteContents();
  return false;
}

void StoreAgain(FuzzedDoc& doc) {
  CScopedDocVersion current(CDocVersion::kCurrent);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.m_pDocument = &doc;
  doc.Serialize(ar);
  ar.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  OpenLibrary();
  tv::ResetMessageBoxes();
  // The version read stays in force while the file is read, as in the
  // document's open.
  CScopedDocVersion version(CDocVersion::kCurrent);
  FuzzedDoc doc;
  if (Loaded(doc, data, size) && doc.GetLayout()->GetRoot()) StoreAgain(doc);
  return 0;
}

// Seed: a project stored by the document's own writer, a worksheet with a
// Zelvor board of devices, a bar set and an inner parent, and a text;
// the older versions are the stored projects of the document's tests.
namespace {

template <class T>
T* Placed(CTovrenLayout& layout, CSymbolParent* parent, T* child, int x, int y) {
  layout.AddSymbol(parent, child, x, y);
  child->LoadFromLibrary();
  return child;
}

}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  OpenLibrary();
  CScopedDocVersion current(CDocVersion::kCurrent);
  FuzzedDoc doc;
  CTovrenLayout& layout = *doc.GetLayout();
  auto* sheet = new CSymbolWorksheet("PgTovTaH", "Root", "Quenor");
  layout.SetRoot(sheet);
  sheet->LoadFromLibrary();
  doc.SetFamilyId(1);
  doc.SetZelvorHS(1);
  auto* board = Placed(layout, sheet, new CSymbolConfigZelvor("TPSKAP", "", "Quenor"), 200, 400);
  auto* device = Placed(layout, board, new CSymbol("QDISJ1M", "Q60C10-1", "Quenor", nullptr), 300, 500);
  device->SetLabel("Q1");
  Placed(layout, board, new CSymbol("QDIFF2M", "Q40D25-2", "Quenor", nullptr), 500, 500);
  auto* bus = new CSymbolBusBar();
  bus->SetSymbolName("QDISJ1M"), bus->SetProvider("Quenor"), bus->SetLength(800);
  Placed(layout, board, bus, 100, 450);
  auto* inner = Placed(layout, board, new CSymbolParent("QDIFF2M", "", "Quenor", nullptr), 700, 500);
  Placed(layout, inner, new CSymbolBusbarSupport("QDISJ1M", "", "Quenor"), 10, 10);
  Placed(layout, sheet,
         new CSymbolText(new CFormatText(0x10, 14, "Arial", RGB(1, 2, 3), RGB(4, 5, 6), 0x109, "Tavle 1", 90,
                                         nullptr, nullptr)),
         40, 40);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    ar.Close();
  }
  const auto length = static_cast<std::streamsize>(file.GetLength());
  BYTE* bytes = file.Detach();
  std::ofstream(std::string(folder) + "/project-board", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes), length);
  std::free(bytes);
}
