// The chooser's reading of the tablet file: one configuration per section.
#include <vector>

#include "pelmic/LogFile.h"
#include "tabulon/TabulonCheckListDlg.h"
#include "tabulon/TabulonIds.h"

namespace {

// A profile list read whole: the buffer grows until the list fits, so no
// name or line is ever cut. Each entry ends with a zero, the list with another.
template <typename Read>
std::vector<CString> ReadWholeList(Read read) {
  std::vector<char> buffer(8192);
  for (;;) {
    const DWORD got = read(buffer.data(), DWORD(buffer.size()));
    if (got + 2 < buffer.size() || buffer.size() >= (1u << 26)) {
      std::vector<CString> entries;
      for (DWORD i = 0; i < got && buffer[i];) {
        CString entry(&buffer[i]);
        i += DWORD(entry.GetLength()) + 1;
        entries.push_back(entry);
      }
      return entries;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

BOOL CTabulonCheckListDlg::LoadFromFile() {
  if (m_csTabletFile.IsEmpty()) return FALSE;
  CFileStatus status;
  if (!CFile::GetStatus(m_csTabletFile, status)) return FALSE;
  if (!LoadTabulonName() || !LoadTabulonContent()) return FALSE;
  FillTabulon();
  return TRUE;
}

BOOL CTabulonCheckListDlg::LoadTabulonName() {
  const CString file = m_csTabletFile;
  const std::vector<CString> names = ReadWholeList(
      [&](LPSTR buffer, DWORD size) { return ::GetPrivateProfileSectionNames(buffer, size, file); });
  if (names.empty()) return FALSE;
  for (const CString& name : names) {
    void* previous = nullptr;
    // A name met twice keeps the later section's configuration.
    if (m_mapConfigs.Lookup(name, previous)) delete static_cast<CTabulonConfig*>(previous);
    auto* config = new CTabulonConfig;
    config->m_csName = name;
    config->m_bShown = TRUE;
    m_mapConfigs.SetAt(name, config);
    if (!m_bFilterActive && m_checkList.m_hWnd && m_checkList.FindStringExact(-1, name) < 0)
      m_checkList.AddString(name);
  }
  return TRUE;
}

BOOL CTabulonCheckListDlg::LoadTabulonContent() {
  CString param;
  param.LoadString(IDS_TABULON_PARAM);
  const CString file = m_csTabletFile;
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    auto* config = static_cast<CTabulonConfig*>(value);
    const std::vector<CString> lines = ReadWholeList(
        [&](LPSTR buffer, DWORD size) { return ::GetPrivateProfileSection(name, buffer, size, file); });
    CString key;
    for (const CString& line : lines) {
      // A line without "=" is a value under the key of the line before.
      CString text = line;
      const int equals = line.Find('=');
      if (equals >= 0) {
        key = line.Left(equals);
        text = line.Mid(equals + 1);
      }
      if (key.CompareNoCase(param) == 0) config->ReadParam(text);
      else config->ReadPicture(text, m_csDirectory);
    }
    config->CheckCellSize();
  }
  return TRUE;
}
