#pragma once
// The SQL link: every SQL_ function returns 0 for success, 20003 when a read
// finds no (more) rows, otherwise a message id 34000 to 34031 (1 for every
// failure on a connection in error-display mode 2). A connection is named by
// its number. Statements carry typed markers ("#LI", "#SI", "#ST", "#FL",
// "#DB", "#DT", "#TM", "#TS", "#DC", "#VC", "#BI") whose values follow in
// marker order, then one output pointer per selected column. "#LI" takes an
// int and a 496 output is a 32-bit int; "#FL" and "#DB" take a double.
// Each variable-argument function has a twin ending in Indirect that takes
// a pointer to the caller's argument list.
#include "linquet/LinquetTypes.h"
#include "win32/WinTypes.h"

#include <cstdarg>

#define SQL_OK 0
#define SQL_NOMOREROWS 20003

// Fetch modes: next, first, last row.
#define SQL_FETCH_NEXT 0
#define SQL_FETCH_FIRST 1
#define SQL_FETCH_LAST 2

int SQL_OpenDatabase(TagINFOCONNECT* login, int* connection, const char* registrySubKey);
int SQL_CloseDatabase(int connection);
int SQL_GetConnectionInfo(int connection, TagINFOCONNECT* login);
int SQL_SetOption(int connection, short kind, const char* option, const char* value);

int SQL_ExecuteIndirect(int connection, const char* text, va_list* args);
int SQL_Execute(int connection, const char* text, ...);
int SQL_ProcessQuery(int connection, const char* text, TagFIELDEXP* values);

int SQL_SelectOneIndirect(int connection, const char* text, va_list* args);
int SQL_SelectOne(int connection, const char* text, ...);
int SQL_ProcessSelect(int connection, const char* text, TagFIELDEXP* inputs, TagFIELDEXP* outputs);

int SQL_ScanInitIndirect(int connection, TagSCANCURSOR* cursor, const char* name, const char* text,
                         va_list* args);
int SQL_ScanInit(int connection, TagSCANCURSOR* cursor, const char* name, const char* text, ...);
int SQL_ScanCursorIndirect(int connection, TagSCANCURSOR* cursor, short mode, va_list* args);
int SQL_ScanCursor(int connection, TagSCANCURSOR* cursor, short mode, ...);
int SQL_ScanCursorForUpdateIndirect(int connection, TagSCANCURSOR* cursor, short mode, va_list* args);
int SQL_ScanCursorForUpdate(int connection, TagSCANCURSOR* cursor, short mode, ...);
int SQL_ScanNextIndirect(int connection, TagSCANCURSOR* cursor, va_list* args);
int SQL_ScanNext(int connection, TagSCANCURSOR* cursor, ...);
int SQL_ScanFirstIndirect(int connection, TagSCANCURSOR* cursor, va_list* args);
int SQL_ScanFirst(int connection, TagSCANCURSOR* cursor, ...);
int SQL_ScanNextBuffer(int connection, TagSCANCURSOR* cursor, SQLDA** row);
int SQL_ScanFirstBuffer(int connection, TagSCANCURSOR* cursor, SQLDA** row);
int SQL_ScanCursorBuffer(int connection, TagSCANCURSOR* cursor, short mode, SQLDA** row);
int SQL_ScanCursorForUpdateBuffer(int connection, TagSCANCURSOR* cursor, short mode, SQLDA** row);
int SQL_ScanFree(int connection, TagSCANCURSOR* cursor);

int SQL_ScanUpdateIndirect(int connection, const char* cursorName, const char* text, va_list* args);
int SQL_ScanUpdate(int connection, const char* cursorName, const char* text, ...);
int SQL_UpdateCursor(int connection, const char* cursorName, const char* text, TagFIELDEXP* values);
int SQL_ScanInsertIndirect(int connection, const char* cursorName, const char* text, va_list* args);
int SQL_ScanInsert(int connection, const char* cursorName, const char* text, ...);
int SQL_InsertCursor(int connection, const char* cursorName, const char* text, TagFIELDEXP* values);
int SQL_ScanDelete(int connection, const char* cursorName);
int SQL_ScanDeleteOne(int connection, const char* cursorName, const char* text);

// The text of SQL_InitCursor goes to the database as it stands (no markers).
int SQL_InitCursor(int connection, TagDBCURSOR* cursor, const char* text, TagFIELDEXP* outputs,
                   long* rowCount);
// The same cursor on a text with markers whose values are bound from
// inputs, one record per marker in text order (null when the text has
// none); a record that does not fit its marker, or a count that differs, is
// 34018. The values are read when the cursor opens and not kept.
int SQL_InitBoundCursor(int connection, TagDBCURSOR* cursor, const char* text, TagFIELDEXP* inputs,
                        TagFIELDEXP* outputs, long* rowCount);
int SQL_FetchForUpdate(int connection, TagDBCURSOR* cursor, short mode);
int SQL_FreeCursor(int connection, TagDBCURSOR* cursor);

int SQL_Commit(int connection, int commit);
int SQL_BeginTransaction(int connection, const char* name);
int SQL_EndTransaction(int connection, const char* name, int commit);

int SQL_NewId(int connection, const char* column, const char* table, long* id);
int SQL_NewRangeId(int connection, const char* column, const char* table, long* id, long* low, long* high);

// Copies each column of a fetched row into the next destination: the
// string's characters without terminator, 16 bytes of a time stamp, or the
// described length. destinations are the caller's; each must hold its column.
int SQL_DecodeBuffer(SQLDA* row, ...);

// Shows the text of a message id; the message box's result.
int SQL_ShowError(int id);

// The database tools, run on a database file; each waits for its tool and
// returns 0 when it succeeded, else its id.
int SQL_Create(const char* databaseFile);
int SQL_Destroy(const char* databaseFile);
int SQL_Compress(const char* databaseFile);
int SQL_Expand(const char* databaseFile);

// The login dialog "DLG_LOGIN": changes the user id and password of an open
// connection (typed in upper case, at most 19 characters each, what the
// login holds) without connecting again; the next reads of the login
// (SQL_GetConnectionInfo, options set for the connection's own user) see
// them. A caller runs it on the library's module with the connection
// number as the creation parameter:
//   DialogBoxParam(GetModuleHandle("linquet"), "DLG_LOGIN", owner,
//                  iDlgProcLogin, connection)
// which gives 1 when the login was changed, 0 when cancelled.
INT_PTR CALLBACK iDlgProcLogin(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lets the user choose a database file with the system's open dialog (save
// dialog when save is non-zero, which confirms overwriting), filtered on
// "*.ext" under the description; 1 with the path in out (room for 80
// characters), 0 when cancelled or when the path chosen does not fit.
int SQL_AccessDatabase(HWND owner, const char* title, const char* description, const char* ext,
                       const char* folder, char* out, int save);
