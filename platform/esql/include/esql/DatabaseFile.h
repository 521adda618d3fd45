#pragma once
// Database files of the embedded-SQL client: SQLite files that carry their
// users (table tv_users: user id and a salted hash of the password). The
// tools dbinitw, dberasew, dbshrinw, dbexpanw and dbstart are built on
// these; tests and fixtures may call them directly. Paths are Linux paths
// (UTF-8); user ids and passwords are Windows-1252.
#include <string>
#include <string_view>

namespace tv::esql {

// Creates a new, empty database file with one user. Fails when the file
// exists. pageSize 0 keeps SQLite's default.
bool CreateDatabaseFile(const std::string& path, std::string_view userId,
                        std::string_view password, int pageSize, std::string& error);
// Adds a user or sets the password of one.
bool SetUser(const std::string& path, std::string_view userId, std::string_view password,
             std::string& error);
// Removes the file and its journal files.
bool EraseDatabaseFile(const std::string& path, std::string& error);
// Gives free pages back to the file system.
bool ShrinkDatabaseFile(const std::string& path, std::string& error);
// Checks that the file opens as a database of ours.
bool CheckDatabaseFile(const std::string& path, std::string& error);

// The login a new database file gets when dbinitw is not told one: the
// installation values "CatalogUser" and "CatalogPassword" of
// HKEY_LOCAL_MACHINE\Software\Quenor\TovrenPlan, both "zozazi" when missing.
void DefaultLogin(std::string& userId, std::string& password);

}  // namespace tv::esql

namespace tv::esql {

// The main of the database tools ("dbinitw", "dberasew", "dbshrinw",
// "dbexpanw", "dbstart"): options first, the database file last (a Windows
// or Linux path). Exit code 0 on success; the reason of a failure goes to
// standard error.
int DatabaseToolMain(const char* tool, int argc, char** argv);

}  // namespace tv::esql
