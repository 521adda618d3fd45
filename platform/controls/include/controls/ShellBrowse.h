#pragma once
// The shell's folder browser and its item ids, and the shell's allocator.
//
// An item id list names a folder by its path from the file system's root:
// one item per folder name (its Windows-1252 bytes), ended by an item of
// size 0; the empty list is the root. Lists handed out are blocks of the
// shell's allocator (SHGetMalloc), freed with its Free (or CoTaskMemFree:
// both take the C runtime's blocks).
#include "win32/WinMessages.h"
#include "win32/WinTypes.h"
#include "win32/WinUserTypes.h"

#pragma pack(push, 1)
typedef struct _SHITEMID {
  USHORT cb;  // the size of the item, cb included
  BYTE abID[1];
} SHITEMID, *LPSHITEMID;
typedef const SHITEMID* LPCSHITEMID;
typedef struct _ITEMIDLIST {
  SHITEMID mkid;
} ITEMIDLIST, *LPITEMIDLIST;
#pragma pack(pop)
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef ITEMIDLIST* PIDLIST_ABSOLUTE;
typedef const ITEMIDLIST* PCIDLIST_ABSOLUTE;

// The shell's allocator. Its first three operations are IUnknown's (which
// lives with structured storage, outside this library).
struct IMalloc {
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual void* Alloc(SIZE_T cb) = 0;
  virtual void* Realloc(void* pv, SIZE_T cb) = 0;
  virtual void Free(void* pv) = 0;
  virtual SIZE_T GetSize(void* pv) = 0;  // (SIZE_T)-1 for a block not of this allocator
  virtual int DidAlloc(void* pv) = 0;
  virtual void HeapMinimize() = 0;

 protected:
  virtual ~IMalloc() = default;
};
typedef IMalloc* LPMALLOC;

HRESULT SHGetMalloc(LPMALLOC* ppMalloc);

// --- The folder browser ---------------------------------------------------------
typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

typedef struct _browseinfoA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;  // null: the file system's root and the home folder
  LPSTR pszDisplayName;    // MAX_PATH bytes: the chosen folder's name
  LPCSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;  // given to lpfn as lpData
  int iImage;
} BROWSEINFOA, BROWSEINFO, *PBROWSEINFOA, *LPBROWSEINFOA, *PBROWSEINFO, *LPBROWSEINFO;

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_BROWSEINCLUDEURLS 0x00000080
#define BIF_UAHINT 0x00000100
#define BIF_NONEWFOLDERBUTTON 0x00000200
#define BIF_NOTRANSLATETARGETS 0x00000400
#define BIF_BROWSEFORCOMPUTER 0x00001000
#define BIF_BROWSEFORPRINTER 0x00002000
#define BIF_BROWSEINCLUDEFILES 0x00004000
#define BIF_SHAREABLE 0x00008000

// Sent to the callback.
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2  // lParam: the selected folder's id list
#define BFFM_VALIDATEFAILEDA 3
#define BFFM_VALIDATEFAILED BFFM_VALIDATEFAILEDA
#define BFFM_IUNKNOWN 5
// Sent by the callback to the browser.
#define BFFM_SETSTATUSTEXTA (WM_USER + 100)  // lParam: text (shown with BIF_STATUSTEXT only)
#define BFFM_ENABLEOK (WM_USER + 101)        // lParam: enable
#define BFFM_SETSELECTIONA (WM_USER + 102)   // wParam TRUE: lParam a path, else an id list
#define BFFM_SETSELECTIONW (WM_USER + 103)
#define BFFM_SETSTATUSTEXTW (WM_USER + 104)
#define BFFM_SETOKTEXT (WM_USER + 105)
#define BFFM_SETEXPANDED (WM_USER + 106)
#define BFFM_SETSTATUSTEXT BFFM_SETSTATUSTEXTA
#define BFFM_SETSELECTION BFFM_SETSELECTIONA

// The chosen folder's id list (free it with the shell's allocator), or null
// after Cancel.
LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO lpbi);
// The path of an id list of the shell's allocator ("\" separators), into
// MAX_PATH bytes; FALSE for a list that names no folder.
BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR pszPath);
#define SHBrowseForFolderA SHBrowseForFolder
#define SHGetPathFromIDListA SHGetPathFromIDList

namespace tv {
// The id list of a path (Windows or Linux form), from the shell's allocator;
// null for an empty path.
LPITEMIDLIST PathToIDList(const char* ansiPath);
// Blocks of the shell's allocator still live (tests look for leaks).
size_t ShellBlockCount();
}  // namespace tv
