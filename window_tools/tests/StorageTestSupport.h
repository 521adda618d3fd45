#pragma once
// Shared by the storage tests: files, bytes and outside tools.
#include "ostrel/Storage.h"

#include "testsupport/CommandOutput.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace storagetest {

using tvtest::RunPython;

inline std::string Pattern(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed * 7 + i / 251) & 0xFF);
  return bytes;
}

// Size and checksum: what tests compare for bytes too long to print.
inline std::string Digest(const std::string& bytes) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
  return std::to_string(bytes.size()) + " bytes #" + std::to_string(hash);
}

inline std::string PathOf(const std::string& name) { return tvtest::Folder("files") + "/" + name; }

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The block's bytes; the block is freed.
inline std::string TakeBlock(HGLOBAL block, DWORD size) {
  if (!block) return {};
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  std::string copy(bytes, size);
  GlobalUnlock(block);
  GlobalFree(block);
  return copy;
}

inline std::string ReadStream(CStream& stream) {
  DWORD size = 0;
  HGLOBAL block = stream.ReadBytes(size);
  return TakeBlock(block, size);
}

// The names of the stream objects in list order.
inline std::vector<std::string> ListedNames(CStorage& storage) {
  std::vector<std::string> names;
  CStreamList* list = storage.GetStreamList();
  for (POSITION pos = list->GetHeadPosition(); pos;) names.emplace_back(list->GetNext(pos)->GetName());
  return names;
}

// The names of the streams in the file, sorted, as olefile reads them (it
// takes no lock, so the file may still be open here).
inline std::vector<std::string> StreamsInFile(const std::string& path) {
  const std::string out = RunPython(
      "import sys, olefile\n"
      "ole = olefile.OleFileIO(sys.argv[1])\n"
      "for e in sorted(ole.listdir(storages=False)):\n"
      "    print('/'.join(e))\n",
      path);
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    names.push_back(out.substr(start, end - start));
  if (start < out.size()) names.push_back(out.substr(start));
  return names;
}

inline std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A new compound file holding the given streams, committed, and listed.
inline void MakeFile(CStorage& storage, const std::vector<std::pair<std::string, std::string>>& streams) {
  ASSERT_NE(storage.CreateStorage(), nullptr);
  for (const auto& [name, bytes] : streams) {
    CStream* stream = storage.GetStreamList()->AddStream(name.c_str());
    ASSERT_NE(stream->Create(), nullptr) << name;
    ASSERT_EQ(stream->WriteBytes(bytes.data(), static_cast<UINT>(bytes.size()), 0), 1) << name;
    stream->Close();
  }
  ASSERT_EQ(storage.Commit(), 1);
}

}  // namespace storagetest
