// The clipboard: one for all processes of the user, opened by one thread
// at a time. Data set here is written to the shared store at once; the
// handle given stays with this process and belongs to the clipboard, which
// frees it when the clipboard is emptied (by any process). Another process
// gets handles of its own, made from the stored bytes on first request and
// also owned by the clipboard.
#include <windows.h>

#include "ClipboardStore.h"
#include "WindowState.h"
#include "display/DesktopClipboard.h"
#include "win32/ByteIO.h"

#include <algorithm>
#include <cstring>
#include <mutex>

using tv::clip::Entry;
using tv::clip::Kind;
using tv::clip::State;
using tv::clip::Store;
using tv::wm::H;
using tv::wm::V;

namespace {

// A handle of this process that belongs to the clipboard.
struct Held {
  UINT format = 0;
  std::uint64_t stamp = 0;
  HANDLE handle = nullptr;
  Kind kind = Kind::Memory;
  bool owned = false;  // set by this process (else made from the store)
};

struct Local {
  // A block made first makes the memory table before this state, so that at
  // exit the table is destroyed after the blocks below are freed into it.
  Local() { GlobalFree(GlobalAlloc(GMEM_MOVEABLE, 1)); }
  // The blocks still set when the process ends go with it, and those made
  // from another program's clipboard.
  ~Local() {
    for (const auto* list : {&held, &foreignHeld})
      for (const Held& h : *list)
        if (h.kind == Kind::Memory && h.handle) GlobalFree(h.handle);
  }
  std::mutex mutex;
  std::uint64_t generation = 0;
  std::vector<Held> held;
  // The window of this process that emptied the clipboard last, so that
  // destroying any other window costs no look at the shared store.
  DWORD ownerWindow = 0;
  // Another desktop program's clipboard: who holds it, the emptying of the
  // shared clipboard it came after, and the handles made from its data.
  std::uint64_t foreignHolder = 0;
  std::uint64_t foreignGeneration = 0;
  std::vector<Held> foreignHeld;
};

Local& Mine() {
  static Local local;
  return local;
}

Kind KindOf(UINT format) {
  switch (format) {
    case CF_BITMAP: case CF_DSPBITMAP: return Kind::Bitmap;
    case CF_ENHMETAFILE: case CF_DSPENHMETAFILE: return Kind::EnhMetaFile;
    case CF_PALETTE: return Kind::LocalObject;
    default: break;
  }
  if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) return Kind::LocalObject;
  return Kind::Memory;
}

void FreeHandle(const Held& h) {
  if (!h.handle) return;
  switch (h.kind) {
    case Kind::Memory: GlobalFree(h.handle); break;
    case Kind::EnhMetaFile: DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h.handle)); break;
    case Kind::Bitmap: case Kind::LocalObject: DeleteObject(static_cast<HGDIOBJ>(h.handle)); break;
    case Kind::Delayed: break;
  }
}

// Frees the handles whose data is no longer on the clipboard: all of them
// after an emptying, else those of formats set again since. `keep` is not
// freed (a handle set again under its own format).
void Forget(Local& local, const State& s, HANDLE keep = nullptr) {
  const bool emptied = local.generation != s.generation;
  local.generation = s.generation;
  std::erase_if(local.held, [&](const Held& h) {
    const Entry* e = s.Find(h.format);
    if (!emptied && e && e->stamp == h.stamp) return false;
    if (h.handle != keep) FreeHandle(h);
    return true;
  });
}

// Bitmaps travel as width, height and top-down 32-bit pixels.
BITMAPINFO PixelInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}
constexpr int kMaxSide = 32768;

