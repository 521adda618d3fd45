#pragma once
// The clipboard as the processes of one user share it: a small state file
// (who has it open, who owns it, which formats it holds) and one data file
// per format, in the folder "clipboard" of the runtime folder. Every read
// and write happens under the folder's lock; what is read is treated as
// another program's bytes and checked before use.
#include <windows.h>

#include "RuntimeShared.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv::clip {

// How a format's data travels between processes.
enum class Kind : std::uint32_t {
  Memory = 0,       // a global memory block: its bytes
  EnhMetaFile = 1,  // an enhanced metafile: its bytes
  Bitmap = 2,       // a bitmap: width, height and 32-bit pixels
  LocalObject = 3,  // another drawing object: usable in the owner's process only
  Delayed = 4,      // no data yet: the owner renders it on request
};

struct Entry {
  UINT format = 0;
  Kind kind = Kind::Memory;
  std::uint32_t size = 0;   // bytes of the data file
  std::uint64_t stamp = 0;  // the sequence number at which it was set
};

struct State {
  std::uint64_t sequence = 0;    // counts every change
  std::uint64_t generation = 0;  // counts the emptyings
  DWORD owner = 0;               // window that emptied it last
  DWORD ownerPid = 0;
  DWORD openPid = 0;  // the thread that has it open (0: closed)
  DWORD openTid = 0;
  DWORD openWindow = 0;
  bool emptied = false;  // emptied since it was opened
  UINT rendering = 0;    // the delayed format being rendered now
  std::vector<Entry> entries;  // in the order they were set

  const Entry* Find(UINT format) const;
};

// The largest data file read back; anything larger is not taken.
constexpr std::uint32_t kMaxDataBytes = 256u << 20;

// Holds the clipboard lock while it lives and gives access to the state.
class Store {
 public:
  Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // False without a runtime folder.
  bool usable() const { return !folder_.empty(); }
  State& state() { return state_; }
  // Writes the state back (atomically).
  bool Save();
  bool WriteData(UINT format, const std::vector<BYTE>& bytes);
  // The data of a format, when its file holds exactly `size` bytes.
  std::optional<std::vector<BYTE>> ReadData(UINT format, std::uint32_t size) const;
  void RemoveData(UINT format);

 private:
  std::string DataPath(UINT format) const;
  std::string folder_;
  std::optional<tv::wm::FolderLock> lock_;
  State state_;
};

// The state's byte form (exposed for the tests of damaged state files).
std::vector<BYTE> EncodeState(const State& s);
std::optional<State> DecodeState(const std::vector<BYTE>& bytes);

// Called before a window of this process is destroyed. The clipboard's
// owner with formats still promised gets WM_RENDERALLFORMATS first (it
// opens the clipboard and sets them); the promises it leaves are dropped,
// and the clipboard has no owner after.
void OwnerDestroying(HWND hwnd);

// Whether the thread that opened the clipboard still runs.
bool OpenerAlive(const State& s);
bool OpenedByMe(const State& s);

}  // namespace tv::clip
