// The symbol block's object record.
#include "vostic/BibSerializer.h"

#include "Records.h"
#include "vostic/Bib.h"

#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CBibSerializer, CObject, 1)

CBibSerializer CBibSerializer::theBibSerializer;

namespace {
constexpr DWORD kRecordVersion = 1;

// Serialize receives nothing but the archive, so the library, the list to write and the symbols
// read pass through this one state, shared by the whole process. Set the library before loading
// and the list before storing.
struct SerializerState {
  CBib* bib = nullptr;
  const CSymList* toWrite = nullptr;
  std::vector<std::unique_ptr<CSym>> read;
};

SerializerState& State() {
  static SerializerState state;
  return state;
}
}  // namespace

void CBibSerializer_Interface::Set_Bib(CBib* bib) { State().bib = bib; }
void CBibSerializer_Interface::Set_Symbols_List(const CSymList* list) { State().toWrite = list; }

// Ownership of the symbols read moves to the list; with a null list they are destroyed. Either way
// a second call finds none.
void CBibSerializer_Interface::Get_Symbols_List(CSymList* list) {
  auto& read = State().read;
  if (list)
    for (auto& sym : read) list->AddTail(sym.release());
  read.clear();
}

void CBibSerializer_Interface::Reset() {
  State().bib = nullptr;
  State().toWrite = nullptr;
  State().read.clear();
}

void CBibSerializer::Serialize(CArchive& ar) {
  SerializerState& state = State();
  if (ar.IsStoring()) {
    const CSymList* list = state.toWrite;
    ar << kRecordVersion << DWORD(list ? list->GetCount() : 0);
    if (list)
      for (POSITION pos = list->GetHeadPosition(); pos;) list->GetNext(pos)->SerializeWhole(ar);
    return;
  }
  state.read.clear();
  DWORD version = 0;
  ar >> version;
  if (version != kRecordVersion) AfxThrowArchiveException(CArchiveException::badSchema);
  // Symbols gather here and reach the state only when the whole block is read, so an exception
  // midway leaves no partial result.
  std::vector<std::unique_ptr<CSym>> read;
  for (DWORD n = vostic::ReadCount(ar); n > 0; --n) {
    auto sym = std::make_unique<CSym>(state.bib, "");
    sym->SerializeWhole(ar);
    // A symbol without a drawing passes; only drawing bytes that cannot be unpacked refuse the
    // block.
    if (!sym->LoadInMemory()) AfxThrowArchiveException(CArchiveException::badIndex);
    read.push_back(std::move(sym));
  }
  state.read = std::move(read);
}
