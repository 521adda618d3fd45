// Fuzz target: an archive read by dunzip: items counted, the first item's
// description, that item unpacked into memory, and every item unpacked into
// a folder with its folders kept. Nothing may land outside that folder.
#include "zip/dunzip.h"
#include "zip/dzip.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Temp() { return std::getenv("TMPDIR"); }

UNZIPCMDSTRUCT Command(const std::string& archive, int function) {
  UNZIPCMDSTRUCT cmd{};
  cmd.structSize = UNZIPCMDSTRUCT_SIZE;
  cmd.entryIndex = -1;
  cmd.quiet = cmd.recurse = 1;
  cmd.function = function;
  cmd.zipFile = archive.c_str();
  return cmd;
}

// The temporary folder holds the input and the extraction folder only.
void CheckConfined(const std::string& archive, const fs::path& destination) {
  for (const auto& entry : fs::directory_iterator(Temp())) {
    if (entry.path() != fs::path(archive) && entry.path() != destination) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string archive = Temp() + "/input.zip";
  std::ofstream(archive, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  UNZIPCMDSTRUCT count = Command(archive, UNZIP_COUNT_ITEMS);
  dunzip(&count);
  UNZIPITEMINFO info{};
  UNZIPCMDSTRUCT first = Command(archive, UNZIP_FIRST_ITEM_INFO);
  first.itemInfo = &info;
  if (dunzip(&first) == ZE_OK) {
    std::vector<std::uint8_t> target(64 * 1024);
    UNZIPCMDSTRUCT toMemory = Command(archive, UNZIP_ITEM_TO_MEMORY);
    toMemory.listFile = info.name;
    toMemory.memoryTarget = target.data();
    toMemory.memoryTargetSize = static_cast<std::uint32_t>(target.size());
    dunzip(&toMemory);
  }
  const fs::path destination = fs::path(Temp()) / "out";
  fs::create_directories(destination / "inner");
  const std::string inner = (destination / "inner").string();
  UNZIPCMDSTRUCT extract = Command(archive, UNZIP_EXTRACT);
  extract.listFile = "";
  extract.destination = inner.c_str();
  extract.overwrite = 1;
  dunzip(&extract);
  CheckConfined(archive, destination);
  fs::remove_all(destination);
  return 0;
}

// Seeds: archives dzip writes: a memory block as one item, and files in
// folders.
extern "C" void TovrenFuzzWriteSeeds(const char* folder) {
  const std::string block(3000, 'x');
  const std::string one = std::string(folder) + "/item.zip";
  ZIPCMDSTRUCT memory{};
  memory.structSize = ZIPCMDSTRUCT_SIZE;
  memory.compFactor = 5;
  memory.function = ZIP_MEMORY_ITEM;
  memory.zipFile = one.c_str();
  memory.itemName = "Stream";
  memory.memorySource = block.data();
  memory.memorySize = static_cast<std::uint32_t>(block.size());
  dzip(&memory);
  const fs::path sources = fs::path(Temp()) / "sources";
  fs::create_directories(sources / "sub");
  std::ofstream(sources / "a.txt") << "Tavle A\n";
  std::ofstream(sources / "sub" / "b.txt") << std::string(500, 'b');
  const std::string tree = std::string(folder) + "/tree.zip";
  const std::string list = sources.string() + "\\*.txt";
  ZIPCMDSTRUCT files{};
  files.structSize = ZIPCMDSTRUCT_SIZE;
  files.function = ZIP_PACK_FILES;
  files.zipFile = tree.c_str();
  files.listFile = list.c_str();
  files.compFactor = 5;
  files.recurse = 1;
  dzip(&files);
  fs::remove_all(sources);
}
