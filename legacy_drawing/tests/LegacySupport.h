#pragma once
// Fixtures of the library's tests: files written into the test's folder,
// the error boxes shown, and a look inside a container through the
// library's own views.
#include "Container.h"
#include "LegacyWriter.h"
#include "Records.h"
#include "vimbrel/Vimbrel.h"

#include <gtest/gtest.h>
#include "testsupport/TestEnv.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace legacytest {

inline std::string WriteFile(const std::string& name, const std::vector<BYTE>& bytes) {
  const std::string path = tvtest::Folder("legacy") + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return path;
}

inline std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const tv::ShownMessageBox& b : tv::ShownMessageBoxes()) texts.push_back(b.text);
  return texts;
}

inline HFILE FileInt(HANDLE h) { return static_cast<HFILE>(reinterpret_cast<std::uintptr_t>(h)); }

// Runs a body on the container's locked blocks, as an export would.
template <typename F>
void Inside(HGLOBAL h, F&& body) {
  vimbrel::Current().Lock(h);
  body(vimbrel::Cur());
  vimbrel::Current().Unlock();
}

inline std::vector<WORD> Labels(HGLOBAL h) {
  std::vector<WORD> labels;
  Inside(h, [&](const vimbrel::Drawing& d) {
    for (std::size_t o = 0; o < d.Used(vimbrel::kObjects); o += 10) labels.push_back(vimbrel::ReadEntry(d, o).label);
  });
  return labels;
}

// Objects of the writer.
inline Object Line(std::vector<Pt> points, BYTE layer = 0) {
  Object o;
  o.type = 1, o.points = std::move(points), o.layer = layer;
  return o;
}
inline Object Shape(BYTE type, std::vector<Pt> points, BYTE layer = 0) {
  Object o = Line(std::move(points), layer);
  o.type = type;
  return o;
}
inline Object Text(const std::string& text, Pt at, BYTE layer = 0) {
  Object o = Shape(4, {at}, layer);
  o.text = text;
  return o;
}

// A fresh library state and no boxes shown yet.
class LegacyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vimbrel::ResetLibraryState();
    tv::ResetMessageBoxes();
    blocksBefore_ = tv::GlobalBlockCount();
  }
  // Every block the test's library calls made has been freed again.
  void ExpectNoBlocksLeft() const { EXPECT_EQ(blocksBefore_, tv::GlobalBlockCount()); }

 private:
  std::size_t blocksBefore_ = 0;
};

}  // namespace legacytest
