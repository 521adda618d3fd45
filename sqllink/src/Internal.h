#pragma once
// What the parts of the SQL link share: the connection table and its
// common frame, the error exit, the marker rewrite and binding.
#include "esql/esqlapi.h"
#include "linquet/Linquet.h"
#include "win32/WinThread.h"

#include <cstdarg>
#include <deque>
#include <string>
#include <vector>

namespace linquet {

// Message ids.
enum : int {
  IDS_CAPTION = 1,
  IDS_NOMOREROWS = 20003,
  ERR_START = 34000,
  ERR_STRUCTURE = 34001,
  ERR_UNKNOWN_CONNECTION = 34003,
  ERR_DISCONNECT = 34004,
  ERR_COMMIT = 34007,
  ERR_CONNECTION = 34008,
  ERR_BEGIN_TRANSACTION = 34009,
  ERR_END_TRANSACTION = 34010,
  ERR_EXPAND = 34012,
  ERR_CREATE = 34013,
  ERR_COMPRESS = 34014,
  ERR_DESTROY = 34015,
  ERR_TOO_LONG = 34016,
  ERR_EXECUTE = 34017,
  ERR_CALL = 34018,
  ERR_SQLDA = 34019,
  ERR_PREPARE_SELECT = 34020,
  ERR_FREE_SELECT = 34021,
  ERR_DATABASE = 34022,
  ERR_FUNCTION = 34023,
  ERR_NEW_ID = 34024,
  ERR_FIRST = 34025,
  ERR_UPDATE = 34026,
  ERR_FETCH_FOR_UPDATE = 34027,
  ERR_DELETE = 34028,
  ERR_OPTION = 34029,
  ERR_LOCKED = 34030,
  ERR_NO_SETTINGS = 34031,
};

constexpr int kLockedCode = -210;

// The text of a message id, "" for an unknown id.
const char* MessageText(int id);
// The message box of an id, with the database code and message when code
// is non-zero; returns the box's result.
int ShowMessage(int id, int databaseCode, const char* databaseMessage);

// Runs one call on connection n: takes the lock and makes the connection
// current. A call that failed to start (ok() false) has already been
// reported; its result() is the error exit's.
class Call {
 public:
  // currentId: the id reported when making the connection current fails.
  // plainCurrent: that report carries no database code.
  Call(int n, int currentId, bool plainCurrent = false);
  ~Call();
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  bool ok() const { return ok_; }
  int result() const { return result_; }
  SQLCA* ca() const { return ca_; }
  int connection() const { return n_; }
  const TagINFOCONNECT& login() const;
  // The error exit with the id and the area's code; leaves the lock.
  int Fail(int id);
  // The error exit with no database code.
  int FailPlain(int id);
  // Leaves the lock and returns result.
  int Done(int result = 0);

 private:
  int n_;
  CRITICAL_SECTION* lock_ = nullptr;
  SQLCA* ca_ = nullptr;
  bool ok_ = false;
  bool locked_ = false;
  int result_ = 0;
};

// The error exit of a failure that holds no lock.
int ErrorExit(int n, int id, int databaseCode);

// The start value of the engine ("command options "), from the registry
// key when subKey is given, else from LINQUET.INI in the settings folder;
// false when there are no settings (34031).
bool StartValue(const char* subKey, std::string& start);
// The folder LINQUET.INI is read from, with a trailing "\": the folder of
// the library file, "" when its path holds no "\".
std::string SettingsFolder();
// Reads LINQUET.INI from folder (with or without a trailing "\") in place
// of the library's own folder; null or "" returns to the library's. Tests
// use it: the library's folder is the build's.
void SetSettingsFolder(const char* folder);
// Stores a new login in the slot of connection n, password first, without
// connecting again; false when n is not in use.
bool StoreLogin(int n, const char* userId, const char* password);
// The communication area of connection n, null when n is not in use.
SQLCA* ConnectionArea(int n);

// Rewrites the markers of text into host-variable names (:a0, :a1 ...);
// the length stays. Markers inside quoted literals and identifiers are
// left alone. Returns the number rewritten.
int RewriteMarkers(const std::string& text, std::string& out);

// One marker found by the rewrite, in text order: its two letters.
std::vector<std::string> MarkersOf(const std::string& text);

// Values bound from an argument list live here until the statement ran.
struct Binding {
  std::deque<std::int32_t> longs;
  std::deque<std::int16_t> shorts;
  std::deque<double> reals;
  std::deque<float> floats;
};

// Describes the inputs of a prepared statement into a descriptor that fits;
// null with *id set when it fails.
SQLDA* DescribeInputs(SQLCA* ca, const char* statement, a_sql_statement_number* handle, int kind, int* id);
// Describes the output columns; null with *id set when it fails.
SQLDA* DescribeOutputs(SQLCA* ca, const char* statement, a_sql_statement_number* handle, int* id,
                       int allocId);

// Binds the inputs of text (as the caller wrote it) from the argument list,
// one marker after the other; false when an argument does not fit its
// marker or the counts differ.
bool BindArguments(const std::string& text, SQLDA* inputs, va_list* args, Binding& storage);
// Binds a field array; for inputs each record is checked against the
// marker at its place, and the array must hold one record per marker. A
// string record may stand at a "#DT" or "#TM" marker: the date or time as
// text, as an argument list passes them. False on a mismatch.
bool BindFields(SQLDA* descriptor, TagFIELDEXP* fields, const std::vector<std::string>* markers);
// Points output column i at the i-th pointer of the list; fixed characters
// are read as strings, time-stamp texts as structures.
void BindOutputs(SQLDA* outputs, va_list* args);
void ReadAsStrings(SQLDA* outputs);

// A name made of letters, digits and "_" (and dots where allowed), of at
// most maxLength characters.
bool IsIdentifier(const char* name, std::size_t maxLength, bool allowDots);

}  // namespace linquet
