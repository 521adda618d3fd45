// The column layout of the extended list, kept in the registry (one
// sub-key per column) or in an ini file.
#include "select/Rowlex.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One column's settings on their way between the list view and the storage. A width or subItem of
// -1 means that no value is known.
struct ColumnLayout {
  int column = 0;
  CString heading;
  int format = 0;
  int width = -1;
  int subItem = -1;
};

// The description of a column as the list view gives it; false when it
// cannot be read.
bool ReadLayout(const CListCtrl& list, int i, ColumnLayout& layout) {
  char heading[256] = {};
  LVCOLUMN description{};
  description.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  description.pszText = heading;
  description.cchTextMax = sizeof heading;
  // The list view fills the caller's buffer through pszText, so the heading must be copied into
  // the layout before this function returns.
  if (!list.GetColumn(i, &description)) return false;
  layout = {i, heading, description.fmt, description.cx, description.iSubItem};
  return true;
}

// "Column#3": the sub-keys this list writes, and removes when its columns
// are fewer.
bool IsColumnKeyName(const CString& name, int& number) {
  const char* text = name.GetString();
  // The digits start after the seven characters of "Column#", and a name with nothing behind them
  // is refused.
  if (std::strncmp(text, "Column#", 7) != 0 || text[7] == 0) return false;
  for (const char* p = text + 7; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  // Six digits at most keep atoi well inside the range of int. "Column#12" gives 12, while
  // "Column#1a" and "Column#1234567" are refused and leave number untouched.
  if (std::strlen(text + 7) > 6) return false;
  number = std::atoi(text + 7);
  return true;
}

// Builds the registry path of one column: "Software\\List", "Column" and 3 give
// "Software\\List\\Column#3". The last part must keep the form IsColumnKeyName accepts, or
// outdated keys are no longer found.
CString KeyPath(const CString& subKey, const char* name, int i) {
  CString path;
  path.Format("%s\\%s#%d", subKey.GetString(), name, i);
  return path;
}

// An ini section has no sub-sections, so the index goes into the key name itself, as in
// "nWidth#2". Storing and restoring must build the names alike.
CString ProfileKey(const char* name, int i) {
  CString key;
  key.Format("%s#%d", name, i);
  return key;
}

// The profile functions write strings only, so numbers go out as decimal text, which
// GetPrivateProfileInt reads back.
void WriteProfileNumber(const CString& section, const CString& key, int value, const CString& file) {
  CString text;
  text.Format("%d", value);
  ::WritePrivateProfileString(section, key, text, file);
}

}  // namespace

// Both forms merely remember the place; columns are written or read by StorePersistStorage and
// RestorePersistStorage. Setting one place does not clear the other, and the registry is tried
// first if both are set.
void CRowlex::SetPersistStorage(HKEY root, CString subKey) { m_persistKey.SetKey(root, subKey); }

void CRowlex::SetPersistStorage(const CString& fileName, const CString& section) {
  m_csPersistFile = fileName;
  m_csPersistSection = section;
}

// A registry key that cannot be opened is no failure yet: the ini file, if named, is the second
// choice. FALSE means that neither place could be used.
BOOL CRowlex::StorePersistStorage() {
  // No storage set: the registry key has no root, and no file is named.
  if (m_persistKey.GetRoot() && m_persistKey.OpenKey(TRUE)) return StoreToRegistry();
  if (!m_csPersistFile.IsEmpty()) return StoreToProfile();
  return FALSE;
}

// Looks in the same order as StorePersistStorage, so the layout is read from where it was written.
// Once the registry key opens its answer is final; an empty key gives FALSE without a look at the
// ini file.
BOOL CRowlex::RestorePersistStorage() {
  if (m_persistKey.GetRoot() && m_persistKey.OpenKey(TRUE)) return RestoreFromRegistry();
  if (!m_csPersistFile.IsEmpty()) return RestoreFromProfile();
  return FALSE;
}

