// The main of every fuzz target (cmake/Fuzz.cmake).
//
//   fuzz_<name> --replay PATH...       feeds every file of each folder (or the
//                                      file) to LLVMFuzzerTestOneInput; the
//                                      replay test of the target
//   fuzz_<name> --write-seeds FOLDER   writes the seed corpus with the
//                                      project's own writers
//   fuzz_<name> FILE                   one input (afl-tmin, reproducing)
//   fuzz_<name>                        under AFL++ (TOVREN_FUZZ): its
//                                      persistent loop over shared memory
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

// Gives the target its input as libFuzzer does: an empty one, too, at an
// address (a vector's is null then).
void Feed(const std::vector<std::uint8_t>& bytes) {
  static const std::uint8_t kNone = 0;
  LLVMFuzzerTestOneInput(bytes.empty() ? &kNone : bytes.data(), bytes.size());
}

void RunOne(const fs::path& path) {
  std::snprintf(g_current, sizeof g_current, "%s", path.c_str());
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  alarm(kSecondsPerInput);
  Feed(bytes);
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

#if defined(TOVREN_FUZZ_AFL)
}  // namespace

// AFL++'s run time (cmake/Fuzz.cmake links it): the fork server started when
// asked, the persistent loop, and the input in shared memory. afl-fuzz looks
// for the two marks in the program to know that the fork server waits for
// AflLoop and that one process runs many inputs.
extern "C" {
void __afl_manual_init();
int __afl_persistent_loop(unsigned int cycles);
extern unsigned char* __afl_fuzz_ptr;
extern unsigned int* __afl_fuzz_len;
// Asks the run time for the input in shared memory rather than on stdin.
int __afl_sharedmem_fuzzing = 1;
__attribute__((used)) volatile const char* tovren_afl_persistent_mark = "##SIG_AFL_PERSISTENT##";
__attribute__((used)) volatile const char* tovren_afl_deferred_mark = "##SIG_AFL_DEFER_FORKSRV##";
}

namespace {

// Inputs one process runs before the fork server makes a fresh one: state a
// reader leaves behind (caches, a leak) stays bounded.
constexpr unsigned kInputsPerProcess = 5000;

// One input as afl-fuzz gives it: from shared memory, or from stdin when the
// program runs outside afl-fuzz or afl-fuzz offers no shared memory.
std::vector<std::uint8_t> AflInput() {
  if (__afl_fuzz_ptr) return std::vector<std::uint8_t>(__afl_fuzz_ptr, __afl_fuzz_ptr + *__afl_fuzz_len);
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[65536];
  for (ssize_t got; (got = read(0, block, sizeof block)) > 0;) bytes.insert(bytes.end(), block, block + got);
  return bytes;
}

// The work that every input would otherwise repeat (loading, the layer's
// first use: registry, classes, fonts) is done once, by an empty input,
// before the fork server starts; each input then pays only for its own
// reading. It runs from a copy of exactly its size, so that a read past its
// end is a sanitiser report, as in the replay.
int AflLoop() {
  Feed({});
  __afl_manual_init();
  while (__afl_persistent_loop(kInputsPerProcess)) Feed(AflInput());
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
