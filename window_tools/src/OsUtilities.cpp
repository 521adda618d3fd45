// Registry values, packed records, resource blocks, sounds, a centred bitmap
// and a control's repaint: the small free functions of the window tools.
#include <afxwin.h>

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "MemoryDC.h"
#include "ostrel/OsFunctions.h"
#include "win32/ByteIO.h"

namespace {

// Registry names are read with room for 200 characters with the terminator,
// and record strings are looked for within as many.
constexpr DWORD kNameRoom = 200;
// The terminator counts, so the longest accepted string has 199 characters.
constexpr std::size_t kMaxRecordString = 200;
// The largest size that fits the 16-bit prefix written by OS_ReadResource.
constexpr DWORD kMaxResourceBytes = 0xFFFF;

// A packed record's reading position; without an end the record is trusted
// to hold what its format says, as the original's callers expect.
class RecordCursor {
 public:
  RecordCursor(const BYTE* at, const BYTE* end) : at_(at), end_(end) {}
  // The order test comes first because a negative distance, cast to an unsigned size, would look
  // like plenty of room.
  bool Has(std::size_t count) const { return !end_ || (at_ < end_ && std::size_t(end_ - at_) >= count); }
  // Does not check the room itself, so Has must be called first. A width of 4 reads 32 bits; the
  // callers' other width is 2.
  std::uint32_t Take(std::size_t width) {
    tv::ByteReader in(at_, width);
    const std::uint32_t value = width == 4 ? in.U32() : in.U16();
    at_ += width;
    return value;
  }
  // The string's length with its terminator, 0 when none is found in reach.
  std::size_t StringLength() const {
    // "ab" gives 3 and an empty string gives 1, which leaves 0 free to mean failure. The end is
    // checked before each byte is read.
    for (std::size_t i = 0; i < kMaxRecordString; ++i) {
      if (end_ && at_ + i >= end_) return 0;
      if (at_[i] == 0) return i + 1;
    }
    return 0;
  }
  const BYTE* at() const { return at_; }
  void Skip(std::size_t count) { at_ += count; }

 private:
  const BYTE* at_;
  const BYTE* end_;
};

// Walks the format and the record together, storing each field through the next pointer argument.
// Returns the bytes consumed: "dws" over a record whose string is "ab" gives 4 + 2 + 3 = 9. On a
// failure it returns 0, but fields stored before that point keep their new values.
WORD DispatchRecord(const BYTE* record, const BYTE* end, const char* format, va_list fields) {
  if (!record || !format) return 0;
  RecordCursor cursor(record, end);
  for (const char* letter = format; *letter; ++letter) {
    switch (*letter) {
      case 'd':
      case 'l':
        if (!cursor.Has(4)) return 0;
        *va_arg(fields, DWORD*) = cursor.Take(4);
        break;
      case 'w':
        if (!cursor.Has(2)) return 0;
        *va_arg(fields, WORD*) = static_cast<WORD>(cursor.Take(2));
        break;
      case 's': {
        // The caller receives a pointer into the record rather than a copy, so the record must
        // outlive its use.
        const std::size_t length = cursor.StringLength();
        if (!length) return 0;
        *va_arg(fields, char**) = const_cast<char*>(reinterpret_cast<const char*>(cursor.at()));
        cursor.Skip(length);
        break;
      }
      // Other letters are skipped and take neither bytes from the record nor an argument from the
      // list.
      default:
        break;
    }
  }
  return static_cast<WORD>(cursor.at() - record);
}

std::vector<std::string> SubKeyNames(HKEY key) {
  std::vector<std::string> names;
  for (DWORD index = 0;; ++index) {
    char name[kNameRoom];
    // Set again on each pass, because the call replaces it with the length of the name it read.
    DWORD length = kNameRoom;
    const LONG status = RegEnumKeyEx(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_MORE_DATA) continue;  // a name longer than the room is left out
    if (status != ERROR_SUCCESS) break;
    names.emplace_back(name, length);
  }
  return names;
}

}  // namespace

// lpSize holds the buffer's room on entry and the value's size afterwards. A buffer that is too
// small returns 0, yet lpSize then tells the size needed.
int OS_GetRegistryValue(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, DWORD* lpType, void* lpData,
                        DWORD* lpSize) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(hRoot, lpszSubKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  const LONG status = RegQueryValueEx(key, lpszValueName, nullptr, lpType, static_cast<BYTE*>(lpData), lpSize);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 1 : 0;
}

// Creates the key when it is missing, unlike the reading function, which fails then. A key created
// here remains even if setting the value fails.
int OS_SetRegistryValue(HKEY hRoot, const char* lpszSubKey, const char* lpszValueName, DWORD dwType,
                        const BYTE* lpData, DWORD dwSize) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(hRoot, lpszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                     KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return 0;
  const LONG status = RegSetValueEx(key, lpszValueName, 0, dwType, lpData, dwSize);
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? 1 : 0;
}

