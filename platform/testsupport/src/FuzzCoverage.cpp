// The coverage of a fuzz build (cmake/Fuzz.cmake, TOVREN_FUZZ): GCC's own
// block tracing (-fsanitize-coverage=trace-pc) calls __sanitizer_cov_trace_pc
// at the start of every basic block of our code; here each call marks the
// edge from the previous block in AFL++'s shared coverage map. AFL++'s run
// time (afl-compiler-rt.o, linked into every target) owns the map, the fork
// server and the persistent loop; its compiler plugin is not needed, so the
// build works with any GCC, whichever one Debian's afl++ package was built
// against.
//
// This file is compiled without the tracing (it would call itself).
#include <cstdint>

extern "C" {
// The map AFL++'s run time points at the shared memory once afl-fuzz has
// handed it over (a private one of at least 64 KB before that).
extern std::uint8_t* __afl_area_ptr;

void __sanitizer_cov_trace_pc();
}

namespace {

// AFL++'s default map size: afl-fuzz gives every target this much unless
// told otherwise (scripts/fuzz sets AFL_MAP_SIZE to the same).
constexpr std::uintptr_t kMapMask = (std::uintptr_t{1} << 16) - 1;

thread_local std::uintptr_t t_previous = 0;

}  // namespace

// A block is named by its address, the same in every child of one fork
// server (our libraries are shared, so no single base would do); the hash
// spreads neighbouring blocks over the map. The libraries find this function
// in the program, which exports it (cmake/Fuzz.cmake).
extern "C" __attribute__((no_sanitize_address, no_sanitize_undefined)) void __sanitizer_cov_trace_pc() {
  const auto address = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  std::uintptr_t block = address * 0x9E3779B97F4A7C15ull;
  block = (block >> 40) & kMapMask;
  ++__afl_area_ptr[block ^ t_previous];
  t_previous = block >> 1;
}

// Comparisons of floating-point values (-fsanitize-coverage=trace-cmp, the
// CmpLog build): AFL++'s run time records only those of integers.
extern "C" void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" void __sanitizer_cov_trace_cmpd(double, double) {}
