// Templates and other resources of the test script, byte by byte in the
// original platform's layouts.
#include "win32/ByteIO.h"
#include "win32/WinError.h"
#include "win32/WinModule.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/resource.h"

namespace {

// A resource that is not found fails the test but does not stop it, so the caller gets a default
// reader instead of one over a null resource.
tv::ByteReader Resource(LPCSTR name, LPCSTR type) {
  HRSRC found = FindResource(nullptr, name, type);
  EXPECT_NE(found, nullptr);
  if (!found) return tv::ByteReader();
  return tv::ByteReader(LockResource(LoadResource(nullptr, found)), SizeofResource(nullptr, found));
}

// A zero-terminated UTF-16 text, in Windows-1252.
std::string Text(tv::ByteReader& in) {
  // The loop takes the terminator too, so the reader is left at the next field: "EAN" uses four
  // units, 8 bytes. Asking ok() ends the loop on a text without a terminator, when the reader has
  // run out.
  std::u16string text;
  for (uint16_t unit = in.U16(); unit != 0 && in.ok(); unit = in.U16()) text.push_back(static_cast<char16_t>(unit));
  return tv::Utf16ToAnsi(text);
}

// "#n" for 0xFFFF and an ordinal, "" for none, else the text.
std::string NameOrOrdinal(tv::ByteReader& in) {
  // The first word decides among three forms. Zero is an empty text already read to its end;
  // another value is the first character, so the reader goes back two bytes and Text reads it
  // again from the start.
  const uint16_t first = in.U16();
  if (first == 0xFFFF) return "#" + std::to_string(in.U16());
  if (first == 0) return "";
  in.Seek(in.position() - 2);
  return Text(in);
}

// Items in a dialog template start on a DWORD boundary, counted from the start of the resource.
// Position 61 gives 64 & ~3 = 64, and 64 gives 67 & ~3 = 64, so an aligned position stays put.
void AlignToDword(tv::ByteReader& in) { in.Seek((in.position() + 3) & ~size_t{3}); }

struct ItemEx {
  uint32_t helpId, exStyle, style;
  int16_t x, y, cx, cy;
  uint32_t id;
  std::string windowClass, title;
};

// Alignment comes before the item and not after it, so no padding is asked for behind the last
// item and the test can demand that nothing remains.
ItemEx ReadItemEx(tv::ByteReader& in) {
  AlignToDword(in);
  ItemEx item;
  item.helpId = in.U32();
  item.exStyle = in.U32();
  item.style = in.U32();
  item.x = in.I16();
  item.y = in.I16();
  item.cx = in.I16();
  item.cy = in.I16();
  item.id = in.U32();
  item.windowClass = NameOrOrdinal(in);
  item.title = NameOrOrdinal(in);
  EXPECT_EQ(in.U16(), 0) << "creation data";
  return item;
}

// Each read moves the reader on, so the expectations have to stay in layout order: one read left
// out or of the wrong width shifts those after it.
TEST(ResourceTemplate, DialogExHasTheExtendedLayout) {
  tv::ByteReader in = Resource(MAKEINTRESOURCE(IDD_SMALL), RT_DIALOG);
  EXPECT_EQ(in.U16(), 1);       // dlgVer
  EXPECT_EQ(in.U16(), 0xFFFF);  // signature
  EXPECT_EQ(in.U32(), 0u);      // helpID
  EXPECT_EQ(in.U32(), 0x400u);  // WS_EX_CONTEXTHELP
  // 0x80000000 popup + 0x00C00000 caption + 0x00080000 system menu + 0x80 modal frame + 0x40 font.
  // The font bit is why a point size and a typeface come after the title.
  EXPECT_EQ(in.U32(), 0x80C800C0u);  // DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
  EXPECT_EQ(in.U16(), 4);       // cDlgItems
  EXPECT_EQ(in.I16(), 0);
  EXPECT_EQ(in.I16(), 0);
  EXPECT_EQ(in.I16(), 186);
  EXPECT_EQ(in.I16(), 62);
  EXPECT_EQ(NameOrOrdinal(in), "");  // menu
  EXPECT_EQ(NameOrOrdinal(in), "");  // class
  EXPECT_EQ(Text(in), "Synlige kolonner");
  EXPECT_EQ(in.U16(), 8);    // point size
  EXPECT_EQ(in.U16(), 400);  // weight
  EXPECT_EQ(in.U8(), 0);     // italic
  EXPECT_EQ(in.U8(), 1);     // charset
  EXPECT_EQ(Text(in), "MS Sans Serif");

  // Rows stand in the order of the items in the template. In the styles 0x50000000 is WS_CHILD |
  // WS_VISIBLE and 0x00010000 the tab stop; #128 is the button class and #130 the static.
  struct Expected {
    uint32_t exStyle, style;
    int16_t x, y, cx, cy;
    uint32_t id;
    const char* windowClass;
    const char* title;
  } const expected[] = {
      {0, 0x50010003, 7, 7, 50, 10, IDC_EAN, "#128", "EAN"},            // AUTOCHECKBOX: tab stop
      {0, 0x50010001, 129, 7, 50, 14, 1, "#128", "OK"},                 // DEFPUSHBUTTON
      {0, 0x50000000, 7, 24, 100, 8, 0xFFFFFFFF, "#130", "Ctrl+Enter for å fortsette"},  // NOT WS_GROUP
      {0x200, 0x50810001, 7, 36, 100, 20, IDC_LIST, "SysListView32", ""},
  };
  for (const Expected& e : expected) {
    const ItemEx item = ReadItemEx(in);
    EXPECT_EQ(item.helpId, 0u);
    EXPECT_EQ(item.exStyle, e.exStyle) << e.title;
    EXPECT_EQ(item.style, e.style) << e.title;
    EXPECT_EQ(item.x, e.x);
    EXPECT_EQ(item.y, e.y);
    EXPECT_EQ(item.cx, e.cx);
    EXPECT_EQ(item.cy, e.cy);
    EXPECT_EQ(item.id, e.id);
    EXPECT_EQ(item.windowClass, e.windowClass);
    EXPECT_EQ(item.title, e.title);
  }
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(ResourceTemplate, ClassicDialogHasTheShortLayoutAndDefaultStyle) {
  tv::ByteReader in = Resource(MAKEINTRESOURCE(IDD_CLASSIC), RT_DIALOG);
  // A classic template has no version, signature or help id and puts the style before the extended
  // style. WS_CAPTION, 0x00C00000, already contains the 0x00800000 of WS_BORDER, so the border
  // adds no bit of its own.
  EXPECT_EQ(in.U32(), 0x80C80040u);  // WS_POPUP | WS_BORDER | WS_SYSMENU, + WS_CAPTION and DS_SETFONT
  EXPECT_EQ(in.U32(), 0u);
  EXPECT_EQ(in.U16(), 2);
  EXPECT_EQ(in.I16(), 10);
  EXPECT_EQ(in.I16(), 20);
  EXPECT_EQ(in.I16(), 100);
  EXPECT_EQ(in.I16(), 40);
  EXPECT_EQ(NameOrOrdinal(in), "");
  EXPECT_EQ(NameOrOrdinal(in), "");
  EXPECT_EQ(Text(in), "Tekst");
  EXPECT_EQ(in.U16(), 8);
  EXPECT_EQ(Text(in), "MS Sans Serif");
  // EDITTEXT: a 16-bit id, edit class atom, no text.
  AlignToDword(in);
  EXPECT_EQ(in.U32(), 0x50810080u);  // WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL
  EXPECT_EQ(in.U32(), 0u);
  EXPECT_EQ(in.I16(), 5);
  EXPECT_EQ(in.I16(), 5);
  EXPECT_EQ(in.I16(), 90);
  EXPECT_EQ(in.I16(), 12);
  EXPECT_EQ(in.U16(), IDC_EAN13);
  EXPECT_EQ(NameOrOrdinal(in), "#129");
  EXPECT_EQ(NameOrOrdinal(in), "");
  EXPECT_EQ(in.U16(), 0);
  // ICON: the icon's resource id as the title, no size.
  AlignToDword(in);
  EXPECT_EQ(in.U32(), 0x50000003u);
  EXPECT_EQ(in.U32(), 0u);
  EXPECT_EQ(in.I16(), 5);
  EXPECT_EQ(in.I16(), 20);
  EXPECT_EQ(in.I16(), 0);
  EXPECT_EQ(in.I16(), 0);
  // Has to be read as a plain word: NameOrOrdinal would take this 0xFFFF for its marker and the
  // class's own 0xFFFF for the ordinal, giving "#65535".
  EXPECT_EQ(in.U16(), 0xFFFF);
  EXPECT_EQ(NameOrOrdinal(in), "#130");
  EXPECT_EQ(NameOrOrdinal(in), "#" + std::to_string(IDI_APP));
  EXPECT_EQ(in.U16(), 0);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(ResourceTemplate, MenuHasFlagsIdsAndTextsWithEndMarks) {
  tv::ByteReader in = Resource(MAKEINTRESOURCE(IDR_MAINMENU), RT_MENU);
  EXPECT_EQ(in.U16(), 0);  // version
  EXPECT_EQ(in.U16(), 0);  // header size
  // A popup entry has flags and text but no id, so it is read apart from the items, which have
  // one.
  EXPECT_EQ(in.U16(), 0x10);  // MF_POPUP
  EXPECT_EQ(Text(in), "&Fil");
  struct Item {
    uint16_t flags, id;
    const char* text;
  } const items[] = {
      {0x00, ID_FILE_OPEN, "&Åpne...\tCtrl+O"},
      {0x00, 0, ""},        // separator
      {0x81, ID_APP_EXIT, "&Avslutt"},  // MF_GRAYED | MF_END
      {0x4080, ID_HELP, "&Hjelp"},      // MF_HELP | MF_END, the bar's last item
  };
  for (const Item& item : items) {
    EXPECT_EQ(in.U16(), item.flags) << item.text;
    EXPECT_EQ(in.U16(), item.id) << item.text;
    EXPECT_EQ(Text(in), item.text);
  }
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(ResourceTemplate, AcceleratorsAreEightByteEntries) {
  tv::ByteReader in = Resource(MAKEINTRESOURCE(IDR_ACCEL), RT_ACCELERATOR);
  // Flags, key and command; the loop also expects the zero word that pads an entry to 8 bytes.
  // 0x0B is 0x01 + 0x02 + 0x08, and control-X as a character is 'X' 0x58 - 0x40 = 0x18, without
  // the FVIRTKEY bit.
  const uint16_t expected[][3] = {
      {0x0B, 'O', ID_FILE_OPEN},  // FVIRTKEY | FNOINVERT | FCONTROL
      {0x01, 0x70, ID_HELP},      // VK_F1
      {0x80, 0x18, ID_APP_EXIT},  // "^X", the last entry
  };
  for (const auto& e : expected) {
    EXPECT_EQ(in.U16(), e[0]);
    EXPECT_EQ(in.U16(), e[1]);
    EXPECT_EQ(in.U16(), e[2]);
    EXPECT_EQ(in.U16(), 0);
  }
  EXPECT_EQ(in.remaining(), 0u);
}

TEST(ResourceTemplate, CustomTypeHoldsWordsDwordsAndBytesAsWritten) {
  for (LPCSTR type : {"TOOLBAR32", "Toolbar32"}) {
    tv::ByteReader in = Resource(MAKEINTRESOURCE(IDR_TOOLBAR), type);
    EXPECT_EQ(in.U16(), 10001);
    // Eight letters and a zero byte. The next word then begins at the odd offset 2 + 9 = 11, which
    // shows that the values are packed without padding.
    EXPECT_EQ(in.FixedString(9), "Standard");
    EXPECT_EQ(in.U16(), 10002);
    EXPECT_EQ(in.U32(), 0x800u);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.U16(), 10004);
    EXPECT_EQ(in.U16(), ID_FILE_OPEN);
    EXPECT_EQ(in.U16(), 10003);
    EXPECT_EQ(in.U16(), 10009);
    EXPECT_EQ(in.U16(), IDB_TOOLBAR);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.remaining(), 0u);
  }
  EXPECT_NE(FindResource(nullptr, "#6101", "TOOLBAR32"), nullptr);
}

TEST(ResourceTemplate, NamedResourcesMatchWithoutRegardToCase) {
  for (LPCSTR name : {"Hello", "HELLO", "hello"}) {
    tv::ByteReader in = Resource(name, RT_RCDATA);
    EXPECT_EQ(in.FixedString(2), "ab");  // narrow: bytes, no terminator
    EXPECT_EQ(in.U16(), 'c');            // wide: UTF-16
    EXPECT_EQ(in.U16(), 0xFFFF);         // -1 as a WORD
    EXPECT_EQ(in.U32(), 0x12345678u);    // L: a DWORD
    EXPECT_EQ(in.remaining(), 0u);
  }
}

TEST(ResourceTemplate, BitmapIsTheFileWithoutItsFileHeader) {
  tv::ByteReader in = Resource(MAKEINTRESOURCE(IDB_TOOLBAR), RT_BITMAP);
  // Of the 56 bytes left, 40 are the info header and 16 the pixels: a row of two 24-bit pixels is
  // 6 bytes, padded to 8, times two rows.
  EXPECT_EQ(in.size(), 70u - 14u);
  EXPECT_EQ(in.U32(), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(in.I32(), 2);
  EXPECT_EQ(in.I32(), 2);
  EXPECT_EQ(in.U16(), 1);
  EXPECT_EQ(in.U16(), 24);
}

TEST(ResourceTemplate, IconAndCursorAreGroupsOfImages) {
  tv::ByteReader icons = Resource(MAKEINTRESOURCE(IDI_APP), RT_GROUP_ICON);
  EXPECT_EQ(icons.U16(), 0);
  EXPECT_EQ(icons.U16(), 1);
  EXPECT_EQ(icons.U16(), 1);
  EXPECT_EQ(icons.U8(), 16);
  EXPECT_EQ(icons.U8(), 16);
  EXPECT_EQ(icons.U8(), 0);
  EXPECT_EQ(icons.U8(), 0);
  EXPECT_EQ(icons.U16(), 1);
  EXPECT_EQ(icons.U16(), 32);
  const uint32_t iconSize = icons.U32();
  const uint16_t iconId = icons.U16();
  EXPECT_EQ(icons.remaining(), 0u);
  tv::ByteReader icon = Resource(MAKEINTRESOURCE(iconId), RT_ICON);
  EXPECT_EQ(icon.size(), iconSize);
  EXPECT_EQ(icon.U32(), 40u);

  tv::ByteReader cursors = Resource(MAKEINTRESOURCE(IDC_MOVE), RT_GROUP_CURSOR);
  EXPECT_EQ(cursors.U16(), 0);
  EXPECT_EQ(cursors.U16(), 2);
  EXPECT_EQ(cursors.U16(), 1);
  EXPECT_EQ(cursors.U16(), 16);
  EXPECT_EQ(cursors.U16(), 32);  // colour and mask
  EXPECT_EQ(cursors.U16(), 1);
  EXPECT_EQ(cursors.U16(), 32);
  const uint32_t cursorSize = cursors.U32();
  const uint16_t cursorId = cursors.U16();
  tv::ByteReader cursor = Resource(MAKEINTRESOURCE(cursorId), RT_CURSOR);
  EXPECT_EQ(cursor.size(), cursorSize);
  // The hot spot is part of the cursor image, two words ahead of the bitmap header, and counts in
  // the size given by the group; an icon image starts with the header at once.
  EXPECT_EQ(cursor.U16(), 3);  // hot spot
  EXPECT_EQ(cursor.U16(), 5);
  EXPECT_EQ(cursor.U32(), 40u);
  EXPECT_NE(iconId, cursorId);
}

TEST(ResourceTemplate, FindResourceReportsWhatIsMissing) {
  // A type with no resources at all is reported as such, even when the name would be found under
  // another type; a known type without the name gives the other error.
  struct Case {
    LPCSTR name;
    LPCSTR type;
    DWORD error;
  } const cases[] = {
      {MAKEINTRESOURCE(IDD_SMALL), "NOSUCHTYPE", ERROR_RESOURCE_TYPE_NOT_FOUND},
      {MAKEINTRESOURCE(999), RT_DIALOG, ERROR_RESOURCE_NAME_NOT_FOUND},
      {"NoSuchName", RT_RCDATA, ERROR_RESOURCE_NAME_NOT_FOUND},
      {MAKEINTRESOURCE(1), RT_VERSION, ERROR_RESOURCE_TYPE_NOT_FOUND},  // VERSIONINFO is left out
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(FindResource(nullptr, c.name, c.type), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(LockResource(nullptr), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST(ResourceTemplate, TheSameResourceKeepsItsHandle) {
  HRSRC a = FindResource(nullptr, MAKEINTRESOURCE(IDD_SMALL), RT_DIALOG);
  // FindResourceEx takes the type before the name, the reverse of FindResource.
  HRSRC b = FindResourceEx(GetModuleHandle(nullptr), RT_DIALOG, MAKEINTRESOURCE(IDD_SMALL), 0x0414);
  EXPECT_EQ(a, b);
  EXPECT_EQ(LockResource(LoadResource(nullptr, a)), LockResource(LoadResource(nullptr, b)));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(LockResource(LoadResource(nullptr, a))) % 4, 0u);
  // FALSE is FreeResource's answer for success.
  EXPECT_FALSE(FreeResource(LoadResource(nullptr, a)));
}

}  // namespace
