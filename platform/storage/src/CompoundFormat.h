#pragma once
// Reading and writing the compound file binary format (version 3 with
// 512-byte sectors is written; versions 3 and 4 are read).
#include "CompoundEntry.h"

#include "win32/WinError.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tv::cfb {

inline constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Special sector numbers and directory ids of the format.
inline constexpr std::uint32_t kMaxRegSect = 0xFFFFFFFA;
inline constexpr std::uint32_t kDifatSect = 0xFFFFFFFC;
inline constexpr std::uint32_t kFatSect = 0xFFFFFFFD;
inline constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t kFreeSect = 0xFFFFFFFF;
inline constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
inline constexpr std::size_t kHeaderDifatCount = 109;  // DIFAT entries in the header
inline constexpr std::size_t kDirEntrySize = 128;

// True when the bytes start with the compound file signature.
bool HasSignature(std::span<const std::uint8_t> bytes);

// Reads the directory of the file (of fileSize bytes) into a tree whose
// root is the root entry; small streams come into memory, large ones stay
// in the file (Entry::stored, sharing its descriptor). Returns S_OK,
// STG_E_FILEALREADYEXISTS for a file that is not a compound file (as the
// original reports it), STG_E_READFAULT when the file cannot be read, or
// STG_E_DOCFILECORRUPT for a damaged one: bad sector numbers, chains that
// loop or end early, sizes past the end of the file, a directory tree that
// refers to an entry twice.
HRESULT ReadCompoundFile(const std::shared_ptr<const SourceFile>& file, std::uint64_t fileSize,
                         std::shared_ptr<Entry>& root);

// A tree laid out as a version 3 file whose first `firstFree` sectors are
// already in the pending file (the spilled streams' bytes; sectors of them
// that no stream uses are free): the header, for the file's start, and the
// pieces that follow those sectors, in file order (the large streams still
// in memory, then the tables). Every stream is in memory or in the pending
// file (Entry::Gather). The pieces of streams point into the tree's own
// data (valid while the tree is unchanged), so a commit hands every byte
// to the disk once, without first gathering the file in memory.
struct CompoundImage {
  std::vector<std::uint8_t> header;
  std::vector<std::uint8_t> tables;  // mini stream, mini FAT, directory, FAT, DIFAT
  std::vector<std::span<const std::uint8_t>> pieces;
  std::uint32_t firstSector = 0;     // where the pieces start
};
// S_OK, or STG_E_READFAULT / STG_E_INSUFFICIENTMEMORY when a small
// stream's bytes cannot be had.
HRESULT LayOutCompoundFile(const Entry& root, std::uint32_t firstFree, CompoundImage& image);

}  // namespace tv::cfb
