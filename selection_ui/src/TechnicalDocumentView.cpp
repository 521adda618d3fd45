// The technical-document view: the documents of one article, or every
// catalogue's by document type, opened through the desktop's opener or, for
// a page of a document, through the program associated with its file.
#include "select/TechnicalDocumentView.h"
#include "StringOf.h"
#include "WideText.h"

#include "Settings.h"
#include "select/Connection.h"
#include "select/FrameSheet.h"
#include "select/RegistryAccess.h"
#include "select/SelectApi.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"
#include "win32/PathMap.h"
#include "win32/WinText.h"

#include <filesystem>
#include <string>
#include <vector>

// Shows technical documents as a tree in one shared dialog and opens the chosen one. The static
// calls go through EnsureView to the single instance. Filling the tree stores each document's file
// name in m_files under its id, and the same id is the item's data, by which the buttons find the
// name again. Catalogue and type levels are filled only when expanded. The folder is read from the
// registry on first need. The object deletes itself with its window, so the shared pointer must be
// cleared then.
CTechnicalDocumentView* CTechnicalDocumentView::m_staticWnd = nullptr;
// Stored by Select on each call; OnInitDialog shows the link button when bit 0 is set.
int CTechnicalDocumentView::m_pTypeConfig = 0;
// Empty means not read yet; the button handlers then call _LoadTechnicalDocumentPath.
CString CTechnicalDocumentView::m_static_sTechnicalDocumentPath;

namespace {

using namespace selectlib;

constexpr UINT kTemplate = 26467;
constexpr UINT kTreeId = 26467;
constexpr UINT kOpenId = 26601;
constexpr UINT kLinkId = 26211;
constexpr const char* kUserSelectKey = "Software\\Quenor\\TovrenPlan\\Select";
constexpr int kTextSize = 83;  // texts of up to 82 characters

// The type goes into the low word of an item's data. None is 0, because 0 there marks a catalogue
// item.
const struct {
  WORD type;
  UINT text;
} kDocumentTypes[] = {{1, 26205}, {2, 26207}, {4, 26209}, {8, 26211}, {16, 26213}, {128, 26221}};

// Reads at most 82 characters, so a full buffer without a terminator is not overrun.
CString Text(const char* buffer) { return CString(buffer, static_cast<int>(strnlen(buffer, kTextSize - 1))); }

// The image of a document by its file's extension.
int DocumentImage(const CString& stored) {
  // SplitPagedName leaves both outputs alone when the name has no page, so file must start as the
  // whole name.
  CString page, file = stored;
  SplitPagedName(stored, page, file);
  const int dot = file.ReverseFind('.');
  // A name without an extension gets the same image as a PDF.
  if (dot < 0) return 2;
  const CString extension = file.Mid(dot);
  if (extension.CompareNoCase(".pdf") == 0) return 2;
  if (extension.CompareNoCase(".exe") == 0) return 5;
  return 4;
}

// Only the last extension counts: plan.pdf.EXE is a program name, plan.exe.pdf is not.
bool IsProgramName(const CString& file) {
  const int dot = file.ReverseFind('.');
  return dot >= 0 && file.Mid(dot).CompareNoCase(".exe") == 0;
}

bool AllDigits(const CString& text) {
  // An empty page is refused here, since the loop alone would let it through.
  if (text.IsEmpty()) return false;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace

// Takes the file after the last ampersand and the page after the last equals sign before it:
// "&Page=12&plan.pdf" gives page 12 and file plan.pdf. "&Page=12" alone gives the file "Page=12"
// and an empty page, which OpenDocument refuses. Without "&Page=" it returns false and changes
// nothing.
bool SplitPagedName(const CString& stored, CString& page, CString& file) {
  if (stored.Find("&Page=") < 0) return false;
  const int amp = stored.ReverseFind('&');
  file = stored.Mid(amp + 1);
  const CString before = stored.Left(amp);
  page = before.Mid(before.ReverseFind('=') + 1);
  return true;
}

// Accepts a bare file name only. Separators, a drive colon and two dots in a row are refused, so
// even "a..pdf" fails; then the mapped path must still have the document folder as its parent.
bool IsSafeDocumentName(const CString& file) {
  if (file.IsEmpty() || file == "." || file == "..") return false;
  if (file.FindOneOf("\\/:") >= 0 || file.Find("..") >= 0) return false;
  // After the platform's mapping the file still lies in the folder itself.
  const CString folder = CTechnicalDocumentView::_GetTechnicalDocumentPath();
  auto normal = [](std::filesystem::path path) {
    path = path.lexically_normal();
    // A path ending in a separator has no file name; taking its parent makes /docs/ and /docs
    // compare equal, while the root stays as it is.
    return !path.has_filename() && path != path.root_path() ? path.parent_path() : path;
  };
  const std::filesystem::path inside(tv::LinuxPath(std::string(folder + "\\" + file)));
  return normal(inside.parent_path()) == normal(std::filesystem::path(tv::LinuxPath(std::string(folder))));
}

BEGIN_MESSAGE_MAP(CTechnicalDocumentView, CDialog)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_CONTROL(BN_CLICKED, kOpenId, OnBOuvrirDocTechnique)
  ON_CONTROL(BN_CLICKED, kLinkId, OnBAjouterDocTechnique)
  ON_NOTIFY(TVN_ITEMEXPANDING, kTreeId, OnItemexpandingTree)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipNotify)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipNotify)
