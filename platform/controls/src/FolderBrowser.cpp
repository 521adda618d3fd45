// The shell's folder browser: a tree of folders ("SysTreeView32") from the
// root the caller gives, or the home folder and the file system's root;
// children are read when an item opens. The callback hears of the start and
// of each new selection, and may select a folder, set the status text (shown
// with BIF_STATUSTEXT only, as the original) and enable OK.
#include <windows.h>

#include "CommonDialogSupport.h"
#include "FileDialogNames.h"
#include "controls/CommonControls.h"
#include "controls/ShellBrowse.h"
#include "controls/TreeView.h"
#include "win32/PathMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tv::cdlg {

namespace {

struct FolderBrowser {
  BROWSEINFO* bi = nullptr;
  std::vector<std::string> paths;  // an item's lParam is its index here
  std::string chosen;
  bool filling = false;
};

HWND Tree(HWND dialog) { return GetDlgItem(dialog, IDC_BROWSE_TREE); }

// Returns bare names, sorted without regard to case. Names that start with "." are left out, so
// neither the tree nor SelectPath can reach a hidden folder. A folder that cannot be read gives an
// empty list, the same as one without subfolders.
std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile(JoinPath(folder, "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != ".." && !name.starts_with("."))
      names.push_back(name);
  } while (FindNextFile(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return tv::AnsiCompareNoCase(a, b) < 0; });
  return names;
}

// Scans the new item's own folder at once to learn whether it can open, so filling one level also
// reads the folders one level below it.
HTREEITEM AddItem(HWND dialog, FolderBrowser& state, HTREEITEM parent, const std::string& label, const std::string& path) {
  state.paths.push_back(path);
  TVINSERTSTRUCT insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
  insert.item.pszText = const_cast<char*>(label.c_str());
  insert.item.lParam = LPARAM(state.paths.size() - 1);
  insert.item.cChildren = SubFolders(path).empty() ? 0 : 1;
  HTREEITEM item = TreeView_InsertItem(Tree(dialog), &insert);
  if (insert.item.cChildren) {  // a stand-in child, so the item can open
    TVINSERTSTRUCT stand{};
    stand.hParent = item;
    stand.hInsertAfter = TVI_LAST;
    stand.item.mask = TVIF_TEXT | TVIF_PARAM;
    stand.item.pszText = const_cast<char*>("");
    stand.item.lParam = -1;
    TreeView_InsertItem(Tree(dialog), &stand);
  }
  return item;
}

LPARAM ItemData(HWND dialog, HTREEITEM item) {
  TVITEM data{};
  data.mask = TVIF_PARAM | TVIF_HANDLE;
  data.hItem = item;
  return TreeView_GetItem(Tree(dialog), &data) ? data.lParam : -1;
}

const std::string* PathOf(HWND dialog, const FolderBrowser& state, HTREEITEM item) {
  const LPARAM index = item ? ItemData(dialog, item) : -1;
  return index >= 0 && size_t(index) < state.paths.size() ? &state.paths[size_t(index)] : nullptr;
}

// Reads an item's children once. A second call finds a first child with a real index, or no child,
// and returns, so SelectPath and TVN_ITEMEXPANDING can both ask for the same item.
void FillChildren(HWND dialog, FolderBrowser& state, HTREEITEM item) {
  const std::string* path = PathOf(dialog, state, item);
  HWND tree = Tree(dialog);
  HTREEITEM child = TreeView_GetNextItem(tree, item, TVGN_CHILD);
  if (!path || !child || ItemData(dialog, child) != -1) return;  // read already
  TreeView_DeleteItem(tree, child);
  // Copied because AddItem appends to state.paths in the loop below, which may invalidate path.
  const std::string folder = *path;
  for (const auto& name : SubFolders(folder)) AddItem(dialog, state, item, name, JoinPath(folder, name));
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? NormalPath(tv::WindowsPath(home)) : "\\";
}

void FillRoots(HWND dialog, FolderBrowser& state) {
  char root[MAX_PATH];
  // A caller's root becomes the single top item. If its list cannot be turned into a path, the two
  // default roots are used instead.
  if (state.bi->pidlRoot && SHGetPathFromIDList(state.bi->pidlRoot, root)) {
    AddItem(dialog, state, TVI_ROOT, NameOf(root).empty() ? "\\" : NameOf(root), root);
    return;
  }
  const std::string home = HomeFolder();
  AddItem(dialog, state, TVI_ROOT, "Hjemmemappe (" + NameOf(home) + ")", home);
  AddItem(dialog, state, TVI_ROOT, "Filsystem (\\)", "\\");
}

int Callback(HWND dialog, const FolderBrowser& state, UINT msg, LPARAM lParam) {
  return state.bi->lpfn ? state.bi->lpfn(dialog, msg, lParam, state.bi->lParam) : 0;
}

// Opens the tree down to the folder and selects it.
bool SelectPath(HWND dialog, FolderBrowser& state, const std::string& wanted) {
  const std::string target = NormalPath(wanted);
  HWND tree = Tree(dialog);
  HTREEITEM best = nullptr;
  size_t bestLength = 0;
  for (HTREEITEM item = TreeView_GetNextItem(tree, nullptr, TVGN_ROOT); item;
       item = TreeView_GetNextItem(tree, item, TVGN_NEXT)) {
    const std::string* path = PathOf(dialog, state, item);
    if (!path) continue;
    const bool inside = *path == "\\" || tv::AnsiCompareNoCase(*path, target) == 0 ||
                        (target.size() > path->size() && target[path->size()] == '\\' &&
                         tv::AnsiCompareNoCase(target.substr(0, path->size()), *path) == 0);
    if (inside && (path->size() > bestLength || !best)) best = item, bestLength = path->size();
  }
  while (best) {
    const std::string* path = PathOf(dialog, state, best);
    if (!path) return false;
    if (tv::AnsiCompareNoCase(*path, target) == 0) {
      TreeView_Select(tree, best, TVGN_CARET);
      return true;
    }
    // The children must exist before the search below. Each round goes one level deeper, and the
    // walk fails when no child leads to the target; items opened on the way stay open.
    FillChildren(dialog, state, best);
    TreeView_Expand(tree, best, TVE_EXPAND);
    HTREEITEM next = nullptr;
    for (HTREEITEM child = TreeView_GetNextItem(tree, best, TVGN_CHILD); child;
         child = TreeView_GetNextItem(tree, child, TVGN_NEXT)) {
      const std::string* childPath = PathOf(dialog, state, child);
      if (childPath && (tv::AnsiCompareNoCase(*childPath, target) == 0 ||
                        (target.size() > childPath->size() && target[childPath->size()] == '\\' &&
                         tv::AnsiCompareNoCase(target.substr(0, childPath->size()), *childPath) == 0)))
        next = child;
    }
    best = next;
  }
  return false;
}

// Passes the new selection to the callback as an id list. The list is freed as soon as the
// callback returns, so the callback must not keep the pointer.
void OnSelection(HWND dialog, FolderBrowser& state, HTREEITEM item) {
  const std::string* path = PathOf(dialog, state, item);
  if (!path) return;
  if (state.bi->ulFlags & BIF_EDITBOX) SetDlgItemText(dialog, IDC_BROWSE_EDIT, NameOf(*path).c_str());
  LPITEMIDLIST pidl = tv::PathToIDList(path->c_str());
  Callback(dialog, state, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl));
  LPMALLOC allocator = nullptr;
  SHGetMalloc(&allocator);
  allocator->Free(pidl);
}

