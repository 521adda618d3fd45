// The chooser's layout in the registry: one value per tablet
// ("side;columns;rows;shown;order"), the family and the tooltip switch.
#include "pelmic/Registry.h"
#include "tabulon/BitmapTablet.h"
#include "tabulon/TabulonCheckListDlg.h"

namespace {

constexpr const char* kKeyClass = "Tabulon";
constexpr const char* kFamily = "FamilleDEnveloppe";
constexpr const char* kShowTooltip = "ShowTooltip";
// ValideBoutonZelvor and the two radio handlers spell this name out themselves, so a change has to
// be made there as well.
constexpr const char* kKit = "KitZelvorHS";

// The loading defaults a value's missing fields take.
constexpr DWORD kDefaults[5] = {20552, 1, 1, 1, 0};

}  // namespace

BOOL CTabulonCheckListDlg::WriteRegistry() {
  // Takes the tooltip box into m_bShowTooltips, which is saved at the end.
  if (m_hWnd) UpdateData(TRUE);
  if (m_csRegistryKey.IsEmpty()) return FALSE;
  CRegistry key(HKEY_CURRENT_USER, m_csRegistryKey, kKeyClass);
  for (POSITION pos = m_mapConfigs.GetStartPosition(); pos;) {
    CString name;
    void* value = nullptr;
    m_mapConfigs.GetNextAssoc(pos, name, value);
    auto* config = static_cast<CTabulonConfig*>(value);
    // Tablets outside the present list are not written, so a value saved for them earlier stays as
    // it was.
    if (FindEntry(name) < 0) continue;
    int columns = 1, rows = 1;
    if (config->m_bShown && config->m_pTablet && config->m_pTablet->m_hWnd) {
      columns = config->m_pTablet->GetNbBitmapX();
      rows = config->m_pTablet->GetNbBitmapY();
      CBitmapTablet::DeleteInfoBulle();
    }
    CString text;
    // A shown tablet docked at 20552 with 3 columns and 4 rows, second in order, gives
    // "20552;3;4;1;2". ReadRegistry relies on this sequence of fields.
    text.Format("%d;%d;%d;%d;%d", config->m_wSide, columns, rows, config->m_bShown ? 1 : 0, config->m_nOrder);
    key.SetString(name, text);
  }
  key.SetString(kFamily, m_csFamily);
  key.SetDWord(kShowTooltip, m_bShowTooltips ? 1 : 0);
  return TRUE;
}

// Fills six parallel arrays, where one index means one tablet. TRUE says only that there is a
// registry key to read: the arrays may still be empty.
BOOL CTabulonCheckListDlg::ReadRegistry(CStringArray& names, CWordArray& sides, CDWordArray& columns,
                                        CDWordArray& rows, CWordArray& shown, CDWordArray& orders) {
  if (m_csRegistryKey.IsEmpty()) return FALSE;
  if (m_hWnd) UpdateData(TRUE);
  names.RemoveAll();
  sides.RemoveAll();
  columns.RemoveAll();
  rows.RemoveAll();
  shown.RemoveAll();
  orders.RemoveAll();
  CRegistry user(HKEY_CURRENT_USER, m_csRegistryKey, kKeyClass);
  CStringArray valueNames, values;
  const long status = user.GetStrings(valueNames, values);
  // Without per-user values the installation's key gives family and switch.
  const bool fromMachine = status != 0 || valueNames.GetSize() == 0;
  CRegistry machine(HKEY_LOCAL_MACHINE, m_csRegistryKey, kKeyClass);
  CRegistry& key = fromMachine ? machine : user;
  if (!fromMachine) {
    for (int i = 0; i < valueNames.GetSize(); ++i) {
      const CString& name = valueNames[i];
      // The settings share the key with the tablets and must not be taken for tablet names. Case
      // is ignored, as the registry does for value names.
      if (!name.CompareNoCase(kShowTooltip) || !name.CompareNoCase(kFamily) || !name.CompareNoCase(kKit)) continue;
      CStringArray fields;
      tabulon::SplitFields(values[i], fields);
      DWORD numbers[5];
      // "20551;2" gives 20551 and 2, then the defaults 1, 1 and 0. Numbers are cut to 16 bits, so
      // 70000 becomes 4464.
      for (int f = 0; f < 5; ++f)
        numbers[f] = f < fields.GetSize() ? WORD(tabulon::ReadNumber(fields[f])) : kDefaults[f];
      names.Add(name);
      sides.Add(WORD(numbers[0]));
      columns.Add(numbers[1]);
      rows.Add(numbers[2]);
      shown.Add(WORD(numbers[3]));
      orders.Add(numbers[4]);
    }
  }
  if (key.GetString(kFamily, m_csFamily) != 0) m_csFamily.Empty();
  DWORD show = 0;
  // Without a saved switch the value given to Create stays.
  if (key.GetDWord(kShowTooltip, show) == 0) m_bShowTooltips = show != 0;
  // Shows the switch in the box at once. Otherwise the next UpdateData(TRUE), as in CreateTabulon,
  // would bring the old state back.
  if (m_hWnd) UpdateData(FALSE);
  return TRUE;
}

BOOL CTabulonCheckListDlg::CreateFromRegistry() {
  CStringArray names;
  CWordArray sides, shown;
  CDWordArray columns, rows, orders;
  if (!ReadRegistry(names, sides, columns, rows, shown, orders)) return FALSE;
  // Indexes by ascending order; equal orders keep the registry's order.
  CArray<int, int> sorted;
  // Insertion by order: saved orders 2, 0 and 2 give the indexes 1, 0, 2. Creation follows this
  // sequence because CreateTabulon numbers the tablets anew as it goes.
  for (int i = 0; i < names.GetSize(); ++i) {
    int at = 0;
    while (at < sorted.GetSize() && orders[sorted[at]] <= orders[i]) ++at;
    sorted.InsertAt(at, i);
  }
  for (int s = 0; s < sorted.GetSize(); ++s) {
    const int i = sorted[s];
    CTabulonConfig* config = GetConfig(names[i]);
    // A saved tablet that the file no longer contains is passed over.
    if (!config) continue;
    // A side that is no docking command docks right.
    config->m_wSide = sides[i] >= 20551 && sides[i] <= 20554 ? sides[i] : WORD(20552);
    config->m_nColumns = int(columns[i]) > 0 ? int(columns[i]) : 1;
    config->m_nRows = int(rows[i]) > 0 ? int(rows[i]) : 1;
    config->m_bShown = shown[i] != 0;
    // Holds for tablets that are not created now. For the others CreateTabulon puts in its own
    // number, which closes gaps in the saved orders.
    config->m_nOrder = int(orders[i]);
    if (config->m_bShown && !config->m_pTablet) CreateTabulon(0, config);
  }
  return TRUE;
}
