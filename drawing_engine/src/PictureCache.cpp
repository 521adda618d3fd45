// Decoded pictures kept by image block, checked against their bytes.
#include "PictureCache.h"

#include "gdi/GdiSupport.h"

#include <cstring>
#include <map>
#include <vector>

namespace grafex {

namespace {

struct Kept {
  std::vector<BYTE> bytes;  // what the picture was decoded from
  HBITMAP bitmap = nullptr; // null: the bytes are no picture
};

// Pictures of cabinet drawings are few and small; past this many kept bytes
// the cache starts over rather than grow without bound.
constexpr std::size_t kKeptBytesLimit = std::size_t{64} << 20;

struct Cache {
  std::map<HGLOBAL, Kept> pictures;
  std::size_t keptBytes = 0;
  std::size_t decodings = 0;

  void Drop(std::map<HGLOBAL, Kept>::iterator it) {
    if (it->second.bitmap) DeleteObject(it->second.bitmap);
    keptBytes -= it->second.bytes.size();
    pictures.erase(it);
  }
  void Clear() {
    while (!pictures.empty()) Drop(pictures.begin());
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

bool Same(const Kept& kept, const BYTE* bytes, DWORD length) {
  return kept.bytes.size() == length && std::memcmp(kept.bytes.data(), bytes, length) == 0;
}

}  // namespace

HBITMAP CachedPicture(HGLOBAL image, DWORD length) {
  if (!image || !length || GlobalSize(image) < length) return nullptr;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(image));
  if (!bytes) return nullptr;
  Cache& cache = TheCache();
  auto it = cache.pictures.find(image);
  if (it != cache.pictures.end() && Same(it->second, bytes, length)) {
    GlobalUnlock(image);
    return it->second.bitmap;
  }
  if (it != cache.pictures.end()) cache.Drop(it);
  if (cache.keptBytes + length > kKeptBytesLimit) cache.Clear();
  Kept kept;
  kept.bytes.assign(bytes, bytes + length);
  kept.bitmap = tv::LoadBmpBytes(bytes, length);
  GlobalUnlock(image);
  ++cache.decodings;
  cache.keptBytes += length;
  return cache.pictures.emplace(image, std::move(kept)).first->second.bitmap;
}

void ForgetPicture(HGLOBAL image) {
  Cache& cache = TheCache();
  if (auto it = cache.pictures.find(image); it != cache.pictures.end()) cache.Drop(it);
}

void ForgetAllPictures() { TheCache().Clear(); }

std::size_t KeptPictures() { return TheCache().pictures.size(); }
std::size_t PictureDecodings() { return TheCache().decodings; }

}  // namespace grafex
