#pragma once
// CExtensionFichier: the shell's description of a file type.
#include <afx.h>

class CExtensionFichier {
 public:
  // The description of the type that the extension (with its leading dot)
  // belongs to under HKEY_CLASSES_ROOT; empty for an unknown extension.
  static CString DescriptionDeLExtension(const char* extension);
};
