#pragma once
// The operations of the embedded-SQL client over SQLite. Each takes the
// caller's communication area first (but the two descriptor functions) and
// reports through its sqlcode; nothing is thrown.
//
// Connection string: "UID=..;PWD=..;CON=..;ENG=..;DBF=..;Start=..;AutoStop=yes"
// (keys without regard to case). DBF names an SQLite file made by dbinitw;
// its users and their salted password hashes are stored in it. Start names
// the engine start program and its options; it is run once per database
// file and process before the first connection.
//
// Statement texts are the engine's dialect in Windows-1252; the client
// translates what SQLite does not take (owner prefixes, index hints,
// STRING, ISNULL, MOD, ...). Transactions are chained: the first change
// opens one, commit and roll back end it.
#include "esql/sqlca.h"
#include "esql/sqlda.h"
#include "esql/sqldef.h"

#include <cstdint>

typedef std::uint32_t a_sql_statement_number;

// Cursor open flags and fetch orientations and flags. A walked cursor
// reads its rows as they are fetched; CUR_OPEN_COUNT has them counted at
// open (sqlerrd[2]), which reads them all at once. Without it sqlerrd[2]
// is -1 (0 when there is no row), and 0 or 1 for a one-row open.
#define CUR_OPEN_WALKED 0
#define CUR_OPEN_ONE_ROW 1
#define CUR_OPEN_COUNT 2
#define CUR_ABSOLUTE 1
#define CUR_RELATIVE 2
#define CUR_FORUPDATE 8

// Describe kinds.
#define SQL_DESCRIBE_OUTPUT 1
#define SQL_DESCRIBE_INPUT 2

// Sets the area up; 0 on failure.
unsigned short db_init(SQLCA* sqlca);
// Closes every connection of the area (rolling back what is not committed).
unsigned short db_fini(SQLCA* sqlca);

void db_connect(SQLCA* sqlca, const char* connectionString);
void db_set_connection(SQLCA* sqlca, const char* connectionName);
void db_disconnect(SQLCA* sqlca, const char* connectionName);

void db_execute_immediate(SQLCA* sqlca, const char* text, int flags);
void db_prepare(SQLCA* sqlca, const char* owner, const char* statementName,
                a_sql_statement_number* handle, const char* text, SQLDA* outputs,
                SQLDA* inputs, int flags, int reserved);
void db_describe(SQLCA* sqlca, const char* owner, const char* statementName,
                 a_sql_statement_number* handle, SQLDA* descriptor, int kind);
void db_declare(SQLCA* sqlca, const char* cursorName, const char* owner,
                const char* statementName, a_sql_statement_number* handle, int options);
void db_open(SQLCA* sqlca, const char* cursorName, const char* owner,
             const char* statementName, a_sql_statement_number* handle, SQLDA* inputs,
             int blockSize, int isolation, int flags);
void db_fetch(SQLCA* sqlca, const char* cursorName, int orientation, std::int32_t offset,
              SQLDA* outputs, int blockSize, int flags);
void db_close(SQLCA* sqlca, const char* cursorName);
void db_drop(SQLCA* sqlca, const char* owner, const char* statementName,
             a_sql_statement_number* handle);
void db_execute(SQLCA* sqlca, const char* owner, const char* statementName,
                a_sql_statement_number* handle, SQLDA* inputs, SQLDA* outputs);
// Inserts a row into the cursor's table: the descriptor's values go to the
// cursor's columns in order.
void db_put(SQLCA* sqlca, const char* cursorName, SQLDA* values, int reserved);
// Deletes the cursor's current row.
void db_delete(SQLCA* sqlca, const char* cursorName, const char* owner, const char* table);
void db_commit(SQLCA* sqlca, int reserved);
void db_rollback(SQLCA* sqlca, int reserved);
// Sets an option for the user named ("PUBLIC" for every user) on the
// current connection; the value is the descriptor's first variable.
void db_set_option(SQLCA* sqlca, int temporary, const char* user, const char* option,
                   SQLDA* value);

SQLDA* alloc_sqlda(unsigned count);
void free_sqlda(SQLDA* descriptor);
