// Packed drawings on the clipboard and their clipboard form.
#include "grafex/SkClipboard.h"

#include "Guard.h"
#include "Packed.h"

#include <optional>

namespace grafex {

namespace {

// Ties a clipboard format to the packed block that travels under it. Blocks are matched by these
// pairs in both directions, so a block without a pair is neither put on the clipboard nor read
// back.
struct BlockFormat {
  UINT format;
  int block;
};
// The order in which the blocks are put on the clipboard.
constexpr BlockFormat kBlockFormats[] = {{SK_CF_OBJECTS, 1},    {SK_CF_RECTS, 3},        {SK_CF_RECORDS, 2},
                                         {SK_CF_COLOURS, 4},    {SK_CF_POINTS_X, 5},     {SK_CF_POINTS_Y, 6},
                                         {SK_CF_POINT_TAGS, 7}, {SK_CF_TEXT_RECORDS, 8}, {SK_CF_STRINGS, 9}};

std::size_t HeaderSize(bool extended) { return extended ? pk::kExSize : pk::kSize; }

// A global block's bytes as a view for the length of one call.
class GlobalView {
 public:
  // A failed lock raises here, before the object exists, so the destructor's unlock pairs only
  // with a lock that succeeded. The view spans GlobalSize, which can be larger than the size once
  // asked for.
  explicit GlobalView(HGLOBAL h) : h_(h) {
    auto* p = static_cast<BYTE*>(h ? GlobalLock(h) : nullptr);
    if (!p) Raise(SK_ERR_LOCK);
    bytes_ = Bytes(p, GlobalSize(h));
  }
  ~GlobalView() { GlobalUnlock(h_); }
  GlobalView(const GlobalView&) = delete;
  GlobalView& operator=(const GlobalView&) = delete;
  const Bytes& bytes() const { return bytes_; }

