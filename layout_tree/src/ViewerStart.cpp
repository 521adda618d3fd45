// Starting the viewer program: its command line, the start with a parent
// window, the modal start with its hidden dialog, and the libraries closed
// while the viewer works.
#include "arbolin/Arbolin.h"
#include "arbolin/ArbolinDescription.h"
#include "arbolin/ArbolinModalInterface.h"
#include "arbolin/BibInterfaceVisu.h"
#include "arbolin/Exceptions.h"

#include "ArbolinResources.h"

#include "vostic/Bib.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The same id goes to SetTimer, KillTimer and the WM_TIMER test, so ticks of other timers still
// reach CDialog.
constexpr UINT_PTR kProcessTimer = 1;

// Process-wide: a start being prepared, and what a start with parent closed.
struct ViewerState {
  // Each kind of start has its own guard, raised while its tree is prepared and its libraries are
  // closed. The guards are process-wide, so a second tree cannot enter the same preparation, while
  // m_viewerRunning belongs to one tree.
  bool parentGuard = false;
  bool modalGuard = false;
  // A start with parent returns while the viewer still works, so what it closed is remembered here
  // until Release_Viewer.
  CBib* lockedBeforeStart = nullptr;
  bool mainWasOpen = false;
};

ViewerState& State() {
  static ViewerState state;
  return state;
}

// A name holding a double quote would split into more arguments.
bool Quotable(const char* name) { return !name || !std::strchr(name, '"'); }

// What was open before a start, closed so that the viewer can open it.
struct ClosedLibraries {
  CBib* locked = nullptr;
  bool mainOpen = false;
  bool localOpen = false;
};

// The lent library is unlocked before it is closed, and each open state is read before the call
// that closes that library. Reading OpenedBib after Close_Bib would give null and the main library
// would not come back.
ClosedLibraries Close_Libraries(bool closeLocal) {
  ClosedLibraries closed;
  closed.locked = CBib_InterfaceVisu::LockedBib();
  if (closed.locked) {
    CBib_InterfaceVisu::Unlock_Bib(true);
    closed.locked->Close(0);
  }
  closed.mainOpen = CBib_InterfaceVisu::OpenedBib() != nullptr;
  CBib_InterfaceVisu::Close_Bib(false);
  // The tests run left to right, so IsOpen is not called on a null local library, and closeLocal
  // false leaves that library alone.
  closed.localOpen = closeLocal && CBib_InterfaceVisu::LocalBib() && CBib_InterfaceVisu::LocalBib()->IsOpen();
  if (closed.localOpen) CBib_InterfaceVisu::Close_Local_Bib(false);
  return closed;
}

// Undoes Close_Libraries from its record: the lent library is opened first and then locked again,
// followed by the main and local ones. Fields left null or false cause no call.
void Reopen_Libraries(const ClosedLibraries& closed) {
  if (closed.locked) {
    const std::string password = CBib_InterfaceVisu::LibraryPassword();
    closed.locked->Open("Admin", password.c_str(), "Quenor", nullptr);
    CBib_InterfaceVisu::Lock_Bib(closed.locked);
  }
  if (closed.mainOpen) CBib_InterfaceVisu::Open_Bib(nullptr);
  if (closed.localOpen) CBib_InterfaceVisu::Open_Local_Bib();
}

std::string Decimal(long long value) { return std::to_string(value); }

// "ArbolinViewer " + " /from H " + the rest of the line.
std::string Command_Line_With_Window(std::uintptr_t window, const std::string& tail) {
  // The program name ends in a space and the option starts with one, so window 500 gives
  // "ArbolinViewer  /from 500 " and then the tail.
  std::string line("ArbolinViewer ");
  line.append(" /from ").append(Decimal((long long)window)).append(" ").append(tail);
  return line;
}

}  // namespace

// ---------------------------------------------------------------- command lines

std::string CArbolin::Viewer_Command_Line(std::uintptr_t window, const char* operation, const char* file,
                                          const std::string& arguments) {
  // A null operation or file counts as empty, but the quotes are written regardless. The quotes
  // keep a path with spaces in one argument: operation "/p " and file "a b.av1" give /p "a b.av1"
  // and then the arguments.
  std::string tail;
  tail.append(operation ? operation : "").append("\"").append(file ? file : "").append("\" ").append(arguments);
  return Command_Line_With_Window(window, tail);
}

std::string CArbolin::Display_Arguments(T_View_Type view, bool screen) {
  return " /view " + Decimal(int(view)) + " /screen " + (screen ? "1" : "0");
}

std::string CArbolin::Print_Arguments(T_View_Type view) { return " /view " + Decimal(int(view)); }

