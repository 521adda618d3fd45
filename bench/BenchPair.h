#pragma once
// A benchmark pair: our path and its bare baseline timed side by side in
// each iteration, so that both see the same machine load. The counters
// "ours_ms", "bare_ms" and "ratio" carry the result; scripts/bench reads
// their medians over the repetitions.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <stdexcept>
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

// How a bare baseline saves a plain file: straight over the old one, or as a
// safe save does (a new file synced, then renamed over the old one).
enum class PlainSave { kDirect, kSynced };

// Writes `bytes` to `path`, at most `piece` bytes a write call.
inline void WritePlain(const std::string& path, std::span<const std::byte> bytes, PlainSave how,
                       std::size_t piece = SIZE_MAX) {
  const std::string target = how == PlainSave::kSynced ? path + ".new" : path;
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("open");
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, std::min(piece, bytes.size() - done));
    if (n <= 0) throw std::runtime_error("write");
    done += static_cast<std::size_t>(n);
  }
  if (how == PlainSave::kSynced && ::fsync(fd) != 0) throw std::runtime_error("sync");
  if (::close(fd) != 0) throw std::runtime_error("close");
  if (how == PlainSave::kSynced && ::rename(target.c_str(), path.c_str()) != 0) throw std::runtime_error("rename");
}

// Reads the whole file into `into`, starting over at its start whenever it is
// full (a buffer smaller than the file is reused); the bytes read.
inline std::size_t ReadPlain(const std::string& path, std::span<std::byte> into) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("open");
  std::size_t total = 0;
  for (std::size_t at = 0;; at = at == into.size() ? 0 : at) {
    const ssize_t n = ::read(fd, into.data() + at, into.size() - at);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
    at += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return total;
}

}  // namespace tv::bench
