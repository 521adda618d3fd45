#include "SymbolPool.h"

#include <new>

namespace {

// Sizes are rounded up to a step; larger objects go to the general heap.
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kBlockBytes = 256 * 1024;

// Under the address sanitiser every symbol comes from the general heap, so
// that a freed symbol reached again is reported.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct SFreeSlot {
  SFreeSlot* pNext;
};

// One thread's pools: a symbol freed on another thread joins that thread's
// list, which is as good a home for it.
struct SPools {
  SFreeSlot* free[kClasses] = {};
  char* pNext = nullptr;  // the unused rest of the current block
  char* pEnd = nullptr;
};

// In the program's static thread storage: the library is loaded with the
// program, and a symbol made or freed must not cost a call to find it.
__attribute__((tls_model("initial-exec"))) thread_local SPools g_pools;

SPools& Pools() { return g_pools; }

std::size_t ClassOf(std::size_t nBytes) { return (nBytes + kStep - 1) / kStep - 1; }

}  // namespace

void* CSymbolPool::Allocate(std::size_t nBytes) {
  if (!kPooled || nBytes == 0 || nBytes > kLargest) return ::operator new(nBytes);
  SPools& pools = Pools();
  const std::size_t c = ClassOf(nBytes);
  if (SFreeSlot* pSlot = pools.free[c]) {
    pools.free[c] = pSlot->pNext;
    return pSlot;
  }
  const std::size_t size = (c + 1) * kStep;
  if (static_cast<std::size_t>(pools.pEnd - pools.pNext) < size) {
    // The rest of the old block is left unused: at most one symbol's size.
    pools.pNext = static_cast<char*>(::operator new(kBlockBytes));
    pools.pEnd = pools.pNext + kBlockBytes;
  }
  void* p = pools.pNext;
  pools.pNext += size;
  return p;
}

void CSymbolPool::Free(void* p, std::size_t nBytes) noexcept {
  if (!p) return;
  if (!kPooled || nBytes == 0 || nBytes > kLargest) {
    ::operator delete(p);
    return;
  }
  SPools& pools = Pools();
  const std::size_t c = ClassOf(nBytes);
  auto* pSlot = static_cast<SFreeSlot*>(p);
  pSlot->pNext = pools.free[c];
  pools.free[c] = pSlot;
}
