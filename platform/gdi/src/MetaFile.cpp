// Enhanced metafiles: the recording context, reading with every length and
// offset checked, playing and enumerating.
#include "DeviceContext.h"
#include "Dib.h"
#include "EmfRecorder.h"
#include "gdi/WinMetaFile.h"
#include "win32/ByteIO.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <set>
#include <fstream>
#include <iterator>
#include <utility>

namespace tv::gdi {

namespace {

// Size of the fixed header Finish writes, up to and including the micrometre fields. The
// description, if there is one, starts at this offset.
constexpr size_t kHeaderSize = 108;

// A metafile in memory. Parse fills all three fields together; `records` holds positions into
// `bytes`, so the bytes must not change afterwards without being parsed again. The first entry is
// the header record, the last one EMR_EOF.
struct MetaFileObject : GdiObject {
  MetaFileObject() : GdiObject(OBJ_ENHMETAFILE) {}
  std::vector<std::uint8_t> bytes;
  std::vector<std::pair<size_t, size_t>> records;  // offset, size
  ENHMETAHEADER header{};
};

// Converts by way of UTF-8: each sequence is decoded to a code point, which then becomes one or
// two UTF-16 units. Text and Finish count these units, which need not equal the number of ANSI
// bytes.
std::u16string Utf16(std::string_view ansi) {
  const std::string utf8 = tv::AnsiToUtf8(ansi);
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = utf8[i];
    char32_t cp = c;
    // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For E2 82
    // AC, extra is 2 and the mask 0x0F, so cp runs 0x2, 0x82, 0x20AC. The bound on i + k stops a
    // sequence cut off at the end.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra) cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += 1 + extra;
    if (cp >= 0x10000) {
      // Beyond 16 bits a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D
      // and 0xDE00.
      cp -= 0x10000;
      out += char16_t(0xD800 + (cp >> 10));
      out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
      out += char16_t(cp);
    }
  }
  return out;
}

// The way back from Utf16: surrogate pairs are joined into one code point, written as one to four
// UTF-8 bytes, and the whole is then converted to ANSI. The result can therefore differ in length
// from the input, which the text record has to allow for.
std::string Ansi(const std::u16string& text) {
  std::string utf8;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size()) cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (cp < 0x80) utf8 += char(cp);
    else if (cp < 0x800) utf8 += char(0xC0 | (cp >> 6)), utf8 += char(0x80 | (cp & 0x3F));
    else if (cp < 0x10000)
      utf8 += char(0xE0 | (cp >> 12)), utf8 += char(0x80 | ((cp >> 6) & 0x3F)), utf8 += char(0x80 | (cp & 0x3F));
    else
      utf8 += char(0xF0 | (cp >> 18)), utf8 += char(0x80 | ((cp >> 12) & 0x3F)),
          utf8 += char(0x80 | ((cp >> 6) & 0x3F)), utf8 += char(0x80 | (cp & 0x3F));
  }
  return tv::Utf8ToAnsi(utf8);
}

// Reads and checks a metafile: the header, then records that each lie
// inside the file, up to EMR_EOF.
std::shared_ptr<MetaFileObject> Parse(std::vector<std::uint8_t> bytes) {
  auto mf = std::make_shared<MetaFileObject>();
  tv::ByteReader in(bytes);
  ENHMETAHEADER& h = mf->header;
  h.iType = in.U32();
  h.nSize = in.U32();
  // Braced initialisers are evaluated from left to right, so these reads take left, top, right and
  // bottom in file order. Arguments of an ordinary function call would have no such fixed order.
  h.rclBounds = RECT{in.I32(), in.I32(), in.I32(), in.I32()};
  h.rclFrame = RECT{in.I32(), in.I32(), in.I32(), in.I32()};
  h.dSignature = in.U32();
  h.nVersion = in.U32();
  h.nBytes = in.U32();
  h.nRecords = in.U32();
  h.nHandles = in.U16();
  h.sReserved = in.U16();
  h.nDescription = in.U32();
  h.offDescription = in.U32();
  h.nPalEntries = in.U32();
  h.szlDevice = SIZE{in.I32(), in.I32()};
  h.szlMillimeters = SIZE{in.I32(), in.I32()};
  // 88 bytes is the shortest header, ending after szlMillimeters. The declared total must hold at
  // least the header and must not exceed the bytes at hand. The reader's state is checked here
  // too, so a file that ends within these fields is refused.
  if (!in.ok() || h.iType != EMR_HEADER || h.dSignature != ENHMETA_SIGNATURE || h.nSize < 88 ||
      h.nSize % 4 || h.nSize > bytes.size() || h.nBytes > bytes.size() || h.nBytes < h.nSize)
    return nullptr;
  // The header grew in two steps, and nSize tells which fields exist: 100 bytes include the pixel
  // format fields, 108 also the size in micrometres. Fields that are absent stay zero from the
  // initialiser.
  if (h.nSize >= 100) {
    h.cbPixelFormat = in.U32();
    h.offPixelFormat = in.U32();
    h.bOpenGL = in.U32();
  }
  if (h.nSize >= 108) h.szlMicrometers = SIZE{in.I32(), in.I32()};
  // Anything after the declared size is dropped, so the walk below is bounded by nBytes and not by
  // the length of the input.
  bytes.resize(h.nBytes);
  size_t offset = 0;
  bool ended = false;
  // The walk starts at offset 0, so the header becomes record 0; its type and size are its first
  // two fields, as in every record. Playback relies on the ranges stored here and does not check
  // them against the file again.
  while (offset < bytes.size() && !ended) {
    tv::ByteReader r(bytes.data() + offset, bytes.size() - offset);
    const DWORD type = r.U32(), size = r.U32();
    // A size below 8 could not hold type and size, and a size of 0 would keep the loop at the same
    // offset for ever. The remaining length is found by subtraction, which cannot wrap because
    // offset is below the total.
    if (!r.ok() || size < 8 || size % 4 || size > bytes.size() - offset) return nullptr;
    mf->records.emplace_back(offset, size);
    offset += size;
    ended = type == EMR_EOF;
  }
  // Running out of bytes before EMR_EOF is a failure, even if every record so far was well formed.
  if (!ended || mf->records.size() < 2) return nullptr;
  mf->bytes = std::move(bytes);
  return mf;
}

// A null result of Parse passes through as a null handle, so callers can chain the two without a
// test between them.
HENHMETAFILE Add(std::shared_ptr<MetaFileObject> mf) { return mf ? Register<HENHMETAFILE>(mf) : nullptr; }

// A file that cannot be opened gives nullopt, an empty one an empty vector. GetEnhMetaFile reports
// the first as not found, while the second fails in Parse as invalid data.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return bytes;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(file);
}

}  // namespace

// ---------------------------------------------------------------- recorder

namespace {

// The recorders that exist now, as plain pointers that own nothing. The constructor enters a
// recorder and the destructor takes it out, both under the mutex, so an entry in the set points to
// a recorder that has not finished its destructor.
struct LiveRecorders {
  std::mutex mutex;
  std::set<EmfRecorder*> recorders;
};

LiveRecorders& Live() {
  // Allocated once and not freed, so a recorder destroyed while the process exits still finds the
  // mutex and the set.
  static auto* live = new LiveRecorders();
  return *live;
}

}  // namespace

// The recorder keeps a reference to the context, not a share in it, so the context must outlive
// it. CreateEnhMetaFile ensures this by making the context the recorder's owner.
EmfRecorder::EmfRecorder(DCObject& dc, const RECT* frame, std::string description, std::string path)
    : dc_(dc), description_(std::move(description)), path_(std::move(path)) {
  if (frame) frame_ = *frame;
  used_.push_back(true);  // index 0 is the metafile itself
  std::lock_guard lock(Live().mutex);
  Live().recorders.insert(this);
}

EmfRecorder::~EmfRecorder() {
  std::lock_guard lock(Live().mutex);
  Live().recorders.erase(this);
}

