// Packed drawings on the clipboard: both forms round trip, foreign data is
// checked, failures are reported, the clipboard form converts and copies.
#include "PackedTestSupport.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

using namespace grafextest;
using namespace grafex;

namespace {

// The result is empty both when the clipboard can't be opened and when the format is absent. The
// handle belongs to the clipboard, so its bytes are copied out before closing.
std::optional<std::vector<BYTE>> ClipboardBytes(UINT format) {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  HANDLE h = GetClipboardData(format);
  auto bytes = h ? tv::GlobalBlockBytes(h) : std::nullopt;
  CloseClipboard();
  return bytes;
}

// Puts raw blocks on the clipboard as another program would.
void PutRaw(const std::vector<std::pair<UINT, std::vector<BYTE>>>& formats) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  // After a successful SetClipboardData the system owns the block, so nothing is freed here.
  for (const auto& [format, bytes] : formats) ASSERT_NE(nullptr, SetClipboardData(format, tv::GlobalBlockFromBytes(bytes)));
  CloseClipboard();
}

// The blocks of a drawing as the clipboard carries them.
std::vector<std::pair<UINT, std::vector<BYTE>>> RawForm(HPACKED p) {
  // The header is copied at its plain size of 136 bytes, and the blocks follow as separate
  // formats.
  const PackedView view(p);
  std::vector<BYTE> header(view.header().data(), view.header().data() + 136);
  std::vector<std::pair<UINT, std::vector<BYTE>>> out;
  // Formats and block numbers do not run in step: 0x252 carries block 3 and 0x253 carries block 2.
  const std::pair<UINT, int> order[] = {{0x251, 1}, {0x252, 3}, {0x253, 2}, {0x254, 4}, {0x255, 5},
                                        {0x256, 6}, {0x257, 7}, {0x258, 8}, {0x259, 9}};
  // A block without a handle gets no entry, as with the text blocks of a drawing without texts. Of
  // the others just the used bytes are taken, so the last byte of the string block is a string's
  // closing zero.
  for (auto [format, block] : order)
    if (view.blockHandle(block)) out.push_back({format, std::vector<BYTE>(view.block(block).data(), view.block(block).data() + view.used(block))});
  // The header goes last; the damage table further down relies on finding it with back().
  out.push_back({0x250, header});
  return out;
}

}  // namespace

TEST(PackedClipboard, PlainFormRoundTrips) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  // The description has to be taken first, because release() hands the drawing over to the
  // clipboard call and p no longer holds it.
  const std::string expected = Describe(p);
  ASSERT_EQ(1, SK_SetPackedClip(p.release(), nullptr));
  EXPECT_EQ(1, SK_IsClipboardAvailable());
  EXPECT_EQ(0, SK_IsClipboardAvailableEx());
  Packed back(SK_GetPackedClip(nullptr));
  ASSERT_NE(nullptr, back.get());
  EXPECT_EQ(expected, Describe(back));
  EXPECT_EQ(0, PackedView(back).used(kExtra));
  // The two forms are kept apart: with the plain one on the clipboard, the extended reader answers
  // null instead of converting it.
  EXPECT_EQ(nullptr, SK_GetPackedClipEx(nullptr));
}

TEST(PackedClipboard, ExtendedFormKeepsItsFontTable) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePackedEx(d, '!'));
  const std::string expected = Describe(p);
  ASSERT_EQ(1, SK_SetPackedClipEx(p.release(), nullptr));
  EXPECT_EQ(1, SK_IsClipboardAvailableEx());
  EXPECT_EQ(0, SK_IsClipboardAvailable());
  EXPECT_EQ(nullptr, SK_GetPackedClip(nullptr));
  Packed back(SK_GetPackedClipEx(nullptr));
  ASSERT_NE(nullptr, back.get());
  EXPECT_EQ(expected, Describe(back));
  // Read as raw bytes: the extended header starts with its own marker, and its font names begin at
  // byte 134. The compared lengths 7 and 6 include the closing zeros.
  const BYTE* h = static_cast<const BYTE*>(SK_GlobalLock(back));
  EXPECT_EQ(0, std::memcmp(h, "PACKEX", 7));
  EXPECT_EQ(0, std::memcmp(h + 134, "Arial", 6));
}

