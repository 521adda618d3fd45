// The chooser's reading of the tablet file: the reader's configurations
// taken over, one per section, and listed.
#include "tabulon/TabulonCheckListDlg.h"
#include "tabulon/TabulonFileReader.h"

BOOL CTabulonCheckListDlg::LoadFromFile() {
  CTabulonFileReader reader(m_csTabletFile, m_csDirectory);
  if (!reader.Read()) return FALSE;
  for (int i = 0; i < reader.GetCount(); ++i) {
    const CString name = reader.GetName(i);
    void* previous = nullptr;
    // A configuration of the same name already here gives way to the file's.
    if (m_mapConfigs.Lookup(name, previous)) delete static_cast<CTabulonConfig*>(previous);
    m_mapConfigs.SetAt(name, reader.Detach(name));
    if (!m_bFilterActive && m_checkList.m_hWnd && m_checkList.FindStringExact(-1, name) < 0)
      m_checkList.AddString(name);
  }
  FillTabulon();
  return TRUE;
}
