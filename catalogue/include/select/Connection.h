#pragma once
// The catalogue connections of the library: a pool of open catalogue
// connections keyed by (required version, database path), the current
// connection object that every catalogue object reads through, the query
// layer object built on it, the admin connection and the module lock.
#include "framework/CriticalSection.h"
#include "framework/String.h"
#include "sqelta/SqlUser.h"

class CdbAccess;

// The query layer object of the current connection; null when none.
extern CdbAccess* gpdbAccess;

// Non-zero on success (1 when a pooled connection was reused).
long Connect(char* userId, char* password, char* path, char* engine, char* version);
// 1 done; 0 when the admin connection failed to close.
int Disconnect();
// The current connection object: one address for the life of the process.
CSqlUser* GetConnection();
int GetConnect();
// The admin connection, opened on demand; null when it cannot be opened.
CSqlUser* GetAdminConnection();
CSqlUser* GetConnexion(CString& version, CString& path);
bool SetConnexion(CString& version, CString& path);
CSqlUser* GetConnexionCourante(CString& version, CString& path);
void Initialize(CSqlUser* user);
// 1 when the admin connection is open (opened now when it was not).
int OpenAdminDBConnection(int force);

// The lock around every use of gpdbAccess.
CCriticalSection& GetSelectLock();

// The set-up the library does when it loads: reads the page profile
// ("dwProfilePages"), names the log file. FALSE when the profile names no
// page: the program then stops with the reason.
BOOL SelectProcessAttach();
// The page profile kept by SelectProcessAttach (0 before).
DWORD GetProfilePages();

// Closes every connection and forgets the pool, the admin connection's
// state and the profile (tests).
void ResetSelectConnections();
// The number of pooled connections (tests and diagnostics).
int GetPooledConnectionCount();
