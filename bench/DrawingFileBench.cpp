// Drawing files: a container of objects saved to a file and loaded back
// through the engine's container file calls, against writing and reading
// the same bytes as a plain file.
#include "BenchPair.h"

#include "grafex/Grafex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv::bench {
namespace {

constexpr double kGoal = 1.5;

// A container's object table is one block of 64000 bytes, 20 bytes an
// object: a drawing of more objects is kept as several container files.
constexpr std::int64_t kPerContainer = 3200;

// A container of n lines, rectangles, polylines and texts spread over a sheet.
HMGU MakeContainer(std::int64_t n) {
  HMGU h = SK_CreateBrisel(0);
  if (!h) throw std::runtime_error("SK_CreateBrisel");
  constexpr std::array<BYTE, 4> types = {SK_LINE, SK_RECTANGLE, SK_POLYLINE, SK_TEXT};
  char text[] = "X1-Q16";
  for (std::int64_t i = 0; i < n; ++i) {
    const LONG x = static_cast<LONG>(i % 200) * 10, y = static_cast<LONG>(i / 200 % 100) * 10;
    const BYTE type = types[static_cast<std::size_t>(i) % types.size()];
    std::vector<POINT> pts = {{x, y}, {x + 8, y + 8}};
    if (type == SK_POLYLINE) pts.push_back({x + 8, y});
    if (type == SK_TEXT) pts.resize(1);
    if (SK_CreateObject(h, type, static_cast<WORD>(pts.size()), pts.data(), type == SK_TEXT ? text : nullptr, 0,
                        nullptr, 0) == 0) {
      SK_DestroyBrisel(h);
      throw std::runtime_error("the container is full after " + std::to_string(i) + " objects");
    }
  }
  return h;
}

// The bytes the engine writes for the container.
std::vector<char> FileImage(HMGU h) {
  std::vector<char> bytes(SK_GetFileSize(h));
  if (SK_SaveBrisel(h, '^', bytes.data(), 0, static_cast<DWORD>(bytes.size())) != 1)
    throw std::runtime_error("SK_SaveBrisel");
  return bytes;
}

struct Sheet {
  HMGU container;
  std::vector<char> image;
  std::string ours, plain;
};

void DrawingFileSaveLoad(benchmark::State& state) {
  std::vector<Sheet> sheets;
  const auto dir = ScratchFolder();
  try {
    for (std::int64_t done = 0; done < state.range(0); done += kPerContainer) {
      HMGU h = MakeContainer(std::min(kPerContainer, state.range(0) - done));
      const std::string name = "sheet" + std::to_string(sheets.size());
      sheets.push_back({h, FileImage(h), (dir / (name + ".kzq")).string(), (dir / (name + ".bin")).string()});
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    for (auto _ : state) {}
    return;
  }
  std::size_t bytes = 0;
  for (const Sheet& s : sheets) bytes += s.image.size();
  std::vector<char> buffer(bytes);
  PairTimer timer(state, kGoal);
  for (auto _ : state) {
    std::vector<HMGU> loaded;
    timer.Ours([&] {
      for (const Sheet& s : sheets)
        if (SK_SaveBrisel(s.container, '3', s.ours.c_str(), 0) == 1) loaded.push_back(SK_LoadBrisel(s.ours.c_str(), '3', 0));
    });
    std::size_t read = 0;
    timer.Bare([&] {
      for (const Sheet& s : sheets) {
        WritePlain(s.plain, std::as_bytes(std::span(s.image)), PlainSave::kDirect);
        read += ReadPlain(s.plain, std::as_writable_bytes(std::span(buffer)));
      }
    });
    bool ok = loaded.size() == sheets.size();
    for (HMGU h : loaded) ok = ok && h, h && SK_DestroyBrisel(h);
    if (!ok) state.SkipWithError("save or load failed");
    if (read != bytes) state.SkipWithError("plain file short");
  }
  state.counters["file_kb"] = static_cast<double>(bytes) / 1024;
  state.counters["containers"] = static_cast<double>(sheets.size());
  for (const Sheet& s : sheets) SK_DestroyBrisel(s.container);
}

BENCHMARK(DrawingFileSaveLoad)->Name("drawing files: save and load")->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
