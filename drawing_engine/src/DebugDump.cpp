// The diagnostic dialog: the selection, the object table and the
// multi-objects of a container listed line by line, read again at each
// button press.
#include "Guard.h"
#include "Tables.h"
#include "grafex/SkTextExport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace grafex;

namespace {

constexpr int kDumpDialog = 101;
constexpr int kList = 1000;
constexpr int kSelectionButton = 1001, kObjectsButton = 1002, kMObjectsButton = 1003;
constexpr char kDumpProperty[] = "DUMPDATA";
// How much room the list keeps at the least, beyond its margins.
constexpr int kMinimumRoom = 100;

// The dialog's record: the container and the layout kept while resizing.
struct DumpData {
  HMGU container = nullptr;
  RECT listMargins{};   // distances of the list from the client area's edges
  SIZE buttonSize{};    // "Avslutt"
  POINT buttonOffset{};  // its top-left corner, back from the bottom-right corner
};

DumpData* DataOf(HWND dialog) { return static_cast<DumpData*>(GetProp(dialog, kDumpProperty)); }

// GetWindowRect answers in screen coordinates, so both corners are mapped together into the
// dialog's client area, the system MoveWindow uses for child windows.
RECT ChildRect(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// ------------------------------------------------------------ the lines

using Lines = std::vector<std::string>;

// Lines are cut to 127 characters plus the terminator. The arguments go unchecked through a C
// variadic call, so they must match the format: a WORD is promoted to int and suits %d, while
// MObjectLines casts the LONG sides to int first.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char text[128];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

const char* TypeName(int type) {
  static const char* const kNames[] = {"\tLIGNE",     "\tPOLYLIGNE", "\tARC",     "\tTEXTE",     "\tRECTANGLE",
                                       "\tRECTANGLE ROND", "\tCERCLE", "\tELLIPSE", "\tPOLYGONE", "\tM-OBJET",
                                       "\tCORDE",     "\tQUARTIER",  "\tSPLINE",  "\tBITMAP"};
  // Type numbers start at 1 and the table at 0, so type 3 reads index 2, an arc; 0 or 15 gets the
  // error text instead of reading outside the table.
  return type >= 1 && type <= 14 ? kNames[type - 1] : "\t!!! ERREUR DE TYPE !!!";
}

const char* StateName(int state) {
  switch (state) {
    case 2: return "\t-> bloqué";
    case 3: return "\t-> détruit";
    default: return "\t-> !!! ERREUR D'ETAT !!!";
  }
}

// State 0 adds no line. Other states go through StateName, which knows 2 and 3 and marks the rest,
// 1 included, as an error. An owner of 0 adds no line either.
void AddDetails(Lines& lines, WORD entryOffset) {
  const ObjectEntry e = ReadEntry(entryOffset);
  lines.push_back(TypeName(e.type));
  if (e.state != 0) lines.push_back(StateName(e.state));
  if (e.selected == 1) lines.push_back("\t-> sélectionné");
  if (e.owner) lines.push_back(Format("\tapartient au M-Objet n°%d", e.owner));
}

void AddObject(Lines& lines, const char* format, WORD label, WORD entryOffset) {
  lines.push_back(Format(format, label, entryOffset));
  AddDetails(lines, entryOffset);
}

Lines SelectionLines() {
  Lines lines;
  for (auto [label, offset] : SelectionEntries()) AddObject(lines, "Objet n° %d, offset %d", label, offset);
  return lines;
}

Lines ObjectLines() {
  Lines lines;
  ForEachEntry([&](WORD offset) { AddObject(lines, "Objet n° %d, offset %d", ReadEntry(offset).label, offset); });
  return lines;
}

// Members are stored as labels, so each is looked up in the object table before its entry can be
// described. Their lines start with a tab, which sets them under the heading of their M-object.
Lines MObjectLines() {
  Lines lines;
  ForEachMObject([&](WORD offset, const MObjectHead& m) {
    lines.push_back(Format("M-Objet n° %d, offset %d", m.label, offset));
    if (m.state == 1) lines.push_back("-> sélectionné");
    lines.push_back(Format("Rectangle : %d , %d, %d, %d", static_cast<int>(m.rect.left), static_cast<int>(m.rect.top),
                           static_cast<int>(m.rect.right), static_cast<int>(m.rect.bottom)));
    for (std::size_t i = 0; i < m.count; ++i) {
      const WORD label = MemberLabel(offset, i);
      const WORD member = FindObject(label);
      // A member that is no longer in the table has no entry to describe.
      if (member == SK_NOLABEL) lines.push_back(Format("\tObjet n° %d, offset %d", label, member));
      else AddObject(lines, "\tObjet n° %d, offset %d", label, member);
    }
  });
  return lines;
}

// Empties the list, then lists what the container gives; a container that
// cannot be locked, or whose records do not hold, lists nothing.
template <typename F>
void List(HWND dialog, F&& read) {
  SendDlgItemMessage(dialog, kList, LB_RESETCONTENT, 0, 0);
  const DumpData* data = DataOf(dialog);
  if (!data) return;
  Lines lines;
  // The lines are gathered first and sent to the list after WithContainer has returned, so no list
  // message goes out while the container is being read. If read raises midway the assignment does
  // not happen, and no partial listing appears. The comma expression supplies 1 as the callback's
  // result.
  WithContainer(data->container, 0, [&] { return lines = read(), 1; });
  for (const std::string& line : lines)
    SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

// ------------------------------------------------------------ the layout

void KeepLayout(HWND dialog, HMGU container) {
  // The unique_ptr owns the record while the controls are measured; release then hands it to the
  // window property, and Forget must delete it.
  auto data = std::make_unique<DumpData>();
  data->container = container;
  RECT client{};
  GetClientRect(dialog, &client);
  const RECT list = ChildRect(dialog, kList);
  data->listMargins = RECT{list.left, list.top, client.right - list.right, client.bottom - list.bottom};
  const RECT button = ChildRect(dialog, IDCANCEL);
  data->buttonSize = SIZE{button.right - button.left, button.bottom - button.top};
  // Measured back from the bottom-right corner: a button at x 310 in a client area 400 wide gives
  // 90, and Resize puts it at 410 once the width is 500.
  data->buttonOffset = POINT{client.right - button.left, client.bottom - button.top};
  SetProp(dialog, kDumpProperty, data.release());
}

void Resize(HWND dialog, int width, int height) {
  const DumpData* data = DataOf(dialog);
  if (!data) return;
  const RECT& m = data->listMargins;
  MoveWindow(GetDlgItem(dialog, kList), m.left, m.top, width - m.left - m.right, height - m.top - m.bottom, TRUE);
  MoveWindow(GetDlgItem(dialog, IDCANCEL), width - data->buttonOffset.x, height - data->buttonOffset.y,
             data->buttonSize.cx, data->buttonSize.cy, TRUE);
}

void LimitSize(HWND dialog, MINMAXINFO* info) {
  const DumpData* data = DataOf(dialog);
  if (!data || !info) return;
  const RECT& m = data->listMargins;
  info->ptMinTrackSize.x = m.left + m.right + kMinimumRoom;
  info->ptMinTrackSize.y = m.top + m.bottom + kMinimumRoom;
}

void Forget(HWND dialog) {
  // RemoveProp detaches the record and returns it, or null when there is none, which delete
  // accepts. A later DataOf then finds null rather than a freed pointer.
  delete static_cast<DumpData*>(RemoveProp(dialog, kDumpProperty));
}

void Command(HWND dialog, int id) {
  switch (id) {
    case kSelectionButton: List(dialog, SelectionLines); break;
    case kObjectsButton: List(dialog, ObjectLines); break;
    case kMObjectsButton: List(dialog, MObjectLines); break;
    // The dialog is modeless, so it ends with DestroyWindow; EndDialog is for modal ones. The
    // close box arrives here too, as the default dialog handling of WM_CLOSE sends IDCANCEL.
    case IDCANCEL: DestroyWindow(dialog); break;
  }
}

INT_PTR CALLBACK DumpProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: KeepLayout(dialog, reinterpret_cast<HMGU>(lParam)); return TRUE;
    case WM_SIZE: Resize(dialog, LOWORD(lParam), HIWORD(lParam)); return TRUE;
    case WM_GETMINMAXINFO: LimitSize(dialog, reinterpret_cast<MINMAXINFO*>(lParam)); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam)); return TRUE;
    case WM_DESTROY: Forget(dialog); return TRUE;
  }
  return FALSE;
}

}  // namespace

void SK_DebugDump(HMGU container, HWND parent) {
  // Returns without waiting for the dialog to close. The container handle travels as the creation
  // parameter, which WM_INITDIALOG receives in lParam.
  CreateDialogParam(tv::ThisModule(), MAKEINTRESOURCE(kDumpDialog), parent, DumpProc,
                    reinterpret_cast<LPARAM>(container));
}
