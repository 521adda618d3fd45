#pragma once
// The framework throws its exceptions as pointers that the catcher deletes.
// EXPECT_THROW would leave each one behind; this catches, deletes and says
// whether the expected kind was thrown.
#include "framework/Exception.h"

namespace tvtest {

template <class Expected, class Statement>
bool ThrowsFrameworkException(Statement&& statement) {
  try {
    statement();
  } catch (Expected* e) {
    e->Delete();
    return true;
  } catch (CException* other) {
    other->Delete();
  }
  return false;
}

}  // namespace tvtest
