#pragma once
// CdbAdminAccess: the statements of the admin database (companies, the user
// catalogue tree and articles, macros) on the admin connection.
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "framework/WordArray.h"
#include "sqelta/SqlUser.h"

class CdbAdminAccess : public CObject {
 public:
  explicit CdbAdminAccess(CSqlUser* admin) : m_pUser(admin) {}

  int GetProviders(short parity, CWordArray& ids, CStringArray& shortNames, CStringArray& names);
  int GetTreeValues(short parent, short kind, CWordArray& ids, CStringArray& values);
  int GetRefIdsByProvider(short provider, short function, short family, CWordArray& ids);
  int FindRefIds(short provider, const CString& text, short column, short mode, int userOnly, CWordArray& ids);
  int GetMacros(CWordArray& ids, CStringArray& names);

 private:
  CSqlUser* m_pUser;
};
