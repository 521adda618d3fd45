// The constants that scripts take from the platform's headers. Scripts
// include those headers (windows.h, afxres.h, ...) for them; the compiler
// knows the values instead of reading the headers.
#include "Rc.h"

#include <algorithm>
#include <cctype>

namespace rc {
namespace {

// One row of kSymbols: a macro name and the number it stands for. PredefinedMacros passes each row
// through NumberMacro, so a constant is added by adding a row and nothing else. The rows are
// assigned to a map in table order, so if a name were listed twice the later value would win
// without any message. The map's keys are compared with regard to case, so a row has to spell the
// name exactly as scripts write it.
struct Symbol {
  // Points at a string literal, which lives as long as the program; the map of macros makes its
  // own std::string from it.
  const char* name;
  // Wider than 32 bits on purpose. WS_POPUP is 0x80000000, which a 32-bit signed field would turn
  // negative, and NumberMacro would then give it the parenthesized minus form. With long long it
  // stays 2147483648, and only a row written with a minus sign, such as IDC_STATIC, is negative.
  long long value;
};

// clang-format off
const Symbol kSymbols[] = {
  {"RC_INVOKED", 1}, {"_WIN32", 1}, {"WIN32", 1},
  // Window styles.
  {"WS_OVERLAPPED", 0x00000000}, {"WS_POPUP", 0x80000000}, {"WS_CHILD", 0x40000000},
  {"WS_MINIMIZE", 0x20000000}, {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000},
  {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000}, {"WS_MAXIMIZE", 0x01000000},
  {"WS_CAPTION", 0x00C00000}, {"WS_BORDER", 0x00800000}, {"WS_DLGFRAME", 0x00400000},
  {"WS_VSCROLL", 0x00200000}, {"WS_HSCROLL", 0x00100000}, {"WS_SYSMENU", 0x00080000},
  {"WS_THICKFRAME", 0x00040000}, {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000},
  {"WS_MINIMIZEBOX", 0x00020000}, {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_TILED", 0},
  {"WS_ICONIC", 0x20000000}, {"WS_SIZEBOX", 0x00040000}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
  {"WS_TILEDWINDOW", 0x00CF0000}, {"WS_POPUPWINDOW", 0x80880000}, {"WS_CHILDWINDOW", 0x40000000},
  // Extended window styles.
  {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
  {"WS_EX_ACCEPTFILES", 0x10}, {"WS_EX_TRANSPARENT", 0x20}, {"WS_EX_MDICHILD", 0x40},
  {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200},
  {"WS_EX_CONTEXTHELP", 0x400}, {"WS_EX_RIGHT", 0x1000}, {"WS_EX_LEFT", 0},
  {"WS_EX_RTLREADING", 0x2000}, {"WS_EX_LTRREADING", 0}, {"WS_EX_LEFTSCROLLBAR", 0x4000},
  {"WS_EX_RIGHTSCROLLBAR", 0}, {"WS_EX_CONTROLPARENT", 0x10000}, {"WS_EX_STATICEDGE", 0x20000},
  {"WS_EX_APPWINDOW", 0x40000}, {"WS_EX_OVERLAPPEDWINDOW", 0x300}, {"WS_EX_PALETTEWINDOW", 0x188},
  {"WS_EX_LAYERED", 0x80000}, {"WS_EX_NOINHERITLAYOUT", 0x100000}, {"WS_EX_LAYOUTRTL", 0x400000},
  {"WS_EX_COMPOSITED", 0x2000000}, {"WS_EX_NOACTIVATE", 0x8000000},
  // Dialog styles.
  {"DS_ABSALIGN", 0x1}, {"DS_SYSMODAL", 0x2}, {"DS_3DLOOK", 0x4}, {"DS_FIXEDSYS", 0x8},
  {"DS_NOFAILCREATE", 0x10}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40}, {"DS_MODALFRAME", 0x80},
  {"DS_NOIDLEMSG", 0x100}, {"DS_SETFOREGROUND", 0x200}, {"DS_CONTROL", 0x400}, {"DS_CENTER", 0x800},
  {"DS_CENTERMOUSE", 0x1000}, {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x48},
  // Buttons.
  {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2}, {"BS_AUTOCHECKBOX", 0x3},
  {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5}, {"BS_AUTO3STATE", 0x6}, {"BS_GROUPBOX", 0x7},
  {"BS_USERBUTTON", 0x8}, {"BS_AUTORADIOBUTTON", 0x9}, {"BS_PUSHBOX", 0xA}, {"BS_OWNERDRAW", 0xB},
  {"BS_TYPEMASK", 0xF}, {"BS_LEFTTEXT", 0x20}, {"BS_RIGHTBUTTON", 0x20}, {"BS_TEXT", 0},
  {"BS_ICON", 0x40}, {"BS_BITMAP", 0x80}, {"BS_LEFT", 0x100}, {"BS_RIGHT", 0x200},
  {"BS_CENTER", 0x300}, {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800}, {"BS_VCENTER", 0xC00},
  {"BS_PUSHLIKE", 0x1000}, {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000}, {"BS_FLAT", 0x8000},
  // Edits.
  {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4},
  {"ES_UPPERCASE", 0x8}, {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20}, {"ES_AUTOVSCROLL", 0x40},
  {"ES_AUTOHSCROLL", 0x80}, {"ES_NOHIDESEL", 0x100}, {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800},
  {"ES_WANTRETURN", 0x1000}, {"ES_NUMBER", 0x2000},
  // Statics.
  {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3}, {"SS_BLACKRECT", 0x4},
  {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6}, {"SS_BLACKFRAME", 0x7}, {"SS_GRAYFRAME", 0x8},
  {"SS_WHITEFRAME", 0x9}, {"SS_USERITEM", 0xA}, {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC},
  {"SS_OWNERDRAW", 0xD}, {"SS_BITMAP", 0xE}, {"SS_ENHMETAFILE", 0xF}, {"SS_ETCHEDHORZ", 0x10},
  {"SS_ETCHEDVERT", 0x11}, {"SS_ETCHEDFRAME", 0x12}, {"SS_TYPEMASK", 0x1F},
  {"SS_REALSIZECONTROL", 0x40}, {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100},
  {"SS_CENTERIMAGE", 0x200}, {"SS_RIGHTJUST", 0x400}, {"SS_REALSIZEIMAGE", 0x800},
  {"SS_SUNKEN", 0x1000}, {"SS_EDITCONTROL", 0x2000}, {"SS_ENDELLIPSIS", 0x4000},
  {"SS_PATHELLIPSIS", 0x8000}, {"SS_WORDELLIPSIS", 0xC000},
  // List boxes.
  {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
  {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_OWNERDRAWVARIABLE", 0x20}, {"LBS_HASSTRINGS", 0x40},
  {"LBS_USETABSTOPS", 0x80}, {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200},
  {"LBS_WANTKEYBOARDINPUT", 0x400}, {"LBS_EXTENDEDSEL", 0x800}, {"LBS_DISABLENOSCROLL", 0x1000},
  {"LBS_NODATA", 0x2000}, {"LBS_NOSEL", 0x4000}, {"LBS_COMBOBOX", 0x8000}, {"LBS_STANDARD", 0xA00003},
  // Combo boxes.
  {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3}, {"CBS_OWNERDRAWFIXED", 0x10},
  {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40}, {"CBS_OEMCONVERT", 0x80},
  {"CBS_SORT", 0x100}, {"CBS_HASSTRINGS", 0x200}, {"CBS_NOINTEGRALHEIGHT", 0x400},
  {"CBS_DISABLENOSCROLL", 0x800}, {"CBS_UPPERCASE", 0x2000}, {"CBS_LOWERCASE", 0x4000},
  // Scroll bars.
  {"SBS_HORZ", 0x0}, {"SBS_VERT", 0x1}, {"SBS_TOPALIGN", 0x2}, {"SBS_LEFTALIGN", 0x2},
  {"SBS_BOTTOMALIGN", 0x4}, {"SBS_RIGHTALIGN", 0x4}, {"SBS_SIZEBOXTOPLEFTALIGN", 0x2},
  {"SBS_SIZEBOXBOTTOMRIGHTALIGN", 0x4}, {"SBS_SIZEBOX", 0x8}, {"SBS_SIZEGRIP", 0x10},
  // Common controls used in dialogs.
  {"LVS_ICON", 0x0}, {"LVS_REPORT", 0x1}, {"LVS_SMALLICON", 0x2}, {"LVS_LIST", 0x3},
  {"LVS_SINGLESEL", 0x4}, {"LVS_SHOWSELALWAYS", 0x8}, {"LVS_SORTASCENDING", 0x10},
  {"LVS_SORTDESCENDING", 0x20}, {"LVS_SHAREIMAGELISTS", 0x40}, {"LVS_NOLABELWRAP", 0x80},
  {"LVS_AUTOARRANGE", 0x100}, {"LVS_EDITLABELS", 0x200}, {"LVS_OWNERDRAWFIXED", 0x400},
  {"LVS_ALIGNLEFT", 0x800}, {"LVS_OWNERDATA", 0x1000}, {"LVS_NOSCROLL", 0x2000},
  {"LVS_NOCOLUMNHEADER", 0x4000}, {"LVS_NOSORTHEADER", 0x8000},
  {"TVS_HASBUTTONS", 0x1}, {"TVS_HASLINES", 0x2}, {"TVS_LINESATROOT", 0x4}, {"TVS_EDITLABELS", 0x8},
  {"TVS_DISABLEDRAGDROP", 0x10}, {"TVS_SHOWSELALWAYS", 0x20}, {"TVS_FULLROWSELECT", 0x1000},
  {"UDS_WRAP", 0x1}, {"UDS_SETBUDDYINT", 0x2}, {"UDS_ALIGNRIGHT", 0x4}, {"UDS_ALIGNLEFT", 0x8},
  {"UDS_AUTOBUDDY", 0x10}, {"UDS_ARROWKEYS", 0x20}, {"UDS_HORZ", 0x40}, {"UDS_NOTHOUSANDS", 0x80},
  {"TBS_AUTOTICKS", 0x1}, {"TBS_VERT", 0x2}, {"TBS_HORZ", 0x0}, {"TBS_TOP", 0x4}, {"TBS_BOTTOM", 0x0},
  {"TBS_LEFT", 0x4}, {"TBS_RIGHT", 0x0}, {"TBS_BOTH", 0x8}, {"TBS_NOTICKS", 0x10},
  {"PBS_SMOOTH", 0x1}, {"PBS_VERTICAL", 0x4},
  // Menu item types and states of MENUEX.
  {"MFT_STRING", 0x0}, {"MFT_BITMAP", 0x4}, {"MFT_MENUBARBREAK", 0x20}, {"MFT_MENUBREAK", 0x40},
  {"MFT_OWNERDRAW", 0x100}, {"MFT_RADIOCHECK", 0x200}, {"MFT_SEPARATOR", 0x800},
  {"MFT_RIGHTORDER", 0x2000}, {"MFT_RIGHTJUSTIFY", 0x4000}, {"MFS_GRAYED", 0x3},
  {"MFS_DISABLED", 0x3}, {"MFS_CHECKED", 0x8}, {"MFS_HILITE", 0x80}, {"MFS_ENABLED", 0x0},
  {"MFS_UNCHECKED", 0x0}, {"MFS_UNHILITE", 0x0}, {"MFS_DEFAULT", 0x1000},
  // Dialog and message box answers.
  {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5}, {"IDYES", 6},
  {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", -1},
  // Character sets and weights of dialog fonts.
  {"ANSI_CHARSET", 0}, {"DEFAULT_CHARSET", 1}, {"SYMBOL_CHARSET", 2}, {"FW_DONTCARE", 0},
  {"FW_THIN", 100}, {"FW_LIGHT", 300}, {"FW_NORMAL", 400}, {"FW_MEDIUM", 500}, {"FW_SEMIBOLD", 600},
  {"FW_BOLD", 700}, {"FW_HEAVY", 900},
  // Languages of LANGUAGE statements (ignored, but the names must be known).
  {"LANG_NEUTRAL", 0x00}, {"LANG_ENGLISH", 0x09}, {"LANG_FRENCH", 0x0C}, {"LANG_GERMAN", 0x07},
  {"LANG_NORWEGIAN", 0x14}, {"LANG_SWEDISH", 0x1D}, {"LANG_DANISH", 0x06}, {"SUBLANG_NEUTRAL", 0x00},
  {"SUBLANG_DEFAULT", 0x01}, {"SUBLANG_SYS_DEFAULT", 0x02}, {"SUBLANG_ENGLISH_US", 0x01},
  {"SUBLANG_ENGLISH_UK", 0x02}, {"SUBLANG_FRENCH", 0x01}, {"SUBLANG_NORWEGIAN_BOKMAL", 0x01},
  {"SUBLANG_NORWEGIAN_NYNORSK", 0x02},
  // Virtual keys of accelerator tables.
  {"VK_LBUTTON", 0x01}, {"VK_RBUTTON", 0x02}, {"VK_CANCEL", 0x03}, {"VK_MBUTTON", 0x04},
  {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_CLEAR", 0x0C}, {"VK_RETURN", 0x0D}, {"VK_SHIFT", 0x10},
  {"VK_CONTROL", 0x11}, {"VK_MENU", 0x12}, {"VK_PAUSE", 0x13}, {"VK_CAPITAL", 0x14},
  {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20}, {"VK_PRIOR", 0x21}, {"VK_NEXT", 0x22}, {"VK_END", 0x23},
  {"VK_HOME", 0x24}, {"VK_LEFT", 0x25}, {"VK_UP", 0x26}, {"VK_RIGHT", 0x27}, {"VK_DOWN", 0x28},
  {"VK_SELECT", 0x29}, {"VK_PRINT", 0x2A}, {"VK_EXECUTE", 0x2B}, {"VK_SNAPSHOT", 0x2C},
  {"VK_INSERT", 0x2D}, {"VK_DELETE", 0x2E}, {"VK_HELP", 0x2F}, {"VK_LWIN", 0x5B}, {"VK_RWIN", 0x5C},
  {"VK_APPS", 0x5D}, {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B}, {"VK_SEPARATOR", 0x6C},
  {"VK_SUBTRACT", 0x6D}, {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}, {"VK_NUMLOCK", 0x90},
  {"VK_SCROLL", 0x91},
};
// clang-format on

const char* const kSystemHeaders[] = {"windows.h", "winres.h",   "winresrc.h", "afxres.h", "winuser.h",
                                      "commctrl.h", "richedit.h", "dlgs.h",     "winver.h", "afxres.rc",
                                      "afxprint.rc", "afxolecl.rc", "afxolesv.rc", "afxdb.rc", "afxctl.rc"};

// Builds the body that replaces a constant's name. A token's value is unsigned, so the sign cannot
// be stored in it: zero and positive numbers become one Number token, while a negative one becomes
// the four tokens a script would write, as in "(-1)". The macro stays object-like because
// functionLike keeps its default of false.
Macro NumberMacro(long long value) {
  Token number;
  number.kind = TokenKind::Number;
  // Stores the magnitude, and the sign is added below as a separate token: -1 is kept as 1, and
  // 0x80000000 is kept as it is. The cast keeps the low 32 bits, so a table value must fit in 32
  // bits. The token's text, location and isLong keep their defaults, unlike those of a number that
  // ReadNumber takes from a script.
  number.value = static_cast<uint32_t>(value < 0 ? -value : value);
  Macro macro;
  if (value < 0) {
    Token open, minus, close;
    // Expression code recognizes operators by kind and text together, as Token::Is does, so these
    // three tokens need the Punct kind as well as their text.
    open.kind = minus.kind = close.kind = TokenKind::Punct;
    open.text = "(";
    minus.text = "-";
    close.text = ")";
    // The parentheses keep the minus with its number wherever the name is used. "5 - IDC_STATIC"
    // becomes 5 - (-1), which is 6, and a number standing just before the name cannot take the
    // minus as a subtraction.
    macro.body = {open, minus, number, close};
  } else {
    macro.body = {number};
  }
  return macro;
}

}  // namespace

// Makes a new map on each call, so a caller can add, replace or remove macros in its copy without
// changing what the next caller gets. The table supplies most names, and the two regular runs of
// virtual keys are computed after it; a table row with one of those computed names would be
// overwritten.
std::map<std::string, Macro> PredefinedMacros() {
  std::map<std::string, Macro> macros;
  for (const Symbol& s : kSymbols) macros[s.name] = NumberMacro(s.value);
  // The numeric keypad digits are consecutive: VK_NUMPAD0 is 0x60 and VK_NUMPAD9 is 0x69, just
  // below VK_MULTIPLY at 0x6A in the table.
  for (int i = 0; i <= 9; ++i) macros["VK_NUMPAD" + std::to_string(i)] = NumberMacro(0x60 + i);
  // Function keys count from 1, so the base is one below the first code: VK_F1 is 0x6F + 1 = 0x70,
  // and VK_F24 is 0x6F + 24 = 0x87.
  for (int i = 1; i <= 24; ++i) macros["VK_F" + std::to_string(i)] = NumberMacro(0x6F + i);
  return macros;
}

// Decides by the file name alone: the folder and the case of the letters do not matter.
// "sub\WinRes.h" is cut to "WinRes.h", lowered to "winres.h" and found in the list. An empty name,
// or one that ends in a separator, leaves an empty base, which matches no entry.
bool IsSystemHeader(const std::string& name) {
  // Both separators count, because scripts may be written with either. Without a separator the
  // whole name is the base.
  std::string base = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for bytes above 0x7F.
  std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
  // The search compares contents, not pointers, because base is a std::string. Only the script's
  // name has been lowered, so an entry of kSystemHeaders written with a capital letter would never
  // match.
  return std::find(std::begin(kSystemHeaders), std::end(kSystemHeaders), base) != std::end(kSystemHeaders);
}

}  // namespace rc