END_MESSAGE_MAP()

CTechnicalDocumentView::CTechnicalDocumentView(CWnd* parent) : CDialog(kTemplate, parent), m_files(10) {}

CTechnicalDocumentView::~CTechnicalDocumentView() {
  // Covers an object deleted without the message road of PostNcDestroy.
  if (m_staticWnd == this) m_staticWnd = nullptr;
}

// The object and its window are made separately, so an object left without a window gets a new
// one. Null means that the dialog could not be created, and callers test for it.
CTechnicalDocumentView* CTechnicalDocumentView::EnsureView() {
  CWnd* main = AfxGetMainWnd();
  if (!m_staticWnd) m_staticWnd = new CTechnicalDocumentView(main);
  if (!m_staticWnd->m_hWnd) {
    if (!m_staticWnd->Create(kTemplate, main)) return nullptr;
    // The place read at creation holds once the dialog is made whole.
    m_staticWnd->KeepPlace();
  }
  return m_staticWnd;
}

void CTechnicalDocumentView::_DisplayTechnicalDocuments(short articleId) {
  if (CTechnicalDocumentView* view = EnsureView()) view->DisplayTechnicalDocuments(articleId);
}

void CTechnicalDocumentView::_HideTechnicalDocuments() {
  if (CTechnicalDocumentView* view = EnsureView()) view->ShowWindow(SW_HIDE);
}

BOOL CTechnicalDocumentView::_IsVisible() {
  // Only asks: no view is created just to find out that it is hidden.
  return m_staticWnd && m_staticWnd->m_hWnd && m_staticWnd->IsWindowVisible();
}

// TechDocInstalled decides where the folder is read: 0 takes it from the program's key, 1 from the
// vendor's, and another value fails. The shared folder is replaced only after a full success, so a
// failed read keeps the old one.
BOOL CTechnicalDocumentView::_LoadTechnicalDocumentPath() {
  CRegistryAccess key(HKEY_LOCAL_MACHINE, kProgramKey);
  if (!key.OpenKey(FALSE)) return FALSE;
  DWORD installed = 0;
  if (!key.GetValueData("TechDocInstalled", installed, FALSE)) return FALSE;
  CString folder;
  if (installed == 0) {
    if (!key.GetValueData("TechnicalDocumentPath", folder, FALSE)) return FALSE;
  } else if (installed == 1) {
    CRegistryAccess vendor(HKEY_LOCAL_MACHINE, "Software\\Quenor");
    if (!vendor.OpenKey(FALSE) || !vendor.GetValueData("TechDocPath", folder, FALSE)) return FALSE;
  } else {
    return FALSE;
  }
  m_static_sTechnicalDocumentPath = folder;
  return TRUE;
}

