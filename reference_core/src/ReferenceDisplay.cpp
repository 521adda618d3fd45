// A reference as one line of text (the displayed properties), and the
// property sheet that shows it.
#include "KelvaneKeys.h"
#include "ModuleString.h"
#include "kelvane/Reference.h"
#include "kelvane/ReferencePropertySheet.h"
#include "rowlex/RWXRegistryAccess.h"

#include <afxwin.h>

// Shared by all references and filled by the first GetString; as long as it holds entries, the
// registry is not read again.
CStringArray CReference::static_saPropertiesFormat;

namespace {

// The keywords, in their default order.
enum : UINT { IDS_COUNT = 26254, IDS_NAME, IDS_LABEL, IDS_PROVIDER, IDS_CATALOG };
constexpr UINT kKeywords[] = {IDS_COUNT, IDS_NAME, IDS_LABEL, IDS_PROVIDER, IDS_CATALOG};
constexpr const char* kInvalid = "Invalid!";

}  // namespace

// The two arrays run in parallel: data[i] belongs to names[i]. Both are emptied first, so a key
// that cannot be opened leaves no old entries behind.
BOOL CReference::ReadPropertiesFormat(CStringArray& names, CDWordArray& data) {
  names.RemoveAll();
  data.RemoveAll();
  CRWXRegistryAccess key(HKEY_CURRENT_USER, kelvane::kDisplayedPropertiesKey);
  if (!key.OpenKey(1)) return FALSE;
  return key.GetValues(names, data) == 0;
}

CString CReference::GetString() {
  CString line;
  GetString(line);
  return line;
}

void CReference::GetString(CString& line) {
  if (static_saPropertiesFormat.GetSize() == 0) {
    CStringArray names;
    CDWordArray data;
    if (ReadPropertiesFormat(names, data)) {
      const INT_PTR count = names.GetSize();
      static_saPropertiesFormat.SetSize(count);
      // A value whose position lies outside the list names no place: it is
      // left out, as the "Format" page leaves it out.
      for (INT_PTR i = 0; i < count; ++i) {
        // The low word is the position and a high word of 1 means shown: 0x00010002 puts the name
        // at index 2, while 0x00000002 leaves that place blank.
        const DWORD position = LOWORD(data[i]);
        if (position < static_cast<DWORD>(count))
          static_saPropertiesFormat[position] = HIWORD(data[i]) == 1 ? names[i] : CString();
      }
    }
    // The default applies when the settings could not be read or hold no values. If they hold
    // entries that are all hidden, the list still has a size, and the line stays empty.
    if (static_saPropertiesFormat.GetSize() == 0) {
      for (UINT id : kKeywords) static_saPropertiesFormat.Add(kelvane::ModuleString(id));
    }
  }
  line.Empty();
  CString value;
  for (INT_PTR i = 0; i < static_saPropertiesFormat.GetSize(); ++i) {
    const CString entry = static_saPropertiesFormat[i];
    // Hidden entries are skipped before the tab is added, so they leave no blank column.
    if (entry.IsEmpty()) continue;
    if (!line.IsEmpty()) line += '\t';
    // A text that is no keyword repeats the value before it.
    if (entry == kelvane::ModuleString(IDS_COUNT)) {
      value.Format("%d", static_cast<int>(GetCount(nullptr)));
    } else if (entry == kelvane::ModuleString(IDS_NAME) || entry == kelvane::ModuleString(IDS_LABEL)) {
      if (!IsLoaded(LOADED_REF)) Get();
      value = entry == kelvane::ModuleString(IDS_NAME) ? GetName() : GetLabel();
    } else if (entry == kelvane::ModuleString(IDS_PROVIDER) || entry == kelvane::ModuleString(IDS_CATALOG)) {
      // Loading comes before the lock, which protects just the copy of the text.
      if (!IsLoaded(LOADED_PROVIDER)) LoadProvider();
      CSingleLock lock(&m_lock, TRUE);
      value = entry == kelvane::ModuleString(IDS_PROVIDER) ? m_sProviderName : m_sCatalogName;
    }
    // No value is ever appended empty, so a non-empty line reliably means that a column precedes
    // and a tab is due. The replacement also stays in value for a following text that is no
    // keyword.
    if (value.IsEmpty()) value = kInvalid;
    line += value;
  }
}

// An open sheet is brought to the front. A sheet object whose window has been closed is kept and
// given a new window, so there is at most one sheet per reference.
void CReference::DisplayProperties() {
  if (m_pPropertySheet && m_pPropertySheet->m_hWnd) {
    m_pPropertySheet->SetActiveWindow();
    return;
  }
  if (!m_pPropertySheet) m_pPropertySheet = new CReferencePropertySheet(GetName(), nullptr, 0, this);
  m_pPropertySheet->Create();
}

CReferencePropertySheet* CReference::GetPropertySheet() { return m_pPropertySheet; }

void CReference::DeletePropertySheet() {
  CReferencePropertySheet* sheet = m_pPropertySheet;
  // The member is cleared before the window goes, so code that runs during the destruction and
  // asks for the sheet gets null instead of a dying object.
  m_pPropertySheet = nullptr;
  if (!sheet) return;
  // The window is destroyed while its C++ object is still whole, since its pages handle messages
  // on the way.
  if (sheet->m_hWnd) sheet->DestroyWindow();
  delete sheet;
}
