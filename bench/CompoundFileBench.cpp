// Compound file: a transacted store of ten streams written and committed,
// then read back, against writing (with the same sync and atomic rename a
// safe save needs) and reading one plain file of the same size.
#include "BenchPair.h"

#include "storage/ObjBase.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv::bench {
namespace {

constexpr int kStreams = 10;
constexpr std::size_t kChunk = 64 * 1024;  // what a caller hands to one Write
constexpr double kGoal = 1.5;

std::vector<std::uint8_t> Payload(std::size_t bytes) {
  std::vector<std::uint8_t> data(bytes);
  std::uint32_t x = 2463534242u;
  for (auto& b : data) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = static_cast<std::uint8_t>(x);
  }
  return data;
}

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

void Check(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw std::runtime_error(what);
}

std::wstring StreamName(int i) { return L"Stream" + std::to_wstring(i); }

void WriteStore(const std::string& path, const std::vector<std::uint8_t>& data) {
  IStorage* root = nullptr;
  Check(StgCreateDocfile(Wide(path).c_str(),
                         STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_TRANSACTED, 0, &root),
        "StgCreateDocfile");
  const std::size_t part = data.size() / kStreams;
  for (int i = 0; i < kStreams; ++i) {
    IStream* stream = nullptr;
    Check(root->CreateStream(StreamName(i).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                             &stream),
          "CreateStream");
    const std::uint8_t* p = data.data() + i * part;
    for (std::size_t done = 0; done < part; done += kChunk)
      Check(stream->Write(p + done, static_cast<ULONG>(std::min(kChunk, part - done)), nullptr), "Write");
    stream->Release();
  }
  Check(root->Commit(STGC_DEFAULT), "Commit");
  root->Release();
}

std::size_t ReadStore(const std::string& path, std::vector<std::uint8_t>& into) {
  IStorage* root = nullptr;
  Check(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root),
        "StgOpenStorage");
  std::size_t total = 0;
  for (int i = 0; i < kStreams; ++i) {
    IStream* stream = nullptr;
    Check(root->OpenStream(StreamName(i).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream),
          "OpenStream");
    for (;;) {
      ULONG got = 0;
      Check(stream->Read(into.data(), static_cast<ULONG>(std::min(kChunk, into.size())), &got), "Read");
      if (got == 0) break;
      total += got;
    }
    stream->Release();
  }
  root->Release();
  return total;
}

void CompoundCommit(benchmark::State& state) {
  const auto data = Payload(static_cast<std::size_t>(state.range(0)));
  const auto dir = ScratchFolder();
  const std::string store = dir / "commit.cfb", plain = dir / "commit.bin";
  // One untimed round of each side first: at 100 MB a repetition runs one
  // iteration, and the first of the two sides to write its file there
  // takes page-cache pages the machine has not handed out for a while,
  // which costs it several times the write itself (either side, when it
  // runs first).
  WriteStore(store, data);
  WritePlain(plain, std::as_bytes(std::span(data)), PlainSave::kSynced, kChunk);
  PairTimer timer(state, kGoal);
  for (auto _ : state) {
    timer.Ours([&] { WriteStore(store, data); });
    timer.Bare([&] { WritePlain(plain, std::as_bytes(std::span(data)), PlainSave::kSynced, kChunk); });
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void CompoundRead(benchmark::State& state) {
  const auto data = Payload(static_cast<std::size_t>(state.range(0)));
  const auto dir = ScratchFolder();
  const std::string store = dir / "read.cfb", plain = dir / "read.bin";
  WriteStore(store, data);
  WritePlain(plain, std::as_bytes(std::span(data)), PlainSave::kSynced, kChunk);
  std::vector<std::uint8_t> buffer(kChunk);
  PairTimer timer(state, kGoal);
  for (auto _ : state) {
    timer.Ours([&] { benchmark::DoNotOptimize(ReadStore(store, buffer)); });
    timer.Bare([&] { benchmark::DoNotOptimize(ReadPlain(plain, std::as_writable_bytes(std::span(buffer)))); });
  }
}

constexpr std::int64_t kMegabyte = 1 << 20;
BENCHMARK(CompoundCommit)->Name("compound file: commit")->Arg(kMegabyte)->Arg(10 * kMegabyte)->Arg(100 * kMegabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(CompoundRead)->Name("compound file: read")->Arg(kMegabyte)->Arg(10 * kMegabyte)->Arg(100 * kMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tv::bench
