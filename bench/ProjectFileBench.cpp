// Project files: a project of n devices on one board, saved by the
// planner's document as Save does it (the project file through a synced
// temporary file, the bill of materials' text beside it) and opened again
// into a new document (its drawing, its symbol tree on the library's
// symbols and their catalogue references, its labels), against writing the same files' bytes as a safe
// save does and reading the project's bytes back.
#include "BenchPair.h"

#include <afxwin.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "select/Connection.h"
#include "symbols/BibInterface.h"
#include "symbols/Symbol.h"
#include "symbols/SymbolParent.h"
#include "symbols/SymbolWorksheet.h"

namespace tv::bench {
namespace {

constexpr double kGoal = 2.0;

// A document that nobody shows: no frame, no view, never deleted by them.
class CBenchDoc : public CTovrenDoc {
 public:
  CBenchDoc() { m_bAutoDelete = FALSE; }
};

// The library and the catalogue are opened once, as the planner opens them
// at start-up (each symbol placed or read builds its catalogue reference);
// the catalogue is a copy of the sample's.
void OpenLibraryAndCatalogue(const std::filesystem::path& dir) {
  static const bool opened = [&] {
    CBibInterface::Open(TOVREN_SAMPLE_LIBRARY);
    std::string catalogue = dir / "project-catalogue.db";
    std::filesystem::copy_file(TOVREN_SAMPLE_CATALOGUE, catalogue, std::filesystem::copy_options::overwrite_existing);
    if (!Connect(const_cast<char*>("zozazi"), const_cast<char*>("zozazi"), catalogue.data(), nullptr, nullptr))
      throw std::runtime_error("no catalogue");
    return true;
  }();
  (void)opened;
}

// n devices in rows of 40 on a Zelvor board, each labelled.
std::unique_ptr<CBenchDoc> MakeProject(std::int64_t n) {
  auto doc = std::make_unique<CBenchDoc>();
  doc->CBriselDoc::OnNewDocument();
  auto* root = new CSymbolWorksheet(CTovrenLayout::kLandscape, "Root", "");
  doc->GetLayout()->SetRoot(root);
  root->LoadFromLibrary();
  auto* board = new CSymbolParent("ZELVORN-3", "", "Quenor", nullptr);
  root->AddChild(board, 0, 0);
  board->LoadFromLibrary();
  for (std::int64_t i = 0; i < n; ++i) {
    // No reference: the catalogue is not part of what is timed.
    auto* device = new CSymbol("QDISJ1M", "", "Quenor", nullptr);
    device->SetLabel(CString("Q") + std::to_string(i + 1).c_str());
    board->AddChild(device, static_cast<int>(200 + (i % 40) * 180), static_cast<int>(400 + (i / 40) * 100));
    device->LoadFromLibrary();
  }
  return doc;
}

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void ProjectSaveOpen(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  const auto dir = ScratchFolder();
  const std::string project = dir / "bench.qtv", text = dir / "bench.txt";
  const std::string plainProject = dir / "plain.qtv", plainText = dir / "plain.txt";
  std::unique_ptr<CBenchDoc> doc;
  std::vector<char> projectBytes, textBytes;
  try {
    OpenLibraryAndCatalogue(dir);
    doc = MakeProject(n);
    if (!doc->OnSaveDocument(project.c_str())) throw std::runtime_error("the project is not saved");
    projectBytes = FileBytes(project);
    textBytes = FileBytes(text);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    for (auto _ : state) {}
    return;
  }
  std::vector<char> buffer(projectBytes.size());
  PairTimer timer(state, kGoal);
  for (auto _ : state) {
    bool saved = false, opened = false;
    INT_PTR labels = 0;
    timer.Ours([&] {
      saved = doc->OnSaveDocument(project.c_str()) != FALSE;
      CBenchDoc read;
      opened = read.OnOpenDocument(project.c_str()) != FALSE;
      labels = read.GetUsedLabels().GetCount();
    });
    std::size_t read = 0;
    timer.Bare([&] {
      WritePlain(plainProject, std::as_bytes(std::span(projectBytes)), PlainSave::kSynced);
      WritePlain(plainText, std::as_bytes(std::span(textBytes)), PlainSave::kSynced);
      read = ReadPlain(plainProject, std::as_writable_bytes(std::span(buffer)));
    });
    if (!saved || !opened) state.SkipWithError("save or open failed");
    if (labels != n) state.SkipWithError("the project opened with other labels");
    if (read != projectBytes.size()) state.SkipWithError("plain file short");
  }
  state.counters["file_kb"] = static_cast<double>(projectBytes.size()) / 1024;
}

BENCHMARK(ProjectSaveOpen)->Name("project: save and open")->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
