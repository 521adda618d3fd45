// DEVMODE and DEVNAMES blocks of the print dialog.
#include "PrintDialogSettings.h"

#include "win32/ByteIO.h"

#include <cstring>
#include <vector>

namespace tv::cdlg {

namespace {

// A block locked for the length of a scope.
struct Locked {
  // A null block, or one that cannot be locked, gives null data, which the users test. The
  // destructor then has nothing to unlock, and copying is barred because a copy would unlock a
  // second time.
  explicit Locked(HGLOBAL block) : block(block), data(block ? GlobalLock(block) : nullptr) {}
  ~Locked() {
    if (data) GlobalUnlock(block);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  HGLOBAL block;
  void* data;
};

// Copies the bytes into a block that is big enough, growing or allocating it when needed. The
// returned handle can differ from the one passed in, so callers must keep the result.
HGLOBAL WriteBytes(HGLOBAL block, const void* bytes, size_t size) {
  if (block && GlobalSize(block) < size) block = GlobalReAlloc(block, size, GMEM_MOVEABLE);
  if (!block) block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!block) return nullptr;
  Locked locked(block);
  if (!locked.data) return nullptr;
  std::memcpy(locked.data, bytes, size);
  return block;
}

// The offset comes from the block itself, so it is checked against the size, and the search for
// the terminator stops at the block's end.
std::string NameAt(const std::uint8_t* bytes, size_t size, size_t offset) {
  if (offset >= size) return {};
  const size_t length = strnlen(reinterpret_cast<const char*>(bytes + offset), size - offset);
  if (offset + length >= size) return {};  // not terminated inside the block
  return std::string(reinterpret_cast<const char*>(bytes + offset), length);
}

}  // namespace

std::optional<DEVMODE> ReadDevMode(HGLOBAL block) {
  Locked locked(block);
  if (!locked.data) return std::nullopt;
  const size_t size = GlobalSize(block);
  if (size < sizeof(DEVMODE)) return std::nullopt;
  DEVMODE mode;
  std::memcpy(&mode, locked.data, sizeof mode);
  // The sizes the block claims for itself must fit in it: dmSize and dmDriverExtra together may
  // not exceed what was allocated.
  if (mode.dmSize > sizeof(DEVMODE) || mode.dmSize + size_t(mode.dmDriverExtra) > size) return std::nullopt;
  return mode;
}

std::optional<PrinterNames> ReadDevNames(HGLOBAL block) {
  Locked locked(block);
  if (!locked.data) return std::nullopt;
  const size_t size = GlobalSize(block);
  const auto* bytes = static_cast<const std::uint8_t*>(locked.data);
  tv::ByteReader reader(bytes, size);
  const size_t driver = reader.U16(), device = reader.U16(), output = reader.U16();
  if (!reader.ok()) return std::nullopt;
  PrinterNames names{NameAt(bytes, size, driver), NameAt(bytes, size, device), NameAt(bytes, size, output)};
  // The device name is required; the driver and port names may be empty.
  if (names.device.empty()) return std::nullopt;
  return names;
}

HGLOBAL WriteDevMode(HGLOBAL block, const DEVMODE& mode) { return WriteBytes(block, &mode, sizeof mode); }

HGLOBAL WriteDevNames(HGLOBAL block, const PrinterNames& names) {
  std::vector<std::uint8_t> bytes;
  tv::ByteWriter writer(bytes);
  const size_t header = sizeof(DEVNAMES);
  // The names follow the header, each with its terminator: after an 8-byte header, an empty driver
  // name puts the device at 9, and a 3-letter device name puts the output at 13. The loop below
  // must write them in this same order.
  const size_t driver = header, device = driver + names.driver.size() + 1, output = device + names.device.size() + 1;
  writer.U16(WORD(driver));
  writer.U16(WORD(device));
  writer.U16(WORD(output));
  writer.U16(DN_DEFAULTPRN);
  for (const std::string* name : {&names.driver, &names.device, &names.port}) {
    for (char c : *name) writer.U8(std::uint8_t(c));
    writer.U8(0);
  }
  return WriteBytes(block, bytes.data(), bytes.size());
}

PrinterNames DefaultPrinterNames() {
  PrinterNames names;
  names.device = tv::PrinterName();
  return names;
}

}  // namespace tv::cdlg
