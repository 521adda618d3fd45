#pragma once
// CSymbolPool: where the symbols of the tree live. A project holds tens of
// thousands of them, each read, walked, written and freed in tree order:
// taken from blocks of their own, one after another, they lie in memory in
// that order (a walk over the tree reads consecutive lines), and a freed
// one is handed to the next symbol of its size without a trip through the
// general heap. Blocks are never given back: the process keeps what it
// frees anyway (the heap policy), and a project closed makes room for the
// next one.
#include <cstddef>

class CSymbolPool {
 public:
  static void* Allocate(std::size_t nBytes);
  static void Free(void* p, std::size_t nBytes) noexcept;
};
