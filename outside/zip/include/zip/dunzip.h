#pragma once
// dunzip: unpacks a zip archive, driven by a command structure, as the
// closed zip library that the core utilities were written for (see dzip.h
// for the conventions and the result codes).
//
// UNZIP_EXTRACT (0): unpacks into destination the entries that listFile
// selects: every entry when it is empty, else those whose name matches it
// ("*" and "?", without regard to case): a pattern without a folder part is
// matched against each entry's file name (in every folder with recurse set,
// else at the top level only), one with a folder part against the whole
// name. entryIndex -1 selects by the list; 0 or more selects that one entry.
// With noDirectoryNames set every file lands in destination itself, else
// the entry's folders are made below it. An existing file is replaced only
// with overwrite set (otherwise it is skipped). An entry whose name is
// absolute or climbs out with ".." is never written (ZE_UNSAFE_NAME after
// the others). filesUnpacked receives the number of files written.
//
// UNZIP_COUNT_ITEMS (1): itemCount receives the number of items (folders
// included).
// UNZIP_FIRST_ITEM_INFO (2): fills the caller's UNZIPITEMINFO at itemInfo
// with the first item's name (the program's code page) and uncompressed
// size; a name that does not fit or a size beyond 32 bits gives
// ZE_TOO_SMALL.
// UNZIP_ITEM_TO_MEMORY (9): unpacks the item whose name is exactly listFile
// (as UNZIP_FIRST_ITEM_INFO gives it) into the memoryTargetSize bytes at
// memoryTarget, from the item's start (itemOffset must be 0). An item whose
// data do not fit fails with ZE_TOO_SMALL whatever its header declares, a
// missing one with ZE_NOT_FOUND, a damaged one (a wrong CRC, data that end
// before the declared size) with ZE_BAD_ARCHIVE. bytesUnpacked receives the
// number of bytes written; on a failure it is 0 and the target may hold part
// of the item.
// The reader takes an archive without items for a damaged one: every
// function gives ZE_BAD_ARCHIVE for it.
//
// The window tools' initialiser zeroes the structure, sets structSize,
// entryIndex -1 and quiet, noDirectoryNames and recurse 1, then fills
// function, zipFile and the members of the function.
#include "zip/dzip.h"

#define UNZIPCMDSTRUCT_SIZE 142

#define UNZIP_EXTRACT 0
#define UNZIP_COUNT_ITEMS 1
#define UNZIP_FIRST_ITEM_INFO 2
#define UNZIP_ITEM_TO_MEMORY 9

struct UNZIPITEMINFO {
  char name[260];
  std::uint32_t uncompressedSize;
};

struct UNZIPCMDSTRUCT {
  int structSize;
  int function;
  const char* zipFile;
  const char* listFile;
  int entryIndex;
  const char* destination;
  int overwrite;
  int quiet;
  int noDirectoryNames;
  int recurse;
  int filesUnpacked;
  std::uint16_t subOptions;
  int itemCount;                    // UNZIP_COUNT_ITEMS
  UNZIPITEMINFO* itemInfo;          // UNZIP_FIRST_ITEM_INFO
  void* memoryTarget;               // UNZIP_ITEM_TO_MEMORY
  std::uint32_t memoryTargetSize;   // UNZIP_ITEM_TO_MEMORY
  std::uint32_t itemOffset;         // UNZIP_ITEM_TO_MEMORY, always 0
  std::uint32_t bytesUnpacked;      // UNZIP_ITEM_TO_MEMORY
};

extern "C" int dunzip(UNZIPCMDSTRUCT* cmd);
