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
#include "zip/dzip.h"

#define UNZIPCMDSTRUCT_SIZE 142

#define UNZIP_EXTRACT 0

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
};

extern "C" int dunzip(UNZIPCMDSTRUCT* cmd);
