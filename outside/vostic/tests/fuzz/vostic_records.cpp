// Fuzz target: a symbol's main and extension records and the serializer's
// object record, as the library and the layout file's symbol block hand
// them over.
#include "vostic/BibSerializer.h"
#include "vostic/Sym.h"

#include "framework/MemFile.h"
#include "grafex/Grafex.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Feeds arbitrary bytes to the symbol and serializer readers and writes seed inputs for them. The
// first input byte picks the reader and the rest becomes an in-memory archive; a CException counts
// as a normal refusal and is swallowed, so only other failures stop a run. The seed writer puts
// the matching selector byte before each record it stores, so both readers start from well-formed
// data.
void ReadSymbol(const std::uint8_t* data, std::size_t size) {
  CMemFile file(const_cast<BYTE*>(data), UINT(size));
  CArchive ar(&file, CArchive::load);
  CSym sym;
  try {
    sym.Serialize(ar);
    sym.SerializeExt(ar);
    sym.LoadInMemory();
  } catch (CException* e) {
    e->Delete();
  }
  ar.Abort();
}

void ReadSerializer(const std::uint8_t* data, std::size_t size) {
  CMemFile file(const_cast<BYTE*>(data), UINT(size));
  CArchive ar(&file, CArchive::load);
  try {
    delete ar.ReadObject(RUNTIME_CLASS(CBibSerializer));
  } catch (CException* e) {
    e->Delete();
  }
  ar.Abort();
  // Symbols handed to the interface belong to whoever fetches them, so they are deleted here;
  // otherwise they would pile up from one input to the next.
  CSymList read;
  CBibSerializer_Interface::Get_Symbols_List(&read);
  while (!read.IsEmpty()) delete read.RemoveHead();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the reader.
  if (data[0] & 1)
    ReadSerializer(data + 1, size - 1);
  else
    ReadSymbol(data + 1, size - 1);
  return 0;
}

// Seeds: a symbol with connections, attributes and a drawing, alone and in
// a serializer record.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  CSym sym(nullptr, "SEED");
  sym.SetType(0x04);
  sym.SetCategory(2);
  sym.AddCnct("HOOK", RECT{0, 10, 175, -10}, POINT{});
  sym.AddAtt(CAtt("FUNCNAME", "F1", POINT{1, 2}));
  sym.AddAtt(CAtt("RotPMP", 1L, POINT{}));
  sym.BindToBib();
  HMGU container = SK_CreateBrisel(0);
  POINT corners[2] = {{0, 450}, {175, -450}};
  SK_CreateObject(container, SK_RECTANGLE, 2, corners, nullptr, 0, nullptr, 0);
  HPACKED packed = SK_CreatePacked(container, '!');
  sym.SetPacked(packed);
  // The symbol is given the packed drawing before the handle and its container are destroyed.
  SK_DestroyPacked(packed);
  SK_DestroyBrisel(container);
  auto write = [&](const char* name, bool whole) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      if (whole) {
        CSymList list;
        // The list only borrows the local symbol, so nothing is deleted from it.
        list.AddTail(&sym);
        CBibSerializer_Interface::Set_Symbols_List(&list);
        ar.WriteObject(&CBibSerializer::theBibSerializer);
        // The interface must let go of the list before it leaves scope.
        CBibSerializer_Interface::Set_Symbols_List(nullptr);
      } else {
        sym.Serialize(ar);
        sym.SerializeExt(ar);
      }
      ar.Close();
    }
    const auto length = file.GetLength();
    // Detach hands the buffer over to this function, which frees it after writing.
    BYTE* bytes = file.Detach();
    std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
    // Matches the test of the lowest bit in LLVMFuzzerTestOneInput.
    const char selector = whole ? 1 : 0;
    out.write(&selector, 1);
    out.write(reinterpret_cast<const char*>(bytes), std::streamsize(length));
    free(bytes);
  };
  write("symbol", false);
  write("serializer", true);
}