// Tells every live recorder that an object is going away, so that its index can be freed. The lock
// is held throughout and is not recursive: Forget must not create or destroy a recorder.
void ForgetInRecorders(DWORD handle) {
  std::lock_guard lock(Live().mutex);
  for (EmfRecorder* recorder : Live().recorders) recorder->Forget(handle);
}

// Opens a record with a size of 0 that End fills in later. There is only one recordStart_, so a
// record must be closed before the next one begins; any helper that writes records of its own has
// to run before Begin or after End.
void EmfRecorder::Begin(DWORD type) {
  recordStart_ = records_.size();
  tv::ByteWriter out(records_);
  out.U32(type);
  out.U32(0);
}

// Pads to a multiple of four, as Parse demands, then writes the final length into the size field 4
// bytes into the record. A record of 10 bytes gets two zeros and the size 12.
void EmfRecorder::End() {
  while ((records_.size() - recordStart_) % 4) records_.push_back(0);
  tv::ByteWriter(records_).PatchU32(recordStart_ + 4, DWORD(records_.size() - recordStart_));
  ++recordCount_;
}

// A whole record of 32-bit values. One field makes 8 + 4 = 12 bytes.
void EmfRecorder::Fields(DWORD type, std::initializer_list<std::int32_t> fields) {
  Begin(type);
  tv::ByteWriter out(records_);
  for (std::int32_t v : fields) out.I32(v);
  End();
}

// Widens the picture's bounds by some logical points, converted with the mapping in force now; it
// must therefore be called when the drawing is recorded, not later. A right edge below the left
// one marks bounds that are still empty, and the first point then sets all four sides.
void EmfRecorder::Touch(const POINT* points, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const POINT d = dc_.ToDevice(points[i]);
    if (bounds_.right < bounds_.left) {
      bounds_ = RECT{d.x, d.y, d.x, d.y};
    } else {
      bounds_.left = std::min(bounds_.left, d.x), bounds_.top = std::min(bounds_.top, d.y);
      bounds_.right = std::max(bounds_.right, d.x), bounds_.bottom = std::max(bounds_.bottom, d.y);
    }
  }
}
void EmfRecorder::Touch(std::initializer_list<POINT> points) { Touch(points.begin(), points.size()); }

namespace {
// Bounds of the points in logical units, unlike bounds_, which is in device pixels. No points give
// the inverted rectangle 0, 0, -1, -1.
RECT PointBounds(const POINT* p, DWORD n) {
  RECT r{0, 0, -1, -1};
  for (DWORD i = 0; i < n; ++i) {
    if (i == 0) r = RECT{p[0].x, p[0].y, p[0].x, p[0].y};
    r.left = std::min(r.left, p[i].x), r.top = std::min(r.top, p[i].y);
    r.right = std::max(r.right, p[i].x), r.bottom = std::max(r.bottom, p[i].y);
  }
  return r;
}
void WriteRect(tv::ByteWriter& out, const RECT& r) {
  out.I32(r.left), out.I32(r.top), out.I32(r.right), out.I32(r.bottom);
}
}  // namespace

// Bounds, count, then the points as 32-bit pairs: three points take 8 + 16 + 4 + 24 = 52 bytes.
// PlayRecord skips the bounds and reads on from the count, so the order here and there must agree.
void EmfRecorder::Poly(DWORD type, const POINT* points, DWORD count) {
  Begin(type);
  tv::ByteWriter out(records_);
  WriteRect(out, PointBounds(points, count));
  out.U32(count);
  for (DWORD i = 0; i < count; ++i) out.I32(points[i].x), out.I32(points[i].y);
  End();
  Touch(points, count);
}

// The points of all polygons lie one after another in `points`, and `counts` divides them. Counts
// of 3 and 4 give a total of 7, and the record holds both counts before the seven points.
void EmfRecorder::PolyPoly(DWORD type, const POINT* points, const DWORD* counts, DWORD polys) {
  DWORD total = 0;
  for (DWORD i = 0; i < polys; ++i) total += counts[i];
  Begin(type);
  tv::ByteWriter out(records_);
  WriteRect(out, PointBounds(points, total));
  out.U32(polys);
  out.U32(total);
  for (DWORD i = 0; i < polys; ++i) out.U32(counts[i]);
  for (DWORD i = 0; i < total; ++i) out.I32(points[i].x), out.I32(points[i].y);
  End();
  Touch(points, total);
}

void EmfRecorder::Text(int x, int y, UINT options, const RECT* rect, std::string_view text, const INT* dx) {
  const std::u16string wide = Utf16(text);
  const DWORD n = DWORD(wide.size());
  // The string follows the fixed part: 8 bytes of type and size, 16 of bounds, 12 of mode and
  // scales, 8 of position, 12 of count, offset and options, 16 of rectangle and 4 for the spacing
  // offset make 76. Its length is rounded up to four: 3 units take 6 bytes and are stored in 8, so
  // the spacing starts at 84.
  const DWORD offString = 76, stringBytes = ((n * 2 + 3) / 4) * 4;
  Begin(EMR_EXTTEXTOUTW);
  tv::ByteWriter out(records_);
  WriteRect(out, RECT{x, y, x, y});
  out.U32(GM_COMPATIBLE);
  out.F32(1.0f);
  out.F32(1.0f);
  out.I32(x), out.I32(y);
  out.U32(n);
  out.U32(offString);
  out.U32(options);
  // A missing rectangle is written inverted; playback takes right below left to mean that there is
  // none.
  WriteRect(out, rect ? *rect : RECT{0, 0, -1, -1});
  out.U32(offString + stringBytes);
  for (char16_t c : wide) out.U16(c);
  out.Zeros(stringBytes - n * 2);
  // Spacing: the given one, else the advance of each character.
  std::vector<INT> spacing(n, 0);
  if (dx) {
    // `dx` and the ANSI text are counted in bytes, the record in UTF-16 units. Both limits are
    // needed so that neither array is read past its end; units left over keep a spacing of 0.
    for (DWORD i = 0; i < n && i < text.size(); ++i) spacing[i] = dx[i];
  } else {
    for (DWORD i = 0; i < n && i < text.size(); ++i) {
      SIZE s{};
      // Measured on the recording context with the font selected now, so playback spaces the text
      // as it was recorded even if it finds another font.
      GetTextExtentPoint32(ToHandle<HDC>(dc_.handle), text.data() + i, 1, &s);
      spacing[i] = s.cx;
    }
  }
  for (INT v : spacing) out.I32(v);
  End();
  SIZE extent{};
  GetTextExtentPoint32(ToHandle<HDC>(dc_.handle), text.data(), int(text.size()), &extent);
  Touch({POINT{x, y}, POINT{x + extent.cx, y + extent.cy}});
}

// Gives the object's index in the metafile's handle table. The first use takes the lowest free
// slot and writes the creation record: with slots 0, 1 and 3 taken, the next object gets 2. The
// table does not shrink, as its size goes into the header as the number of handles.
DWORD EmfRecorder::IndexFor(const GdiObject& object) {
  if (auto it = indexes_.find(object.handle); it != indexes_.end()) return it->second;
  DWORD index = 1;
  while (index < used_.size() && used_[index]) ++index;
  if (index == used_.size()) used_.push_back(false);
  used_[index] = true;
  indexes_[object.handle] = index;
  Create(object, index);
  return index;
}

