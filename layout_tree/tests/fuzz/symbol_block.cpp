// Fuzz target: the symbol block of a layout file, in both of its forms.
#include "FuzzLibrary.h"

#include "arbolin/Exceptions.h"

#include "framework/MemFile.h"
#include "vostic/Sym.h"

#include <cstdint>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arbolinfuzz::OpenLibrary();
  CMemFile file(const_cast<BYTE*>(data), UINT(size));
  CArchive ar(&file, CArchive::load);
  try {
    CBib_InterfaceVisu::Serialize(ar);
  } catch (const XExceptions&) {
  } catch (CException* e) {
    e->Delete();
  }
  ar.Abort();
  return 0;
}

// Seeds: the block as the engine writes it, and the older form.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  arbolinfuzz::OpenLibrary();
  auto write = [&](const char* name, auto&& body) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      body(ar);
      ar.Close();
    }
    const auto length = file.GetLength();
    BYTE* bytes = file.Detach();
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), std::streamsize(length));
    free(bytes);
  };
  CBib_InterfaceVisu::Get_Symbol("C100");
  CBib_InterfaceVisu::Get_Symbol("PgVisuH");
  write("block", [](CArchive& ar) { CBib_InterfaceVisu::Serialize(ar); });
  write("older", [](CArchive& ar) {
    ar << DWORD(1);
    CSym sym(nullptr, "C100");
    sym.Serialize(ar);
    sym.SerializeExt(ar);
  });
}
