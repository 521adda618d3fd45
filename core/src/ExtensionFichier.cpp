/*
 * Finds a file type's description in two registry steps: the extension's default value names a
 * class, whose own default value is the text. A miss in either step gives an empty text.
 */
#include "pelmic/ExtensionFichier.h"

#include "pelmic/Registry.h"

CString CExtensionFichier::DescriptionDeLExtension(const char* extension) {
  CString fileType;
  CRegistry(HKEY_CLASSES_ROOT, extension ? extension : "", "").GetString("", fileType);
  CString description;
  if (!fileType.IsEmpty()) CRegistry(HKEY_CLASSES_ROOT, fileType, "").GetString("", description);
  return description;
}