// Picks the creation record by the object's actual class. Extended pens come before plain ones and
// pattern brushes before other brushes, because the later branches would match them too and lose
// their dashes or picture.
void EmfRecorder::Create(const GdiObject& object, DWORD index) {
  if (auto* pen = dynamic_cast<const PenObject*>(&object); pen && pen->extended) {
    ExtPenRecord(*pen, index);
  } else if (pen) {
    Begin(EMR_CREATEPEN);
    tv::ByteWriter out(records_);
    out.U32(index);
    out.U32(pen->style & PS_STYLE_MASK);
    // The width is stored as a point of which only x counts; playback reads the second value and
    // drops it.
    out.I32(pen->width), out.I32(0);
    out.U32(pen->color);
    End();
  } else if (auto* brush = dynamic_cast<const BrushObject*>(&object);
             brush && (brush->style == BS_PATTERN || brush->style == BS_DIBPATTERNPT) && brush->pattern) {
    PatternBrushRecord(*brush, index);
  } else if (brush) {
    Begin(EMR_CREATEBRUSHINDIRECT);
    tv::ByteWriter out(records_);
    out.U32(index);
    out.U32(brush->style);
    out.U32(brush->color);
    out.U32(DWORD(brush->hatch));
    End();
  } else if (auto* font = dynamic_cast<const FontObject*>(&object)) {
    Begin(EMR_EXTCREATEFONTINDIRECTW);
    tv::ByteWriter out(records_);
    out.U32(index);
    const LOGFONTA& lf = font->lf;
    out.I32(lf.lfHeight), out.I32(lf.lfWidth), out.I32(lf.lfEscapement), out.I32(lf.lfOrientation);
    out.I32(lf.lfWeight);
    out.U8(lf.lfItalic), out.U8(lf.lfUnderline), out.U8(lf.lfStrikeOut), out.U8(lf.lfCharSet);
    out.U8(lf.lfOutPrecision), out.U8(lf.lfClipPrecision), out.U8(lf.lfQuality), out.U8(lf.lfPitchAndFamily);
    std::u16string face = Utf16(lf.lfFaceName);
    // The name field has a fixed length: shorter names are filled with zeros, and playback stops
    // at the first zero.
    face.resize(LF_FACESIZE, 0);
    for (char16_t c : face) out.U16(c);
    End();
  }
}

// EMR_EXTCREATEPEN with no brush picture: a pen of a pattern brush is kept
// as a pen of solid colour.
void EmfRecorder::ExtPenRecord(const PenObject& pen, DWORD index) {
  Begin(EMR_EXTCREATEPEN);
  tv::ByteWriter out(records_);
  out.U32(index);
  out.U32(0), out.U32(0), out.U32(0), out.U32(0);  // offBmi, cbBmi, offBits, cbBits
  const bool hatched = pen.brush.lbStyle == BS_HATCHED;
  out.U32(pen.style);
  // Only a geometric pen has a width of its own here; a cosmetic one is recorded as one pixel
  // wide.
  out.U32(pen.Geometric() ? DWORD(pen.width) : 1);
  // Styles other than hatched and null become solid, since the record carries no picture. The
  // hatch field below is then 0.
  out.U32(hatched ? BS_HATCHED : pen.brush.lbStyle == BS_NULL ? BS_NULL : BS_SOLID);
  out.U32(pen.color);
  out.U32(hatched ? DWORD(pen.brush.lbHatch) : 0);
  out.U32(DWORD(pen.userStyle.size()));
  for (DWORD v : pen.userStyle) out.U32(v);
  End();
}

// A pattern brush with its picture as a bottom-up DIB: monochrome patterns
// as EMR_CREATEMONOBRUSH of one bit per pixel (drawn in the text and
// background colours), colour ones as EMR_CREATEDIBPATTERNBRUSHPT of 32.
void EmfRecorder::PatternBrushRecord(const BrushObject& brush, DWORD index) {
  BitmapObject& b = *brush.pattern;
  const bool mono = b.mono;
  const DWORD colors = mono ? 2 : 0, bpp = mono ? 1 : 32;
  // Rows are rounded up to 32 bits. A monochrome pattern 10 wide and 8 high has (10 + 31) / 32 * 4
  // = 4 bytes a row and 32 bytes in all; in colour a row takes 40 bytes.
  const DWORD stride = ((DWORD(b.width) * bpp + 31) / 32) * 4, bits = stride * DWORD(b.height);
  const DWORD cbBmi = 40 + colors * 4;
  Begin(mono ? EMR_CREATEMONOBRUSH : EMR_CREATEDIBPATTERNBRUSHPT);
  tv::ByteWriter out(records_);
  out.U32(index);
  out.U32(DIB_RGB_COLORS);
  // The fixed part is 8 + 8 + 16 = 32 bytes, so the DIB header starts at 32 and the bits right
  // after the header and colours: at 80 for a monochrome pattern, at 72 for a colour one.
  out.U32(32), out.U32(cbBmi), out.U32(32 + cbBmi), out.U32(bits);
  out.U32(40), out.I32(b.width), out.I32(b.height), out.U16(1), out.U16(std::uint16_t(bpp));
  out.U32(BI_RGB), out.U32(bits), out.I32(0), out.I32(0), out.U32(colors), out.U32(0);
  // The colour table of the monochrome case: a 0 bit is black and a 1 bit white, which matches the
  // test that sets the bits below.
  if (mono) out.U32(0x000000), out.U32(0xFFFFFF);
  // The header has a positive height, which in a DIB means the bottom row comes first.
  for (int y = b.height - 1; y >= 0; --y) {
    const std::uint32_t* row = b.Row(y);
    if (!mono) {
      for (int x = 0; x < b.width; ++x) out.U32(row[x] & 0xFFFFFF);
      continue;
    }
    // Runs over the whole padded row, so the padding is written as zero bits. The leftmost pixel
    // is the highest bit: x = 9 is byte 1, mask 0x40. Any colour other than black sets its bit.
    for (DWORD byte = 0; byte < stride; ++byte) {
      std::uint8_t v = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = int(byte * 8) + bit;
        if (x < b.width && (row[x] & 0xFFFFFF)) v |= std::uint8_t(0x80 >> bit);
      }
      out.U8(v);
    }
  }
  End();
}

// Records the selection of a pen, brush or font; other kinds of object, such as bitmaps, leave no
// record.
void EmfRecorder::Select(const std::shared_ptr<GdiObject>& object) {
  if (object->type != OBJ_PEN && object->type != OBJ_EXTPEN && object->type != OBJ_BRUSH &&
      object->type != OBJ_FONT)
    return;
  DWORD index = 0;
  if (object->stock) {
    // Stock objects need no creation record: they are named by their stock number with the high
    // bit set. That bit also makes number 0 a nonzero index, so 0 can stand for "not found" below.
    for (int i = 0; i <= DC_PEN; ++i)
      if (auto s = Stock(i); s && s->handle == object->handle) index = ENHMETA_STOCK_OBJECT | DWORD(i);
    if (!index) return;
  } else {
    // On first use this writes the creation record, so it has to finish before the selection
    // record is begun. Playback needs the object in its table by then.
    index = IndexFor(*object);
  }
  Fields(EMR_SELECTOBJECT, {std::int32_t(index)});
}

// A handle this recorder has not seen is ignored. Otherwise the deletion is recorded and the slot
// freed. The entry must go as well: a new object that got the same handle value would else be
// taken for the old one and not be created in the metafile.
void EmfRecorder::Forget(DWORD handle) {
  auto it = indexes_.find(handle);
  if (it == indexes_.end()) return;
  Fields(EMR_DELETEOBJECT, {std::int32_t(it->second)});
  used_[it->second] = false;
  indexes_.erase(it);
}

// Records a bitmap transfer with a copy of the pixels from `from`, 32 bits each, so the metafile
// does not depend on the source bitmap later. A part 10 wide and 4 high takes 160 bytes. An empty
// or inverted source rectangle records nothing.
void EmfRecorder::Picture(const RECT& dest, BitmapObject& source, const RECT& from, DWORD rop) {
  const int w = from.right - from.left, h = from.bottom - from.top;
  if (w <= 0 || h <= 0) return;
  const DWORD bits = DWORD(w) * h * 4;
  Begin(EMR_STRETCHDIBITS);
  tv::ByteWriter out(records_);
  WriteRect(out, dest);
  out.I32(dest.left), out.I32(dest.top);
  out.I32(0), out.I32(0), out.I32(w), out.I32(h);
  // The fixed part is 80 bytes long; the 40-byte DIB header follows it, and the pixels start at
  // 120.
  out.U32(80), out.U32(40), out.U32(120), out.U32(bits);
  out.U32(DIB_RGB_COLORS);
  out.U32(rop);
  out.I32(dest.right - dest.left), out.I32(dest.bottom - dest.top);
  // The negative height marks a top-down DIB, so the loop below can write the rows from the top.
  out.U32(40), out.I32(w), out.I32(-h), out.U16(1), out.U16(32), out.U32(BI_RGB), out.U32(bits);
  out.I32(0), out.I32(0), out.U32(0), out.U32(0);
  // Both calls come before the first read of a row: the flush makes cairo finish pending drawing,
  // so that the pixel memory is up to date.
  source.PullFromDib();
  cairo_surface_flush(source.surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int sx = from.left + x, sy = from.top + y;
      // Pixels outside the bitmap are written as white. They cannot be left out, because the sizes
      // already written count w * h pixels.
      const std::uint32_t p = (sx >= 0 && sy >= 0 && sx < source.width && sy < source.height)
                                  ? source.Row(sy)[sx] & 0xFFFFFF : 0xFFFFFF;
      out.U32(p);
    }
  End();
}

