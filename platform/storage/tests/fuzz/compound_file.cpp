// Fuzz target: a compound file opened with StgOpenStorage (from a temporary
// file: the layer reads compound files from disk), every storage and stream
// walked and read to the end.
#include "storage/ObjBase.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Child storages and streams open under this mode as well as the root, since elements inside a
// storage have to be opened share-exclusive.
constexpr DWORD kReadOnly = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kCreate = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;
// The walk's own bound; a deeper tree than this is no file of ours.
constexpr int kMaxDepth = 32;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// Reads in 4096-byte pieces until a read fails or brings nothing: 9000 bytes come as 4096, 4096
// and 808, then an empty read.
void ReadStream(IStorage* storage, const OLECHAR* name) {
  IStream* stream = nullptr;
  if (storage->OpenStream(name, nullptr, kReadOnly, 0, &stream) != S_OK) return;
  std::uint8_t buffer[4096];
  ULONG read = 0;
  // The end of a stream is S_OK with zero bytes, so without the test of read the loop would not
  // finish.
  while (stream->Read(buffer, sizeof buffer, &read) == S_OK && read > 0) {
  }
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  stream->Release();
}

// Recurses once per nested storage, the root being depth 0. A storage at depth 32 still has its
// streams read, but its child storages are not opened.
void Walk(IStorage* storage, int depth) {
  STATSTG self{};
  // STATFLAG_DEFAULT makes Stat allocate the name, which the caller must free.
  if (storage->Stat(&self, STATFLAG_DEFAULT) == S_OK) CoTaskMemFree(self.pwcsName);
  IEnumSTATSTG* elements = nullptr;
  if (storage->EnumElements(0, nullptr, 0, &elements) != S_OK) return;
  STATSTG stat{};
  while (elements->Next(1, &stat, nullptr) == S_OK) {
    if (stat.type == STGTY_STREAM) ReadStream(storage, stat.pwcsName);
    IStorage* child = nullptr;
    if (stat.type == STGTY_STORAGE && depth < kMaxDepth &&
        storage->OpenStorage(stat.pwcsName, nullptr, kReadOnly, nullptr, 0, &child) == S_OK) {
      Walk(child, depth + 1);
      child->Release();
    }
    // Frees the name Next allocated, for skipped elements too, and only after the opens above have
    // used it.
    CoTaskMemFree(stat.pwcsName);
  }
  elements->Release();
}

// One fixed name, so each input replaces the one before it.
std::string InputPath() { return std::string(std::getenv("TMPDIR")) + "/input.cfb"; }

void PutStream(IStorage* storage, const char* name, std::size_t size) {
  IStream* stream = nullptr;
  if (storage->CreateStream(Wide(name).c_str(), kCreate, 0, 0, &stream) != S_OK) return;
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  stream->Write(bytes.data(), static_cast<ULONG>(size), nullptr);
  stream->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = InputPath();
  // The temporary ofstream closes at the end of this statement, so the bytes are on file before
  // StgOpenStorage looks.
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  IStorage* root = nullptr;
  if (StgOpenStorage(Wide(path).c_str(), nullptr, kReadOnly, nullptr, 0, &root) == S_OK) {
    Walk(root, 0);
    root->Release();
  }
  return 0;
}

// Seeds: a small-stream file, a file with a stream in regular sectors and
// one with a nested storage.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const auto make = [&](const char* name, auto fill) {
    IStorage* root = nullptr;
    if (StgCreateDocfile(Wide(std::string(folder) + "/" + name).c_str(), kCreate, 0, &root) != S_OK) return;
    fill(root);
    root->Commit(0);
    root->Release();
  };
  make("small.cfb", [](IStorage* root) { PutStream(root, "Contents", 100); });
  make("large.cfb", [](IStorage* root) {
    // 9000 bytes lie above the format's 4096-byte mini stream cutoff and 10 below it, so this seed
    // has both kinds of stream.
    PutStream(root, "Big", 9000);
    PutStream(root, "Tiny", 10);
  });
  make("nested.cfb", [](IStorage* root) {
    IStorage* child = nullptr;
    if (root->CreateStorage(Wide("Drawing").c_str(), kCreate, 0, 0, &child) != S_OK) return;
    PutStream(child, "Objects", 300);
    // The child is committed and released before make commits the root, so the inner level is
    // finished first.
    child->Commit(0);
    child->Release();
    PutStream(root, "Header", 40);
  });
}
