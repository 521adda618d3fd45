// Window classes: registration, look-up and class longs.
#include <windows.h>

#include "WindowState.h"
#include "win32/SystemClasses.h"
#include "win32/WinText.h"

#include <algorithm>

namespace tv::wm {
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance);
void ResetClasses();
UINT AddAtomName(LPCSTR name);
}  // namespace tv::wm

namespace {

using tv::wm::WindowClass;

// The list is in order of registration. Callers hold tv::wm::Lock() while they use it, since
// nothing here locks.
std::vector<std::shared_ptr<WindowClass>>& Classes() {
  static std::vector<std::shared_ptr<WindowClass>> classes;
  return classes;
}

// A name may be an atom instead of text. That case must be told apart first, because such a
// pointer holds a small number and cannot be read as a string.
bool NameMatches(const WindowClass& c, LPCSTR name) {
  if (IS_INTRESOURCE(name)) return c.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
  // Names of other lengths differ in any case: most classes are told
  // apart without folding a letter.
  const std::string_view given(name);
  return c.name.size() == given.size() && tv::AnsiCompareNoCase(c.name, given) == 0;
}

// The returned reference keeps the class alive for the caller even if it leaves the list
// meanwhile. Null means that the window was not found or has no class.
std::shared_ptr<WindowClass> ClassOf(HWND hwnd) {
  auto w = tv::wm::FindOrFail(hwnd);
  return w ? w->cls : nullptr;
}

}  // namespace

namespace tv::wm {

// A class of the instance, else a global one (as the original: application
// classes of any module, then the system classes).
std::shared_ptr<WindowClass> FindRegisteredClass(LPCSTR name, HINSTANCE instance) {
  auto lock = Lock();
  std::shared_ptr<WindowClass> any;
  for (auto& c : Classes()) {
    if (!NameMatches(*c, name)) continue;
    // The instance's own class wins wherever it stands in the list; among those of other
    // instances, the one registered first is taken.
    if (c->instance == instance) return c;
    if (!any) any = c;
  }
  return any;
}

// A name not registered may be a system class that was not made yet.
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance) {
  if (!name) return nullptr;
  if (auto c = FindRegisteredClass(name, instance)) return c;
  // The first look-up has released the lock by now, so the system classes are made without this
  // function holding it. The second look-up then decides.
  tv::EnsureSystemClasses();
  return FindRegisteredClass(name, instance);
}