// Closes the recording and puts the header in front of it, as only now are bounds, sizes and
// counts known. It appends EMR_EOF to the records, so it is to be called once. The last value of
// that record, 20, repeats its own size: 8 + 3 * 4.
std::vector<std::uint8_t> EmfRecorder::Finish() {
  Fields(EMR_EOF, {0, 16, 20});
  // Bounds are inclusive device pixels; the frame is in 0.01 mm.
  RECT bounds = bounds_.right < bounds_.left ? RECT{0, 0, -1, -1} : bounds_;
  const int devW = std::max(1, dc_.deviceWidth), devH = std::max(1, dc_.deviceHeight);
  const int mmW = std::max(1, dc_.sizeMmX), mmH = std::max(1, dc_.sizeMmY);
  // Without a frame from the caller, the bounds are converted to 0.01 mm. On a device of 1920
  // pixels and 508 mm, a right edge at pixel 191 gives 192 * 50800 / 1920 = 5080, or 50.8 mm; the
  // + 1 is there because the bounds include their last pixel.
  RECT frame = frame_ ? *frame_
                      : RECT{MulDiv(bounds.left, mmW * 100, devW), MulDiv(bounds.top, mmH * 100, devH),
                             MulDiv(bounds.right + 1, mmW * 100, devW), MulDiv(bounds.bottom + 1, mmH * 100, devH)};
  const std::u16string description = Utf16(description_);
  // Counts one terminating NUL and rounds up to four: two characters need 6 bytes and take 8, for
  // a header of 116. The records after the header thereby stay aligned, and the header size passes
  // Parse's test.
  const DWORD descriptionBytes = description.empty() ? 0 : DWORD(((description.size() + 1) * 2 + 3) / 4 * 4);
  const DWORD headerSize = DWORD(kHeaderSize + descriptionBytes);
  std::vector<std::uint8_t> bytes;
  tv::ByteWriter out(bytes);
  out.U32(EMR_HEADER);
  out.U32(headerSize);
  WriteRect(out, bounds);
  WriteRect(out, frame);
  out.U32(ENHMETA_SIGNATURE);
  out.U32(0x10000);
  out.U32(DWORD(headerSize + records_.size()));
  // recordCount_ includes EMR_EOF by now but not the header, hence the + 1.
  out.U32(recordCount_ + 1);
  out.U16(WORD(used_.size()));
  out.U16(0);
  out.U32(description.empty() ? 0 : DWORD(description.size() + 1));
  out.U32(description.empty() ? 0 : DWORD(kHeaderSize));
  out.U32(0);
  out.I32(devW), out.I32(devH);
  out.I32(mmW), out.I32(mmH);
  out.U32(0), out.U32(0), out.U32(0);
  out.I32(mmW * 1000), out.I32(mmH * 1000);
  for (char16_t c : description) out.U16(c);
  // These zeros are the terminating NUL and the padding in one.
  if (descriptionBytes) out.Zeros(descriptionBytes - description.size() * 2);
  out.Bytes(records_.data(), records_.size());
  return bytes;
}

}  // namespace tv::gdi

using namespace tv::gdi;

// Starts a recording: the context returned draws into the metafile until CloseEnhMetaFile ends it.
// Resolution and device size come from the reference context if one is given; an unknown reference
// fails before anything is registered.
HDC CreateEnhMetaFile(HDC reference, LPCSTR file, const RECT* rect, LPCSTR description) {
  auto dc = std::make_shared<DCObject>(DCKind::Metafile);
  if (reference) {
    auto ref = FindDC(reference);
    if (!ref) return nullptr;
    dc->dpiX = ref->dpiX, dc->dpiY = ref->dpiY;
    dc->deviceWidth = ref->deviceWidth, dc->deviceHeight = ref->deviceHeight;
  }
  InitDefaults(*dc);
  std::string path = file ? tv::LinuxPath(file) : std::string();
  // The description is "application\0picture\0\0"; it is kept up to the double NUL.
  std::string text;
  if (description) {
    const char* p = description;
    // Each round takes one string with its NUL, and an empty string ends the loop. From
    // "App\0Pic\0\0" the text becomes "App\0Pic\0", and the last NUL is then taken off because
    // Finish adds one.
    while (*p) {
      text.append(p);
      text += '\0';
      p += std::strlen(p) + 1;
    }
    if (!text.empty()) text.pop_back();
  }
  HDC hdc = RegisterDC(dc);
  dc->recorder = std::make_unique<EmfRecorder>(*dc, rect, text, path);
  return hdc;
}

// Finishes the recording, deletes the context and hands out the result. The bytes and the path are
// taken before DeleteDC. The context is gone even when the file cannot be written and the result
// is null, so the caller cannot try again with it.
HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
  auto dc = FindDC(hdc);
  if (!dc || !dc->recorder) return nullptr;
  auto bytes = dc->recorder->Finish();
  const std::string path = dc->recorder->Path();
  DeleteDC(hdc);
  if (!path.empty() && !WriteFile(path, bytes)) return nullptr;
  // The recorder's output goes through the same checks as a file, which also builds the record
  // list that playback needs.
  return Add(Parse(std::move(bytes)));
}

HENHMETAFILE GetEnhMetaFile(LPCSTR file) {
  if (!file) return nullptr;
  auto bytes = ReadFile(tv::LinuxPath(file));
  if (!bytes) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto mf = Parse(std::move(*bytes));
  if (!mf) SetLastError(ERROR_INVALID_DATA);
  return Add(mf);
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes) {
  if (!bytes || size == 0) return nullptr;
  return Add(Parse(std::vector<std::uint8_t>(bytes, bytes + size)));
}

// With no buffer it returns the size needed. A buffer that is too small gets nothing at all and
// the result is 0, as part of a metafile would be of no use.
UINT GetEnhMetaFileBits(HENHMETAFILE h, UINT size, LPBYTE out) {
  auto mf = Find<MetaFileObject>(h);
  if (!mf) return 0;
  if (!out) return UINT(mf->bytes.size());
  if (size < mf->bytes.size()) return 0;
  std::memcpy(out, mf->bytes.data(), mf->bytes.size());
  return UINT(mf->bytes.size());
}

UINT GetEnhMetaFileHeader(HENHMETAFILE h, UINT size, LPENHMETAHEADER out) {
  auto mf = Find<MetaFileObject>(h);
  if (!mf) return 0;
  // Limited to the structure: a header with a description is longer, but the description is
  // fetched by GetEnhMetaFileDescription. Unlike the bits, the header may be copied in part, as
  // many bytes as the caller has room for.
  const UINT headerSize = std::min<UINT>(mf->header.nSize, sizeof(ENHMETAHEADER));
  if (!out) return headerSize;
  const UINT n = std::min(size, headerSize);
  std::memcpy(out, &mf->header, n);
  return n;
}

