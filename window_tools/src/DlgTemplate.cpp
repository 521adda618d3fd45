// The dialog template reader.
#include "ostrel/DlgTemplate.h"

#include "win32/ByteIO.h"
#include "win32/WinText.h"

#include <string>

namespace {

constexpr WORD kOrdinal = 0xFFFF;
constexpr DWORD kSetFont = 0x40;  // DS_SETFONT

// Maps 0x80 to 0x85 to the predefined class names, so 0x82 gives "Static"; any other ordinal gives
// an empty name.
const char* ClassOfOrdinal(WORD ordinal) {
  static const char* const kNames[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
  if (ordinal < 0x80 || ordinal > 0x85) return "";
  return kNames[ordinal - 0x80];
}

// A zero-terminated UTF-16 string, as Windows-1252 (unmappable characters
// become '?'); fails the reader when it runs past the end.
std::string ReadString(tv::ByteReader& r) {
  std::string text;
  while (r.ok()) {
    const char32_t c = r.U16();
    // The reader's state is checked after the read, so a value from beyond the end is not added to
    // the text.
    if (!r.ok() || c == 0) break;
    char ansi = '?';
    if (!tv::UnicodeToAnsi(c, ansi)) ansi = '?';
    text += ansi;
  }
  return text;
}

// A field that is empty, 0xFFFF and an ordinal, or a string.
struct SzOrOrd {
  bool isOrdinal = false;
  WORD ordinal = 0;
  std::string text;
};

// An empty field takes just its zero word. For a string the word already read is its first
// character, so the reader goes back before reading the text.
SzOrOrd ReadSzOrOrd(tv::ByteReader& r) {
  SzOrOrd field;
  const size_t start = r.position();
  const WORD first = r.U16();
  if (first == kOrdinal) {
    field.isOrdinal = true;
    field.ordinal = r.U16();
  } else if (first != 0 && r.ok()) {
    r.Seek(start);
    field.text = ReadString(r);
  }
  return field;
}

// Rounds the position up to a multiple of 4: 45 becomes 48, and 48 stays.
void AlignTo4(tv::ByteReader& r) { r.Seek((r.position() + 3) & ~size_t(3)); }

}  // namespace

CDlgTemplate::CDlgTemplate(UINT nID) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(nID), RT_DIALOG);
  HRSRC resource = ::FindResource(module, MAKEINTRESOURCE(nID), RT_DIALOG);
  if (!resource) return;
  const void* data = ::LockResource(::LoadResource(module, resource));
  const DWORD size = ::SizeofResource(module, resource);
  if (data) ReadTemplate({static_cast<const std::uint8_t*>(data), size});
}

CDlgTemplate::CDlgTemplate(const void* pTemplate, size_t nSize) {
  if (pTemplate) ReadTemplate({static_cast<const std::uint8_t*>(pTemplate), nSize});
}

void CDlgTemplate::Clear() {
  m_dwStyle = m_dwExtendedStyle = 0;
  m_x = m_y = m_cx = m_cy = 0;
  m_strTitle.Empty();
  m_wCount = 0;
  m_items.clear();
  m_bEmpty = TRUE;
}

// Reads both template forms in one pass. The items gather in a local list and are taken over at
// the end, so a template that breaks off leaves the object cleared, not half filled.
BOOL CDlgTemplate::ReadTemplate(std::span<const std::uint8_t> bytes) {
  Clear();
  tv::ByteReader r(bytes);
  const WORD version = r.U16(), signature = r.U16();
  // The extended form opens with the words 1 and 0xFFFF. In the standard form the same four bytes
  // are the style, low word first, which is why they are put together again below.
  const bool extended = version == 1 && signature == kOrdinal;
  if (extended) {
    r.U32();  // help id
    m_dwExtendedStyle = r.U32();
    m_dwStyle = r.U32();
  } else {
    m_dwStyle = DWORD(version) | DWORD(signature) << 16;
    m_dwExtendedStyle = r.U32();
  }
  const WORD count = r.U16();
  m_x = r.I16(), m_y = r.I16(), m_cx = r.I16(), m_cy = r.I16();
  ReadSzOrOrd(r);  // menu
  ReadSzOrOrd(r);  // class
  m_strTitle = ReadSzOrOrd(r).text.c_str();
  // The font fields exist only with this style bit. Reading them without it, or leaving them
  // unread, would shift every item that follows.
  if (m_dwStyle & kSetFont) {
    r.U16();  // point size
    if (extended) r.Skip(4);  // weight, italic, character set
    ReadString(r);
  }
  std::vector<SDlgItemTemplate> items;
  for (WORD i = 0; i < count && r.ok(); ++i) {
    // Items start on 4-byte boundaries counted from the template's start, and the strings before
    // them can end anywhere.
    AlignTo4(r);
    SDlgItemTemplate item;
    if (extended) {
      r.U32();  // help id
      item.dwExtendedStyle = r.U32();
      item.style = r.U32();
    } else {
      // The two forms store style and extended style in opposite order.
      item.style = r.U32();
      item.dwExtendedStyle = r.U32();
    }
    item.x = r.I16(), item.y = r.I16(), item.cx = r.I16(), item.cy = r.I16();
    // The extended form has a 32-bit id, of which the low 16 bits are kept.
    item.id = extended ? WORD(r.U32()) : r.U16();
    const SzOrOrd cls = ReadSzOrOrd(r);
    item.strClass = cls.isOrdinal ? ClassOfOrdinal(cls.ordinal) : cls.text.c_str();
    const SzOrOrd title = ReadSzOrOrd(r);
    if (title.isOrdinal)
      item.dwTextID = title.ordinal;
    else
      item.strText = title.text.c_str();
    // The standard form counts the size word in the size, the extended one not.
    const WORD size = r.U16();
    // A size word of 6 means 4 bytes of data in the standard form and 6 in the extended one.
    const size_t data = extended ? size : (size >= 2 ? size - 2u : 0u);
    if (size && data) {
      const auto block = r.View(data);
      // The block is stored behind its own length, low byte first: 300 bytes begin with 0x2C,
      // 0x01.
      item.creationData.push_back(BYTE(data & 0xFF));
      item.creationData.push_back(BYTE(data >> 8));
      item.creationData.insert(item.creationData.end(), block.begin(), block.end());
    }
    items.push_back(std::move(item));
  }
  // Reading past the end also stops the loop, and the damaged last item is thrown away here with
  // the rest.
  if (!r.ok()) {
    Clear();
    return FALSE;
  }
  m_wCount = count;
  m_items = std::move(items);
  m_bEmpty = FALSE;
  return TRUE;
}

// Positions count from 0. The pointer leads into m_items and is invalid after the next
// ReadTemplate or Clear.
SDlgItemTemplate* CDlgTemplate::GetControlOnPos(WORD wPosition) {
  return wPosition < m_items.size() ? &m_items[wPosition] : nullptr;
}

// When several items share an id, the first in template order is returned.
SDlgItemTemplate* CDlgTemplate::GetControlOnID(UINT nID) {
  for (auto& item : m_items)
    if (item.id == nID) return &item;
  return nullptr;
}
