// The main of every fuzz target (cmake/Fuzz.cmake).
//
//   fuzz_<name> --replay PATH...       feeds every file of each folder (or the
//                                      file) to LLVMFuzzerTestOneInput; the
//                                      replay test of the target
//   fuzz_<name> --write-seeds FOLDER   writes the seed corpus with the
//                                      project's own writers
//   fuzz_<name> FILE                   one input (afl-tmin, reproducing)
//   fuzz_<name>                        under AFL++ (TOVREN_FUZZ): its
//                                      persistent loop over shared memory,
//                                      or one input from standard input when
//                                      the compiler has no persistent mode
//
// The process gets a fresh registry, temporary and runtime folder, as a test
// case does. Limits of the replay: an input that runs over 10 s fails with
// its name; memory is bounded at 512 MB beyond what the process holds when it
// starts (RLIMIT_AS without the address sanitiser; with it, whose shadow
// memory rules RLIMIT_AS out, the sanitiser's own max_allocation_size_mb and
// hard_rss_limit_mb, set in __asan_default_options below, so one request over
// the limit or a resident size over it is a sanitiser report; the quarantine
// of freed memory is kept small so that it does not count towards it).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// A target that can make its seeds defines this; the others have none.
extern "C" __attribute__((weak)) void TovrenFuzzWriteSeeds(const char* folder);

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=512:hard_rss_limit_mb=512:allocator_may_return_null=0:quarantine_size_mb=64";
}
#endif

namespace fs = std::filesystem;

namespace {

constexpr unsigned kSecondsPerInput = 10;
constexpr rlim_t kMemoryLimit = rlim_t{512} << 20;

// The input running now, named by the alarm when it runs too long.
char g_current[4096];

void OnAlarm(int) {
  constexpr char kPrefix[] = "fuzz replay: input runs over 10 s: ";
  [[maybe_unused]] ssize_t ignored = write(2, kPrefix, sizeof kPrefix - 1);
  ignored = write(2, g_current, strnlen(g_current, sizeof g_current));
  ignored = write(2, "\n", 1);
  _exit(3);
}

void SetFolderVariable(const char* variable, const std::string& folder) {
  fs::create_directories(folder);
  setenv(variable, folder.c_str(), 1);
}

std::string MakeEnvironment() {
  const char* base = std::getenv("TMPDIR");
  std::string root = std::string(base && *base ? base : "/tmp") + "/tovren-fuzz-XXXXXX";
  if (!mkdtemp(root.data())) {
    std::perror("mkdtemp");
    std::exit(2);
  }
  SetFolderVariable("TOVREN_REGISTRY", root + "/registry");
  SetFolderVariable("TMPDIR", root + "/tmp");
  SetFolderVariable("TOVREN_RUNTIME_DIR", root + "/run");
  SetFolderVariable("XDG_CONFIG_HOME", root + "/config");
  unsetenv("DISPLAY");
  return root;
}

#if !defined(__SANITIZE_ADDRESS__)
// The address space the process has mapped now (its libraries, stacks).
rlim_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

void LimitMemory() {
  const rlim_t bytes = MappedBytes() + kMemoryLimit;
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_AS, &limit);
}
#else
void LimitMemory() {}
#endif

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RunOne(const fs::path& path) {
  std::snprintf(g_current, sizeof g_current, "%s", path.c_str());
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  alarm(kSecondsPerInput);
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  alarm(0);
}

// Files of a folder in name order (a stable replay); the folder's notes
// (.gitkeep, README) are no inputs.
std::vector<fs::path> Inputs(const fs::path& where) {
  std::vector<fs::path> files;
  if (fs::is_regular_file(where)) return {where};
  if (!fs::is_directory(where)) return files;
  for (const auto& entry : fs::directory_iterator(where)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name[0] != '.' && name != "README.md") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

int Replay(int count, char** paths) {
  LimitMemory();
  signal(SIGALRM, OnAlarm);
  std::size_t done = 0;
  for (int i = 0; i < count; ++i) {
    for (const fs::path& file : Inputs(paths[i])) {
      RunOne(file);
      ++done;
    }
  }
  std::printf("fuzz replay: %zu inputs, no fault\n", done);
  return 0;
}

int WriteSeeds(const char* folder) {
  if (!TovrenFuzzWriteSeeds) {
    std::fprintf(stderr, "this target writes no seeds\n");
    return 2;
  }
  fs::create_directories(folder);
  TovrenFuzzWriteSeeds(folder);
  return 0;
}

#if defined(TOVREN_FUZZ_AFL) && defined(TOVREN_FUZZ_PERSISTENT)
__AFL_FUZZ_INIT();

int AflLoop() {
  __AFL_INIT();
  const unsigned char* buffer = __AFL_FUZZ_TESTCASE_BUF;
  while (__AFL_LOOP(10000)) LLVMFuzzerTestOneInput(buffer, static_cast<std::size_t>(__AFL_FUZZ_TESTCASE_LEN));
  return 0;
}
#elif defined(TOVREN_FUZZ_AFL)
int AflLoop() {
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return 0;
}
#endif

int Run(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--write-seeds") == 0) return WriteSeeds(argv[2]);
  if (argc >= 2 && std::strcmp(argv[1], "--replay") == 0) return Replay(argc - 2, argv + 2);
  if (argc >= 2) return Replay(argc - 1, argv + 1);
#if defined(TOVREN_FUZZ_AFL)
  return AflLoop();
#else
  std::fprintf(stderr, "usage: %s --replay PATH... | --write-seeds FOLDER | FILE\n", argv[0]);
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = MakeEnvironment();
  const int result = Run(argc, argv);
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return result;
}