UINT GetEnhMetaFileDescription(HENHMETAFILE h, UINT size, LPSTR out) {
  auto mf = Find<MetaFileObject>(h);
  if (!mf) return GDI_ERROR;
  const auto& hd = mf->header;
  if (!hd.nDescription) return 0;
  // Parse does not check the description, so its place is checked here. nDescription counts UTF-16
  // units, hence the factor 2, and size_t keeps the sum from wrapping at 32 bits.
  if (hd.offDescription + size_t(hd.nDescription) * 2 > mf->bytes.size()) return GDI_ERROR;
  std::u16string wide;
  tv::ByteReader in(mf->bytes.data() + hd.offDescription, size_t(hd.nDescription) * 2);
  for (DWORD i = 0; i < hd.nDescription; ++i) wide += char16_t(in.U16());
  const std::string text = Ansi(wide);
  if (!out) return UINT(text.size());
  // Lengths are in ANSI bytes after the conversion. A short buffer receives the beginning of the
  // text, and the result is the number of bytes copied.
  const UINT n = std::min<UINT>(size, UINT(text.size()));
  std::memcpy(out, text.data(), n);
  return n;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE h, LPCSTR file) {
  auto mf = Find<MetaFileObject>(h);
  if (!mf) return nullptr;
  if (file && !WriteFile(tv::LinuxPath(file), mf->bytes)) return nullptr;
  // Parses a copy of the bytes, so the new metafile is independent of the old one and either can
  // be deleted first. When a file is named, it is written before that; if this fails, no handle is
  // made.
  return Add(Parse(mf->bytes));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE h) {
  auto mf = Find<MetaFileObject>(h);
  if (!mf) return FALSE;
  // This ends the handle. An enumeration under way holds its own reference to the object, so its
  // bytes stay valid until it returns.
  Objects().Remove(mf->handle);
  return TRUE;
}

// ---------------------------------------------------------------- playing

namespace {

// Maps the metafile's logical coordinates, through its own recorded
// mapping and its frame, into the target's logical coordinates.
struct Player {
  HDC target = nullptr;
  std::shared_ptr<DCObject> meta;  // tracks the recorded mapping
  RECT dest{0, 0, 1, 1};
  double frameLeft = 0, frameTop = 0, frameWidth = 1, frameHeight = 1;  // recording device pixels
  HANDLETABLE* table = nullptr;
  UINT objects = 0;

  // Recorded logical units become recording pixels, then a share of the frame, then a place in the
  // target rectangle. With frameLeft 100, frameWidth 200 and a target from 0 to 50, pixel 180
  // lands on 80 * 50 / 200 = 20.
  POINT Map(int x, int y) const {
    const double dx = meta->ToDeviceX(x), dy = meta->ToDeviceY(y);
    return POINT{Round(dest.left + (dx - frameLeft) * (double(dest.right) - dest.left) / frameWidth),
                 Round(dest.top + (dy - frameTop) * (double(dest.bottom) - dest.top) / frameHeight)};
  }
  // Factor for lengths such as pen widths and character spacing. The sign is dropped, as a
  // mirrored axis must not make a width negative.
  double ScaleX() const { return std::fabs(meta->ScaleX() * (double(dest.right) - dest.left) / frameWidth); }
  double ScaleY() const { return std::fabs(meta->ScaleY() * (double(dest.bottom) - dest.top) / frameHeight); }
  // Whether the recorded mapping and the frame together change the
  // handedness of the axes: a turned text then turns the other way round
  // in the target's logical space, as it did when it was recorded.
  bool Mirrors() const {
    // One flipped axis mirrors, two make a half turn and do not. A mapping with y upwards played
    // into an upright rectangle mirrors; played into one with top and bottom exchanged, the two
    // flips cancel.
    const bool recorded = (meta->ScaleX() < 0) != (meta->ScaleY() < 0);
    const bool framed = (dest.right < dest.left) != (dest.bottom < dest.top);
    return recorded != framed;
  }
};

// The playback running on this thread. EnumEnhMetaFile sets it around its callbacks, and
// PlayEnhMetaFileRecord finds through it the mapping built up by the earlier records.
thread_local Player* currentPlayer = nullptr;

// An escapement turned the other way round, in whole turns reduced first so
// that a damaged file's LONG_MIN cannot overflow.
LONG Opposite(LONG tenths) { return -(tenths % 3600); }

// While a text is played, the target's font with its escapement turned the
// other way where the recorded mapping, as it stands at this text, and the
// frame change the handedness. Decided at the text and not where the font
// was made: a font is often selected before the mapping is set, and stays
// selected while the mapping changes.
class TurnedForPlayback {
 public:
  explicit TurnedForPlayback(const Player& p) : hdc_(p.target) {
    // On this and the other early returns turned_ stays null, and the destructor then leaves the
    // context alone.
    if (!p.Mirrors()) return;
    LOGFONTA lf{};
    HGDIOBJ current = GetCurrentObject(hdc_, OBJ_FONT);
    if (!current || GetObject(current, sizeof lf, &lf) != int(sizeof lf)) return;
    // Angles are in tenths of a degree, so multiples of 3600 are level text, which has no
    // direction to reverse.
    if (lf.lfEscapement % 3600 == 0 && lf.lfOrientation % 3600 == 0) return;
    lf.lfEscapement = Opposite(lf.lfEscapement);
    lf.lfOrientation = Opposite(lf.lfOrientation);
    turned_ = CreateFontIndirect(&lf);
    if (turned_) previous_ = SelectObject(hdc_, turned_);
  }
  ~TurnedForPlayback() {
    if (!turned_) return;
    // The earlier font goes back first, so the turned one is no longer selected when it is
    // deleted.
    SelectObject(hdc_, previous_);
    DeleteObject(turned_);
  }
  // Not copyable: two copies would both restore the font and delete the same handle.
  TurnedForPlayback(const TurnedForPlayback&) = delete;
  TurnedForPlayback& operator=(const TurnedForPlayback&) = delete;