bool CRowlex::StoreToRegistry() {
  // A column deleted since the last store must not come back: the column
  // keys at or beyond the count go first (only keys of the form we write).
  CStringArray existing;
  // All names are collected before the first deletion, because removing keys during an enumeration
  // would upset its index.
  m_persistKey.GetKeys(existing);
  const CString subKey = m_persistKey.GetSubkey();
  // The path was fetched before the key is closed; the deletions below work from the root and full
  // paths and need no open key.
  m_persistKey.CloseKey();
  for (INT_PTR k = 0; k < existing.GetSize(); ++k) {
    int number = 0;
    // With three columns the valid keys are Column#0 to Column#2. Column#3 and above are removed,
    // and keys with other names are left alone.
    if (IsColumnKeyName(existing[k], number) && number >= m_nColumnCount) {
      ::RegDeleteKey(m_persistKey.GetRoot(), subKey + "\\" + existing[k]);
    }
  }
  for (int i = 0; i < m_nColumnCount; ++i) {
    ColumnLayout layout;
    // A column that cannot be read or opened is skipped, and the others are still stored.
    if (!ReadLayout(*this, i, layout)) continue;
    CRegistryAccess column(HKEY_CURRENT_USER, KeyPath(subKey, "Column", i));
    if (!column.OpenKey(TRUE)) continue;
    column.SetValueData("nColumn", (DWORD)i);
    column.SetValueData("sColumnHeading", layout.heading);
    column.SetValueData("nFormat", (DWORD)layout.format);
    // Registry numbers are unsigned. The cast keeps the bits, and the cast back to int when
    // restoring gives the same value, even for -1.
    column.SetValueData("nWidth", (DWORD)layout.width);
    column.SetValueData("nSubItem", (DWORD)layout.subItem);
  }
  return true;
}

bool CRowlex::RestoreFromRegistry() {
  CStringArray names;
  m_persistKey.GetKeys(names);
  const CString subKey = m_persistKey.GetSubkey();
  // No sub-keys means that no layout was ever stored; the caller learns this from false, and the
  // list stays as it is.
  if (names.GetSize() == 0) {
    m_persistKey.CloseKey();
    return false;
  }
  CString previousHeading;
  for (INT_PTR k = 0; k < names.GetSize(); ++k) {
    CRegistryAccess column(HKEY_CURRENT_USER, subKey + "\\" + names[k]);
    if (!column.OpenKey(TRUE)) continue;
    ColumnLayout layout;
    DWORD number = 0;
    column.GetValueData("nColumn", number, TRUE);
    layout.column = (int)number;
    // The heading of the column before is the starting value for the read that follows.
    layout.heading = previousHeading;
    column.GetValueData("sColumnHeading", layout.heading, TRUE);
    // The variable is shared by all the reads, so it is set to its default before each one;
    // otherwise the value of the previous setting could pass for this one.
    number = 0;
    column.GetValueData("nFormat", number, TRUE);
    layout.format = (int)number;
    number = (DWORD)-1;
    column.GetValueData("nWidth", number, TRUE);
    layout.width = (int)number;
    number = (DWORD)-1;
    column.GetValueData("nSubItem", number, TRUE);
    layout.subItem = (int)number;
    // Columns are added to those the list already has; nothing is removed first. Restoring
    // therefore belongs before the list gets columns of its own.
    InsertColumn(layout.column, layout.heading, layout.format, layout.width, layout.subItem);
    previousHeading = layout.heading;
  }
  return true;
}

bool CRowlex::StoreToProfile() {
  const CString& file = m_csPersistFile;
  const CString& section = m_csPersistSection;
  // The count decides how many columns are read back. After a change from three columns to two,
  // the old keys ending in "#2" stay in the file but are no longer read, so no clean-up is needed
  // here.
  WriteProfileNumber(section, "nColumnCount", m_nColumnCount, file);
  for (int i = 0; i < m_nColumnCount; ++i) {
    ColumnLayout layout;
    if (!ReadLayout(*this, i, layout)) continue;
    WriteProfileNumber(section, ProfileKey("nColumn", i), i, file);
    ::WritePrivateProfileString(section, ProfileKey("sColumnHeading", i), layout.heading, file);
    WriteProfileNumber(section, ProfileKey("nFormat", i), layout.format, file);
    WriteProfileNumber(section, ProfileKey("nWidth", i), layout.width, file);
    WriteProfileNumber(section, ProfileKey("nSubItem", i), layout.subItem, file);
  }
  return true;
}

bool CRowlex::RestoreFromProfile() {
  const CString& file = m_csPersistFile;
  const CString& section = m_csPersistSection;
  const int count = (int)::GetPrivateProfileInt(section, "nColumnCount", 0, file);
  // Zero is also the default for a missing file, section or key, so all of these are reported as
  // nothing to restore.
  if (count == 0) return false;
  for (int i = 0; i < count; ++i) {
    char heading[256] = {};
    ::GetPrivateProfileString(section, ProfileKey("sColumnHeading", i), "", heading, 256, file);
    InsertColumn((int)::GetPrivateProfileInt(section, ProfileKey("nColumn", i), 0, file), heading,
                 (int)::GetPrivateProfileInt(section, ProfileKey("nFormat", i), 0, file),
                 (int)::GetPrivateProfileInt(section, ProfileKey("nWidth", i), 0, file),
                 (int)::GetPrivateProfileInt(section, ProfileKey("nSubItem", i), 0, file));
  }
  return true;
}