void Init(HWND dialog, FolderBrowser& state) {
  const BROWSEINFO& bi = *state.bi;
  SetDlgItemText(dialog, IDC_BROWSE_TITLE, bi.lpszTitle ? bi.lpszTitle : "");
  ShowControl(dialog, IDC_BROWSE_STATUS, (bi.ulFlags & BIF_STATUSTEXT) != 0);
  ShowControl(dialog, IDC_BROWSE_EDIT, (bi.ulFlags & BIF_EDITBOX) != 0);
  ShowControl(dialog, stc1, (bi.ulFlags & BIF_EDITBOX) != 0);
  FillRoots(dialog, state);
  HWND tree = Tree(dialog);
  TreeView_Select(tree, TreeView_GetNextItem(tree, nullptr, TVGN_ROOT), TVGN_CARET);
}

void OnOk(HWND dialog, FolderBrowser& state) {
  const std::string* selected = PathOf(dialog, state, TreeView_GetNextItem(Tree(dialog), nullptr, TVGN_CARET));
  std::string path = selected ? *selected : std::string();
  if (state.bi->ulFlags & BIF_EDITBOX) {
    const std::string typed = ControlText(dialog, IDC_BROWSE_EDIT);
    // The typed text replaces the last name of the selection, so it is joined to the parent
    // folder: with "\a\b" selected, typing "c" tries "\a\c".
    const std::string base = selected ? FolderOf(*selected) : std::string("\\");
    const std::string candidate = typed.empty() ? path : JoinPath(base.empty() ? "\\" : base, typed);
    const DWORD attributes = GetFileAttributes(candidate.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      path = candidate;
    } else if (!typed.empty() && (state.bi->ulFlags & BIF_VALIDATE)) {
      // A nonzero answer keeps the dialog open for another try. Zero, which is also the result
      // without a callback, closes it as a cancel. Without BIF_VALIDATE a name that is no folder
      // falls back to the selected item.
      if (Callback(dialog, state, BFFM_VALIDATEFAILED, reinterpret_cast<LPARAM>(typed.c_str())) != 0) return;
      EndDialog(dialog, 0);
      return;
    }
  }
  if (path.empty()) return;
  state.chosen = path;
  EndDialog(dialog, 1);
}