 private:
  HDC hdc_;
  HFONT turned_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// A player for records played without a metafile around them: with the default frame and target,
// both one unit wide and starting at 0, Map adds no scaling of its own. The caller must register
// `meta`, because the mapping records reach it through its handle.
Player IdentityPlayer(HDC hdc) {
  Player p;
  p.target = hdc;
  p.meta = std::make_shared<DCObject>(DCKind::Info);
  return p;
}

std::vector<POINT> ReadPoints(tv::ByteReader& in, DWORD count, bool small, const Player& p) {
  std::vector<POINT> out;
  // The count comes from the file and is held against the bytes that are left before any point is
  // read. The result is empty if it does not fit, so callers compare the size with the count.
  if (count > in.remaining() / (small ? 4 : 8)) return out;
  for (DWORD i = 0; i < count; ++i) {
    const int x = small ? in.I16() : in.I32();
    const int y = small ? in.I16() : in.I32();
    out.push_back(p.Map(x, y));
  }
  return out;
}

// Takes over the object. Slot 0 belongs to the metafile itself; for that one, or an index outside
// the table, the object is deleted at once so that it does not leak. An object already in the slot
// is deleted before it is replaced.
void StoreObject(Player& p, DWORD index, HGDIOBJ object) {
  if (index == 0 || index >= p.objects || !p.table) {
    if (object) DeleteObject(object);
    return;
  }
  if (p.table->objectHandle[index]) DeleteObject(p.table->objectHandle[index]);
  p.table->objectHandle[index] = object;
}

// Plays one record. Mapping records change only `meta`, colours and modes go to the target, and
// drawing coordinates pass through Map. The target's own mapping thus stays as the caller set it.
// FALSE means a damaged record or a drawing call that failed; `size` bytes must be readable at
// `record`.
BOOL PlayRecord(Player& p, const std::uint8_t* record, size_t size) {
  tv::ByteReader in(record, size);
  const DWORD type = in.U32();
  in.U32();
  HDC hdc = p.target;
  auto I = [&] { return in.I32(); };
  switch (type) {
    case EMR_HEADER: case EMR_EOF: case EMR_GDICOMMENT: return TRUE;
    case EMR_SETMAPMODE: SetMapMode(ToHandle<HDC>(p.meta->handle), I()); return TRUE;
    // The values are read into x and y first, since the order in which function arguments are
    // evaluated is not fixed. The same holds for the cases below with more than one value.
    case EMR_SETWINDOWEXTEX: { const int x = I(), y = I(); SetWindowExtEx(ToHandle<HDC>(p.meta->handle), x, y, nullptr); return TRUE; }
    case EMR_SETWINDOWORGEX: { const int x = I(), y = I(); SetWindowOrgEx(ToHandle<HDC>(p.meta->handle), x, y, nullptr); return TRUE; }
    case EMR_SETVIEWPORTEXTEX: { const int x = I(), y = I(); SetViewportExtEx(ToHandle<HDC>(p.meta->handle), x, y, nullptr); return TRUE; }
    case EMR_SETVIEWPORTORGEX: { const int x = I(), y = I(); SetViewportOrgEx(ToHandle<HDC>(p.meta->handle), x, y, nullptr); return TRUE; }
    case EMR_SETBKMODE: SetBkMode(hdc, I()); return TRUE;
    case EMR_SETPOLYFILLMODE: SetPolyFillMode(hdc, I()); return TRUE;
    case EMR_SETROP2: SetROP2(hdc, I()); return TRUE;
    case EMR_SETSTRETCHBLTMODE: SetStretchBltMode(hdc, I()); return TRUE;
    case EMR_SETTEXTALIGN: SetTextAlign(hdc, UINT(I())); return TRUE;
    case EMR_SETTEXTCOLOR: SetTextColor(hdc, COLORREF(I())); return TRUE;
    case EMR_SETBKCOLOR: SetBkColor(hdc, COLORREF(I())); return TRUE;
    case EMR_SETARCDIRECTION: SetArcDirection(hdc, I()); return TRUE;
    // Saved and restored on both contexts, so that the recorded mapping stays in step with the
    // target's colours and selected objects.
    case EMR_SAVEDC: SaveDC(hdc); SaveDC(ToHandle<HDC>(p.meta->handle)); return TRUE;
    case EMR_RESTOREDC: { const int n = I(); RestoreDC(hdc, n); RestoreDC(ToHandle<HDC>(p.meta->handle), n); return TRUE; }
    case EMR_MOVETOEX: { const int x = I(), y = I(); const POINT d = p.Map(x, y); return MoveToEx(hdc, d.x, d.y, nullptr); }
    case EMR_LINETO: { const int x = I(), y = I(); const POINT d = p.Map(x, y); return LineTo(hdc, d.x, d.y); }
    case EMR_SETPIXELV: { const int x = I(), y = I(); const POINT d = p.Map(x, y); SetPixelV(hdc, d.x, d.y, COLORREF(I())); return TRUE; }
    case EMR_RECTANGLE: case EMR_ELLIPSE: case EMR_ROUNDRECT: case EMR_ARC: case EMR_CHORD: case EMR_PIE:
    case EMR_ARCTO: case EMR_INTERSECTCLIPRECT: case EMR_EXCLUDECLIPRECT: {
      const int l = I(), t = I(), r = I(), b = I();
      if (!in.ok()) return FALSE;
      // Opposite corners are mapped separately, so a mirroring target simply exchanges them.
      const POINT a = p.Map(l, t), c = p.Map(r, b);
      if (type == EMR_RECTANGLE) return Rectangle(hdc, a.x, a.y, c.x, c.y);
      if (type == EMR_ELLIPSE) return Ellipse(hdc, a.x, a.y, c.x, c.y);
      if (type == EMR_INTERSECTCLIPRECT) return IntersectClipRect(hdc, a.x, a.y, c.x, c.y) != ERROR;
      if (type == EMR_EXCLUDECLIPRECT) return ExcludeClipRect(hdc, a.x, a.y, c.x, c.y) != ERROR;
      if (type == EMR_ROUNDRECT) {
        const int w = I(), h = I();
        // The corner ellipse is a size and not a position: it is scaled, but not moved by the
        // frame.
        return RoundRect(hdc, a.x, a.y, c.x, c.y, Round(w * p.ScaleX()), Round(h * p.ScaleY()));
      }
      // The arc shapes carry two more points, which set where the curve starts and ends.
      const int x1 = I(), y1 = I(), x2 = I(), y2 = I();
      if (!in.ok()) return FALSE;
      const POINT s = p.Map(x1, y1), e = p.Map(x2, y2);
      if (type == EMR_ARC) return Arc(hdc, a.x, a.y, c.x, c.y, s.x, s.y, e.x, e.y);
      if (type == EMR_CHORD) return Chord(hdc, a.x, a.y, c.x, c.y, s.x, s.y, e.x, e.y);
      if (type == EMR_PIE) return Pie(hdc, a.x, a.y, c.x, c.y, s.x, s.y, e.x, e.y);
      return ArcTo(hdc, a.x, a.y, c.x, c.y, s.x, s.y, e.x, e.y);
    }
    case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYLINETO: case EMR_POLYBEZIER: case EMR_POLYBEZIERTO:
    case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYLINETO16: case EMR_POLYBEZIER16:
    case EMR_POLYBEZIERTO16: {
      in.Skip(16);
      const DWORD count = in.U32();
      // Among the types of this case, the ones with 16-bit points have the higher numbers.
      const bool small = type >= EMR_POLYBEZIER16;
      auto pts = ReadPoints(in, count, small, p);
      if (!in.ok() || pts.size() != count || count == 0) return FALSE;
      // The 16-bit types follow the same order as the 32-bit ones, so a shift turns one into the
      // other: EMR_POLYGON16 is 86, and 86 - 85 + 2 = 3 is EMR_POLYGON.
      switch (small ? type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : type) {
        case EMR_POLYGON: return Polygon(hdc, pts.data(), int(count));
        case EMR_POLYLINE: return Polyline(hdc, pts.data(), int(count));
        case EMR_POLYLINETO: return PolylineTo(hdc, pts.data(), count);
        case EMR_POLYBEZIER: return PolyBezier(hdc, pts.data(), count);
        default: return PolyBezierTo(hdc, pts.data(), count);
      }
    }
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: {
      in.Skip(16);
      const DWORD polys = in.U32(), total = in.U32();
      // Each count takes 4 bytes, so the number of polygons is limited by what is left of the
      // record before memory is set aside for it.
      if (!in.ok() || polys > in.remaining() / 4) return FALSE;
      std::vector<DWORD> counts(polys);
      DWORD sum = 0;
      for (auto& c : counts) sum += (c = in.U32());
      const bool small = type >= EMR_POLYPOLYLINE16;
      auto pts = ReadPoints(in, total, small, p);
      if (!in.ok() || sum != total || pts.size() != total) return FALSE;
      if (type == EMR_POLYPOLYLINE || type == EMR_POLYPOLYLINE16)
        return PolyPolyline(hdc, pts.data(), counts.data(), polys);
      std::vector<INT> ints(counts.begin(), counts.end());
      return PolyPolygon(hdc, pts.data(), ints.data(), int(polys));
    }
    case EMR_CREATEPEN: {
      const DWORD index = in.U32(), style = in.U32();
      const int width = in.I32();
      in.I32();
      const COLORREF color = in.U32();
      if (!in.ok()) return FALSE;
      // The width is scaled with the mapping in force when the pen is created; a later mapping
      // record does not change it. A width of 4 at a scale of 2 becomes 8.
      StoreObject(p, index, CreatePen(int(style & PS_STYLE_MASK), Round(width * p.ScaleX()), color));
      return TRUE;
    }
    case EMR_EXTCREATEPEN: {
      // A brush picture the header may point to is not used: pens of
      // pattern brushes draw in their colour.
      const DWORD index = in.U32();
      in.Skip(16);
      const DWORD style = in.U32(), width = in.U32();
      LOGBRUSH lb{in.U32(), in.U32(), in.U32()};
      const DWORD count = in.U32();
      if (!in.ok() || count > 16 || count > in.remaining() / 4) return FALSE;
      const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
      // Geometric widths and dashes are logical units, cosmetic ones pixels.
      auto scaled = [&](DWORD v) { return geometric ? DWORD(Round(v * p.ScaleX())) : v; };
      std::vector<DWORD> dashes;
      // Scaling down could round a short dash to 0, so each is held to at least 1: a dash of 1 at
      // a scale of 0.3 stays 1.
      for (DWORD i = 0; i < count; ++i) dashes.push_back(std::max<DWORD>(1, scaled(in.U32())));
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      HPEN pen = ExtCreatePen(style, scaled(width), &lb, count, dashes.empty() ? nullptr : dashes.data());
      // If the extended pen is refused, a plain one of the same line style and colour takes its
      // slot, so that later selections of this index still find a pen.
      if (!pen) pen = CreatePen(int(style & PS_STYLE_MASK), int(scaled(width)), lb.lbColor);
      StoreObject(p, index, pen);
      return TRUE;
    }
    case EMR_CREATEMONOBRUSH: case EMR_CREATEDIBPATTERNBRUSHPT: {
      // Usage 2 (a monochrome picture without colour table) is drawn in the
      // text and background colours, as a black and white one is here.
      constexpr DWORD kPalMono = 2;
      const DWORD index = in.U32(), usage = in.U32();
      const DWORD offBmi = in.U32(), cbBmi = in.U32(), offBits = in.U32(), cbBits = in.U32();
      // Each offset is compared with the size first, and the length then with the rest. The
      // subtraction cannot wrap, whereas a sum of two values from the file could.
      if (!in.ok() || (usage != DIB_RGB_COLORS && usage != kPalMono) || offBmi > size || cbBmi > size - offBmi ||
          offBits > size || cbBits > size - offBits)
        return FALSE;
      std::vector<std::uint8_t> packed(record + offBmi, record + offBmi + cbBmi);
      if (usage == kPalMono) {
        // Only the 40-byte header is kept, and a table of black and white is put after it. From
        // here on the picture is handled like a DIB with RGB colours.
        packed.resize(std::min<size_t>(packed.size(), 40));
        for (std::uint8_t b : {0, 0, 0, 0, 255, 255, 255, 0}) packed.push_back(b);
      }
      size_t header = 0;
      auto format = DibFromBytes(packed, &header);
      if (!format || format->compression != BI_RGB || format->ImageSize() > cbBits ||
          (usage == kPalMono && format->bpp != 1))
        return FALSE;
      // In the record the bits may lie anywhere, but the brush call takes one packed DIB. The
      // buffer is therefore cut after the header and colours, and the bits are joined on directly
      // behind them.
      packed.resize(header);
      packed.insert(packed.end(), record + offBits, record + offBits + format->ImageSize());
      StoreObject(p, index, CreateDIBPatternBrushPt(packed.data(), DIB_RGB_COLORS));
      return TRUE;
    }
    case EMR_CREATEBRUSHINDIRECT: {
      const DWORD index = in.U32();
      LOGBRUSH lb{in.U32(), in.U32(), in.U32()};
      if (!in.ok()) return FALSE;
      // Styles that would need a picture fall back to a solid brush of the recorded colour.
      if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL && lb.lbStyle != BS_HATCHED) lb.lbStyle = BS_SOLID;
      StoreObject(p, index, CreateBrushIndirect(&lb));
      return TRUE;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      const DWORD index = in.U32();
      LOGFONTA lf{};
      lf.lfHeight = in.I32(), lf.lfWidth = in.I32(), lf.lfEscapement = in.I32(), lf.lfOrientation = in.I32();
      lf.lfWeight = in.I32();
      lf.lfItalic = in.U8(), lf.lfUnderline = in.U8(), lf.lfStrikeOut = in.U8(), lf.lfCharSet = in.U8();
      lf.lfOutPrecision = in.U8(), lf.lfClipPrecision = in.U8(), lf.lfQuality = in.U8();
      lf.lfPitchAndFamily = in.U8();
      std::u16string face;
      for (int i = 0; i < LF_FACESIZE; ++i) {
        const char16_t c = in.U16();
        if (!c) break;
        face += c;
      }
      if (!in.ok()) return FALSE;
      // Copies at most one byte less than the field holds. The structure started as zeros, so the
      // name stays terminated even when it is cut.
      std::strncpy(lf.lfFaceName, Ansi(face).c_str(), LF_FACESIZE - 1);
      // ScaleY is not negative, so the sign of the height, which separates character height from
      // cell height, is kept: -12 at 1.5 becomes -18.
      lf.lfHeight = Round(lf.lfHeight * p.ScaleY());
      lf.lfWidth = Round(lf.lfWidth * p.ScaleX());
      StoreObject(p, index, CreateFontIndirect(&lf));
      return TRUE;
    }
    case EMR_SELECTOBJECT: {
      const DWORD index = in.U32();
      // With the high bit set, the rest is a stock number, and the table is not needed.
      if (index & ENHMETA_STOCK_OBJECT) return SelectObject(hdc, GetStockObject(int(index & 0x7FFFFFFF))) != nullptr;
      if (!p.table || index == 0 || index >= p.objects || !p.table->objectHandle[index]) return FALSE;
      return SelectObject(hdc, p.table->objectHandle[index]) != nullptr;
    }
    case EMR_DELETEOBJECT: {
      const DWORD index = in.U32();
      if (!p.table || index == 0 || index >= p.objects || !p.table->objectHandle[index]) return FALSE;
      DeleteObject(p.table->objectHandle[index]);
      // Emptied so that the cleanup after playback does not delete the handle a second time, and
      // so that selecting this index fails until something new is stored.
      p.table->objectHandle[index] = nullptr;
      return TRUE;
    }
    case EMR_SETBRUSHORGEX: { const int x = I(), y = I(); return SetBrushOrgEx(hdc, x, y, nullptr); }
    case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: {
      // Passes over the bounds, 16 bytes, and the graphics mode with its two scales, 12 bytes.
      in.Skip(16 + 12);
      const int x = I(), y = I();
      const DWORD n = in.U32(), offString = in.U32(), options = in.U32();
      RECT r{I(), I(), I(), I()};
      const DWORD offDx = in.U32();
      const size_t width = type == EMR_EXTTEXTOUTW ? 2 : 1;
      // Dividing the room left by the character width avoids the product n * width, which is
      // formed only once n is known to fit.
      if (!in.ok() || offString > size || n > (size - offString) / width) return FALSE;
      tv::ByteReader text(record + offString, n * width);
      std::string ansi;
      if (type == EMR_EXTTEXTOUTW) {
        std::u16string wide;
        for (DWORD i = 0; i < n; ++i) wide += char16_t(text.U16());
        ansi = Ansi(wide);
      } else {
        for (DWORD i = 0; i < n; ++i) ansi += char(text.U8());
      }
      std::vector<INT> dx;
      // Recorded spacing is one value per unit, so it is used only if the conversion kept one byte
      // for each unit. Otherwise, or if the array does not fit in the record, the text is drawn
      // without it.
      if (offDx && offDx <= size && n <= (size - offDx) / 4 && ansi.size() == n) {
        tv::ByteReader spacing(record + offDx, n * 4);
        for (DWORD i = 0; i < n; ++i) dx.push_back(Round(spacing.I32() * p.ScaleX()));
      }
      const POINT at = p.Map(x, y);
      std::optional<RECT> rect;
      if (r.right >= r.left && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        const POINT a = p.Map(r.left, r.top), b = p.Map(r.right, r.bottom);
        rect = RECT{a.x, a.y, b.x, b.y};
      }
      // Lives until the return below has drawn the text; its destructor then puts the recorded
      // font back.
      const TurnedForPlayback turned(p);
      return ExtTextOut(hdc, at.x, at.y, options & (ETO_OPAQUE | ETO_CLIPPED), rect ? &*rect : nullptr,
                        ansi.data(), UINT(ansi.size()), dx.empty() ? nullptr : dx.data());
    }
    case EMR_BITBLT: case EMR_STRETCHDIBITS: {
      in.Skip(16);
      if (type == EMR_BITBLT) {
        const int x = I(), y = I(), w = I(), h = I();
        const DWORD rop = in.U32();
        in.Skip(8 + 24 + 4 + 4);
        const DWORD offBmi = in.U32(), cbBmi = in.U32();
        if (!in.ok()) return FALSE;
        const POINT a = p.Map(x, y), b = p.Map(FarEdge(x, w), FarEdge(y, h));
        // Without a source bitmap the record is a plain pattern fill. The size comes from two
        // mapped corners and not from a scaled width.
        if (cbBmi == 0 || offBmi == 0) return PatBlt(hdc, a.x, a.y, Extent(a.x, b.x), Extent(a.y, b.y), rop);
        return TRUE;  // blits from a recorded bitmap arrive as EMR_STRETCHDIBITS
      }
      const int x = I(), y = I(), xs = I(), ys = I(), ws = I(), hs = I();
      const DWORD offBmi = in.U32(), cbBmi = in.U32(), offBits = in.U32(), cbBits = in.U32();
      const DWORD usage = in.U32(), rop = in.U32();
      const int w = I(), h = I();
      if (!in.ok() || cbBmi < 40 || offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits)
        return FALSE;
      auto format = DibFromBytes(std::span<const std::uint8_t>(record + offBmi, cbBmi), nullptr);
      if (!format || format->ImageSize() > cbBits) return FALSE;
      // A copy in memory of its own, whose start is aligned for BITMAPINFO, while the offset in
      // the record may be any number.
      std::vector<std::uint8_t> info(record + offBmi, record + offBmi + cbBmi);
      const POINT a = p.Map(x, y), b = p.Map(FarEdge(x, w), FarEdge(y, h));
      return StretchDIBits(hdc, a.x, a.y, Extent(a.x, b.x), Extent(a.y, b.y), xs, ys, ws, hs, record + offBits,
                           reinterpret_cast<const BITMAPINFO*>(info.data()), usage, rop) != 0;
    }
    default:
      return TRUE;  // records without an effect here are passed over
  }
}

// State of one playback. `player.table` points into `handles`, so that vector must not change its
// size between Prepare and Finish.
struct Playback {
  Player player;
  std::vector<HGDIOBJ> handles;
  int saved = 0;
};

// Sets up the mapping from the picture's frame to a target rectangle and the
// object table.
void Prepare(Playback& pb, HDC hdc, const MetaFileObject& mf, const RECT* rect) {
  pb.player = IdentityPlayer(hdc);
  const ENHMETAHEADER& h = mf.header;
  // Recording pixels per 0.01 mm, the reverse of the step in EmfRecorder::Finish: 1920 pixels on
  // 508 mm give 1920 / 50800, and a frame edge at 5080 is pixel 192 again. The lower limit of 1
  // avoids dividing by zero.
  const double pxPerHmmX = double(std::max(1, int(h.szlDevice.cx))) / (std::max(1, int(h.szlMillimeters.cx)) * 100.0);
  const double pxPerHmmY = double(std::max(1, int(h.szlDevice.cy))) / (std::max(1, int(h.szlMillimeters.cy)) * 100.0);
  pb.player.frameLeft = h.rclFrame.left * pxPerHmmX;
  pb.player.frameTop = h.rclFrame.top * pxPerHmmY;
  // The frame is any four ints in a damaged file: reckoned in double, and the
  // target held to int.
  pb.player.frameWidth = std::max(1e-6, (double(h.rclFrame.right) - h.rclFrame.left) * pxPerHmmX);
  // An empty or inverted frame is held to a tiny positive size, because Map and the scales divide
  // by it.
  pb.player.frameHeight = std::max(1e-6, (double(h.rclFrame.bottom) - h.rclFrame.top) * pxPerHmmY);
  if (rect) {
    pb.player.dest = *rect;
  } else {
    const auto toInt = [](double v) { return int(std::clamp(v, double(INT32_MIN), double(INT32_MAX))); };
    // Without a target rectangle, the target is the frame itself in recording pixels, so the
    // picture is played at its recorded pixel size.
    pb.player.dest = RECT{toInt(pb.player.frameLeft), toInt(pb.player.frameTop),
                          toInt(pb.player.frameLeft + pb.player.frameWidth),
                          toInt(pb.player.frameTop + pb.player.frameHeight)};
  }
  // At least one slot, since the next line fills slot 0 even if the header declares no handles.
  pb.handles.assign(std::max<size_t>(1, h.nHandles), nullptr);
  pb.handles[0] = ToHandle<HGDIOBJ>(mf.handle);
  pb.player.table = reinterpret_cast<HANDLETABLE*>(pb.handles.data());
  pb.player.objects = UINT(pb.handles.size());
  // The mapping records call SetMapMode and its like, which take a handle, so the context must be
  // registered. Finish removes it again.
  pb.player.meta->handle = Objects().Add(pb.player.meta);
}

// Deletes what the records created and did not delete themselves. Slot 0 is left out: it is the
// metafile, which belongs to the caller. On a real target this comes after RestoreDC, when the
// context has its earlier objects back.
void Finish(Playback& pb) {
  for (size_t i = 1; i < pb.handles.size(); ++i)
    if (pb.handles[i]) DeleteObject(pb.handles[i]);
  Objects().Remove(pb.player.meta->handle);
}

}  // namespace