// E_Dxf with file out.dxf and number 3 gives "out.dxf" /exportformat dxf3 and a closing space. The
// number is dropped when it is 0 or no file is named; a format outside the three leaves just the
// quoted file.
std::string CArbolin::Export_Arguments(T_File_Format format, const char* file, int number) {
  const char* name = format == E_Emf ? "emf" : format == E_Dxf ? "dxf" : format == E_Dwg ? "dwg" : nullptr;
  std::string arguments;
  if (file) arguments.append("\"").append(file).append("\"");
  if (!name) return arguments;
  arguments.append(" /exportformat ").append(name);
  if (file && number != 0) arguments.append(Decimal(number));
  arguments.append(" ");
  return arguments;
}

// Returns false when the process cannot be created. On success the caller that passed `process`
// owns the handle and must close it; with a null `process` it is closed here, which does not end
// the viewer.
bool arbolin::Start_Viewer_Process(const std::string& commandLine, HANDLE* process) {
  // CreateProcessA takes the command line as a non-const pointer, so the text is copied into a
  // buffer of its own with a NUL added.
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = 68;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr, nullptr,
                      &startup, &info))
    return false;
  if (info.hThread) CloseHandle(info.hThread);
  if (process)
    *process = info.hProcess;
  else if (info.hProcess)
    CloseHandle(info.hProcess);
  return true;
}

// ---------------------------------------------------------------- the hidden dialog

CArbolinModalInterface::CArbolinModalInterface(const std::string& tail, UINT failure, bool startable)
    : CDialog(UINT(IDD_ARBOLIN_MODAL_INTERFACE)),
      m_tail(tail),
      m_failure(failure),
      m_startable(startable),
      m_quitMessage(RegisterWindowMessageA("ARBOLINVIEWER_QUIT_MESSAGE")) {}

// Releases the handle alone; a viewer that is still running goes on.
CArbolinModalInterface::~CArbolinModalInterface() { Close_Process(); }

// Clearing the member makes a repeated call do nothing.
void CArbolinModalInterface::Close_Process() {
  if (m_process) CloseHandle(m_process);
  m_process = nullptr;
}

