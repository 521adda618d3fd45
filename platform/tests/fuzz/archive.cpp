// Fuzz target: CArchive loading. The first byte picks what is read from the
// rest: one of the framework's serialisable collections, an object of any
// class (ReadObject with no class required, unknown class names included),
// a run of CStrings or of class tags.
#include "framework/Archive.h"
#include "framework/ByteArray.h"
#include "framework/DWordArray.h"
#include "framework/MapStringToOb.h"
#include "framework/MapStringToString.h"
#include "framework/MapWordToOb.h"
#include "framework/MemFile.h"
#include "framework/ObArray.h"
#include "framework/ObList.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/StringList.h"
#include "framework/WordArray.h"

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The values are the first byte of the seed files, so a new pick belongs just before kPicks; one
// put in earlier would change what stored inputs mean.
enum Pick : std::uint8_t {
  kObArray, kObList, kStringArray, kStringList, kMapStringToString, kMapStringToOb, kMapWordToOb,
  kByteArray, kWordArray, kDWordArray, kAnyObject, kStrings, kClasses, kPicks
};

// Frees what a load made: the collections of objects own nothing, so their
// elements go first; an object met twice (a back reference) goes once.
void Free(CObject* object, std::set<CObject*>& freed) {
  // The set is asked before the object is touched, so a pointer already deleted is never followed.
  // Inserting before the descent also ends a cycle, such as an array that holds itself.
  if (!object || !freed.insert(object).second) return;
  if (object->IsKindOf(RUNTIME_CLASS(CObArray))) {
    auto* array = static_cast<CObArray*>(object);
    for (INT_PTR i = 0; i < array->GetSize(); ++i) Free(array->GetAt(i), freed);
  } else if (object->IsKindOf(RUNTIME_CLASS(CObList))) {
    auto* list = static_cast<CObList*>(object);
    for (POSITION at = list->GetHeadPosition(); at;) Free(list->GetNext(at), freed);
  } else if (object->IsKindOf(RUNTIME_CLASS(CMapStringToOb))) {
    auto* map = static_cast<CMapStringToOb*>(object);
    CString key;
    CObject* value = nullptr;
    for (POSITION at = map->GetStartPosition(); at;) {
      map->GetNextAssoc(at, key, value);
      Free(value, freed);
    }
  } else if (object->IsKindOf(RUNTIME_CLASS(CMapWordToOb))) {
    auto* map = static_cast<CMapWordToOb*>(object);
    WORD key = 0;
    CObject* value = nullptr;
    for (POSITION at = map->GetStartPosition(); at;) {
      map->GetNextAssoc(at, key, value);
      Free(value, freed);
    }
  }
  // The container goes last, because its elements are reached through it.
  delete object;
}

// Gives null for the picks Load handles itself. Each collection pick needs a case here, as Load
// calls Serialize on the result unchecked.
CObject* MakeCollection(Pick pick) {
  switch (pick) {
    case kObArray: return new CObArray;
    case kObList: return new CObList;
    case kStringArray: return new CStringArray;
    case kStringList: return new CStringList;
    case kMapStringToString: return new CMapStringToString;
    case kMapStringToOb: return new CMapStringToOb;
    case kMapWordToOb: return new CMapWordToOb;
    case kByteArray: return new CByteArray;
    case kWordArray: return new CWordArray;
    case kDWordArray: return new CDWordArray;
    default: return nullptr;
  }
}

// The string and class runs carry no count: their loops end only when the archive throws, at the
// end of the data or on a bad record. The caller must therefore expect an exception as the normal
// way out.
void Load(CArchive& ar, Pick pick, std::set<CObject*>& freed) {
  if (pick == kAnyObject) {
    Free(ar.ReadObject(nullptr), freed);
  } else if (pick == kStrings) {
    CString text;
    for (;;) ar >> text;
  } else if (pick == kClasses) {
    for (;;) ar.ReadClass();
  } else {
    CObject* collection = MakeCollection(pick);
    try {
      collection->Serialize(ar);
    } catch (...) {
      // A load that fails halfway leaves the elements read so far in the collection, so they are
      // freed here before the exception goes on.
      Free(collection, freed);
      throw;
    }
    Free(collection, freed);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // A writable copy without the pick byte, since CMemFile takes a non-const buffer. It is declared
  // before the file and so outlives it.
  std::vector<BYTE> bytes(data + 1, data + size);
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  std::set<CObject*> freed;
  try {
    // The remainder maps every byte to a pick: with 13 picks, 23 becomes 10, kAnyObject.
    Load(ar, static_cast<Pick>(data[0] % kPicks), freed);
  } catch (CException* e) {
    // Framework exceptions are thrown by pointer and released with Delete. Any other exception
    // type is not caught and ends the run.
    e->Delete();
  }
  // Abort closes the archive without throwing, even after a failed load.
  ar.Abort();
  return 0;
}

// Seeds: each collection stored by CArchive, nested objects and shared
// references included.
namespace {

// Writes the layout the target reads: the pick byte, then the archive's bytes.
void Store(const char* folder, Pick pick, const char* name, CObject* object) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    if (pick == kAnyObject) {
      // The operator writes the class tag ReadObject needs; Serialize below writes contents only,
      // as the pick already names the class.
      ar << object;
    } else if (pick == kStrings) {
      // Length 300 does not fit the one-byte length prefix, so the seed covers a longer form
      // beside the short and empty ones.
      ar << CString("kort") << CString('x', 300) << CString("");
    } else {
      object->Serialize(ar);
    }
    // The archive buffers its output, so it must be closed before the length is taken and the
    // buffer detached.
    ar.Close();
  }
  const ULONGLONG length = file.GetLength();
  // Detach hands over the buffer, which is why it is freed below, and the length has to be read
  // before it.
  BYTE* buffer = file.Detach();
  std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
  out.put(static_cast<char>(pick));
  out.write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(length));
  free(buffer);
}

}  // namespace

extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  CStringArray strings;
  strings.Add("Tavle");
  strings.Add("\xc6ndret");
  Store(folder, kStringArray, "strings.bin", &strings);
  CMapStringToString map;
  map["A1"] = "Hovedafbryder";
  map["B2"] = "Kontaktor";
  Store(folder, kMapStringToString, "map.bin", &map);
  CByteArray bytes;
  for (int i = 0; i < 40; ++i) bytes.Add(static_cast<BYTE>(i));
  Store(folder, kByteArray, "bytes.bin", &bytes);
  CDWordArray words;
  words.Add(1);
  words.Add(0xFFFFFFFF);
  Store(folder, kDWordArray, "dwords.bin", &words);
  // An array holding a list and the same string array twice (a back reference).
  CObArray array;
  CObList list;
  CStringList names;
  names.AddTail("en");
  list.AddTail(&names);
  array.Add(&list);
  array.Add(&strings);
  array.Add(&strings);
  Store(folder, kObArray, "objects.bin", &array);
  // The same array again, this time with its class tag, so that loading goes through ReadObject.
  Store(folder, kAnyObject, "object.bin", &array);
  CMapWordToOb byNumber;
  byNumber[7] = &strings;
  Store(folder, kMapWordToOb, "wordmap.bin", &byNumber);
  // Null will do here, as the kStrings branch of Store does not use the object.
  Store(folder, kStrings, "cstrings.bin", nullptr);
}