// Hands the records to the callback in file order, from the header to EMR_EOF, and draws nothing
// itself. A callback result of 0 stops the run and gives FALSE. The context may be null if the
// callback only looks at the records.
BOOL EnumEnhMetaFile(HDC hdc, HENHMETAFILE h, ENHMFENUMPROC proc, LPVOID data, const RECT* rect) {
  auto mf = Find<MetaFileObject>(h);
  if (!mf || !proc) return FALSE;
  Playback pb;
  Prepare(pb, hdc, *mf, rect);
  const int saved = hdc ? SaveDC(hdc) : 0;
  // The earlier player is kept and put back at the end, so a callback may enumerate another
  // metafile without losing the mapping of this one.
  Player* previous = std::exchange(currentPlayer, &pb.player);
  BOOL result = TRUE;
  for (const auto& [offset, size] : mf->records) {
    const auto* record = reinterpret_cast<const ENHMETARECORD*>(mf->bytes.data() + offset);
    if (!proc(hdc, pb.player.table, record, int(pb.player.objects), reinterpret_cast<LPARAM>(data))) {
      result = FALSE;
      break;
    }
  }
  currentPlayer = previous;
  if (hdc) RestoreDC(hdc, saved);
  Finish(pb);
  return result;
}

BOOL PlayEnhMetaFileRecord(HDC hdc, LPHANDLETABLE table, const ENHMETARECORD* record, UINT objects) {
  if (!hdc || !record || record->nSize < 8) return FALSE;
  // Within an enumeration on the same context, the running player is used, with its mapping and
  // its own table; the arguments `table` and `objects` are then not looked at.
  if (currentPlayer && currentPlayer->target == hdc) {
    return PlayRecord(*currentPlayer, reinterpret_cast<const std::uint8_t*>(record), record->nSize);
  }
  // Outside an enumeration the player lasts for this one record. A mapping record played this way
  // therefore has no effect on the next call, while objects go into the caller's table.
  Player p = IdentityPlayer(hdc);
  p.meta->handle = Objects().Add(p.meta);
  p.table = table;
  p.objects = objects;
  const BOOL ok = PlayRecord(p, reinterpret_cast<const std::uint8_t*>(record), record->nSize);
  Objects().Remove(p.meta->handle);
  return ok;
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE h, const RECT* rect) {
  auto mf = Find<MetaFileObject>(h);
  if (!mf || !hdc || !FindDC(hdc)) return FALSE;
  return EnumEnhMetaFile(
      hdc, h,
      [](HDC dc, HANDLETABLE* table, const ENHMETARECORD* record, int objects, LPARAM) -> int {
        // The result is ignored and 1 returned, so one record that fails does not end the picture:
        // the rest is still played, and the function returns TRUE.
        PlayEnhMetaFileRecord(dc, table, record, UINT(objects));
        return 1;
      },
      nullptr, rect);
}
