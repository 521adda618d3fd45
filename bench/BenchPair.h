#pragma once
// A benchmark pair: our path and its bare baseline timed side by side in
// each iteration, so that both see the same machine load. The counters
// "ours_ms", "bare_ms" and "ratio" carry the result; scripts/bench reads
// their medians over the repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>

namespace tv::bench {

class PairTimer {
 public:
  explicit PairTimer(benchmark::State& state, double goal) : state_(state), goal_(goal) {}
  ~PairTimer() {
    const double n = static_cast<double>(state_.iterations());
    if (n == 0) return;
    state_.counters["ours_ms"] = ours_ / n * 1e3;
    state_.counters["bare_ms"] = bare_ / n * 1e3;
    state_.counters["ratio"] = bare_ > 0 ? ours_ / bare_ : 0;
    state_.counters["goal"] = goal_;
  }
  PairTimer(const PairTimer&) = delete;
  PairTimer& operator=(const PairTimer&) = delete;

  template <typename F>
  void Ours(F&& work) { ours_ += Time(work); }
  template <typename F>
  void Bare(F&& work) { bare_ += Time(work); }

 private:
  template <typename F>
  static double Time(F& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  benchmark::State& state_;
  double goal_;
  double ours_ = 0, bare_ = 0;
};

// A scratch folder on the disk the project files live on (not a RAM
// disk, so that syncing costs what it costs for the user).
inline std::filesystem::path ScratchFolder() {
  const char* env = std::getenv("TOVREN_BENCH_DIR");
  // One folder per process: two runs at once must not share a registry.
  std::filesystem::path dir = env && *env ? env : std::filesystem::temp_directory_path() / "tovren-bench";
  dir /= std::to_string(getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace tv::bench
