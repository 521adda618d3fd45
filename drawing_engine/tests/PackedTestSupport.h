#pragma once
// Fixtures of the packed-drawing tests: a small drawing of four objects on
// two layers, packed drawings freed with the test, and a text dump of a
// packed drawing's objects for comparing two of them whole.
#include "EngineTestSupport.h"
#include "Geometry.h"
#include "Packed.h"
#include "grafex/DataObject.h"
#include "grafex/SkClipboard.h"
#include "grafex/SkPacked.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& os, const POINT& p) { return os << "(" << p.x << ", " << p.y << ")"; }

namespace grafextest {

// A packed drawing in engine form, destroyed with the test.
class Packed {
 public:
  explicit Packed(HPACKED h = nullptr) : h_(h) {}
  ~Packed() {
    if (h_) SK_DestroyPacked(h_);
  }
  Packed(const Packed&) = delete;
  Packed& operator=(const Packed&) = delete;
  HPACKED get() const { return h_; }
  operator HPACKED() const { return h_; }
  HPACKED release() {
    HPACKED h = h_;
    h_ = nullptr;
    return h;
  }
  void reset(HPACKED h) {
    if (h_) SK_DestroyPacked(h_);
    h_ = h;
  }

 private:
  HPACKED h_;
};

inline void SetLayer(HMGU d, BYTE layer) { SetDefaultByte(d, 10, layer); }

inline WORD Text(HMGU d, POINT at, const char* s) {
  std::string text = s;
  return SK_CreateObject(d, SK_TEXT, 1, &at, text.data(), 0, nullptr, 0);
}

// A bitmap object over the box, its picture a small file of six bytes.
inline WORD Bitmap(HMGU d, POINT a, POINT b) {
  const std::string path = tvtest::Folder("img") + "/p.bmp";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fputs("BMxxxx", f), std::fclose(f);
  std::vector<char> name(path.begin(), path.end());
  name.push_back(0);
  POINT box[2] = {a, b};
  return SK_CreateObject(d, SK_BITMAP, 2, box, name.data(), 0, nullptr, 0);
}

// Line (layer 0), rectangle (layer 3), round rectangle (layer 0) and text
// (layer 0), labels 1 to 4.
inline void FourObjects(HMGU d) {
  SetLayer(d, 0);
  ASSERT_EQ(1, Line(d, {10, 20}, {110, -20}));
  SetLayer(d, 3);
  ASSERT_EQ(2, Shape(d, SK_RECTANGLE, {{0, 100}, {50, 60}}));
  SetLayer(d, 0);
  ASSERT_EQ(3, Shape(d, SK_ROUNDRECT, {{200, 300}, {260, 240}, {8, 8}}));
  ASSERT_EQ(4, Text(d, {-40, -50}, "Tavle"));
}

// Every field of every object, one line each (offsets into the blocks left
// out: they differ between equal drawings).
inline std::string Describe(HPACKED h) {
  std::ostringstream out;
  grafex::PackedView view(h);
  const grafex::PackedContents c = grafex::ReadPackedContents(view);
  out << "rect " << c.rect << " count " << c.objects.size() << " extra " << c.extra.size() << "\n";
  for (const grafex::PackedObject& o : c.objects) {
    out << int(o.entry.type) << " s" << int(o.entry.state) << " l" << o.entry.label << " o" << o.entry.owner
        << " layer " << int(o.rect.layer) << " " << o.rect.rect << " rec";
    for (int i : {0, 1, 2, 3, 6, 7, 8, 9}) out << " " << int(o.record.raw[i]);
    out << " col " << grafex::ToColorRef(o.colours.line) << "/" << grafex::ToColorRef(o.colours.brush) << "/"
        << grafex::ToColorRef(o.colours.background) << " pts";
    for (std::size_t i = 0; i < o.points.size(); ++i)
      out << " (" << o.points[i].x << "," << o.points[i].y << "," << o.tags[i] << ")";
    if (o.entry.type == SK_TEXT)
      out << " text '" << o.string << "' h" << o.text.height << " e" << o.text.escapement << " f" << int(o.text.font);
    out << "\n";
  }
  return out.str();
}

inline std::vector<BYTE> SavedPacked(HPACKED h) {
  std::vector<BYTE> bytes(SK_GetSavedPackedSize(h));
  EXPECT_EQ(1, SK_SavePacked(h, '^', reinterpret_cast<char*>(bytes.data()), 0, static_cast<DWORD>(bytes.size())));
  return bytes;
}

inline HPACKED LoadBuffer(const std::vector<BYTE>& bytes) {
  return SK_LoadPacked(reinterpret_cast<const char*>(bytes.data()), '^', 0, static_cast<DWORD>(bytes.size()));
}

inline WORD U16At(const std::vector<BYTE>& b, std::size_t o) { return static_cast<WORD>(b[o] | b[o + 1] << 8); }
inline void SetU16At(std::vector<BYTE>& b, std::size_t o, WORD v) {
  b[o] = static_cast<BYTE>(v), b[o + 1] = static_cast<BYTE>(v >> 8);
}
// The used size of a block as the header records it.
inline WORD UsedOf(const std::vector<BYTE>& header, int block) { return U16At(header, 12 + 8 * block + 4); }

// The objects a container holds, as labels in object-table order.
inline std::size_t LiveObjects(HMGU d) {
  std::size_t n = 0;
  Inside(d, [&] {
    grafex::ForEachEntry([&](WORD o) { n += grafex::ReadEntry(o).state != SK_STATE_DESTROYED; });
  });
  return n;
}

}  // namespace grafextest
