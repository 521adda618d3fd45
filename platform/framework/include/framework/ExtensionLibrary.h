#pragma once
// A deliverable's place in the framework's chain of extension libraries, for
// as long as the deliverable is loaded. Its start-up file holds one:
//
//   const tv::ExtensionLibrary g_library(tv::ThisModule());
//
// The module handle is taken there, in the deliverable's own code: each
// deliverable has its own tv::ThisModule().
#include "framework/ExtensionModule.h"

namespace tv {

class ExtensionLibrary {
 public:
  explicit ExtensionLibrary(HMODULE module);
  ~ExtensionLibrary();
  ExtensionLibrary(const ExtensionLibrary&) = delete;
  ExtensionLibrary& operator=(const ExtensionLibrary&) = delete;

 private:
  AFX_EXTENSION_MODULE state_{};
};

}  // namespace tv
