// Wave sounds. The machine has no wave output device of its own; when the
// setting TOVREN_SOUND_PLAYER names a player command (the program and its
// words, split at spaces, no shell), that is the one device and each sound
// is handed to it as a temporary .wav file. Without one, waveOutGetNumDevs
// says 0 and a sound that can be found plays to nothing and succeeds.
#include <windows.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "win32/ByteIO.h"
#include "win32/PathMap.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// A wave image larger than this is not played.
constexpr std::uint32_t kMaxWaveBytes = 64u << 20;

std::vector<std::string> PlayerCommand() {
  std::vector<std::string> words;
  if (const char* p = std::getenv("TOVREN_SOUND_PLAYER")) {
    std::istringstream in(p);
    for (std::string w; in >> w;) words.push_back(w);
  }
  return words;
}

// The size of the RIFF WAVE image that starts at `p`, from its header;
// 0 when it is not one.
std::uint32_t WaveSize(const void* p, size_t available) {
  tv::ByteReader r(p, std::min<size_t>(available, 12));
  char riff[4], wave[4];
  r.Bytes(riff, 4);
  const std::uint32_t size = r.U32();
  r.Bytes(wave, 4);
  if (!r.ok() || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(wave, "WAVE", 4) != 0 || size < 4 ||
      size > kMaxWaveBytes - 8 || size + 8 > available)
    return 0;
  return size + 8;
}

std::optional<std::vector<BYTE>> WaveFrom(const void* p, size_t available) {
  const std::uint32_t n = p ? WaveSize(p, available) : 0;
  if (!n) return std::nullopt;
  const auto* bytes = static_cast<const BYTE*>(p);
  return std::vector<BYTE>(bytes, bytes + n);
}

std::optional<std::vector<BYTE>> WaveFile(LPCSTR name) {
  std::ifstream in(tv::LinuxPath(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<BYTE> bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kMaxWaveBytes) return std::nullopt;
  }
  return WaveFrom(bytes.data(), bytes.size());
}

std::optional<std::vector<BYTE>> WaveResource(LPCSTR name, HMODULE module) {
  HRSRC info = FindResource(module, name, "WAVE");
  if (!info) return std::nullopt;
  HGLOBAL data = LoadResource(module, info);
  const void* p = data ? LockResource(data) : nullptr;
  return WaveFrom(p, SizeofResource(module, info));
}

// The wave image a call names; nothing for a sound that cannot be found
// (system sound aliases have no sound here).
std::optional<std::vector<BYTE>> FindWave(LPCSTR sound, HMODULE module, DWORD flags) {
  if ((flags & SND_RESOURCE) == SND_RESOURCE) return WaveResource(sound, module);
  // The image's own header gives its size; the caller vouches for it.
  if (flags & SND_MEMORY) return WaveFrom(sound, kMaxWaveBytes);
  if (flags & SND_ALIAS) return std::nullopt;
  return WaveFile(sound);
}

struct Playing {
  std::mutex mutex;
  pid_t child = 0;
};
Playing& Now() {
  static Playing p;
  return p;
}

void StopPlaying() {
  std::lock_guard lock(Now().mutex);
  if (Now().child > 0) ::kill(Now().child, SIGTERM);
}

bool IsPlaying() {
  std::lock_guard lock(Now().mutex);
  return Now().child > 0;
}

std::string WriteTempWave(const std::vector<BYTE>& wave) {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/tovren-sound-XXXXXX.wav";
  const int fd = ::mkstemps(path.data(), 4);
  if (fd < 0) return {};
  const bool ok = ::write(fd, wave.data(), wave.size()) == static_cast<ssize_t>(wave.size());
  ::close(fd);
  if (!ok) ::unlink(path.c_str());
  return ok ? path : std::string();
}

bool Play(const std::vector<std::string>& command, const std::vector<BYTE>& wave, bool wait) {
  const std::string file = WriteTempWave(wave);
  if (file.empty()) return false;
  std::vector<std::string> words = command;
  words.push_back(file);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    ::unlink(file.c_str());
    return false;
  }
  {
    std::lock_guard lock(Now().mutex);
    Now().child = child;
  }
  auto reap = [child, file] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ::unlink(file.c_str());
    std::lock_guard lock(Now().mutex);
    if (Now().child == child) Now().child = 0;
  };
  if (wait) reap();
  else std::thread(reap).detach();
  return true;
}

}  // namespace

UINT waveOutGetNumDevs() { return PlayerCommand().empty() ? 0 : 1; }

BOOL PlaySound(LPCSTR pszSound, HMODULE hmod, DWORD fdwSound) {
  if (!pszSound || (fdwSound & SND_PURGE)) {
    StopPlaying();
    return TRUE;
  }
  const auto wave = FindWave(pszSound, hmod, fdwSound);
  // A sound that cannot be found plays the default sound, unless asked not
  // to; the default sound has no image here and plays to nothing.
  if (!wave) return (fdwSound & SND_NODEFAULT) ? FALSE : TRUE;
  if ((fdwSound & SND_NOSTOP) && IsPlaying()) return FALSE;
  StopPlaying();
  const auto command = PlayerCommand();
  if (command.empty()) return TRUE;
  // Looping is not kept up: the player plays the sound once.
  return Play(command, *wave, !(fdwSound & SND_ASYNC)) ? TRUE : FALSE;
}

BOOL sndPlaySound(LPCSTR lpszSound, UINT fuSound) {
  // The older call names a system sound or a file, or an image in memory.
  const DWORD kept = fuSound & (SND_ASYNC | SND_NODEFAULT | SND_MEMORY | SND_LOOP | SND_NOSTOP);
  return PlaySound(lpszSound, nullptr, kept);
}
