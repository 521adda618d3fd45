#pragma once
#include <sqlite3.h>

#include <string>

namespace tv::esql {

// True when the database holds the user and the password matches its
// salted hash. User ids and passwords compare without regard to case, as
// the engine's default databases do (the password is folded before it is
// hashed).
bool CheckLogin(sqlite3* db, const std::string& userId, const std::string& password);

// Adds or replaces a user on an open database; false with a message.
bool StoreUser(sqlite3* db, const std::string& userId, const std::string& password, std::string& error);

}  // namespace tv::esql