TEST(PackedClipboard, NoTextMeansNoTextFormats) {
  Drawing d;
  Line(d, {0, 0}, {10, 10});
  Packed p(SK_CreatePacked(d, '!'));
  ASSERT_EQ(1, SK_SetPackedClip(p.release(), nullptr));
  // 0x258 and 0x259 carry blocks 8 and 9, the text records and the strings.
  EXPECT_FALSE(IsClipboardFormatAvailable(0x258));
  EXPECT_FALSE(IsClipboardFormatAvailable(0x259));
  // The header and the seven other blocks are put on the clipboard even for a single line.
  for (UINT f = 0x250; f <= 0x257; ++f) EXPECT_TRUE(IsClipboardFormatAvailable(f)) << f;
  Packed back(SK_GetPackedClip(nullptr));
  ASSERT_NE(nullptr, back.get());
  // The absence survives the round trip: the drawing read back has null handles here, not empty
  // blocks.
  EXPECT_EQ(nullptr, PackedView(back).blockHandle(kTextRecords));
  EXPECT_EQ(nullptr, PackedView(back).blockHandle(kStrings));
}

TEST(PackedClipboard, ReadingWorksOnItsOwnCopy) {
  Drawing d;
  FourObjects(d);
  ASSERT_EQ(1, SK_SetPackedClip(SK_CreatePacked(d, '!'), nullptr));
  // The header's raw bytes are kept so that the test can see whether reading alone writes anything
  // into the clipboard's own block.
  const auto before = ClipboardBytes(0x250);
  ASSERT_TRUE(before.has_value());
  Packed first(SK_GetPackedClip(nullptr));
  ASSERT_NE(nullptr, first.get());
  EXPECT_EQ(before, ClipboardBytes(0x250));
  // Changing or freeing what was read leaves the clipboard's drawing whole.
  ASSERT_EQ(1, SK_ModifyPacked(first, '5', 1.0, POINT{}, POINT{7, 7}));
  first.reset(nullptr);
  Packed second(SK_GetPackedClip(nullptr));
  ASSERT_NE(nullptr, second.get());
  // The first packed drawing went to the clipboard, so the container is packed again to have
  // something to compare with.
  Packed original(SK_CreatePacked(d, '!'));
  EXPECT_EQ(Describe(original), Describe(second));
}

TEST(PackedClipboard, ForeignDataIsCheckedAndRefused) {
  Drawing d;
  FourObjects(d);
  Packed p(SK_CreatePacked(d, '!'));
  const auto good = RawForm(p);
  // The undamaged form has to be accepted first; otherwise the refusals below could come from a
  // mistake in building it.
  PutRaw(good);
  Packed fine(SK_GetPackedClip(nullptr));
  ASSERT_NE(nullptr, fine.get());  // the raw form itself is sound
  EXPECT_EQ(Describe(p), Describe(fine));

  struct Damage {
    const char* what;
    std::function<void(std::vector<std::pair<UINT, std::vector<BYTE>>>&)> apply;
  };
  // The explicit reference return type matters: without it the lambda would return a copy, and the
  // damage would never reach the bytes put on the clipboard.
  auto header = [](auto& f) -> std::vector<BYTE>& { return f.back().second; };
  // A missing format throws, so a wrong number in the table ends the test instead of leaving the
  // data undamaged.
  auto block = [](auto& f, UINT format) -> std::vector<BYTE>& {
    for (auto& [fmt, bytes] : f)
      if (fmt == format) return bytes;
    throw std::runtime_error("no format");
  };
  // The header holds an 8-byte slot per block from byte 12 on, with the used length 4 bytes into
  // the slot. For block 2 that is 12 + 16 + 4 = 32. The object count is at 132. Position 2 in the
  // list is format 0x253, the records.
  const std::vector<Damage> damages = {
      {"short header", [&](auto& f) { header(f).resize(100); }},
      {"wrong magic", [&](auto& f) { header(f)[1] = 'X'; }},
      {"count above the table", [&](auto& f) { SetU16At(header(f), 132, 40); }},
      {"used beyond the block", [&](auto& f) { SetU16At(header(f), 12 + 8 * 2 + 4, 2000); }},
      {"records missing", [&](auto& f) { f.erase(f.begin() + 2); }},
      {"entry pointing outside", [&](auto& f) { SetU16At(block(f, 0x251), 6, 0x4000); }},
      {"string without its zero", [&](auto& f) { block(f, 0x259).back() = 'x'; }},
      {"point count too large", [&](auto& f) { SetU16At(block(f, 0x253), 2, 3000); }},
  };
  for (const Damage& damage : damages) {
    auto formats = good;
    damage.apply(formats);
    PutRaw(formats);
    // Counted after the raw blocks are in place, since putting them there changes the number. A
    // refused read has to free whatever it had already copied.
    const std::size_t blocks = tv::GlobalBlockCount();
    EXPECT_EQ(nullptr, SK_GetPackedClip(nullptr)) << damage.what;
    EXPECT_EQ(blocks, tv::GlobalBlockCount()) << damage.what;
  }
  // A lone block of zeros lacks the marker an extended header starts with.
  PutRaw({{0x25A, std::vector<BYTE>(136, 0)}});
  EXPECT_EQ(nullptr, SK_GetPackedClipEx(nullptr));
}