// Writes the names one after another, each with its terminator, and closes the list with one more
// zero. The names are collected first, so that the total size is known before the buffer is
// touched.
int OS_GetRegistryEnumSubKeys(HKEY hRoot, const char* lpszSubKey, char* lpszBuffer, int* lpSize) {
  if (!lpSize) return 0;
  HKEY key = nullptr;
  if (RegOpenKeyEx(hRoot, lpszSubKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  const std::vector<std::string> names = SubKeyNames(key);
  RegCloseKey(key);
  // Starts at 1 for the closing zero: the names "ab" and "c" need 1 + 3 + 2 = 6 bytes, and a key
  // without subkeys needs 1.
  std::size_t needed = 1;
  for (const std::string& name : names) needed += name.size() + 1;
  // The negative test must precede the cast, which would turn a negative size into a huge one. The
  // caller can pass a null buffer to learn the size; the return value is still 0.
  if (!lpszBuffer || *lpSize < 0 || std::size_t(*lpSize) < needed) {
    *lpSize = static_cast<int>(needed);
    return 0;
  }
  char* out = lpszBuffer;
  for (const std::string& name : names) {
    std::memcpy(out, name.c_str(), name.size() + 1);
    out += name.size() + 1;
  }
  *out = 0;
  *lpSize = static_cast<int>(needed);
  return 1;
}

// Passes no end, so numbers are read without a bounds check and strings are limited by
// kMaxRecordString alone. The format has to match the record.
WORD OS_DispatchMem(const BYTE* lpRecord, const char* lpszFormat, ...) {
  va_list fields;
  va_start(fields, lpszFormat);
  const WORD consumed = DispatchRecord(lpRecord, nullptr, lpszFormat, fields);
  va_end(fields);
  return consumed;
}

WORD OS_DispatchMemEx(const BYTE* lpRecord, const BYTE* lpEnd, const char* lpszFormat, ...) {
  // DispatchRecord takes a null end to mean unbounded, so it is refused here rather than passed
  // on.
  if (!lpEnd) return 0;
  va_list fields;
  va_start(fields, lpszFormat);
  const WORD consumed = DispatchRecord(lpRecord, lpEnd, lpszFormat, fields);
  va_end(fields);
  return consumed;
}

// Returns a movable local block holding the size in 16 bits, then the resource's bytes. The caller
// locks it to read and releases it with LocalFree.
HLOCAL OS_ReadResource(const char* lpszType, const char* lpszName) {
  HINSTANCE module = AfxFindResourceHandle(lpszName, lpszType);
  HRSRC info = FindResource(module, lpszName, lpszType);
  if (!info) return nullptr;
  const DWORD size = SizeofResource(module, info);
  HGLOBAL data = LoadResource(module, info);
  const void* bytes = data ? LockResource(data) : nullptr;
  // An empty resource, or one whose size would not fit the prefix, is refused before anything is
  // allocated.
  if (!bytes || size == 0 || size > kMaxResourceBytes) return nullptr;
  // The two extra bytes hold the prefix, which does not count itself: 300 bytes of data give a
  // block of 302 with 300 in front.
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, size + 2);
  auto* out = block ? static_cast<BYTE*>(LocalLock(block)) : nullptr;
  if (!out) {
    if (block) LocalFree(block);
    return nullptr;
  }
  std::vector<std::uint8_t> head;
  tv::ByteWriter(head).U16(static_cast<std::uint16_t>(size));
  std::memcpy(out, head.data(), head.size());
  std::memcpy(out + 2, bytes, size);
  LocalUnlock(block);
  return block;
}

void OS_PlaySound(UINT nID) {
  if (waveOutGetNumDevs() == 0) return;
  LPCSTR name = MAKEINTRESOURCE(nID);
  // Returns while the sound is still playing. A missing resource stays silent, as SND_NODEFAULT
  // suppresses the system's default sound.
  PlaySound(name, AfxFindResourceHandle(name, "WAVE"), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT);
}

void OS_DrawBitmapRect(HDC hdc, HBITMAP hBitmap, RECT* lpRect) {
  if (!hdc || !hBitmap || !lpRect) return;
  const SIZE size = ostrel::BitmapSize(hBitmap);
  // In a rectangle from 0 to 100, a bitmap 60 wide starts at 20. A larger bitmap starts at the
  // left or top edge and is drawn in full size, beyond the rectangle.
  const int x = std::max<int>(lpRect->left, lpRect->left + (lpRect->right - lpRect->left - size.cx) / 2);
  const int y = std::max<int>(lpRect->top, lpRect->top + (lpRect->bottom - lpRect->top - size.cy) / 2);
  ostrel::MemoryDC source(hdc, hBitmap);
  BitBlt(hdc, x, y, size.cx, size.cy, source, 0, 0, SRCCOPY);
}

// Marks the area behind the control in the dialog, without erasing it; the control itself is not
// invalidated. The rectangle must first be converted from the control's coordinates to the
// dialog's.
void OS_InvalidateFont(CWnd* pDialog, CWnd* pControl) {
  if (!pDialog || !pControl) return;
  CRect area;
  pControl->GetClientRect(&area);
  pControl->MapWindowPoints(pDialog, &area);
  pDialog->InvalidateRect(&area, FALSE);
}
