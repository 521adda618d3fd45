#pragma once
// dzip: packs files into a zip archive, driven by a command structure, as
// the closed zip library that the core utilities were written for. This
// stand-in writes standard zip archives through zlib's minizip.
//
// The caller zeroes a ZIPCMDSTRUCT, sets structSize to ZIPCMDSTRUCT_SIZE
// (the size of the original library's 32-bit structure, which callers write
// as a number) and the members it needs, and calls dzip. Paths are texts of
// the program's code page, with "\" or "/" separators.
//
// ZIP_PACK_FILES (6): writes the archive anew with the files that listFile
// names: a file, a folder (all its files) or a pattern with "*" and "?" in
// its last component, matched without regard to case. With recurse set the
// files of every sub-folder that match the pattern's name part are taken
// too. Entry names are the paths below the pattern's folder ("/" separated,
// UTF-8 when not plain ASCII), or the bare file names when
// noDirectoryNames is set. compFactor is the deflate level, 0 (stored) to 9.
// The archive is written to a temporary file beside it and renamed over it
// only when every file was packed, so a failure leaves the old archive.
// Two files that would get one entry name fail with ZE_DUPLICATE_NAME.
// quiet, options and subOptions are accepted and change nothing: the
// stand-in never shows anything.
//
// ZIP_MEMORY_ITEM (5): writes the archive anew with one item named itemName
// whose data are the memorySize bytes at memorySource (none when the size is
// 0), compressed at compFactor, through a temporary file as above.
//
// The window tools' initialiser zeroes the structure, sets structSize and
// compFactor 5, then fills function, zipFile, itemName, memorySource and
// memorySize.
#include <cstdint>

#define ZIPCMDSTRUCT_SIZE 188

#define ZIP_MEMORY_ITEM 5
#define ZIP_PACK_FILES 6

// Results of dzip and dunzip.
#define ZE_OK 0
#define ZE_BAD_COMMAND 1     // wrong structure size, unknown function, missing path
#define ZE_NO_FILES 2        // nothing matched the list
#define ZE_READ 3            // a file to pack or the archive cannot be read
#define ZE_WRITE 4           // the archive or an unpacked file cannot be written
#define ZE_BAD_ARCHIVE 5     // not a zip archive, or a damaged entry
#define ZE_UNSAFE_NAME 6     // an entry whose name leaves the destination was skipped
#define ZE_DUPLICATE_NAME 7  // two files would get the same entry name
#define ZE_TOO_SMALL 8       // an item does not fit the caller's memory target or name buffer
#define ZE_NOT_FOUND 9       // no item of the asked name

struct ZIPCMDSTRUCT {
  int structSize;
  int function;
  const char* zipFile;
  const char* listFile;
  int recurse;
  int compFactor;
  int quiet;
  int noDirectoryNames;
  std::uint16_t options;
  std::uint16_t subOptions;
  const char* itemName;      // ZIP_MEMORY_ITEM
  const void* memorySource;  // ZIP_MEMORY_ITEM
  std::uint32_t memorySize;  // ZIP_MEMORY_ITEM
};

extern "C" int dzip(ZIPCMDSTRUCT* cmd);
