#pragma once
// CScan: a named cursor walked row by row. Two cursors open at the same
// time on one connection need different names; CScan(CSqlUser*) hands out
// the names "1", "2", ... from a module-wide counter. The destructor does
// not free an open cursor: callers call Free.
#include "framework/String.h"
#include "linquet/LinquetTypes.h"
#include "sqelta/SqlUser.h"

enum tagGET_MODE : int { GET_NEXT = 0, GET_FIRST = 1, GET_LAST = 2 };

class CScan {
 public:
  CScan();
  explicit CScan(CSqlUser* user);
  CScan(CSqlUser* user, const char* name);
  CScan(CSqlUser* user, CString name);
  CScan(const CScan& other);
  CScan& operator=(const CScan& other);
  virtual ~CScan() = default;

  // Opens the cursor; the values of the statement's markers follow. 1 on
  // success.
  int Init(const char* text, ...);
  // One output pointer per column follows. 1 a row, 100 no more rows, 0 an
  // error.
  virtual long Get(tagGET_MODE mode, ...);
  // A plain scan cannot modify: beeps and returns 0.
  virtual int Modify(short kind, const char* text, ...);
  int Free();
  void ShowError();

  const CString& GetName() const { return m_strName; }
  TagSCANCURSOR* GetCursor() { return &m_cursor; }

  // Restarts the module-wide name counter (tests).
  static void ResetNameCounter();

 protected:
  // The SQL link's result kept in the user, as Get reports it.
  long KeepFetch(int code);
  int Keep(int code);

  int m_nConnect = 0;
  TagSCANCURSOR m_cursor{};
  CString m_strName;
  CSqlUser* m_pUser = nullptr;
};
