// The shared clipboard's files: the state file and the per-format data.
#include "ClipboardStore.h"

#include <sys/stat.h>

#include "AtomicFile.h"
#include "WindowState.h"
#include "win32/ByteIO.h"

#include <filesystem>

namespace tv::clip {

namespace {

constexpr std::uint32_t kMagic = 0x42435654;  // "TVCB"
// DecodeState refuses a file with another number here, and the clipboard then starts empty, so
// raise it when the layout written by EncodeState changes.
constexpr std::uint32_t kVersion = 1;
// More formats than this on one clipboard means a damaged file.
constexpr std::uint32_t kMaxEntries = 4096;

// The result of create_directories is ignored because it also returns false for a folder that
// already exists; is_directory decides. An empty string makes the Store do nothing.
std::string ClipboardFolder() {
  const std::string runtime = tv::wm::RuntimeFolder();
  if (runtime.empty()) return {};
  const std::string folder = runtime + "/clipboard";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec) ? folder : std::string();
}

std::optional<std::vector<BYTE>> ReadFileBytes(const std::string& path, std::uint64_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string bytes;
  // The size is tested before reading, so an oversized file is not loaded, and again afterwards,
  // because the file may have grown in between.
  const bool ok = ::fstat(fd, &info) == 0 && static_cast<std::uint64_t>(info.st_size) <= limit &&
                  tv::ReadWholeFile(fd, bytes) && bytes.size() <= limit;
  ::close(fd);
  if (!ok) return std::nullopt;
  return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Linux lists a thread under its process's task folder only while it exists.
bool ThreadAlive(DWORD pid, DWORD tid) {
  struct stat info {};
  return ::stat(("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid)).c_str(), &info) == 0;
}

}  // namespace

// The pointer goes into `entries`, so adding or erasing an entry can leave it dangling.
const Entry* State::Find(UINT format) const {
  for (const auto& e : entries)
    if (e.format == format) return &e;
  return nullptr;
}

std::vector<BYTE> EncodeState(const State& s) {
  std::vector<BYTE> out;
  tv::ByteWriter w(out);
  w.U32(kMagic);
  w.U32(kVersion);
  w.U64(s.sequence);
  w.U64(s.generation);
  w.U32(s.owner);
  w.U32(s.ownerPid);
  w.U32(s.openPid);
  w.U32(s.openTid);
  w.U32(s.openWindow);
  w.U32(s.emptied ? 1 : 0);
  w.U32(s.rendering);
  w.U32(static_cast<std::uint32_t>(s.entries.size()));
  for (const auto& e : s.entries) {
    w.U32(e.format);
    w.U32(static_cast<std::uint32_t>(e.kind));
    w.U32(e.size);
    w.U64(e.stamp);
  }
  return out;
}

// Reads the fields in exactly the order EncodeState writes them; the two must change together.
std::optional<State> DecodeState(const std::vector<BYTE>& bytes) {
  tv::ByteReader r(bytes.data(), bytes.size());
  State s;
  if (r.U32() != kMagic || r.U32() != kVersion) return std::nullopt;
  s.sequence = r.U64();
  s.generation = r.U64();
  s.owner = r.U32();
  s.ownerPid = r.U32();
  s.openPid = r.U32();
  s.openTid = r.U32();
  s.openWindow = r.U32();
  s.emptied = r.U32() != 0;
  s.rendering = r.U32();
  const std::uint32_t count = r.U32();
  // Checked before the loop, so a damaged count cannot drive it.
  if (!r.ok() || count > kMaxEntries) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    Entry e;
    e.format = r.U32();
    const std::uint32_t kind = r.U32();
    e.size = r.U32();
    e.stamp = r.U64();
    // The kind is range-checked before the cast to the enum. A repeated format is refused because
    // Find would only ever return the first entry.
    if (!r.ok() || kind > static_cast<std::uint32_t>(Kind::Delayed) || e.format == 0 || e.format > 0xFFFF ||
        s.Find(e.format))
      return std::nullopt;
    e.kind = static_cast<Kind>(kind);
    s.entries.push_back(e);
  }
  if (r.remaining() != 0) return std::nullopt;
  return s;
}

// The process may outlive the thread that opened the clipboard, so both are checked.
bool OpenerAlive(const State& s) {
  return s.openPid && tv::wm::ProcessAlive(static_cast<long>(s.openPid)) && ThreadAlive(s.openPid, s.openTid);
}

bool OpenedByMe(const State& s) {
  return s.openPid == GetCurrentProcessId() && s.openTid == GetCurrentThreadId();
}

Store::Store() : folder_(ClipboardFolder()) {
  if (folder_.empty()) return;
  // Taken before the state is read and kept with the Store, so reading, changing and saving fall
  // under one lock.
  lock_.emplace(folder_ + "/lock");
  // A state file that cannot be read whole is a damaged one: the clipboard
  // starts again empty (its sequence moves on so no reader keeps old data).
  if (auto bytes = ReadFileBytes(folder_ + "/state", 1u << 20)) {
    if (auto s = DecodeState(*bytes)) {
      state_ = std::move(*s);
    } else {
      // Numbers no process has seen, so no handle made from the old
      // contents is taken for the new.
      state_.sequence = state_.generation = static_cast<std::uint64_t>(GetTickCount64()) << 20;
    }
  }
  // This corrects only the copy in memory; the file changes at the next Save.
  if (state_.openPid && !OpenerAlive(state_)) {
    // The thread that had it open is gone: the clipboard is closed.
    state_.openPid = state_.openTid = state_.openWindow = 0;
    state_.emptied = false;
  }
}

bool Store::Save() {
  if (folder_.empty()) return false;
  const auto bytes = EncodeState(state_);
  return tv::ReplaceFile(folder_ + "/state",
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Store::DataPath(UINT format) const { return folder_ + "/format-" + std::to_string(format); }

// SetClipboardData calls this before Save, so the bytes are in place when the state first names
// them.
bool Store::WriteData(UINT format, const std::vector<BYTE>& bytes) {
  if (folder_.empty()) return false;
  return tv::ReplaceFile(DataPath(format),
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<BYTE>> Store::ReadData(UINT format, std::uint32_t size) const {
  if (folder_.empty() || size > kMaxDataBytes) return std::nullopt;
  // The limit turns away a longer file and the comparison a shorter one. A size of 0 with an empty
  // file gives an empty vector, not a failure.
  auto bytes = ReadFileBytes(DataPath(format), size);
  if (!bytes || bytes->size() != size) return std::nullopt;
  return bytes;
}

// Delayed and process-local formats have no data file, so a failed removal is ignored.
void Store::RemoveData(UINT format) {
  if (folder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(DataPath(format), ec);
}

}  // namespace tv::clip
