#pragma once
// CLibraryPause: the symbol library closed, its cache kept, while the
// layout tree engine works on the same library file (building, saving and
// showing a layout tree), and reopened when the pause ends. A library that
// cannot be reopened is reported (27207); the work goes on without it. A
// process without an open library has nothing to pause.
#include <afx.h>

class CLibraryPause {
 public:
  CLibraryPause();
  ~CLibraryPause();
  CLibraryPause(const CLibraryPause&) = delete;
  CLibraryPause& operator=(const CLibraryPause&) = delete;

 private:
  bool m_bPaused = false;
};