 private:
  HGLOBAL h_;
  Bytes bytes_;
};

// Raises instead of returning null, so callers can store the handle without a test. The new block
// belongs to the caller until the clipboard takes it.
HGLOBAL SharedCopy(const BYTE* data, std::size_t n) {
  HGLOBAL h = tv::GlobalBlockFromBytes(std::span<const BYTE>(data, n), GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT);
  if (!h) Raise(SK_ERR_ALLOC);
  return h;
}

HGLOBAL DescribedBlock(const Bytes& header, int block) {
  return HandleFromValue(header.U32(pk::Descriptor(block)));
}

// Frees a clipboard form: every block it names, then its header; false
// when a block cannot be freed.
bool FreeClipboardForm(HPACKED form) {
  if (!form) return false;
  bool ok = true;
  // The size is tested before any descriptor is read; a header that is too short is freed alone,
  // without following handles in it.
  if (auto bytes = tv::GlobalBlockBytes(form); bytes && bytes->size() >= pk::kSize) {
    const Bytes header(bytes->data(), bytes->size());
    // GlobalFree stands left of the && so that it still runs for the remaining blocks after one of
    // them could not be freed.
    for (int i : pk::kBlocks)
      if (HGLOBAL h = DescribedBlock(header, i)) ok = GlobalFree(h) == nullptr && ok;
  }
  return GlobalFree(form) == nullptr && ok;
}

// The clipboard form of an engine-form drawing, which stays as it is.
HPACKED ToClipboardForm(HPACKED packed, bool extended) {
  const PackedView view(packed);
  // A plain drawing is refused where the extended form is asked for, and the reverse, because the
  // header size copied next depends on that choice.
  if (view.extended() != extended) Raise(SK_ERR_DATABASE);
  HPACKED form = SharedCopy(view.header().data(), HeaderSize(extended));
  try {
    const GlobalView header(form);
    // Block 12 has no clipboard format, so its whole descriptor is cleared and its contents stay
    // behind. The other blocks keep their used and allocated words; only their handles are
    // replaced below.
    for (int i : {0, 10, 11, 12}) header.bytes().Zero(pk::Descriptor(i), SK_PACKED_DESCRIPTOR_SIZE);
    for (const BlockFormat& f : kBlockFormats) {
      HGLOBAL engine = view.blockHandle(f.block);
      header.bytes().SetU32(pk::Descriptor(f.block), 0);
      if (!engine) continue;
      // The block's full size is copied, not just its used bytes, so the allocated word in the
      // header still describes the copy.
      const std::size_t n = EngineSize(engine);
      header.bytes().SetU32(pk::Descriptor(f.block), HandleValue(SharedCopy(EngineLock(engine), n)));
    }
  } catch (...) {
    FreeClipboardForm(form);
    throw;
  }
  return form;
}

// The raw of a clipboard form of this process, copied.
RawPacked RawOfForm(HPACKED form) {
  // Everything is copied out, so the form can be freed while the raw is still in use. A block
  // whose handle is 0 or whose bytes cannot be read leaves an empty entry.
  RawPacked raw;
  auto header = tv::GlobalBlockBytes(form);
  if (!header || header->size() < pk::kSize) Raise(SK_ERR_LOCK);
  raw.header = std::move(*header);
  const Bytes view(raw.header.data(), raw.header.size());
  for (const BlockFormat& f : kBlockFormats)
    if (HGLOBAL h = DescribedBlock(view, f.block))
      if (auto bytes = tv::GlobalBlockBytes(h)) raw.blocks[f.block] = std::move(*bytes);
  return raw;
}

bool FormIsExtended(const RawPacked& raw) {
  // The cast only satisfies the view's constructor; the header is read and not written. A magic
  // result of 2 stands for the extended form.
  return PackedMagic(Bytes(const_cast<BYTE*>(raw.header.data()), raw.header.size())) == 2;
}

int ConvertTo(HPACKED& packed, bool extended) {
  return Guarded<int>(0, [&] {
    // The new form is complete before the old drawing is freed and the caller's handle replaced;
    // if the conversion raises, the result is 0 and the handle is unchanged.
    HPACKED form = ToClipboardForm(packed, extended);
    FreePacked(packed);
    packed = form;
    return 1;
  });
}

// Goes through the engine form, because moving works on that form: form to raw, raw to a temporary
// drawing, an optional move, then back to a new form. The source form is only read.
HPACKED DuplicateForm(HPACKED form, BYTE mode, POINT point, bool extended) {
  return Guarded<HPACKED>(nullptr, [&]() -> HPACKED {
    HPACKED engine = MakePackedFromRaw(RawOfForm(form), extended, false);
    if (!engine) return nullptr;
    if (mode == '5') {
      HPACKED moved = SK_DuplicatePacked(engine, '5', point);
      FreePacked(engine);
      // The unmoved drawing is already freed at this point, so a failed move can return at once
      // without leaving it behind.
      if (!(engine = moved)) return nullptr;
    }
    HPACKED copy = nullptr;
    try {
      copy = ToClipboardForm(engine, extended);
    } catch (...) {
      FreePacked(engine);
      throw;
    }
    FreePacked(engine);
    return copy;
  });
}

// Hands the form's blocks and then its header to the open clipboard; a block
// it took belongs to it (the header still names it for readers of the form).
bool PutOnClipboard(HPACKED form, UINT headerFormat) {
  // The header goes last, so its format appears only after each existing block was accepted. A
  // refusal stops the loop with the earlier blocks already owned by the clipboard; FreeUntaken
  // then tells the two kinds apart.
  const GlobalView header(form);
  for (const BlockFormat& f : kBlockFormats) {
    HGLOBAL h = DescribedBlock(header.bytes(), f.block);
    if (!h) continue;
    if (!SetClipboardData(f.format, h)) return false;
  }
  return SetClipboardData(headerFormat, form) != nullptr;
}

// Drops every handle the clipboard already took from a form that failed,
// frees the rest.
void FreeUntaken(HPACKED form) {
  {
    // The inner scope ends the view, and with it the lock, before the form is freed. The clipboard
    // must still be open here, since ownership is found by asking it for each format and comparing
    // handles.
    const GlobalView header(form);
    for (const BlockFormat& f : kBlockFormats) {
      HGLOBAL h = DescribedBlock(header.bytes(), f.block);
      if (h && GetClipboardData(f.format) == h) header.bytes().SetU32(pk::Descriptor(f.block), 0);
    }
  }
  FreeClipboardForm(form);
}

// Takes over `packed`: it is freed on success and on failure alike, so the caller must not use it
// afterwards. The conversion comes before the clipboard is opened, so a drawing that cannot be
// converted leaves the old clipboard contents in place.
int SetPackedClip(HPACKED packed, HWND owner, bool extended) {
  return Guarded<int>(0, [&] {
    HPACKED form = nullptr;
    try {
      form = ToClipboardForm(packed, extended);
    } catch (...) {
      FreePacked(packed);
      throw;
    }
    FreePacked(packed);
    if (!OpenClipboard(owner)) {
      FreeClipboardForm(form);
      return 0;
    }
    if (!EmptyClipboard() || !PutOnClipboard(form, extended ? SK_CF_PACKEX : SK_CF_PACKED)) {
      FreeUntaken(form);
      // Must follow FreeUntaken, which needs the taken blocks still there for its comparison.
      // Emptying then releases those blocks, so no partial drawing is offered to other programs.
      EmptyClipboard();
      CloseClipboard();
      return 0;
    }
    CloseClipboard();
    return 1;
  });
}

// Returns a copy, because the handle stays the clipboard's property and must not be freed or kept.
// The clipboard must be open when this is called.
std::optional<std::vector<BYTE>> ClipboardBytes(UINT format) {
  if (!IsClipboardFormatAvailable(format)) return std::nullopt;
  HANDLE h = GetClipboardData(format);
  return h ? tv::GlobalBlockBytes(h) : std::nullopt;
}

// Another program may have filled the clipboard: its blocks are copied as
// they are and every field checked before the copy becomes a drawing.
HPACKED GetPackedClip(HWND owner, bool extended) {
  return Guarded<HPACKED>(nullptr, [&]() -> HPACKED {
    if (!OpenClipboard(owner)) return nullptr;
    RawPacked raw;
    auto header = ClipboardBytes(extended ? SK_CF_PACKEX : SK_CF_PACKED);
    if (header) {
      raw.header = std::move(*header);
      // Blocks are fetched by format and not through the header's handles, which mean nothing in
      // another process. A format that is absent leaves its block empty.
      for (const BlockFormat& f : kBlockFormats)
        if (auto bytes = ClipboardBytes(f.format)) raw.blocks[f.block] = std::move(*bytes);
    }
    // All bytes have been copied by now, so the clipboard can be released before the slower
    // checking and building.
    CloseClipboard();
    return header ? MakePackedFromRaw(raw, extended, false) : nullptr;
  });
}

}  // namespace

}  // namespace grafex