INT_PTR Answer(HWND dialog, LRESULT result) {
  SetWindowLongPtr(dialog, DWLP_MSGRESULT, result);
  return TRUE;
}

INT_PTR OnNotify(HWND dialog, FolderBrowser& state, const NMHDR& header) {
  if (header.idFrom != IDC_BROWSE_TREE) return FALSE;
  const auto& tree = reinterpret_cast<const NMTREEVIEW&>(header);
  // The code is tested before action is read, since other notices from the tree need not carry an
  // NMTREEVIEW. The zero answer below lets the item expand.
  if (header.code == TVN_ITEMEXPANDING && (tree.action & TVE_EXPAND)) FillChildren(dialog, state, tree.itemNew.hItem);
  if (header.code == TVN_SELCHANGED && !state.filling) OnSelection(dialog, state, tree.itemNew.hItem);
  return Answer(dialog, 0);
}

INT_PTR CALLBACK FolderBrowserProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* state = reinterpret_cast<FolderBrowser*>(lParam);
    // The state must be attached before Init, because inserting and selecting items can send
    // notices back to this procedure, which looks the state up.
    AttachState(dialog, state);
    state->filling = true;
    Init(dialog, *state);
    state->filling = false;
    // Comes after filling is cleared, so a folder the callback selects here is reported through
    // BFFM_SELCHANGED like a later one.
    Callback(dialog, *state, BFFM_INITIALIZED, 0);
    return TRUE;
  }
  auto* state = static_cast<FolderBrowser*>(StateOf(dialog));
  if (!state) return FALSE;
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) OnOk(dialog, *state);
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 0);
      return TRUE;
    case WM_NOTIFY: return OnNotify(dialog, *state, *reinterpret_cast<const NMHDR*>(lParam));
    case BFFM_SETSTATUSTEXTA:
      if (state->bi->ulFlags & BIF_STATUSTEXT)
        SetDlgItemText(dialog, IDC_BROWSE_STATUS, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      return Answer(dialog, 0);
    case BFFM_ENABLEOK: EnableControl(dialog, IDOK, lParam != 0); return Answer(dialog, 0);
    case BFFM_SETSELECTIONA: {
      char path[MAX_PATH];
      bool found = false;
      // wParam tells the two forms apart: nonzero means lParam is a path string, zero means it is
      // an id list.
      if (wParam && lParam)
        found = SelectPath(dialog, *state, reinterpret_cast<LPCSTR>(lParam));
      else if (lParam && SHGetPathFromIDList(reinterpret_cast<LPCITEMIDLIST>(lParam), path))
        found = SelectPath(dialog, *state, path);
      return Answer(dialog, found);
    }
    default: return FALSE;
  }
}

}  // namespace

}  // namespace tv::cdlg

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO lpbi) {
  using namespace tv::cdlg;
  if (!lpbi) return nullptr;
  FolderBrowser state;
  state.bi = lpbi;
  // Just OnOk ends the dialog with 1, after setting chosen; other endings give null and leave the
  // caller's record as it was.
  if (RunDialog(OwnTemplate(BROWSEFOLDERORD), lpbi->hwndOwner, &FolderBrowserProc, reinterpret_cast<LPARAM>(&state)) != 1)
    return nullptr;
  if (lpbi->pszDisplayName) {
    // A path without a last name, such as the root, is shown whole. pszDisplayName must have room
    // for MAX_PATH bytes; longer names are cut to leave space for the terminator.
    const std::string name = NameOf(state.chosen).empty() ? state.chosen : NameOf(state.chosen);
    const size_t n = std::min<size_t>(name.size(), MAX_PATH - 1);
    std::memcpy(lpbi->pszDisplayName, name.data(), n);
    lpbi->pszDisplayName[n] = '\0';
  }
  lpbi->iImage = 0;
  // The caller owns this list and releases it through the allocator from SHGetMalloc.
  return tv::PathToIDList(state.chosen.c_str());
}