TEST(PackedClipboard, FailuresAreReported) {
  Drawing d;
  FourObjects(d);
  // A value that is no window, so opening the clipboard on its behalf fails.
  const HWND notAWindow = reinterpret_cast<HWND>(std::uintptr_t{0x7777});
  // The count is taken before the drawing is packed, so it comes out equal only if the failed call
  // frees the drawing it was given.
  const std::size_t blocks = tv::GlobalBlockCount();
  EXPECT_EQ(0, SK_SetPackedClip(SK_CreatePacked(d, '!'), notAWindow));
  EXPECT_EQ(blocks, tv::GlobalBlockCount());  // consumed, nothing left behind
  EXPECT_EQ(0, SK_IsClipboardAvailable());
  EXPECT_EQ(0, SK_SetPackedClipEx(SK_CreatePacked(d, '!'), nullptr));  // a plain drawing
  EXPECT_EQ(0, SK_SetPackedClip(nullptr, nullptr));

  ASSERT_EQ(1, SK_SetPackedClip(SK_CreatePacked(d, '!'), nullptr));
  EXPECT_EQ(nullptr, SK_GetPackedClip(notAWindow));
  // While another holds the clipboard open, nothing is put on it.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The attempt runs on a second thread so that the clipboard is held by someone other than the
  // caller. Joining before CloseClipboard keeps it held during the whole attempt.
  std::thread([&] { EXPECT_EQ(0, SK_SetPackedClip(SK_CreatePacked(d, '!'), nullptr)); }).join();
  CloseClipboard();
}

TEST(PackedClipboard, ClipboardFormConvertsBackAndCopies) {
  Drawing d;
  FourObjects(d);
  // A plain handle is used here because conversion works in place: the same handle stands for the
  // packed form, then the clipboard form, then the packed form again.
  HPACKED h = SK_CreatePacked(d, '!');
  const std::string expected = Describe(h);
  ASSERT_EQ(1, SK_ConvertPackedToClipboardFormat(h));
  {
    const BYTE* form = static_cast<const BYTE*>(GlobalLock(h));
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(136u, GlobalSize(h));
    // Bytes 108 to 115 are the slot of block 12. No clipboard format carries that block, so its
    // slot has to be zero.
    for (int i = 12 + 8 * 12; i < 12 + 8 * 13; ++i) EXPECT_EQ(0, form[i]);
    GlobalUnlock(h);
  }
  // With filter 0 the duplicate stays where it is; with '5' its centre moves to the point.
  HPACKED same = SK_DuplicatePackedClipboard(h, 0, POINT{});
  HPACKED moved = SK_DuplicatePackedClipboard(h, '5', POINT{1000, 1000});
  ASSERT_NE(nullptr, same);
  ASSERT_NE(nullptr, moved);
  ASSERT_EQ(1, SK_ConvertPackedFromClipboardFormat(h));
  EXPECT_EQ(expected, Describe(h));
  EXPECT_EQ(0, PackedView(h).used(kExtra));
  ASSERT_EQ(1, SK_ConvertPackedFromClipboardFormat(same));
  EXPECT_EQ(expected, Describe(same));
  ASSERT_EQ(1, SK_ConvertPackedFromClipboardFormat(moved));
  const PackedContents a = ReadPackedContents(PackedView(h)), b = ReadPackedContents(PackedView(moved));
  const RECT r = a.rect;
  // The expected shift is from the old centre to x 1000, halved with the same integer division as
  // in the container tests.
  const LONG dx = 1000 - (r.left + r.right) / 2;
  EXPECT_EQ(a.objects[0].points[0].x + dx, b.objects[0].points[0].x);
  EXPECT_EQ(a.objects[1].points[2], b.objects[1].points[2]);  // the round rectangle's corner size
  // These three were converted back, so the ordinary destroy call applies to them.
  for (HPACKED x : {h, same, moved}) EXPECT_EQ(1, SK_DestroyPacked(x));

  HPACKED ex = SK_CreatePackedEx(d, '!');
  ASSERT_EQ(1, SK_ConvertPackedExToClipboardFormatEx(ex));
  // The extended form's header is 2048 bytes larger than the plain 136.
  EXPECT_EQ(2184u, GlobalSize(ex));
  HPACKED exCopy = SK_DuplicatePackedClipboardEx(ex, 0, POINT{});
  ASSERT_NE(nullptr, exCopy);
  // This copy is still in clipboard form and goes through the destroy call for that form.
  EXPECT_EQ(1, SK_DestroyPackedClipboard(exCopy));
  // One function converts both forms back, and the extended one has to remain extended afterwards.
  ASSERT_EQ(1, SK_ConvertPackedFromClipboardFormat(ex));
  EXPECT_TRUE(PackedView(ex).extended());
  EXPECT_EQ(1, SK_DestroyPacked(ex));
}
