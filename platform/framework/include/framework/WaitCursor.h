#pragma once
// CWaitCursor: the application's wait cursor for the object's lifetime.
#include "framework/AfxDefs.h"

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  // Shows the wait cursor again after something (a box) changed the cursor.
  void Restore();
};