std::optional<std::vector<BYTE>> BitmapBytes(HBITMAP bitmap) {
  BITMAP bm{};
  if (!GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0 || bm.bmWidth > kMaxSide ||
      bm.bmHeight > kMaxSide)
    return std::nullopt;
  std::vector<BYTE> pixels(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight) * 4);
  BITMAPINFO info = PixelInfo(bm.bmWidth, bm.bmHeight);
  if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &info, DIB_RGB_COLORS) !=
      bm.bmHeight)
    return std::nullopt;
  std::vector<BYTE> out;
  tv::ByteWriter w(out);
  w.U32(static_cast<std::uint32_t>(bm.bmWidth));
  w.U32(static_cast<std::uint32_t>(bm.bmHeight));
  w.Bytes(pixels.data(), pixels.size());
  return out;
}

HANDLE BitmapFromBytes(const std::vector<BYTE>& bytes) {
  tv::ByteReader r(bytes.data(), bytes.size());
  const std::uint32_t width = r.U32(), height = r.U32();
  if (!r.ok() || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      r.remaining() != size_t{width} * height * 4)
    return nullptr;
  const auto pixels = r.View(r.remaining());
  HBITMAP bitmap = CreateBitmap(static_cast<int>(width), static_cast<int>(height), 1, 32, nullptr);
  const BITMAPINFO info = PixelInfo(static_cast<int>(width), static_cast<int>(height));
  if (bitmap && SetDIBits(nullptr, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS) != static_cast<int>(height)) {
    DeleteObject(bitmap);
    return nullptr;
  }
  return bitmap;
}

// The bytes that stand for a handle in the store; nothing for a handle
// that is not of the format's kind.
std::optional<std::vector<BYTE>> Serialize(Kind kind, HANDLE h) {
  switch (kind) {
    case Kind::Memory: {
      // An empty moveable block (discarded) is valid data: no bytes.
      const UINT flags = GlobalFlags(h);
      if (flags != GMEM_INVALID_HANDLE && (flags & GMEM_DISCARDED)) return std::vector<BYTE>{};
      return tv::GlobalBlockBytes(h);
    }
    case Kind::EnhMetaFile: {
      auto* mf = static_cast<HENHMETAFILE>(h);
      const UINT size = GetEnhMetaFileBits(mf, 0, nullptr);
      if (!size) return std::nullopt;
      std::vector<BYTE> bytes(size);
      if (GetEnhMetaFileBits(mf, size, bytes.data()) != size) return std::nullopt;
      return bytes;
    }
    case Kind::Bitmap: return BitmapBytes(static_cast<HBITMAP>(h));
    case Kind::LocalObject:
      if (!GetObjectType(static_cast<HGDIOBJ>(h))) return std::nullopt;
      return std::vector<BYTE>{};
    case Kind::Delayed: return std::vector<BYTE>{};
  }
  return std::nullopt;
}

HANDLE Materialize(Kind kind, const std::vector<BYTE>& bytes) {
  switch (kind) {
    case Kind::Memory: return tv::GlobalBlockFromBytes(bytes);
    case Kind::EnhMetaFile: return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    case Kind::Bitmap: return BitmapFromBytes(bytes);
    case Kind::LocalObject: case Kind::Delayed: return nullptr;
  }
  return nullptr;
}

// While another desktop program holds the desktop's clipboard, and no
// process of ours emptied the shared one since, its formats are the
// clipboard's. Zero when the shared clipboard is.
std::uint64_t ForeignHolder(const State& s) {
  const std::uint64_t holder = tv::DesktopClipboardHolder();
  if (!holder) return 0;
  auto& local = Mine();
  std::lock_guard lock(local.mutex);
  if (local.foreignHolder != holder) {
    for (const Held& h : local.foreignHeld) FreeHandle(h);
    local.foreignHeld.clear();
    local.foreignHolder = holder;
    local.foreignGeneration = s.generation;
  }
  return s.generation == local.foreignGeneration ? holder : 0;
}

