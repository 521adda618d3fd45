#pragma once
// What the client keeps per process, for tests.
#include "esql/sqlca.h"

#include <string>

namespace tv::esql {

// Forgets which database files were started (the engine start runs again).
void ResetStartedDatabases();
// The value of an option set on the area's current connection, "" when none.
std::string OptionOf(SQLCA* sqlca, const std::string& user, const std::string& option);

}  // namespace tv::esql