// The command line is built here and not in the constructor, because it carries m_hWnd, which
// exists once the dialog window has been created.
BOOL CArbolinModalInterface::OnInitDialog() {
  SetWindowPos(nullptr, 0, 0, 1, 1, 0);
  CDialog::OnInitDialog();
  const std::string line = Command_Line_With_Window((std::uintptr_t)m_hWnd, m_tail);
  // An unquotable name skips the start through the short circuit and ends in the same message as a
  // failed start.
  if (!m_startable || !arbolin::Start_Viewer_Process(line, &m_process)) {
    ::MessageBoxA(m_hWnd, arbolin::LoadOwnString(m_failure), nullptr, MB_OK);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // From here on WindowProc swallows the cancel command; after a failed start the flag stays
  // false.
  m_started = true;
  // The viewer's end is watched too, for a viewer that ends without posting.
  SetTimer(kProcessTimer, 50, nullptr);
  return TRUE;
}

LRESULT CArbolinModalInterface::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The modal run shows its dialog once idle; this one only waits, so it is
  // never shown: on a desktop a pixel-sized window would stay above the
  // viewer's as a dot.
  if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
  // RegisterWindowMessage gives the same number to every program that registers the same text, so
  // the viewer can post it to the window named in /from.
  if (message == m_quitMessage) {
    EndDialog(IDCANCEL);
    return 0;
  }
  if (message == WM_TIMER && wParam == kProcessTimer) {
    // A timeout of 0 only asks for the state, so the message loop is not blocked. The timer is
    // stopped first so that no later tick ends the dialog again.
    if (m_process && WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0) {
      KillTimer(kProcessTimer);
      EndDialog(IDCANCEL);
    }
    return 0;
  }
  // Only the viewer ends the wait: Esc or a close from outside would return
  // to the caller while the viewer still works on the tree.
  if ((message == WM_COMMAND && LOWORD(wParam) == IDCANCEL && m_started) || message == WM_CLOSE) return 0;
  return CDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- starts

void CArbolin::Begin_Viewer_Start(bool& guard, const char* caller) {
  // Both refusals come before the guard is raised, so a refused start leaves another start's guard
  // untouched. If the preparation throws, the guard is lowered again; after success the caller
  // lowers it.
  if (!m_description->is_saved()) ARBOLIN_THROW(X_Function_Use, "%s - tree has not been saved", caller);
  if (guard || m_viewerRunning) ARBOLIN_THROW(X_Function_Use, "%s - viewer is already invoked", caller);
  guard = true;
  try {
    Prepare_Tree_For_User_Action(caller, nullptr, true);
  } catch (...) {
    guard = false;
    throw;
  }
}

// Returns as soon as the viewer has started, leaving m_viewerRunning set and the libraries closed
// until Release_Viewer. A failed start restores both and throws.
void CArbolin::Invoke_Viewer(HWND parent, const char* operation, const std::string& arguments, const char* caller,
                             const char* exportFile) {
  ViewerState& s = State();
  Begin_Viewer_Start(s.parentGuard, caller);
  const ClosedLibraries closed = Close_Libraries(true);
  s.lockedBeforeStart = closed.locked;
  s.mainWasOpen = closed.mainOpen;
  // The running flag is set before the guard falls, so no moment is left in which this tree could
  // start a second viewer.
  m_viewerRunning = true;
  s.parentGuard = false;
  try {
    const CString file = m_description->full_file_name();
    // A quote in either name is refused before any process is made; a null export file passes the
    // test.
    if (!Quotable(file) || !Quotable(exportFile) ||
        !arbolin::Start_Viewer_Process(
            Viewer_Command_Line(std::uintptr_t(parent), operation, file, arguments), nullptr))
      ARBOLIN_THROW(X_Function_Fails, "%s - can not launch viewer", caller);
  } catch (...) {
    s.lockedBeforeStart = nullptr;
    s.mainWasOpen = false;
    m_viewerRunning = false;
    Reopen_Libraries(closed);
    throw;
  }
}

// DoModal returns when the viewer has ended, so the record of closed libraries can stay a local
// variable. A failed start does not throw here: the dialog shows the `failure` text and the
// libraries are reopened as after a normal run.
void CArbolin::Invoke_Viewer(const char* operation, const std::string& arguments, UINT failure, const char* caller,
                             const char* exportFile) {
  ViewerState& s = State();
  Begin_Viewer_Start(s.modalGuard, caller);
  const ClosedLibraries closed = Close_Libraries(true);
  m_viewerRunning = true;
  s.modalGuard = false;
  try {
    const CString file = m_description->full_file_name();
    std::string tail;
    tail.append(operation).append("\"").append(file.GetString()).append("\" ").append(arguments);
    CArbolinModalInterface dialog(tail, failure, Quotable(file) && Quotable(exportFile));
    dialog.DoModal();
  } catch (...) {
    m_viewerRunning = false;
    Reopen_Libraries(closed);
    throw;
  }
  m_viewerRunning = false;
  Reopen_Libraries(closed);
}

// With a parent the call returns at once and failure is an exception; without one it waits in the
// hidden dialog and failure is a message box. Print and Export choose the same way.
void CArbolin::Display(HWND parent, T_View_Type view, bool screen) {
  if (parent)
    Invoke_Viewer(parent, "", Display_Arguments(view, screen), "CArbolin::Display", nullptr);
  else
    Invoke_Viewer("", Display_Arguments(view, screen), IDS_ARBOLIN_CANNOT_DISPLAY, "CArbolin::Display", nullptr);
}

void CArbolin::Print(HWND parent, T_View_Type view) {
  if (parent)
    Invoke_Viewer(parent, "/p ", Print_Arguments(view), "CArbolin::Print", nullptr);
  else
    Invoke_Viewer("/p ", Print_Arguments(view), IDS_ARBOLIN_CANNOT_PRINT, "CArbolin::Print", nullptr);
}

// The file is passed a second time as the export file, so that its name is tested for quotes as
// well as the tree's.
void CArbolin::Export(HWND parent, T_File_Format format, const char* file, int number) {
  if (parent)
    Invoke_Viewer(parent, " /export ", Export_Arguments(format, file, number), "CArbolin::Export", file);
  else
    Invoke_Viewer(" /export ", Export_Arguments(format, file, number), IDS_ARBOLIN_CANNOT_EXPORT, "CArbolin::Export",
                  file);
}

// Ends a start with parent by handing the remembered state to Reopen_Libraries. Without a running
// viewer it does nothing, so a repeated call is harmless.
void CArbolin::Release_Viewer() {
  if (!m_viewerRunning) return;
  ViewerState& s = State();
  ClosedLibraries closed;
  closed.locked = s.lockedBeforeStart;
  closed.mainOpen = s.mainWasOpen;
  // ViewerState has no field for the local library, so a non-empty local path decides whether it
  // is opened.
  closed.localOpen = !m_description->local_library_path().IsEmpty();
  s.lockedBeforeStart = nullptr;
  s.mainWasOpen = false;
  m_viewerRunning = false;
  Reopen_Libraries(closed);
}
