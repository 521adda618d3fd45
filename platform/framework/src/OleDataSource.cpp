// The data source on the clipboard. A hidden window of the program owns
// the clipboard for it: the clipboard asks that window to render promises
// (WM_RENDERFORMAT, from any process, and WM_RENDERALLFORMATS before the
// window goes) and tells it when another program has emptied the clipboard
// (WM_DESTROYCLIPBOARD), which releases the source.
#include "framework/OleDataSource.h"

#include "framework/OleException.h"
#include "framework/SharedFile.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(COleDataSource, CCmdTarget)

namespace tv {
void ArrangeOleTermAtExit();
}

namespace {

constexpr char kClipboardWindowClass[] = "CLIPBRDWNDCLASS";

// The program's side of the clipboard (user-interface thread only).
struct Holder {
  HWND window = nullptr;
  COleDataSource* current = nullptr;  // owned by the clipboard
  COleDataSource* setting = nullptr;  // the source being put on it now
};

Holder& TheHolder() {
  static Holder holder;
  return holder;
}

FORMATETC FormatOf(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed) {
  if (lpFormatEtc) {
    FORMATETC format = *lpFormatEtc;
    format.cfFormat = cfFormat;
    return format;
  }
  return FORMATETC{cfFormat, nullptr, DVASPECT_CONTENT, -1, tymed};
}

// What the clipboard can take of a medium: one handle of the medium's kind.
HANDLE ClipboardHandleOf(const STGMEDIUM& medium) {
  switch (medium.tymed) {
    case TYMED_HGLOBAL: return medium.hGlobal;
    case TYMED_ENHMF: return medium.hEnhMetaFile;
    case TYMED_GDI: return medium.hBitmap;
    default: return nullptr;
  }
}

HANDLE CopyOf(const STGMEDIUM& medium) {
  switch (medium.tymed) {
    case TYMED_HGLOBAL: {
      const auto bytes = tv::GlobalBlockBytes(medium.hGlobal);
      return bytes ? tv::GlobalBlockFromBytes(*bytes) : nullptr;
    }
    case TYMED_ENHMF: return CopyEnhMetaFile(medium.hEnhMetaFile, nullptr);
    case TYMED_GDI: return CopyImage(medium.hBitmap, IMAGE_BITMAP, 0, 0, 0);
    default: return nullptr;
  }
}

void FreeClipboardHandle(DWORD tymed, HANDLE handle) {
  if (!handle) return;
  STGMEDIUM medium{};
  medium.tymed = tymed;
  if (tymed == TYMED_ENHMF) medium.hEnhMetaFile = static_cast<HENHMETAFILE>(handle);
  else if (tymed == TYMED_GDI) medium.hBitmap = static_cast<HBITMAP>(handle);
  else medium.hGlobal = static_cast<HGLOBAL>(handle);
  ReleaseStgMedium(&medium);
}

LRESULT CALLBACK ClipboardWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

HWND ClipboardWindow() {
  Holder& holder = TheHolder();
  if (holder.window && IsWindow(holder.window)) return holder.window;
  WNDCLASS wc{};
  wc.lpfnWndProc = ClipboardWindowProc;
  wc.hInstance = tv::ThisModule();
  wc.lpszClassName = kClipboardWindowClass;
  RegisterClass(&wc);  // fails harmlessly when already registered
  holder.window = CreateWindowEx(0, kClipboardWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                 tv::ThisModule(), nullptr);
  return holder.window;
}

}  // namespace

// The window procedure's way into the source's formats.
struct OleClipboardAccess {
  static void RenderOne(COleDataSource& source, UINT format) {
    COleDataSource::Item* item = source.Find(static_cast<CLIPFORMAT>(format));
    if (!item || item->medium.tymed != TYMED_NULL) return;
    DWORD tymed = TYMED_NULL;
    HANDLE handle = source.HandleFor(*item, &tymed);
    if (!handle) return;
    if (SetClipboardData(format, handle)) item->rendered = true;
    else FreeClipboardHandle(tymed, handle);
  }

