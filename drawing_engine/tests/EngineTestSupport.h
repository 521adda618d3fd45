#pragma once
// Small fixtures of the engine's tests: a fresh container, objects made in
// a few calls, and a look at the blocks through the engine's own views.
#include "Engine.h"
#include "Records.h"
#include "Tables.h"
#include "grafex/Grafex.h"

#include <gtest/gtest.h>
#include "testsupport/TestEnv.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <vector>

inline bool operator==(const RECT& a, const RECT& b);

namespace grafextest {

// A container made with mode 0; destroyed with the test.
class Drawing {
 public:
  Drawing() : handle_(SK_CreateBrisel(0)) {}
  ~Drawing() {
    if (handle_) SK_DestroyBrisel(handle_);
  }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  HMGU get() const { return handle_; }
  operator HMGU() const { return handle_; }
  HMGU release() {
    HMGU h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  HMGU handle_;
};

inline WORD Line(HMGU h, POINT a, POINT b, int select = 0) {
  POINT pts[2] = {a, b};
  return SK_CreateObject(h, SK_LINE, 2, pts, nullptr, 0, nullptr, select);
}

inline WORD Shape(HMGU h, BYTE type, std::vector<POINT> pts, int select = 0) {
  return SK_CreateObject(h, type, static_cast<WORD>(pts.size()), pts.data(), nullptr, 0, nullptr, select);
}

inline void SetDefaultByte(HMGU h, BYTE code, BYTE v) { ASSERT_EQ(1, SK_SetDefault(h, code, &v)); }

// Runs a body with the container locked, as an exported call would.
template <typename F>
void Inside(HMGU h, F&& body) {
  grafex::LockContainer(h);
  body();
  grafex::UnlockContainer();
}

inline RECT R(LONG l, LONG t, LONG r, LONG b) { return RECT{l, t, r, b}; }


inline RECT ObjectRectOf(HMGU h, WORD label) {
  RECT r{};
  Inside(h, [&] { r = grafex::ObjectRect(grafex::ReadEntry(grafex::FindObject(label))); });
  return r;
}

inline std::vector<WORD> SelectedLabels(HMGU h) {
  std::vector<WORD> labels;
  Inside(h, [&] {
    for (auto [l, o] : grafex::SelectionEntries()) labels.push_back(l), (void)o;
  });
  return labels;
}

// A file's bytes, empty when it cannot be read.
inline std::string FileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace grafextest

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