// A format of the other program's clipboard as a handle of the clipboard's,
// read once per holder. No lock is held while it is read (up to a second).
HANDLE ForeignHandle(std::uint64_t holder, UINT format) {
  auto& local = Mine();
  {
    std::lock_guard lock(local.mutex);
    for (const Held& h : local.foreignHeld)
      if (h.format == format && local.foreignHolder == holder) return h.handle;
  }
  const auto bytes = tv::DesktopClipboardData(holder, format);
  if (!bytes) return nullptr;
  const Kind kind = KindOf(format);
  HANDLE h = Materialize(kind, *bytes);
  std::lock_guard lock(local.mutex);
  if (!h || local.foreignHolder != holder) {
    FreeHandle(Held{format, 0, h, kind, false});
    return nullptr;
  }
  local.foreignHeld.push_back(Held{format, 0, h, kind, false});
  return h;
}

// The other program's formats; nothing while the shared clipboard counts.
std::optional<std::vector<UINT>> ForeignFormats() {
  if (!tv::DesktopClipboardHolder()) return std::nullopt;
  std::uint64_t holder = 0;
  {
    Store store;
    holder = ForeignHolder(store.state());
  }
  if (!holder) return std::nullopt;
  return tv::DesktopClipboardFormats(holder);
}

BOOL NotOpen() {
  SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
  return FALSE;
}

// Without a runtime folder there is no clipboard to open.
bool Unusable(const Store& store) {
  if (store.usable()) return false;
  SetLastError(ERROR_ACCESS_DENIED);
  return true;
}

enum class Lookup { Found, Absent, Delayed };

// The handle of this process for a format of the (locked) clipboard,
// made from the stored bytes when this process has none yet.
Lookup HandleFor(Store& store, UINT format, HANDLE* out) {
  const State& s = store.state();
  const Entry* e = s.Find(format);
  *out = nullptr;
  if (!e) return Lookup::Absent;
  auto& local = Mine();
  std::lock_guard lock(local.mutex);
  Forget(local, s);
  for (auto it = local.held.begin(); it != local.held.end(); ++it) {
    if (it->format != format) continue;
    // A block its setter freed after all (a fault of the setter) is made
    // again from the stored bytes rather than handed out dead.
    if (it->kind == Kind::Memory && GlobalFlags(it->handle) == GMEM_INVALID_HANDLE) {
      local.held.erase(it);
      break;
    }
    *out = it->handle;
    return Lookup::Found;
  }
  if (e->kind == Kind::Delayed) return Lookup::Delayed;
  if (e->kind == Kind::LocalObject) return Lookup::Absent;  // only its owner's process can use it
  auto bytes = store.ReadData(format, e->size);
  if (!bytes) return Lookup::Absent;
  HANDLE h = Materialize(e->kind, *bytes);
  if (!h) return Lookup::Absent;
  local.held.push_back(Held{format, e->stamp, h, e->kind, false});
  *out = h;
  return Lookup::Found;
}

// The owner that opened the clipboard again (for WM_RENDERALLFORMATS) may
// set the formats it promised without emptying it.
bool FillsOwnPromise(const State& s, UINT format) {
  const Entry* e = s.Find(format);
  return e && e->kind == Kind::Delayed && s.owner && s.owner == s.openWindow &&
         s.ownerPid == GetCurrentProcessId();
}

bool HasPromises(const State& s) {
  return std::any_of(s.entries.begin(), s.entries.end(), [](const Entry& e) { return e.kind == Kind::Delayed; });
}

