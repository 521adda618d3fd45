// Fuzz target: the clipboard forms of a packed drawing (0x250 to 0x25A) as
// another program could leave them, read with SK_GetPackedClip and
// SK_GetPackedClipEx. The input is a run of records: a byte naming the
// format (0x250 + n), a 32-bit length and that many bytes.
#include "SeedDrawing.h"

#include "win32/ByteIO.h"
#include "win32/WinClipboard.h"
#include "win32/WinMemory.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr UINT kFirstFormat = SK_CF_PACKED;
constexpr UINT kFormats = SK_CF_PACKEX - SK_CF_PACKED + 1;

void PutOnClipboard(tv::ByteReader& in) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  while (in.remaining() >= 5) {
    const UINT format = kFirstFormat + in.U8() % kFormats;
    const std::uint32_t length = in.U32();
    const auto bytes = in.Bytes(std::min<std::size_t>(length, in.remaining()));
    SetClipboardData(format, tv::GlobalBlockFromBytes(bytes));
  }
  CloseClipboard();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tv::ByteReader in(data, size);
  PutOnClipboard(in);
  SK_IsClipboardAvailable();
  SK_IsClipboardAvailableEx();
  if (HPACKED packed = SK_GetPackedClip(nullptr)) SK_DestroyPacked(packed);
  if (HPACKED packed = SK_GetPackedClipEx(nullptr)) SK_DestroyPacked(packed);
  // The clipboard owns the blocks until it is emptied; emptying it here
  // leaves nothing behind after the last input.
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  return 0;
}

// Seeds: what SK_SetPackedClip and SK_SetPackedClipEx leave on the clipboard.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  HMGU d = grafexfuzz::SeedDrawing();
  const auto save = [&](bool extended, const char* name) {
    if (extended ? !SK_SetPackedClipEx(SK_CreatePackedEx(d, '!'), nullptr)
                 : !SK_SetPackedClip(SK_CreatePacked(d, '!'), nullptr))
      return;
    std::vector<std::uint8_t> out;
    tv::ByteWriter w(out);
    if (!OpenClipboard(nullptr)) return;
    for (UINT n = 0; n < kFormats; ++n) {
      HANDLE h = GetClipboardData(kFirstFormat + n);
      const auto bytes = h ? tv::GlobalBlockBytes(h) : std::nullopt;
      if (!bytes) continue;
      w.U8(static_cast<std::uint8_t>(n));
      w.U32(static_cast<std::uint32_t>(bytes->size()));
      out.insert(out.end(), bytes->begin(), bytes->end());
    }
    CloseClipboard();
    grafexfuzz::PutFile(std::string(folder) + "/" + name, out.data(), out.size());
  };
  save(false, "plain.clip");
  save(true, "extended.clip");
  SK_DestroyBrisel(d);
}
