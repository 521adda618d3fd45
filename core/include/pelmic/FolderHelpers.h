#pragma once
// Access tests on folders.
#include <afx.h>

// 1 when a sub-folder can be created in the folder. The probe sub-folder
// has a name of its own each time and is removed again; nothing else in
// the folder is touched.
int DroitEcritureSurRepertoire(const CString& folder);