void ResetClasses() {
  auto lock = Lock();
  // Only the list lets go; a class that a window still refers to lives on until that reference is
  // dropped.
  Classes().clear();
}

}  // namespace tv::wm

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Held from the duplicate check to the insertion, so two threads cannot both register the same
  // name for one instance.
  auto lock = tv::wm::Lock();
  for (auto& c : Classes()) {
    // Only the same name under the same instance is a duplicate; another instance may register the
    // name for itself.
    if (NameMatches(*c, wc->lpszClassName) && c->instance == wc->hInstance) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  auto c = std::make_shared<WindowClass>();
  // A class named by a number gets a text name as well: 32770 becomes "#32770".
  c->name = IS_INTRESOURCE(wc->lpszClassName) ? "#" + std::to_string(reinterpret_cast<ULONG_PTR>(wc->lpszClassName))
                                               : std::string(wc->lpszClassName);
  c->atom = static_cast<ATOM>(tv::wm::AddAtomName(c->name.c_str()));
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSmall = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) {
    // The class keeps its own copy of the text, and menuName points into it, so the caller's
    // buffer may go away after registration. A resource number is no text and is stored as it is.
    c->menuNameText = wc->lpszMenuName;
    c->menuName = c->menuNameText.c_str();
  } else {
    c->menuName = wc->lpszMenuName;
  }
  c->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
  Classes().push_back(c);
  return c->atom;
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style,         wc->lpfnWndProc,  wc->cbClsExtra,
                wc->cbWndExtra,     wc->hInstance,     wc->hIcon,        wc->hCursor,
                wc->hbrBackground,  wc->lpszMenuName,  wc->lpszClassName, nullptr};
  return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR name, HINSTANCE instance) {
  auto lock = tv::wm::Lock();
  auto& classes = Classes();
  // Unlike FindClass, this does not fall back to a class of another instance.
  auto it = std::find_if(classes.begin(), classes.end(), [&](auto& c) {
    return NameMatches(*c, name) && c->instance == instance;
  });
  if (it == classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The list itself accounts for one reference. Any other holder, such as a window or a look-up
  // result still in use, blocks the removal.
  if (it->use_count() > 1) {  // windows of the class still exist
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  classes.erase(it);
  return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE instance, LPCSTR name, LPWNDCLASSEX out) {
  auto c = tv::wm::FindClass(name, instance);
  if (!c || !out) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->clsExtra;
  out->cbWndExtra = c->wndExtra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hIconSm = c->iconSmall;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  // Both names point into the class object and are not copies, so they stay valid only as long as
  // the class exists. The caller must not free them.
  out->lpszMenuName = c->menuName;
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR name, LPWNDCLASS out) {
  WNDCLASSEX ex{};
  if (!out || !GetClassInfoEx(instance, name, &ex)) return FALSE;
  *out = WNDCLASS{ex.style,   ex.lpfnWndProc, ex.cbClsExtra,     ex.cbWndExtra,   ex.hInstance,
                  ex.hIcon,   ex.hCursor,     ex.hbrBackground,  ex.lpszMenuName, ex.lpszClassName};
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int max) {
  auto c = ClassOf(hwnd);
  if (!c || !buffer || max <= 0) return 0;
  // One place is kept for the terminating zero: "Button" with a max of 4 is stored as "But" and
  // returns 3.
  const int n = std::min<int>(static_cast<int>(c->name.size()), max - 1);
  std::copy_n(c->name.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  auto c = ClassOf(hwnd);
  if (!c) return 0;
  auto lock = tv::wm::Lock();
  // Indexes from 0 up are byte offsets into the class's extra bytes, while negative ones select
  // the fixed fields below.
  if (index >= 0) {
    // Four bytes are read, so all of them must lie inside the extra area: offset 4 needs at least
    // 8 extra bytes.
    if (index + 4 > c->clsExtra) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    DWORD v = 0;
    // The lowest byte is stored first, whatever the machine's byte order: 78 56 34 12 is read as
    // 0x12345678. SetClassLongPtr writes the same layout.
    for (int i = 3; i >= 0; --i) v = (v << 8) | c->extra[static_cast<size_t>(index + i)];
    return v;
  }
  switch (index) {
    case GCL_MENUNAME: return reinterpret_cast<ULONG_PTR>(c->menuName);
    case GCL_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c->background);
    case GCL_HCURSOR: return reinterpret_cast<ULONG_PTR>(c->cursor);
    case GCL_HICON: return reinterpret_cast<ULONG_PTR>(c->icon);
    case GCL_HICONSM: return reinterpret_cast<ULONG_PTR>(c->iconSmall);
    case GCL_HMODULE: return reinterpret_cast<ULONG_PTR>(c->instance);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c->wndExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c->clsExtra);
    case GCL_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_STYLE: return c->style;
    case GCW_ATOM: return c->atom;
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  auto c = ClassOf(hwnd);
  if (!c) return 0;
  const ULONG_PTR old = GetClassLongPtr(hwnd, index);
  auto lock = tv::wm::Lock();
  if (index >= 0) {
    // GetClassLongPtr above made the same range check and has already set the last error.
    if (index + 4 > c->clsExtra) return 0;
    // Only the low 32 bits of the value are stored, one byte at a time from the lowest.
    for (int i = 0; i < 4; ++i) c->extra[static_cast<size_t>(index + i)] = static_cast<BYTE>(value >> (8 * i));
    return old;
  }
  switch (index) {
    case GCL_HBRBACKGROUND: c->background = reinterpret_cast<HBRUSH>(value); break;
    case GCL_HCURSOR: c->cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCL_HICON: c->icon = reinterpret_cast<HICON>(value); break;
    case GCL_HICONSM: c->iconSmall = reinterpret_cast<HICON>(value); break;
    case GCL_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c->style = static_cast<UINT>(value); break;
    // The menu name, module, extra sizes and atom can be read but not set; they end up here along
    // with unknown indexes.
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  return old;
}

// The three short forms share the code above and cut its result to 32 or 16 bits.
DWORD GetClassLong(HWND hwnd, int index) { return static_cast<DWORD>(GetClassLongPtr(hwnd, index)); }
DWORD SetClassLong(HWND hwnd, int index, LONG value) { return static_cast<DWORD>(SetClassLongPtr(hwnd, index, value)); }
WORD GetClassWord(HWND hwnd, int index) { return static_cast<WORD>(GetClassLongPtr(hwnd, index)); }
