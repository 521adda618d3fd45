#pragma once
// Authoring helpers for tests of the library's callers: a library file
// made in a few calls, with symbols whose drawing is one rectangle.
#include "vostic/Bib.h"
#include "vostic/Sym.h"

#include <string>
#include <vector>

namespace vostic {

struct TestCnct {
  std::string type;
  RECT rect;
  POINT point{};
};

struct TestAtt {
  std::string model;
  bool word = false;
  long value = 0;
  std::string text;
  POINT pos{};
};

struct TestSymbol {
  std::string name;
  DWORD type = 0x04;
  UINT category = 2;
  RECT drawing{};  // one rectangle on `layer`; all zero: no drawing
  std::vector<TestCnct> cncts;
  std::vector<TestAtt> atts;
  bool dynamic = false;
  POINT origin{};
  int layer = 2;
};

// Writes a new library at path with the types, models and symbols given;
// false on any failure.
bool WriteTestLibrary(const std::string& path, const char* password, const std::vector<CCnctType>& types,
                      const std::vector<CModel>& models, const std::vector<TestSymbol>& symbols);

}  // namespace vostic
