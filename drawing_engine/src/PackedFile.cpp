// The file form of packed drawings: a path, a memory buffer or an open file.
#include "FileTargets.h"
#include "Guard.h"
#include "Packed.h"

#include "win32/ByteIO.h"

#include <cstring>

namespace grafex {

namespace {

// n bytes of the source into `to`, resized to them.
bool ReadBytes(Source& source, std::vector<BYTE>& to, std::size_t n) {
  to.resize(n);
  return n == 0 || source.Read(to.data(), n);
}

// The header, then blocks 1 to 7, then 8, 9 and 12 when used.
HPACKED LoadFrom(Source& source) {
  RawPacked raw;
  if (!ReadBytes(source, raw.header, pk::kSize)) return nullptr;
  tv::ByteReader header(raw.header.data(), raw.header.size());
  for (int i : pk::kBlocks) {
    header.Seek(pk::Descriptor(i) + 4);
    const std::size_t used = header.U16();
    if (!header.ok() || used > kBlockLimit) return nullptr;
    if (!ReadBytes(source, raw.blocks[i], used)) return nullptr;
  }
  return MakePackedFromRaw(raw, false, true);
}

// The file form's bytes. Block handles are written as 0: they name nothing
// outside this process and a reader ignores them.
std::vector<BYTE> FileImage(const PackedView& view) {
  std::vector<BYTE> out;
  tv::ByteWriter w(out);
  const Bytes& h = view.header();
  w.Bytes(h.At(0, pk::kDescriptors), pk::kDescriptors);
  for (int i = 0; i < kBlocks; ++i) {
    w.U32(0);
    w.U16(h.U16(pk::Descriptor(i) + 4));
    w.U16(h.U16(pk::Descriptor(i) + 6));
  }
  w.Bytes(h.At(pk::kRect, pk::kSize - pk::kRect), pk::kSize - pk::kRect);
  for (int i : pk::kBlocks) w.Bytes(view.block(i).data(), view.block(i).size());
  return out;
}

}  // namespace

}  // namespace grafex

using namespace grafex;

int SK_SavePacked(HPACKED packed, BYTE mode, const char* target, int file, DWORD capacity) {
  return Guarded<int>(0, [&] {
    const std::vector<BYTE> bytes = FileImage(PackedView(packed));
    return WriteTarget(bytes.data(), bytes.size(), mode, target, file, capacity);
  });
}

HPACKED SK_LoadPacked(const char* source, BYTE mode, int file, DWORD length) {
  return Guarded<HPACKED>(nullptr, [&]() -> HPACKED {
    if (mode == '^') {
      MemorySource from(source, length);
      return LoadFrom(from);
    }
    if (mode == '3') {
      if (!source) return nullptr;
      HANDLE f = CreateFile(source, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      if (f == INVALID_HANDLE_VALUE) return nullptr;
      FileSource from(f);
      HPACKED h = LoadFrom(from);
      CloseHandle(f);
      return h;
    }
    FileSource from(FileFromInt(file));
    return LoadFrom(from);
  });
}
