// Fuzz target: the payload records of a layout file (background, vignette,
// dynamic vignette, extension and node text), read as the file reads them.
#include "FuzzLibrary.h"

#include "arbolin/ArbolinBackground.h"
#include "arbolin/ArbolinNodeText.h"
#include "arbolin/ArbolinSymbolDescriptionExtension.h"
#include "arbolin/ArbolinVignette.h"
#include "arbolin/Exceptions.h"

#include "framework/MemFile.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The remainder maps any byte value to a record, so no input is lost to a bad selector: 0, 4 and 8
// give a background, while 255 (remainder 3) gives null, which the caller takes as the node text.
std::unique_ptr<CArbolinSymbol> PayloadOfKind(std::uint8_t kind) {
  switch (kind % 4) {
    case 0: return std::make_unique<CArbolinBackground>();
    case 1: return std::make_unique<CArbolinVignette>();
    case 2: return std::make_unique<CArbolinDynamicVignette>();
    default: return nullptr;
  }
}

}  // namespace

// The first byte selects the record and the rest is its content. An empty input has no selector,
// and size - 1 would wrap round; an input of one byte reads from an empty file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arbolinfuzz::OpenLibrary();
  if (size == 0) return 0;
  CMemFile file(const_cast<BYTE*>(data + 1), UINT(size - 1));
  CArchive ar(&file, CArchive::load);
  try {
    if (auto payload = PayloadOfKind(data[0])) {
      // The extension follows the payload in the stream, in the order the seeds store them.
      payload->Serialize(ar);
      payload->Serialize_Extension(ar);
    } else {
      CArbolinNodeText text;
      text.Serialize(ar);
    }
  } catch (const XExceptions&) {
  } catch (CException* e) {
    e->Delete();
  }
  ar.Abort();
  return 0;
}

// Seeds: each record kind as the payloads write it.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  arbolinfuzz::OpenLibrary();
  auto write = [&](const char* name, std::uint8_t kind, CArbolinSymbol* payload) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      if (payload) {
        payload->Serialize(ar);
        payload->Serialize_Extension(ar);
      } else {
        // A null payload stands for the node text, matching the null that PayloadOfKind returns.
        CFormatText format;
        CArbolinNodeText text(1, &format, 0.5, -1.0, 10, 20);
        text.Serialize(ar);
      }
      ar.Close();
    }
    const auto length = file.GetLength();
    BYTE* bytes = file.Detach();
    std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
    // The selector goes in front of the archive's bytes: the target takes it from data[0] and
    // reads the record from data + 1.
    out.write(reinterpret_cast<const char*>(&kind), 1);
    out.write(reinterpret_cast<const char*>(bytes), std::streamsize(length));
    free(bytes);
  };
  const T_Female_Zones_Rules rules{0, 0, 0, 0};
  CArbolinBackground background("Anlegg", "Tavle", "PgVisuH", E_Landscape, "", "");
  CArbolinSymbolDescriptionExtension extension;
  CArbolinVignette vignette("C100", "F", "R", rules, {0, 0}, {2, 0}, 1, 2, E_Rotation_0, E_Rotation_90, 0, 5, 6, false,
                            &extension, 1, true);
  CArbolinDynamicVignette dynamic("DYN", "F", "R", rules, {0, 0}, {2, 0}, 1, 2, 300, E_Rotation_0, E_Rotation_0, 0, 5,
                                  6, false, nullptr, 1, true);
  // The numbers have to agree with the cases of PayloadOfKind; 3 falls to its default.
  write("background", 0, &background);
  write("vignette", 1, &vignette);
  write("dynamic", 2, &dynamic);
  write("text", 3, nullptr);
}
