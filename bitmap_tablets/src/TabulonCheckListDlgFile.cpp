// The chooser's reading of the tablet file: a configuration for every
// section, listed, then each section's lines read into its configuration.
#include "tabulon/TabulonCheckListDlg.h"
#include "tabulon/TabulonFileReader.h"
#include "tabulon/TabulonIds.h"

BOOL CTabulonCheckListDlg::LoadFromFile() {
  if (m_csTabletFile.IsEmpty()) return FALSE;
  CFileStatus status;
  if (!CFile::GetStatus(m_csTabletFile, status)) return FALSE;
  if (!LoadTabulonName() || !LoadTabulonContent()) return FALSE;
  FillTabulon();
  return TRUE;
}

BOOL CTabulonCheckListDlg::LoadTabulonName() {
  CTabulonFileReader reader(m_csTabletFile, m_csDirectory);
  if (!reader.ReadNames()) return FALSE;
  for (int i = 0; i < reader.GetCount(); ++i) {
    const CString name = reader.GetName(i);
    void* previous = nullptr;
    // A configuration of the same name already here gives way to the file's.
    if (m_mapConfigs.Lookup(name, previous)) delete static_cast<CTabulonConfig*>(previous);
    m_mapConfigs.SetAt(name, reader.Detach(name));
    if (!m_bFilterActive && m_checkList.m_hWnd && m_checkList.FindStringExact(-1, name) < 0)
      m_checkList.AddString(name);
  }
  return TRUE;
}

BOOL CTabulonCheckListDlg::LoadTabulonContent() {
  const CTabulonFileReader reader(m_csTabletFile, m_csDirectory);
  CString param;
  param.LoadString(IDS_TABULON_PARAM);
  CString name;
  void* config = nullptr;
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    m_mapConfigs.GetNextAssoc(pos, name, config);
    if (config) reader.ReadContent(*static_cast<CTabulonConfig*>(config), param);
  }
  return TRUE;
}