CString CTechnicalDocumentView::FileOf(WORD id) const {
  CString file;
  // An unknown id leaves the string empty.
  m_files.Lookup(id, file);
  return file;
}

// ---- The window ----------------------------------------------------------------

void CTechnicalDocumentView::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kTreeId, m_tree);
  DDX_Control(dx, kLinkId, m_link);
}

int CTechnicalDocumentView::OnCreate(LPCREATESTRUCT create) {
  if (CDialog::OnCreate(create) == -1) return -1;
  DWORD x = 180, y = 218, width = 306, height = 513;
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  // The user's key unread or unwritable costs only the stored place.
  if (!key.OpenKey(TRUE) || !key.GetValueData("dwTechnicalDocumentViewX", x, TRUE) ||
      !key.GetValueData("dwTechnicalDocumentViewY", y, TRUE) ||
      !key.GetValueData("dwTechnicalDocumentViewWidth", width, TRUE) ||
      !key.GetValueData("dwTechnicalDocumentViewHeight", height, TRUE)) {
    // The values are read one after another, so a failure midway would mix stored numbers with
    // defaults; all four go back together.
    x = 180, y = 218, width = 306, height = 513;
  }
  key.CloseKey();
  // The sums wrap in DWORD, which keeps a place left of the screen right: a stored left edge of
  // -20 with width 306 gives 286.
  m_place.SetRect(int(x), int(y), int(x + width), int(y + height));
  SetWindowPos(nullptr, m_place.left, m_place.top, m_place.Width(), m_place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return 0;
}

void CTechnicalDocumentView::KeepPlace() {
  if (!m_place.IsRectEmpty())
    SetWindowPos(nullptr, m_place.left, m_place.top, m_place.Width(), m_place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CTechnicalDocumentView::OnInitDialog() {
  CDialog::OnInitDialog();
  m_link.ShowWindow(m_pTypeConfig & 1 ? SW_SHOW : SW_HIDE);
  // The image list belongs to the object and may outlast one window, so it is filled only once.
  // White is its transparent colour.
  if (!m_images.GetSafeHandle()) {
    m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 13, 2);
    CBitmap strip;
    if (strip.LoadBitmap(26485)) m_images.Add(&strip, RGB(255, 255, 255));
  }
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  StretchTree();
  EnableToolTips(TRUE);
  return TRUE;
}

void CTechnicalDocumentView::StretchTree() {
  // Size messages arrive from OnCreate on, before the data exchange has attached the tree.
  if (!m_tree.m_hWnd) return;
  CRect client, tree;
  GetClientRect(&client);
  m_tree.GetWindowRect(&tree);
  ScreenToClient(&tree);
  // The top edge stays and the tree takes the full width down to the bottom: in a client area of
  // 290 by 480 with the top at 40 it becomes 290 by 440. A window shorter than that top gives
  // height 0, not a negative one.
  m_tree.MoveWindow(0, tree.top, client.Width(), client.bottom > tree.top ? client.bottom - tree.top : 0);
}

void CTechnicalDocumentView::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  StretchTree();
}

// Closing only hides the window, so the next display finds the view still there.
void CTechnicalDocumentView::OnClose() { ShowWindow(SW_HIDE); }

// The place is written while the window still has one. The first value that fails ends the
// writing, and the failure is ignored since only the stored place is lost.
void CTechnicalDocumentView::OnDestroy() {
  CRect window;
  GetWindowRect(&window);
  CRegistryAccess key(HKEY_CURRENT_USER, kUserSelectKey);
  (void)(key.OpenKey(TRUE) && key.SetValueData("dwTechnicalDocumentViewX", DWORD(window.left)) &&
         key.SetValueData("dwTechnicalDocumentViewY", DWORD(window.top)) &&
         key.SetValueData("dwTechnicalDocumentViewWidth", DWORD(window.Width())) &&
         key.SetValueData("dwTechnicalDocumentViewHeight", DWORD(window.Height())));
  CDialog::OnDestroy();
}

// The last call a window object gets, so it may delete itself here. With the shared pointer
// cleared, EnsureView makes a new view next time; no member may be touched after the delete.
void CTechnicalDocumentView::PostNcDestroy() {
  CDialog::PostNcDestroy();
  if (m_staticWnd == this) m_staticWnd = nullptr;
  delete this;
}

// ---- Filling -------------------------------------------------------------------

void CTechnicalDocumentView::InsertDocuments(HTREEITEM parent, const char* statement, short first, short second,
                                             int inputs) {
  CScan scan(GetConnection(), "a_cursor");
  // The statement has one or two number marks; inputs tells which, and second is ignored for one.
  const int opened = inputs == 1 ? scan.Init(statement, int(first)) : scan.Init(statement, int(first), int(second));
  if (!opened) return;
  // At the root an item with an empty label stands before the documents. It is made with the first
  // row, or after the loop when no row came.
  bool head = parent == TVI_ROOT;
  for (;;) {
    short id = 0;
    char label[kTextSize] = {}, file[kTextSize] = {};
    // Any answer but 1 ends the loop, be it the end of the rows or an error.
    if (scan.Get(GET_NEXT, &id, label, file) != 1) break;
    if (head) {
      HTREEITEM item = m_tree.InsertItem("", 0, 0, TVI_ROOT, TVI_LAST);
      m_tree.SetItemData(item, 0);
      head = false;
    }
    // The key is the id as a WORD, the same form that goes into the item's data below; the two
    // must match for the buttons to find the file.
    m_files.SetAt(static_cast<WORD>(id), Text(file));
    const int image = DocumentImage(Text(file));
    HTREEITEM item = m_tree.InsertItem(Text(label), image, image, parent, TVI_SORT);
    m_tree.SetItemData(item, static_cast<DWORD_PTR>(static_cast<WORD>(id)));
  }
  if (head) m_tree.SetItemData(m_tree.InsertItem("", 0, 0, TVI_ROOT, TVI_LAST), 0);
  scan.Free();
}

void CTechnicalDocumentView::DisplayTechnicalDocuments(short articleId) {
  m_tree.SelectItem(nullptr);
  m_tree.DeleteAllItems();
  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  if (!IsWindowEnabled()) EnableWindow(TRUE);
  // The map goes with the old tree, as its keys are the data of the deleted items.
  m_files.RemoveAll();
  // -1 asks for the catalogues of the sheet; another id lists that article's documents directly
  // under the root.
  if (articleId != -1) {
    InsertDocuments(TVI_ROOT,
                    "SELECT TechDoc.nIdTechDoc, TechDoc.szDocLabel, TechDoc.szDocFileName FROM TechDoc JOIN TechDocRef "
                    "ON TechDoc.nIdTechDoc = TechDocRef.nIdTechDoc WHERE TechDocRef.nIdRef = #SI ORDER BY "
                    "TechDoc.nDocType",
                    articleId, 0, 1);
    return;
  }
  CFrameSheet* sheet = EnsureFrameSheet("", AfxGetMainWnd());
  for (INT_PTR i = 0; i < sheet->m_providerNames.GetSize(); ++i) {
    CScan scan(GetConnection(), "Doctech");
    if (!scan.Init("Select nIdTechDoc From TechDoc where szProviderName = #ST", sheet->m_providerNames[i].GetString()))
      continue;
    short id = 0;
    // One row is enough to know that the provider has documents; one without any gets no item.
    if (scan.Get(GET_NEXT, &id) == 1) {
      HTREEITEM item = m_tree.InsertItem(sheet->m_providerNames[i], 0, 0, TVI_ROOT, TVI_LAST);
      // The high word holds the catalogue and the low word 0 marks the level: catalogue 3 gives
      // 0x00030000, and its type 4 later 0x00030004.
      m_tree.SetItemData(item, static_cast<DWORD_PTR>(sheet->m_catalogIds[i]) << 16);
      m_tree.SetItemData(m_tree.InsertItem("children...", 3, 3, item, TVI_SORT), 0);
    }
    scan.Free();
  }
}

void CTechnicalDocumentView::OnItemexpandingTree(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* change = reinterpret_cast<NMTREEVIEW*>(header);
  if (change->action != TVE_EXPAND) return;
  HTREEITEM item = change->itemNew.hItem;
  for (HTREEITEM child = m_tree.GetChildItem(item); child;) {
    // The next sibling is fetched first, since a deleted item can't be asked for it.
    HTREEITEM next = m_tree.GetNextSiblingItem(child);
    m_tree.DeleteItem(child);
    child = next;
  }
  const DWORD data = static_cast<DWORD>(m_tree.GetItemData(item));
  const short catalogue = static_cast<short>(data >> 16);
  if ((data & 0xFFFF) == 0) {
    for (const auto& type : kDocumentTypes) {
      HTREEITEM typeItem = m_tree.InsertItem(StringOf(type.text), 1, 1, item, TVI_LAST);
      // The WORD cast keeps the sign of a negative catalogue from spreading into other bits; the
      // handler reads it back as a short.
      m_tree.SetItemData(typeItem, (static_cast<DWORD>(static_cast<WORD>(catalogue)) << 16) | type.type);
      m_tree.SetItemData(m_tree.InsertItem("children...", 1, 1, typeItem, TVI_LAST), 0);
    }
    return;
  }
  // The type fills the first number mark and the catalogue the second, in the order of the
  // statement.
  InsertDocuments(item,
                  "SELECT TechDoc.nIdTechDoc, TechDoc.szDocLabel, TechDoc.szDocFileName FROM TechDoc JOIN Catalog ON "
                  "TechDoc.szProviderName = Catalog.szProviderName WHERE TechDoc.nDocType = #SI AND Catalog.nIdCat = "
                  "#SI",
                  static_cast<short>(data & 0xFFFF), catalogue, 2);
}

// ---- Opening and linking ---------------------------------------------------------------

INT_PTR CTechnicalDocumentView::OpenDocument(const CString& stored) {
  // Follows the convention of ShellExecute: above 32 means started, and lower values are error
  // codes, which OnBOuvrirDocTechnique turns into a message.
  const CString& folder = m_static_sTechnicalDocumentPath;
  CString page, file = stored;
  const bool paged = SplitPagedName(stored, page, file);
  // Names come from the catalogue: a file of the document folder only, a
  // page of digits only, and no program through "Åpne".
  if (!IsSafeDocumentName(file) || (paged && !AllDigits(page)) || IsProgramName(file)) return SE_ERR_ACCESSDENIED;
  const CString path = folder + "\\" + file;
  PROCESS_INFORMATION process{};
  if (paged) {
    char program[MAX_PATH] = {};
    // A paged document needs the associated program itself, because the page is passed as an
    // argument. An error of the search, 32 or less, goes back unchanged.
    const INT_PTR found = reinterpret_cast<INT_PTR>(::FindExecutable(file, folder, program));
    if (found <= 32) return found;
    if (!tv::CreateProcessWithArguments(program, {"/A", "page=" + std::string(page), std::string(path)}, nullptr,
                                        &process))
      return ::GetLastError() == ERROR_FILE_NOT_FOUND ? SE_ERR_FNF : SE_ERR_ACCESSDENIED;
  } else {
    const std::string linuxPath = tv::LinuxPath(std::string(path));
    std::error_code error;
    // The folder is tested before the file, so that a missing folder is reported as such and not
    // as a missing file.
    if (!std::filesystem::is_directory(tv::LinuxPath(std::string(folder)), error)) return SE_ERR_PNF;
    if (!std::filesystem::exists(linuxPath, error)) return SE_ERR_FNF;
    // The desktop's opener, with the file as its one argument.
    if (!tv::CreateProcessWithArguments("xdg-open", {tv::Utf8ToAnsi(linuxPath)}, nullptr, &process))
      return SE_ERR_NOASSOC;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  // Any number above 32 would do; the caller only tests for success.
  return 42;
}

void CTechnicalDocumentView::OnBOuvrirDocTechnique() {
  HTREEITEM item = m_tree.GetSelectedItem();
  if (!item) return;
  CString stored;
  // An item whose data has no entry in m_files is no document to open, and the click does nothing.
  if (!m_files.Lookup(static_cast<WORD>(m_tree.GetItemData(item)), stored)) return;
  if (m_static_sTechnicalDocumentPath.IsEmpty()) _LoadTechnicalDocumentPath();
  const INT_PTR result = OpenDocument(stored);
  if (result > 32) return;
  // A missing file or folder has its own text; the remaining errors share the other one.
  SelectMessage(result == SE_ERR_FNF || result == SE_ERR_PNF ? 26466 : 26465, MB_OK);
}

// Hands the parent the path and the label, joined by a semicolon, instead of opening the file. A
// page in the stored name is dropped.
void CTechnicalDocumentView::OnBAjouterDocTechnique() {
  HTREEITEM item = m_tree.GetSelectedItem();
  if (!item) return;
  CString stored;
  if (!m_files.Lookup(static_cast<WORD>(m_tree.GetItemData(item)), stored)) return;
  if (m_static_sTechnicalDocumentPath.IsEmpty()) _LoadTechnicalDocumentPath();
  CString page, file = stored;
  SplitPagedName(stored, page, file);
  const CString path = m_static_sTechnicalDocumentPath + "\\" + file;
  // The name is checked before the disk is asked, so a refused name is never looked up; both cases
  // show the same message.
  if (!IsSafeDocumentName(file) || ::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
    AfxMessageBox(StringOf(26466), MB_OK);
    return;
  }
  CString text = path + ";" + m_tree.GetItemText(item);
  // The text is local and lives only for the length of this call, so the parent must copy what it
  // wants to keep.
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_USER + 13, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

BOOL CTechnicalDocumentView::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result) {
  auto* info = reinterpret_cast<TOOLTIPTEXTA*>(header);
  // The flags lie at another place in the wide request.
  const UINT flags = header->code == TTN_NEEDTEXTA ? info->uFlags : reinterpret_cast<TOOLTIPTEXTW*>(header)->uFlags;
  // Only with this flag is idFrom a window handle; otherwise the request is left to other
  // handlers.
  if (!(flags & TTF_IDISHWND)) return FALSE;
  const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
  const UINT text = id == int(kLinkId) ? 26236 : id == int(kOpenId) ? 26234 : 0;
  if (!text) return FALSE;
  // Static because the tooltip reads the narrow text through the pointer after this function has
  // returned.
  static CString tip;
  tip = StringOf(text);
  if (header->code == TTN_NEEDTEXTA) {
    info->lpszText = const_cast<char*>(tip.GetString());
  } else {
    auto* wide = reinterpret_cast<TOOLTIPTEXTW*>(header);
    // The wide request can't point at narrow text, so the tip is converted into its own fixed
    // buffer, whose length bounds the copy.
    selectui::CopyWideText(wide->szText, std::size(wide->szText), tip);
  }
  *result = 0;
  return TRUE;
}

// Writes the local reference of one article; an answer other than 1 from the query is reported as
// FALSE.
BOOL CUpdateCatalogue::ModifierRefLocale(short articleId, CString localReference) {
  CQuery query(GetConnection());
  return query.Query("UPDATE ref SET szLocalRef = #ST WHERE nIdRef = #SI", localReference.GetString(),
                     int(articleId)) == 1;
}
