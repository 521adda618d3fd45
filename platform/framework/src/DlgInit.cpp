// ExecuteDlgInit: the DLGINIT records of a dialog (control id, message,
// length, data), which fill list and combo boxes with their strings.
#include "framework/Wnd.h"

#include "framework/AfxModule.h"
#include "win32/ByteIO.h"

#include <string>
#include <vector>

namespace {

// The 16-bit messages of the records as the resource editors write them.
constexpr WORD kWin16AddString = 0x0401;       // LB_ADDSTRING
constexpr WORD kWin16ComboAddString = 0x0403;  // CB_ADDSTRING
constexpr WORD kComboExInsertItem = 0x1234;    // CBEM_INSERTITEM
constexpr UINT kCbemInsertItem = WM_USER + 1;
constexpr UINT kCbeifText = 0x00000001;

// COMBOBOXEXITEM as the extended combo box reads it.
struct ComboBoxExItem {
  UINT mask;
  INT_PTR iItem;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int iOverlay;
  int iIndent;
  LPARAM lParam;
};

struct DlgInitRecord {
  WORD nIDC;
  UINT message;
  std::string text;  // the data up to its terminating null
};

UINT MappedMessage(WORD message) {
  switch (message) {
    case kWin16AddString: return LB_ADDSTRING;
    case kWin16ComboAddString: return CB_ADDSTRING;
    case kComboExInsertItem: return kCbemInsertItem;
  }
  return message;
}

// The records of a block, or false when the block is damaged: a record
// running past the end, or no terminating 0.
bool ReadRecords(tv::ByteReader in, std::vector<DlgInitRecord>& records) {
  for (;;) {
    const WORD nIDC = in.U16();
    if (!in.ok()) return false;
    if (nIDC == 0) return true;
    const WORD message = in.U16();
    const DWORD length = in.U32();
    if (!in.ok() || length > in.remaining()) return false;
    auto data = in.View(length);
    std::string text(data.begin(), data.end());
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    records.push_back(DlgInitRecord{nIDC, MappedMessage(message), std::move(text)});
  }
}

// Sends the records' strings; FALSE when a list refuses one.
BOOL Apply(HWND hDlg, std::vector<DlgInitRecord>& records) {
  for (auto& record : records) {
    LRESULT result = 0;
    if (record.message == LB_ADDSTRING || record.message == CB_ADDSTRING) {
      result = ::SendDlgItemMessage(hDlg, record.nIDC, record.message, 0, reinterpret_cast<LPARAM>(record.text.c_str()));
    } else if (record.message == kCbemInsertItem) {
      ComboBoxExItem item{};
      item.mask = kCbeifText;
      item.iItem = -1;
      item.pszText = record.text.data();
      result = ::SendDlgItemMessage(hDlg, record.nIDC, kCbemInsertItem, 0, reinterpret_cast<LPARAM>(&item));
    } else {
      continue;  // records of other messages are not the framework's to send
    }
    if (result == -1) return FALSE;  // LB_ERR / CB_ERR
  }
  return TRUE;
}

BOOL ExecuteBlock(CWnd* pWnd, const void* data, size_t size) {
  std::vector<DlgInitRecord> records;
  if (!ReadRecords(tv::ByteReader(data, size), records)) return FALSE;
  if (!Apply(pWnd->m_hWnd, records)) return FALSE;
  // Every control has its lists now: tell them.
  pWnd->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, FALSE, FALSE);
  return TRUE;
}

}  // namespace

BOOL CWnd::ExecuteDlgInit(LPCSTR lpszResourceName) {
  if (!lpszResourceName) return TRUE;
  HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
  HRSRC hResource = ::FindResource(hInst, lpszResourceName, RT_DLGINIT);
  if (!hResource) return TRUE;  // a dialog without lists to fill
  const void* data = ::LockResource(::LoadResource(hInst, hResource));
  if (!data) return FALSE;
  return ExecuteBlock(this, data, ::SizeofResource(hInst, hResource));
}

// A block in the caller's memory has no size of its own: it is read no
// further than 64 KB, the most a dialog's initialisation data holds.
BOOL CWnd::ExecuteDlgInit(LPVOID lpResource) {
  if (!lpResource) return TRUE;
  constexpr size_t kMaxBlock = 0x10000;
  return ExecuteBlock(this, lpResource, kMaxBlock);
}
