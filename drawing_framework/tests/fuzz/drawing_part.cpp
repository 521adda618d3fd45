// Fuzz target: the drawing part of a project file read by the drawing
// document through CArchive from memory, then written back.
#include "SeedDocument.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CBriselDoc doc;
  doc.m_bAutoDelete = FALSE;
  if (plandortest::LoadBytes(doc, data, size) == -1) plandortest::StoreBytes(doc);
  return 0;
}

// Seeds: an empty drawing and one with every kind and two pictures, as the
// document writes them.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const auto save = [&](CBriselDoc& doc, const char* name) {
    const std::vector<BYTE> bytes = plandortest::StoreBytes(doc);
    plandortest::PutFile(std::string(folder) + "/" + name, bytes);
  };
  CBriselDoc empty;
  empty.m_bAutoDelete = FALSE;
  empty.OnNewDocument();
  save(empty, "empty.part");
  CBriselDoc full;
  full.m_bAutoDelete = FALSE;
  full.OnNewDocument();
  plandortest::BuildDrawing(full, std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
  save(full, "drawing.part");
}