// Asks the owner to render a delayed format; it answers with
// SetClipboardData while the clipboard is open by the asking thread.
void RequestRendering(UINT format) {
  DWORD owner = 0;
  {
    Store store;
    const State& s = store.state();
    if (!s.owner || !tv::wm::ProcessAlive(static_cast<long>(s.ownerPid))) return;
    store.state().rendering = format;
    owner = s.owner;
    store.Save();
  }
  SendMessage(H(owner), WM_RENDERFORMAT, format, 0);
  Store store;
  store.state().rendering = 0;
  store.Save();
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner) {
  if (hWndNewOwner && !IsWindow(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  Store store;
  if (Unusable(store)) return FALSE;
  State& s = store.state();
  if (s.openPid && !tv::clip::OpenedByMe(s)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!tv::clip::OpenedByMe(s)) s.emptied = false;
  s.openPid = GetCurrentProcessId();
  s.openTid = GetCurrentThreadId();
  s.openWindow = V(hWndNewOwner);
  return store.Save() ? TRUE : FALSE;
}

BOOL CloseClipboard() {
  Store store;
  State& s = store.state();
  if (!tv::clip::OpenedByMe(s)) return NotOpen();
  const bool changed = s.emptied;
  s.openPid = s.openTid = s.openWindow = 0;
  s.emptied = false;
  if (!store.Save()) return FALSE;
  // What this process put on the clipboard is the desktop's clipboard now.
  if (changed) tv::DesktopClipboardTaken();
  return TRUE;
}

BOOL EmptyClipboard() {
  DWORD previousOwner = 0;
  bool previousHere = false;
  {
    Store store;
    State& s = store.state();
    if (!tv::clip::OpenedByMe(s)) return NotOpen();
    if (s.owner && tv::wm::ProcessAlive(static_cast<long>(s.ownerPid))) {
      previousOwner = s.owner;
      previousHere = s.ownerPid == GetCurrentProcessId();
    }
    for (const auto& e : s.entries) store.RemoveData(e.format);
    s.entries.clear();
    ++s.generation;
    ++s.sequence;
    s.owner = s.openWindow;
    s.ownerPid = GetCurrentProcessId();
    s.emptied = true;
    s.rendering = 0;
    if (!store.Save()) return FALSE;
    auto& local = Mine();
    std::lock_guard lock(local.mutex);
    Forget(local, s);
    local.ownerWindow = s.owner;
  }
  // The owner of the old contents hears of it: at once when it is ours; an
  // owner in another process is told without waiting for it (it may not be
  // pumping, and the clipboard is open by us meanwhile), so it must check
  // that it is not the owner again by the time the notice arrives.
  if (!previousOwner) return TRUE;
  if (!previousHere) SendNotifyMessage(H(previousOwner), WM_DESTROYCLIPBOARD, 0, 0);
  else if (IsWindow(H(previousOwner))) SendMessage(H(previousOwner), WM_DESTROYCLIPBOARD, 0, 0);
  return TRUE;
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  if (uFormat == 0 || uFormat > 0xFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const Kind kind = hMem ? KindOf(uFormat) : Kind::Delayed;
  const auto bytes = Serialize(kind, hMem);
  if (!bytes) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Data no process would read back (and whose size the state cannot hold)
  // is not set.
  if (bytes->size() > tv::clip::kMaxDataBytes) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Store store;
  State& s = store.state();
  const bool rendering = s.rendering == uFormat && s.ownerPid == GetCurrentProcessId();
  if (!rendering && !(tv::clip::OpenedByMe(s) && (s.emptied || FillsOwnPromise(s, uFormat)))) {
    NotOpen();
    return nullptr;
  }
  if (kind != Kind::Delayed && kind != Kind::LocalObject && !store.WriteData(uFormat, *bytes)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Entry entry{uFormat, kind, static_cast<std::uint32_t>(bytes->size()), ++s.sequence};
  auto it = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) { return e.format == uFormat; });
  if (it != s.entries.end()) *it = entry;
  else s.entries.push_back(entry);
  if (!store.Save()) return nullptr;
  auto& local = Mine();
  std::lock_guard lock(local.mutex);
  Forget(local, s, hMem);
  if (hMem) local.held.push_back(Held{uFormat, entry.stamp, hMem, kind, true});
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    HANDLE h = nullptr;
    std::uint64_t foreign = 0;
    {
      Store store;
      if (!tv::clip::OpenedByMe(store.state())) {
        NotOpen();
        return nullptr;
      }
      foreign = ForeignHolder(store.state());
    }
    if (foreign) return ForeignHandle(foreign, uFormat);
    {
      Store store;
      if (!tv::clip::OpenedByMe(store.state())) {
        NotOpen();
        return nullptr;
      }
      const Lookup found = HandleFor(store, uFormat, &h);
      if (found != Lookup::Delayed) return h;
    }
    if (attempt == 0) RequestRendering(uFormat);
  }
  return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (const auto formats = ForeignFormats())
    return std::find(formats->begin(), formats->end(), format) != formats->end() ? TRUE : FALSE;
  Store store;
  return store.state().Find(format) ? TRUE : FALSE;
}

int CountClipboardFormats() {
  if (const auto formats = ForeignFormats()) return static_cast<int>(formats->size());
  Store store;
  return static_cast<int>(store.state().entries.size());
}

UINT EnumClipboardFormats(UINT format) {
  {
    Store store;
    if (!tv::clip::OpenedByMe(store.state())) {
      NotOpen();
      return 0;
    }
  }
  SetLastError(ERROR_SUCCESS);
  if (const auto formats = ForeignFormats()) {
    auto at = format == 0 ? formats->begin() : std::find(formats->begin(), formats->end(), format);
    if (format != 0 && at != formats->end()) ++at;
    return at == formats->end() ? 0 : *at;
  }
  Store store;
  const State& s = store.state();
  if (format == 0) return s.entries.empty() ? 0 : s.entries.front().format;
  for (size_t i = 0; i + 1 < s.entries.size(); ++i)
    if (s.entries[i].format == format) return s.entries[i + 1].format;
  return 0;
}

UINT RegisterClipboardFormat(LPCSTR lpszFormat) {
  // Formats and window messages share the atom table, as in the original.
  return RegisterWindowMessage(lpszFormat);
}

int GetClipboardFormatName(UINT format, LPSTR lpszFormatName, int cchMaxCount) {
  if (!lpszFormatName || cchMaxCount <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const auto name = tv::wm::AtomNameOf(format);
  if (!name) {
    lpszFormatName[0] = '\0';
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = std::min(name->size(), static_cast<size_t>(cchMaxCount - 1));
  std::memcpy(lpszFormatName, name->data(), n);
  lpszFormatName[n] = '\0';
  return static_cast<int>(n);
}

HWND GetClipboardOwner() {
  Store store;
  const State& s = store.state();
  if (ForeignHolder(s)) return nullptr;  // another desktop program's
  if (!s.owner || !tv::wm::ProcessAlive(static_cast<long>(s.ownerPid))) return nullptr;
  if (s.ownerPid == GetCurrentProcessId() && !IsWindow(H(s.owner))) return nullptr;
  return H(s.owner);
}

HWND GetOpenClipboardWindow() {
  Store store;
  return store.state().openPid ? H(store.state().openWindow) : nullptr;
}

namespace tv {

void ResetClipboard() {
  auto& local = Mine();
  std::lock_guard lock(local.mutex);
  for (const auto& h : local.held) FreeHandle(h);
  local.held.clear();
  for (const auto& h : local.foreignHeld) FreeHandle(h);
  local.foreignHeld.clear();
  local.foreignHolder = 0;
  local.generation = 0;
  local.ownerWindow = 0;
}

namespace clip {

void OwnerDestroying(HWND hwnd) {
  auto& local = Mine();
  {
    std::lock_guard lock(local.mutex);
    if (!hwnd || local.ownerWindow != V(hwnd)) return;
    local.ownerWindow = 0;
  }
  const auto stillOwner = [&](const State& s) { return s.owner == V(hwnd) && s.ownerPid == GetCurrentProcessId(); };
  bool promised = false;
  {
    Store store;
    if (!store.usable() || !stillOwner(store.state())) return;
    promised = HasPromises(store.state());
  }
  if (promised) SendMessage(hwnd, WM_RENDERALLFORMATS, 0, 0);
  Store store;
  State& s = store.state();
  if (!stillOwner(s)) return;  // another program took the clipboard meanwhile
  // What the owner did not render can no longer be asked for.
  std::erase_if(s.entries, [](const Entry& e) { return e.kind == Kind::Delayed; });
  ++s.sequence;
  s.owner = 0;
  s.ownerPid = 0;
  store.Save();
}

}  // namespace clip

}  // namespace tv
