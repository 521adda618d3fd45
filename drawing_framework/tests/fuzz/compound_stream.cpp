// Fuzz target: a compound file whose stream "Brisel" the drawing document
// opens through the window tools' storage and streams.
#include "SeedDocument.h"

#include <cstdint>
#include <cstdlib>

#include "ostrel/Storage.h"

namespace {

std::string TempFolder() { return std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = TempFolder() + "/input.cfb";
  plandortest::PutFile(path, std::vector<BYTE>(data, data + size));
  CStorage storage(path.c_str());
  if (!storage.GetStorage()) return 0;
  storage.ParseStreams();
  CBriselDoc doc;
  doc.m_bAutoDelete = FALSE;
  doc.LoadCompoundFile(&storage, "Brisel");
  return 0;
}

// Seeds: compound files holding an empty drawing and a full one in the
// stream "Brisel", written by the document.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const auto save = [&](bool full, const char* name) {
    const std::string path = std::string(folder) + "/" + name;
    CStorage storage(path.c_str());
    storage.CreateStorage();
    CBriselDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    if (full) plandortest::BuildDrawing(doc, TempFolder());
    doc.SaveCompoundFile(&storage, "Brisel");
    storage.Commit();
  };
  save(false, "empty.cfb");
  save(true, "drawing.cfb");
}