  static void RenderAll(COleDataSource& source) {
    for (size_t i = 0; i < source.m_items.size(); ++i) {
      const COleDataSource::Item& item = source.m_items[i];
      if (item.medium.tymed == TYMED_NULL && !item.rendered) RenderOne(source, item.format.cfFormat);
    }
  }
};

namespace {

// Renders every promise still open, when the clipboard is still ours.
void RenderAllPromises(HWND hwnd) {
  Holder& holder = TheHolder();
  if (!holder.current || !OpenClipboard(hwnd)) return;
  if (::GetClipboardOwner() == hwnd) OleClipboardAccess::RenderAll(*holder.current);
  CloseClipboard();
}

void ReleaseCurrent() {
  Holder& holder = TheHolder();
  COleDataSource* source = holder.current;
  holder.current = nullptr;
  delete source;
}

LRESULT CALLBACK ClipboardWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Holder& holder = TheHolder();
  switch (msg) {
    case WM_RENDERFORMAT:
      if (holder.current) OleClipboardAccess::RenderOne(*holder.current, static_cast<UINT>(wp));
      return 0;
    case WM_RENDERALLFORMATS:
      RenderAllPromises(hwnd);
      return 0;
    case WM_DESTROYCLIPBOARD:
      // Another program's emptying is told late, by notice: when this
      // window owns the clipboard again by then, the notice is stale.
      if (!holder.setting && ::GetClipboardOwner() == hwnd) return 0;
      if (holder.current != holder.setting) ReleaseCurrent();
      return 0;
    case WM_NCDESTROY:
      if (holder.window == hwnd) holder.window = nullptr;
      break;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

}  // namespace

COleDataSource::COleDataSource() = default;

COleDataSource::~COleDataSource() {
  Holder& holder = TheHolder();
  if (holder.current == this) holder.current = nullptr;
  Empty();
}

COleDataSource::Item& COleDataSource::Add(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc, DWORD tymed) {
  // A format offered again replaces what was offered before.
  if (Item* old = Find(cfFormat)) {
    ReleaseStgMedium(&old->medium);
    *old = Item{FormatOf(cfFormat, lpFormatEtc, tymed), STGMEDIUM{}};
    return *old;
  }
  m_items.push_back(Item{FormatOf(cfFormat, lpFormatEtc, tymed), STGMEDIUM{}});
  return m_items.back();
}

COleDataSource::Item* COleDataSource::Find(CLIPFORMAT cfFormat) {
  auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.format.cfFormat == cfFormat; });
  return it == m_items.end() ? nullptr : &*it;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal, LPFORMATETC lpFormatEtc) {
  Item& item = Add(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
  item.format.tymed = TYMED_HGLOBAL;
  item.medium.tymed = TYMED_HGLOBAL;
  item.medium.hGlobal = hGlobal;
}

void COleDataSource::CacheData(CLIPFORMAT cfFormat, LPSTGMEDIUM lpStgMedium, LPFORMATETC lpFormatEtc) {
  if (!lpStgMedium) AfxThrowInvalidArgException();
  Item& item = Add(cfFormat, lpFormatEtc, lpStgMedium->tymed);
  item.format.tymed = lpStgMedium->tymed;
  item.medium = *lpStgMedium;
}

void COleDataSource::DelayRenderData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  Add(cfFormat, lpFormatEtc, TYMED_HGLOBAL);
}

void COleDataSource::DelayRenderFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) {
  Add(cfFormat, lpFormatEtc, TYMED_ISTREAM | TYMED_HGLOBAL);
}

void COleDataSource::Empty() {
  for (Item& item : m_items) ReleaseStgMedium(&item.medium);
  m_items.clear();
}

