#pragma once
// The in-memory form of a compound file: a tree of storages and streams.
// A file is read whole into this tree and written whole from it, which is
// what makes transacted opening simple: the tree is the pending state, the
// file on disk the committed one.
#include "win32/WinTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv::cfb {

enum class EntryType : std::uint8_t { Storage = 1, Stream = 2, Root = 5 };

struct Entry {
  std::u16string name;
  EntryType type = EntryType::Stream;
  CLSID clsid{};
  DWORD stateBits = 0;
  FILETIME created{};
  FILETIME modified{};
  std::vector<std::uint8_t> data;                // streams
  std::vector<std::shared_ptr<Entry>> children;  // storages and the root
  bool destroyed = false;                        // removed while open: reverted
  int openCount = 0;                             // open interface objects on it

  bool IsStorage() const { return type != EntryType::Stream; }
  std::shared_ptr<Entry> Child(const std::u16string& childName) const;
  std::shared_ptr<Entry> DeepCopy() const;
  void MarkDestroyed();  // this entry and everything below it
};

// The format's order of names inside a storage: shorter names first, names
// of one length compared after upper-casing each character.
int CompareNames(const std::u16string& a, const std::u16string& b);
char16_t UpperChar(char16_t c);

}  // namespace tv::cfb
