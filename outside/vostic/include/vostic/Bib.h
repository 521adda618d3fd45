#pragma once
// CBib: a symbol library, an object-store file of the database objects.
// Its description record holds the user, a salted hash of the password and
// the lists of models and connection types; its symbols are CSym objects.
// Opening holds nothing: between Close and the next Open the file is free
// for another CBib, here or in another process.
#include "vostic/Att.h"
#include "vostic/Cnct.h"

#include "sqelta/SqlUser.h"

#include <afx.h>

#include <cstdint>
#include <vector>

class CBibInfo;

class CBib : public CSqlUser {
 public:
  // The second argument is kept for the callers' form.
  CBib(const char* path, int mode);
  ~CBib();
  CBib(const CBib&) = delete;
  CBib& operator=(const CBib&) = delete;

  // Opens the store at the constructor's path (or `path` when given).
  // A library with a description refuses another user or password; a
  // store without one (a new file) takes them for CreateInternalStruct.
  // The owner word is accepted as given. Non-zero on success.
  int Open(const char* user, const char* password, const char* owner, const char* path);
  // Open, BeginTrans(nullptr) and both lists' DBInit in one: the file is
  // opened and the description read once. On failure nothing is held and
  // the library is closed, as after a refused Open.
  int OpenInTransaction(const char* user, const char* password, const char* owner, const char* path);
  void Close(int mode);
  BOOL IsOpen() const { return m_bOpen; }
  // Defines the library's classes and writes its description with the
  // user, the password and empty lists; non-zero on success.
  int CreateInternalStruct();

  CListModel* GetListModel() { return &m_models; }
  CListCnctType* GetListCnctType() { return &m_types; }
  // The path the library was opened on.
  CString GetBibName() const { return m_strPath; }

  // The description record, read or written whole (the lists call these).
  int ReadDescription(bool models, bool types);
  int WriteDescription();

 private:
  int OpenStore(const char* user, const char* password, const char* owner, const char* path, bool begin);
  void TakeLists(const CBibInfo& info, bool models, bool types);

  CString m_strPath;
  BOOL m_bOpen = FALSE;
  CString m_strUser;
  std::vector<std::uint8_t> m_salt, m_hash;
  CListModel m_models;
  CListCnctType m_types;
};
