// The tracing functions of a fuzz build (cmake/Fuzz.cmake, TOVREN_FUZZ) for
// the programs that are no fuzz target: a traced library calls them at every
// block (and, for CmpLog, every comparison), and a tool linked with it (the
// database engine's starter) must still link and run. Each traced library
// links this one; a fuzz target's own definitions (FuzzCoverage.cpp, AFL++'s
// run time), exported by the program, come first in the loader's search and
// are the ones called there.
//
// Compiled without the tracing.
#include <cstdint>

extern "C" {
void __sanitizer_cov_trace_pc() {}
void __sanitizer_cov_trace_cmp1(std::uint8_t, std::uint8_t) {}
void __sanitizer_cov_trace_cmp2(std::uint16_t, std::uint16_t) {}
void __sanitizer_cov_trace_cmp4(std::uint32_t, std::uint32_t) {}
void __sanitizer_cov_trace_cmp8(std::uint64_t, std::uint64_t) {}
void __sanitizer_cov_trace_const_cmp1(std::uint8_t, std::uint8_t) {}
void __sanitizer_cov_trace_const_cmp2(std::uint16_t, std::uint16_t) {}
void __sanitizer_cov_trace_const_cmp4(std::uint32_t, std::uint32_t) {}
void __sanitizer_cov_trace_const_cmp8(std::uint64_t, std::uint64_t) {}
void __sanitizer_cov_trace_cmpf(float, float) {}
void __sanitizer_cov_trace_cmpd(double, double) {}
void __sanitizer_cov_trace_switch(std::uint64_t, std::uint64_t*) {}
}
