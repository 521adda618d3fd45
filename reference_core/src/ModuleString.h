#pragma once
// A string of this library's own table. The list library's table shares
// some ids (its context menu's 26253 is "Vis", ours "Default.bmp"), so the
// library's texts are read from its module and never from the first module
// of the chain that has the id.
#include <afxwin.h>

namespace kelvane {

inline CString ModuleString(UINT id) {
  char text[512] = {};
  ::LoadString(tv::ThisModule(), id, text, sizeof text);
  return CString(text);
}

}  // namespace kelvane