HANDLE COleDataSource::HandleFor(Item& item, DWORD* tymed) {
  *tymed = item.medium.tymed;
  if (item.medium.tymed != TYMED_NULL) return CopyOf(item.medium);
  // The clipboard takes the three kinds of handle it knows.
  FORMATETC format = item.format;
  format.tymed &= TYMED_HGLOBAL | TYMED_ENHMF | TYMED_GDI;
  if (!format.tymed) return nullptr;
  STGMEDIUM medium{};
  if (!OnRenderData(&format, &medium)) return nullptr;
  HANDLE handle = (medium.tymed & format.tymed) && !medium.pUnkForRelease ? ClipboardHandleOf(medium) : nullptr;
  if (!handle) ReleaseStgMedium(&medium);
  *tymed = medium.tymed;
  return handle;
}

BOOL COleDataSource::OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) {
  if (!lpFormatEtc || !lpStgMedium || !(lpFormatEtc->tymed & TYMED_HGLOBAL)) return FALSE;
  HGLOBAL block = lpStgMedium->tymed == TYMED_HGLOBAL ? lpStgMedium->hGlobal : nullptr;
  if (OnRenderGlobalData(lpFormatEtc, &block) && block) {
    lpStgMedium->tymed = TYMED_HGLOBAL;
    lpStgMedium->hGlobal = block;
    lpStgMedium->pUnkForRelease = nullptr;
    return TRUE;
  }
  CSharedFile file;
  if (!OnRenderFileData(lpFormatEtc, &file)) return FALSE;
  lpStgMedium->tymed = TYMED_HGLOBAL;
  lpStgMedium->hGlobal = file.Detach();
  lpStgMedium->pUnkForRelease = nullptr;
  return lpStgMedium->hGlobal != nullptr;
}

BOOL COleDataSource::OnRenderGlobalData(LPFORMATETC, HGLOBAL*) { return FALSE; }

BOOL COleDataSource::OnRenderFileData(LPFORMATETC, CFile*) { return FALSE; }

void COleDataSource::SetClipboard() {
  Holder& holder = TheHolder();
  HWND window = ClipboardWindow();
  if (!window) AfxThrowOleException(E_OUTOFMEMORY);
  if (!OpenClipboard(window)) AfxThrowOleException(CLIPBRD_E_CANT_OPEN);
  // The program's previous source hears WM_DESTROYCLIPBOARD from the
  // emptying and goes (unless it is this one, offered again).
  holder.setting = this;
  const BOOL emptied = EmptyClipboard();
  holder.setting = nullptr;
  if (!emptied) {
    CloseClipboard();
    AfxThrowOleException(CLIPBRD_E_CANT_EMPTY);
  }
  // A source of ours that another program displaced, whose notice has
  // not arrived yet, goes now.
  if (holder.current != this) ReleaseCurrent();
  holder.current = this;
  tv::ArrangeOleTermAtExit();
  bool complete = true;
  for (Item& item : m_items) {
    item.rendered = false;
    if (item.medium.tymed == TYMED_NULL) {
      SetClipboardData(item.format.cfFormat, nullptr);
      continue;
    }
    HANDLE copy = CopyOf(item.medium);
    if (!copy || !SetClipboardData(item.format.cfFormat, copy)) {
      FreeClipboardHandle(item.medium.tymed, copy);
      complete = false;
    }
  }
  CloseClipboard();
  if (!complete) AfxThrowOleException(CLIPBRD_E_CANT_SET);
}

void PASCAL COleDataSource::FlushClipboard() {
  Holder& holder = TheHolder();
  if (!GetClipboardOwner()) return;
  RenderAllPromises(holder.window);
  ReleaseCurrent();
}

COleDataSource* PASCAL COleDataSource::GetClipboardOwner() {
  Holder& holder = TheHolder();
  if (!holder.current || !holder.window || ::GetClipboardOwner() != holder.window) return nullptr;
  return holder.current;
}

namespace tv {

// AfxOleTerm's part: the clipboard's window of the program goes (with the
// last promises rendered, WM_RENDERALLFORMATS), and with it the source it
// still held: one no longer on the clipboard, whose notice never came, too.
void DestroyOleClipboardWindow() {
  Holder& holder = TheHolder();
  if (holder.window && IsWindow(holder.window)) DestroyWindow(holder.window);
  holder.window = nullptr;
  ReleaseCurrent();
}

}  // namespace tv
