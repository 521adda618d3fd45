// Fuzz target: a whole layout description file, read through the
// description's archive constructor as a caller's archive would be.
#include "FuzzLibrary.h"

#include "arbolin/ArbolinDescription.h"
#include "arbolin/ArbolinVignette.h"
#include "arbolin/Exceptions.h"

#include "framework/MemFile.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

// The library is opened once per process, but a failed read closes it, so it is opened again
// before the next input is read. With no library open the input is dropped unread.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  arbolinfuzz::OpenLibrary();
  arbolinfuzz::ReopenLibrary();
  if (!CBib_InterfaceVisu::OpenedBib()) return 0;
  // The memory file works directly on the fuzzer's bytes. The cast only suits the constructor,
  // since an archive in load mode does not write to them.
  CMemFile file(const_cast<BYTE*>(data), UINT(size));
  CArchive ar(&file, CArchive::load);
  try {
    CArbolinDescription tree(ar, true);
    tree.number_of_nodes();
  } catch (const XExceptions&) {
  } catch (CException* e) {
    // Framework exceptions are thrown by pointer, and the handler has to delete them.
    e->Delete();
  }
  // Abort lets go of the file without throwing, even when the read stopped halfway.
  ar.Abort();
  return 0;
}

// Seeds: files as the engine writes them, one of a few nodes, one with a
// dynamic node.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  arbolinfuzz::OpenLibrary();
  auto write = [&](const char* name, CArbolinDescription& tree) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      tree.Serialize(ar, true);
      ar.Close();
    }
    // The length is taken before Detach, which hands over the buffer and leaves the file empty;
    // the buffer is then ours to free.
    const auto length = file.GetLength();
    BYTE* bytes = file.Detach();
    std::ofstream(std::string(folder) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes), std::streamsize(length));
    free(bytes);
  };
  char empty[] = "", label[] = "Tavle", location[] = "Anlegg";
  const T_Female_Zones_Rules female{};
  const T_Rectangular_Zones_Rules rectangular{0, 0};
  const T_Axial_Zones_Rules axial{2, 0};
  {
    CArbolinDescription tree(label, location, "PgVisuH", empty, empty, empty);
    const std::uint32_t a = tree.Insert_Node(E_Last_In_Childs, 1, "C100", "F", "R", female, rectangular, axial, 0, 0,
                                             0, E_Rotation_0, E_Rotation_0, false, nullptr, 0, 0, false, true);
    tree.Insert_Node(E_Last_In_Childs, a, "C100", "G", "S", female, rectangular, axial, 0, 0, 0, E_Rotation_0,
                     E_Rotation_0, false, nullptr, 0, 0, false, true);
    write("tree", tree);
  }
  arbolinfuzz::ReopenLibrary();
  {
    CArbolinDescription tree(label, location, "PgVisuH", empty, empty, empty);
    // DYN is the library's dynamic symbol, so unlike the C100 nodes it is given a length, 300.
    tree.Insert_Node(E_Last_In_Childs, 1, "DYN", "B", "R", female, rectangular, axial, 0, 0, 300, E_Rotation_270,
                     E_Rotation_0, false, nullptr, 0, 0, false, true);
    write("dynamic", tree);
  }
}