using namespace grafex;

int SK_IsClipboardAvailable() { return IsClipboardFormatAvailable(SK_CF_PACKED) ? 1 : 0; }

int SK_IsClipboardAvailableEx() { return IsClipboardFormatAvailable(SK_CF_PACKEX) ? 1 : 0; }

int SK_SetPackedClip(HPACKED packed, HWND owner) { return SetPackedClip(packed, owner, false); }

int SK_SetPackedClipEx(HPACKED packed, HWND owner) { return SetPackedClip(packed, owner, true); }

HPACKED SK_GetPackedClip(HWND owner) { return GetPackedClip(owner, false); }

HPACKED SK_GetPackedClipEx(HWND owner) { return GetPackedClip(owner, true); }

int SK_ConvertPackedToClipboardFormat(HPACKED& packed) { return ConvertTo(packed, false); }

int SK_ConvertPackedExToClipboardFormatEx(HPACKED& packed) { return ConvertTo(packed, true); }

int SK_ConvertPackedFromClipboardFormat(HPACKED& packed) {
  return Guarded<int>(0, [&] {
    const RawPacked raw = RawOfForm(packed);
    // The header's own magic decides between plain and extended, so one function serves both. The
    // form is freed only once the engine drawing exists; after a failure the caller still owns it.
    HPACKED engine = MakePackedFromRaw(raw, FormIsExtended(raw), false);
    if (!engine) return 0;
    FreeClipboardForm(packed);
    packed = engine;
    return 1;
  });
}

// For forms still owned by the caller; one that was put on the clipboard belongs to the clipboard
// and must not be passed here.
int SK_DestroyPackedClipboard(HPACKED packed) { return FreeClipboardForm(packed) ? 1 : 0; }

HPACKED SK_DuplicatePackedClipboard(HPACKED packed, BYTE mode, POINT point) {
  return DuplicateForm(packed, mode, point, false);
}

HPACKED SK_DuplicatePackedClipboardEx(HPACKED packed, BYTE mode, POINT point) {
  return DuplicateForm(packed, mode, point, true);
}
