#pragma once
// CScanUpdate: a cursor fetched for update, with positioned update, delete
// and insert.
#include "sqelta/Scan.h"

class CScanUpdate : public CScan {
 public:
  CScanUpdate(CSqlUser* user, CString name);
  CScanUpdate(const CScanUpdate& other) = default;
  CScanUpdate& operator=(const CScanUpdate& other) = default;

  long Get(tagGET_MODE mode, ...) override;
  // kind 1: the UPDATE text (without WHERE) runs on the current row with
  // the values that follow; kind 2: a null text deletes the current row,
  // else the DELETE text runs on it. 1 when the user's last code is 0.
  int Modify(short kind, const char* text, ...) override;
  // An INSERT through the cursor; 1 on success.
  virtual int Insert(const char* text, ...);
};
