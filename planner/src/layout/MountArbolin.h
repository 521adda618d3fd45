#pragma once
// CMountArbolin: the layout tree of a record tree, as the preview, the
// ".vis" beside a project and the service-mode hand-back use it: the
// project's names, the default zone rules, the sheet's orientation, the
// logo of the installation and the cabinet's dimensions text.
#include <afx.h>

#include "arbolin/ArbolinTypes.h"

class CArbolin;
class CMountFacts;
class CMountingInfo;

class CMountArbolin {
 public:
  // A new tree (the caller's) holding the root record's tree; null
  // without a root record. Without bDimensions the text shows zeros.
  // XExceptions of the layout engine pass through.
  static CArbolin* Build(CMountingInfo* pRoot, const CString& strProject, const CString& strLocation,
                         CalqueOrientation orientation, BOOL bDimensions);
  // "Høyde %d mm, Bredde %d mm, Dybde %d mm" of the root record.
  static CString DimensionsText(CMountingInfo* pRoot, BOOL bDimensions, CMountFacts& facts);
  // The installation's "DataPath" and "Logo.bmp".
  static CString LogoPath();
};
