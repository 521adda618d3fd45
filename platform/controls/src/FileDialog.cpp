// The open and save dialogs: a folder's files matching the chosen filter
// (lst1), its folders (lst2, ".." first), the name box (edt1), the file
// types (cmb1) and the read-only box (chx1). Typing a folder or a path goes
// there, a wildcard filters the list, a name is checked as the flags ask
// (must exist, overwrite, create, read-only) before the dialog ends.
#include <windows.h>

#include "CommonDialogSupport.h"
#include "FileDialogNames.h"
#include "win32/PathMap.h"

#include <algorithm>
#include <cstring>

namespace tv::cdlg {

namespace {

// Runs the modal open and save dialogs on one FileDialog that lives on RunFileDialog's stack. The
// dialog procedure attaches it at WM_INITDIALOG, Init fills the controls, and OnCommand then
// passes the user's actions on. A change of folder goes through GoTo, which sets the folder and
// lets Refresh reread the disk. OnOk either moves to another folder, applies a wildcard, or checks
// the chosen names and hands them to Finish, which writes the caller's OPENFILENAME and ends the
// dialog with 1 if the result could be stored.
struct FileDialog {
  // The caller's structure, not owned here; Finish writes the result into it.
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  // The selected position in cmb1 is used as an index here, so both must keep the same order.
  std::vector<FileFilter> filters;
  std::string folder;   // shown folder, Windows form
  std::string pattern;  // a typed wildcard, else the filter's patterns apply
};

// True for folders as well as files.
bool Exists(const std::string& path) { return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnly(const std::string& path) {
  const DWORD attributes = GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// The spelling on disk of the components that exist.
std::string DiskSpelling(const std::string& path) { return tv::WindowsPath(tv::LinuxPath(path)); }

// A buffer left empty becomes the root "\", since NormalPath never returns an empty path.
std::string CurrentFolder() {
  char buffer[MAX_PATH] = {};
  GetCurrentDirectory(MAX_PATH, buffer);
  return NormalPath(buffer);
}

bool SortsBefore(const std::string& a, const std::string& b) { return tv::AnsiCompareNoCase(a, b) < 0; }

// Null when nothing is selected, as with an empty filter list; Shows then lets every file through.
const FileFilter* CurrentFilter(HWND dialog, const FileDialog& state) {
  const int index = ComboSelection(dialog, cmb1);
  return index >= 0 && size_t(index) < state.filters.size() ? &state.filters[size_t(index)] : nullptr;
}

bool Shows(HWND dialog, const FileDialog& state, const std::string& name) {
  if (!state.pattern.empty()) return MatchesFilter({{}, {state.pattern}}, name);
  const FileFilter* filter = CurrentFilter(dialog, state);
  return !filter || MatchesFilter(*filter, name);
}

void FillList(HWND dialog, int id, const std::vector<std::string>& names) {
  SendDlgItemMessage(dialog, id, LB_RESETCONTENT, 0, 0);
  for (const auto& name : names) SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void Refresh(HWND dialog, FileDialog& state) {
  SetDlgItemText(dialog, stc1, state.folder.c_str());
  std::vector<std::string> folders;
  std::vector<std::string> files;
  WIN32_FIND_DATA found{};
  // The search takes everything and the filter is applied to files afterwards, so folders stay
  // listed whatever the filter is.
  HANDLE search = FindFirstFile(JoinPath(state.folder, "*").c_str(), &found);
  // Hidden here means a name that starts with a dot; the hidden attribute is not looked at.
  const bool hidden = (state.ofn->Flags & OFN_FORCESHOWHIDDEN) != 0;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == ".." || (!hidden && name.starts_with("."))) continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        folders.push_back(name);
      else if (Shows(dialog, state, name))
        files.push_back(name);
    } while (FindNextFile(search, &found));
    FindClose(search);
  }
  std::sort(folders.begin(), folders.end(), SortsBefore);
  std::sort(files.begin(), files.end(), SortsBefore);
  // Added after sorting so that it stays first, and also when the search failed, which leaves a
  // way out of an unreadable folder. The root has no parent to offer.
  if (state.folder != "\\") folders.insert(folders.begin(), "..");
  FillList(dialog, lst2, folders);
  FillList(dialog, lst1, files);
}

void GoTo(HWND dialog, FileDialog& state, const std::string& folder) {
  // NormalPath resolves "..", and the disk spelling matters later: ChooseSeveral compares this
  // string exactly with the folder of each chosen file.
  state.folder = DiskSpelling(NormalPath(folder));
  Refresh(dialog, state);
}

// The folder and name box the dialog starts with, from lpstrFile (a path, a
// name or a wildcard), lpstrInitialDir and the current folder.
void StartPlace(HWND dialog, FileDialog& state) {
  const OPENFILENAME& ofn = *state.ofn;
  std::string base = ofn.lpstrInitialDir && *ofn.lpstrInitialDir ? NormalPath(ofn.lpstrInitialDir) : CurrentFolder();
  // An initial folder that does not exist is dropped without a message.
  if (!IsFolder(base)) base = CurrentFolder();
  std::string given;
  // Bounded by nMaxFile, so a buffer without a terminating zero is not read past its end.
  if (ofn.lpstrFile && ofn.nMaxFile > 0) given.assign(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
  std::string folder = base;
  std::string name;
  if (!given.empty()) {
    // An absolute lpstrFile replaces the base. "C:\docs\*.txt" becomes "\docs\*.txt", giving the
    // folder "\docs" and the name "*.txt".
    const std::string full = JoinPath(base, given);
    if (IsFolder(full)) {
      folder = full;
    } else {
      // If the path's folder is missing, the base folder stays but the name is still offered.
      if (IsFolder(FolderOf(full))) folder = FolderOf(full);
      name = NameOf(full);
    }
  }
  // Must be set before GoTo, whose Refresh filters the files by it.
  if (HasWildcard(name)) state.pattern = name;
  GoTo(dialog, state, folder);
  SetDlgItemText(dialog, edt1, name.c_str());
}

void FillFilters(HWND dialog, FileDialog& state) {
  for (size_t i = 0; i < state.filters.size(); ++i) AddComboItem(dialog, cmb1, state.filters[i].text, LPARAM(i));
  DWORD index = state.ofn->nFilterIndex;
  // nFilterIndex counts from 1, so 2 selects combo item 1. Zero or a number past the end selects
  // the first filter.
  if (index == 0 || index > state.filters.size()) index = 1;
  SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, WPARAM(index - 1), 0);
}

void Init(HWND dialog, FileDialog& state) {
  const OPENFILENAME& ofn = *state.ofn;
  SetWindowText(dialog, ofn.lpstrTitle ? ofn.lpstrTitle : state.save ? "Lagre som" : "Åpne");
  SetDlgItemText(dialog, IDOK, state.save ? "&Lagre" : "&Åpne");
  ShowControl(dialog, chx1, !(ofn.Flags & OFN_HIDEREADONLY));
  CheckDlgButton(dialog, chx1, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
  ShowControl(dialog, pshHelp, (ofn.Flags & OFN_SHOWHELP) != 0);
  // Filters come before StartPlace, because the first Refresh reads the combo's selection.
  FillFilters(dialog, state);
  StartPlace(dialog, state);
  SetFocus(GetDlgItem(dialog, edt1));
}

void Warn(HWND dialog, const std::string& text) { Ask(dialog, text, MB_OK | MB_ICONEXCLAMATION); }

// The checks the flags ask of one chosen file; false keeps the dialog open.
bool Acceptable(HWND dialog, const FileDialog& state, const std::string& path) {
  const DWORD flags = state.ofn->Flags;
  const std::string name = NameOf(path);
  // OFN_FILEMUSTEXIST implies the folder check too, so a wrong folder gets its own message before
  // the file is looked for.
  if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(FolderOf(path))) {
    Warn(dialog, FolderOf(path) + "\nFinner ikke banen.\nKontroller at riktig bane er angitt.");
    return false;
  }
  const bool exists = Exists(path);
  if (!exists && (flags & OFN_FILEMUSTEXIST)) {
    Warn(dialog, name + "\nFinner ikke filen.\nKontroller at riktig filnavn er angitt.");
    return false;
  }
  // Reached for a missing file only when OFN_FILEMUSTEXIST is not set, since that flag has refused
  // it already.
  if (!exists && (flags & OFN_CREATEPROMPT) &&
      Ask(dialog, name + "\nFilen finnes ikke.\nVil du opprette filen?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Comes before the overwrite question, so the user is not asked to replace a file that would
  // then be refused.
  if (exists && (flags & OFN_NOREADONLYRETURN) && IsReadOnly(path)) {
    Warn(dialog, name + "\nFilen er skrivebeskyttet.\nBruk et annet filnavn.");
    return false;
  }
  if (exists && state.save && (flags & OFN_OVERWRITEPROMPT) &&
      Ask(dialog, name + " finnes allerede.\nVil du erstatte den?", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return false;
  return true;
}

// A typed name without extension takes the one to add; an open dialog
// keeps a name that exists as typed.
std::string WithExtension(HWND dialog, const FileDialog& state, const std::string& path) {
  // A trailing dot means no extension is wanted: "notes." stays as typed.
  if (!ExtensionOf(path).empty() || path.ends_with(".")) return path;
  const std::string ext = ExtensionToAdd(state.ofn->lpstrDefExt, CurrentFilter(dialog, state));
  // With "txt" to add, "report" becomes "report.txt" when saving. When opening, an existing file
  // called "report" is kept.
  if (ext.empty() || (!state.save && Exists(path) && !IsFolder(path))) return path;
  return path + "." + ext;
}

void Finish(HWND dialog, FileDialog& state, const std::string& folder, const std::vector<std::string>& names) {
  OPENFILENAME& ofn = *state.ofn;
  const int filter = ComboSelection(dialog, cmb1);
  // Back to counting from 1; without a selection the caller's value stays.
  if (filter >= 0) ofn.nFilterIndex = DWORD(filter + 1);
  // Both flags report results, so what the caller passed in is cleared before they are set again.
  ofn.Flags &= ~DWORD(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  if (IsDlgButtonChecked(dialog, chx1) == BST_CHECKED) ofn.Flags |= OFN_READONLY;
  if (ofn.lpstrDefExt && names.size() == 1) {
    // The null filter makes this compare with the caller's default extension, not the chosen
    // filter's: "a.doc" with a default of "txt" sets the flag.
    const std::string ext = ExtensionToAdd(ofn.lpstrDefExt, nullptr);
    if (tv::AnsiCompareNoCase(ExtensionOf(names.front()), ext) != 0) ofn.Flags |= OFN_EXTENSIONDIFFERENT;
  }
  // When the buffer is too small the dialog ends as failed, with the error already set by
  // StoreFileResult. The filter index and flags have been updated by then, but the current folder
  // is left alone.
  if (!StoreFileResult(ofn, folder, names)) {
    EndDialog(dialog, 0);
    return;
  }
  if (!(ofn.Flags & OFN_NOCHANGEDIR)) SetCurrentDirectory(folder.c_str());
  EndDialog(dialog, 1);
}

// All or nothing: the first name refused keeps the dialog open and stores none of them.
void ChooseSeveral(HWND dialog, FileDialog& state, const std::vector<std::string>& typed) {
  std::vector<std::string> names;
  for (const auto& name : typed) {
    const std::string path = DiskSpelling(WithExtension(dialog, state, JoinPath(state.folder, name)));
    // The result carries a single folder for all names, so one that leads elsewhere, such as
    // "..\a.txt", is refused.
    if (FolderOf(path) != state.folder) {
      Warn(dialog, name + "\nFilnavnet er ugyldig.");
      return;
    }
    if (!Acceptable(dialog, state, path)) return;
    names.push_back(NameOf(path));
  }
  Finish(dialog, state, state.folder, names);
}

// Serves both the OK button and a double click on a file; either way the names come from edt1.
void OnOk(HWND dialog, FileDialog& state) {
  const std::vector<std::string> typed = SplitTypedNames(ControlText(dialog, edt1));
  if (typed.empty()) return;
  if (typed.size() > 1) {
    if (state.ofn->Flags & OFN_ALLOWMULTISELECT)
      ChooseSeveral(dialog, state, typed);
    else
      Warn(dialog, ControlText(dialog, edt1) + "\nFilnavnet er ugyldig.");
    return;
  }
  const std::string full = JoinPath(state.folder, typed.front());
  // Wildcards are handled before the folder and file checks, because they change the list and
  // never end the dialog.
  if (HasWildcard(full)) {
    if (!IsFolder(FolderOf(full))) {
      Warn(dialog, FolderOf(full) + "\nFinner ikke banen.\nKontroller at riktig bane er angitt.");
      return;
    }
    // Set before GoTo so that the new list uses it. It then overrides the filter until another
    // file type is chosen.
    state.pattern = NameOf(full);
    GoTo(dialog, state, FolderOf(full));
    SetDlgItemText(dialog, edt1, state.pattern.c_str());
    return;
  }
  // Opening a folder keeps the dialog running and puts the typed wildcard, if there is one, back
  // in the name box.
  if (IsFolder(full)) {
    GoTo(dialog, state, full);
    SetDlgItemText(dialog, edt1, state.pattern.c_str());
    return;
  }
  const std::string path = DiskSpelling(WithExtension(dialog, state, full));
  if (!Acceptable(dialog, state, path)) return;
  // The folder comes from the path and not from state.folder, since a typed path may lead
  // elsewhere.
  Finish(dialog, state, FolderOf(path), {NameOf(path)});
}

std::string ListText(HWND dialog, int id, int index) {
  const LRESULT length = SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, WPARAM(index), 0);
  if (length < 0) return {};
  // LB_GETTEXT also writes a terminating zero, so the buffer has one byte more than the text; the
  // resize below drops it.
  std::string text(size_t(length) + 1, '\0');
  SendDlgItemMessage(dialog, id, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length));
  return text;
}

// The chosen files go into the name box (several in double quotes).
void OnFileSelection(HWND dialog) {
  std::vector<std::string> names;
  const int count = int(SendDlgItemMessage(dialog, lst1, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i)
    if (SendDlgItemMessage(dialog, lst1, LB_GETSEL, WPARAM(i), 0) > 0) names.push_back(ListText(dialog, lst1, i));
  // Clearing the selection leaves the name box as it was.
  if (names.empty()) return;
  std::string text = names.front();
  if (names.size() > 1) {
    text.clear();
    // Two files give "a.txt" "b.txt" with the quotes, the form SplitTypedNames takes apart again
    // in OnOk.
    for (const auto& name : names) text += (text.empty() ? "\"" : " \"") + name + "\"";
  }
  SetDlgItemText(dialog, edt1, text.c_str());
}

void OnFolderOpen(HWND dialog, FileDialog& state) {
  const int index = int(SendDlgItemMessage(dialog, lst2, LB_GETCURSEL, 0, 0));
  if (index < 0) return;
  // JoinPath resolves "..", so from "\a\b" it leads to "\a".
  GoTo(dialog, state, JoinPath(state.folder, ListText(dialog, lst2, index)));
}

void OnCommand(HWND dialog, FileDialog& state, int id, int code) {
  switch (id) {
    case IDOK: OnOk(dialog, state); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case pshHelp: SendHelp(state.ofn->hwndOwner, dialog, reinterpret_cast<LPARAM>(state.ofn)); break;
    case lst1:
      if (code == LBN_SELCHANGE) OnFileSelection(dialog);
      if (code == LBN_DBLCLK) OnOk(dialog, state);
      break;
    case lst2:
      if (code == LBN_DBLCLK) OnFolderOpen(dialog, state);
      break;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        // A typed wildcard would otherwise still win over the newly chosen file type.
        state.pattern.clear();
        Refresh(dialog, state);
      }
      break;
    default: break;
  }
}

INT_PTR CALLBACK FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* state = reinterpret_cast<FileDialog*>(lParam);
    AttachState(dialog, state);
    Init(dialog, *state);
    // Init has set the focus itself; returning TRUE would let the dialog manager move it to the
    // default control.
    return FALSE;
  }
  auto* state = static_cast<FileDialog*>(StateOf(dialog));
  // Messages can arrive before WM_INITDIALOG has attached the state.
  if (!state) return FALSE;
  if (msg == WM_COMMAND) {
    OnCommand(dialog, *state, LOWORD(wParam), HIWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

BOOL RunFileDialog(LPOPENFILENAME ofn, bool save) {
  // Cleared first, so that after a FALSE result a zero error tells a cancelled dialog from a
  // failed one.
  SetError(0);
  if (!ofn) return FALSE;
  // The shorter, older structure is accepted too, so code here must not touch members past its
  // end, such as FlagsEx.
  if (!KnownSize(ofn->lStructSize, {OPENFILENAME_SIZE_VERSION_400, sizeof(OPENFILENAME)})) {
    SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    SetError(CDERR_INITIALIZATION);
    return FALSE;
  }
  FileDialog state;
  state.ofn = ofn;
  state.save = save;
  state.filters = ParseFilter(ofn->lpstrFilter);
  // Saving uses the single-file template even when OFN_ALLOWMULTISELECT is set.
  const int ordinal = (ofn->Flags & OFN_ALLOWMULTISELECT) && !save ? MULTIFILEOPENORD : FILEOPENORD;
  const INT_PTR result = RunDialog(OwnTemplate(ordinal), ofn->hwndOwner, &FileDialogProc, reinterpret_cast<LPARAM>(&state));
  // Only the 1 from Finish counts as success; cancelling or a dialog that could not run gives
  // FALSE.
  return result == 1;
}

}  // namespace

}  // namespace tv::cdlg

BOOL GetOpenFileName(LPOPENFILENAME lpofn) { return tv::cdlg::RunFileDialog(lpofn, false); }

BOOL GetSaveFileName(LPOPENFILENAME lpofn) { return tv::cdlg::RunFileDialog(lpofn, true); }

short GetFileTitle(LPCSTR lpszFile, LPSTR lpszTitle, WORD cchSize) {
  if (!lpszFile || !*lpszFile) return -1;
  const std::string title = tv::cdlg::FileTitleOf(lpszFile);
  // A path ending in a separator has no title and is refused like a wildcard.
  if (title.empty() || tv::cdlg::HasWildcard(title)) return -1;
  // Nothing is copied when the title does not fit. For "\docs\a.txt" the size returned is 6, the
  // terminating zero included.
  if (!lpszTitle || title.size() + 1 > cchSize) return short(title.size() + 1);
  std::memcpy(lpszTitle, title.c_str(), title.size() + 1);
  return 0;
}
