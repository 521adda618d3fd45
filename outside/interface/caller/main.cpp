// tovrencaller: the calling product of the service-mode exchange. It makes a
// window, writes an input into its exchange folder, starts the planner there
// with /servmode=1 /clienthwnd=<its window>, pumps messages until the quit
// message arrives or the planner ends, then reads the output list back and
// reports on standard output:
//   quit wparam=<n>        (or "quit none")
//   exit code=<n>
//   mount <reference>;<label>;<id>;<item>;<quantity>;<placed>;<provider>
//   output records=<n>     (or "output none")
//   tree nodes=<n>         (the tree file read by the layout tree library,
//                           or "tree none")
// and, before them, one line per command given: "sent <id>" (or "sent <id>
// failed"), "posted <id>", or "started none" when the planner ended or the
// time was up before its main window came.
// It ends with 0 when the planner handed the cabinet back or kept it
// (code 0 or 1), 1 when the planner failed (a refused order or a
// handed-back project it could not read, code 2; a crash), saying so on
// standard error, 124 when it had to end the planner at the timeout, and 2
// when it could not run it (a bad argument, a planner running already).
//
// tovrencaller [--folder DIR] [--planner PATH] [--family N] [--clienthwnd N]
//              [--timeout SECONDS] [--input FILE] [--send ID] [--post ID]
//              [-- more planner arguments]
// --input gives an input file of the exchange's form to hand over instead
// of the sample input (a kit list, a return flag).
// --clienthwnd gives the number passed instead of the window's own.
// --send and --post give the planner's main window the command ID
// (WM_COMMAND), in the order given, once its start-up has ended: --send
// waits until the planner has handled it (its dialogs included), --post
// only queues it (Close, 57602, goes last: the planner ends after it).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "arbolin/Arbolin.h"
#include "arbolin/Exceptions.h"
#include "tovreninterface/TovrenInterface.h"
#include "win32/PathMap.h"

namespace {

struct Command {
  bool send = false;  // else posted
  UINT id = 0;
};

struct Options {
  std::string folder = ".";
  std::string planner = "tovren";
  long family = 1;
  bool clientGiven = false;
  long client = 0;
  int timeoutSeconds = 60;
  std::string input;
  std::vector<Command> commands;
  std::vector<std::string> extra;
};

UINT gQuitMessage = 0;
bool gQuitSeen = false;
WPARAM gQuitWParam = 0;

LRESULT CALLBACK CallerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (gQuitMessage && msg == gQuitMessage) {
    gQuitSeen = true;
    gQuitWParam = wp;
    return 0;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

// A whole number from `low` to `high`, or nothing.
bool ReadWhole(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == 0 && value >= low && value <= high;
}

constexpr const char* kUsage =
    "usage: tovrencaller [--folder DIR] [--planner PATH] [--family N] [--clienthwnd N]\n"
    "                    [--timeout SECONDS] [--input FILE] [--send ID] [--post ID]\n"
    "                    [-- more planner arguments]\n";

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    const bool hasValue = i + 1 < argc;
    long number = 0;
    if (argument == "--") {
      for (++i; i < argc; ++i) options.extra.emplace_back(argv[i]);
    } else if (argument == "--folder" && hasValue) {
      options.folder = argv[++i];
    } else if (argument == "--planner" && hasValue) {
      options.planner = argv[++i];
    } else if (argument == "--family" && hasValue) {
      options.family = std::atol(argv[++i]);
    } else if (argument == "--clienthwnd" && hasValue) {
      options.clientGiven = true;
      options.client = std::atol(argv[++i]);
    } else if (argument == "--input" && hasValue) {
      options.input = argv[++i];
    } else if ((argument == "--send" || argument == "--post") && hasValue) {
      // A command id is a 16-bit number: anything else would reach the
      // planner as another command.
      if (!ReadWhole(argv[++i], 1, 0xFFFF, number)) {
        std::fprintf(stderr, "tovrencaller: %s takes a command id from 1 to 65535, not \"%s\"\n",
                     argument.c_str(), argv[i]);
        return false;
      }
      options.commands.push_back({argument == "--send", static_cast<UINT>(number)});
    } else if (argument == "--timeout" && hasValue) {
      // Anything but a whole number of seconds from 1 up would end the
      // planner at once.
      if (!ReadWhole(argv[++i], 1, 86400, number)) {
        std::fprintf(stderr, "tovrencaller: --timeout takes seconds from 1 to 86400, not \"%s\"\n", argv[i]);
        return false;
      }
      options.timeoutSeconds = static_cast<int>(number);
    } else {
      std::fprintf(stderr, "tovrencaller: unknown argument \"%s\"\n", argument.c_str());
      return false;
    }
  }
  return true;
}

HWND MakeWindow() {
  WNDCLASS wc = {};
  wc.lpfnWndProc = CallerProc;
  wc.hInstance = GetModuleHandle(nullptr);
  wc.lpszClassName = "TovrenCallerWindow";
  RegisterClass(&wc);
  return CreateWindow("TovrenCallerWindow", "Tovren caller", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr,
                      wc.hInstance, nullptr);
}

std::string InputPath(const Options& options) { return options.folder + "/" + CTovrenInterface::INPUT_FILENAME; }

bool WriteSampleInput(const Options& options) {
  const std::string path = InputPath(options);
  if (!options.input.empty()) return CopyFile(options.input.c_str(), path.c_str(), FALSE) != FALSE;
  CTovrenInterface::CTovrenInputData input;
  input.m_strNomProjet = "Skap fra kaller";
  input.m_strNomEmplacement = "Rom 1";
  input.m_nFamilyId = options.family;
  return TovrenExchange::WriteInput(path.c_str(), input);
}

struct Run {
  HANDLE process = nullptr;
  DWORD deadline = 0;
  bool timedOut = false;
};

bool PastDeadline(const Run& run) { return static_cast<LONG>(GetTickCount() - run.deadline) > 0; }

// A send waits for the planner (its modal dialogs run meanwhile) until the
// run's time is up; the window gone is a failed send.
void GiveCommands(HWND planner, const std::vector<Command>& commands, Run& run) {
  for (const Command& command : commands) {
    if (!command.send) {
      PostMessage(planner, WM_COMMAND, command.id, 0);
      std::printf("posted %u\n", command.id);
      continue;
    }
    const LONG left = static_cast<LONG>(run.deadline - GetTickCount());
    DWORD_PTR result = 0;
    const bool handled = left > 0 && SendMessageTimeout(planner, WM_COMMAND, command.id, 0, SMTO_NORMAL,
                                                        static_cast<UINT>(left), &result) != 0;
    std::printf(handled ? "sent %u\n" : "sent %u failed\n", command.id);
    if (!handled && PastDeadline(run)) return;
  }
}

// Pumps until the quit message came and the planner ended, or the planner
// ended, or the time is up (the planner is then ended).
// The commands go to the planner's main window as soon as it exists: the
// window comes early in the start-up, but the planner takes a message of
// another program only where it reads its queue, and its start-up reads
// none (unattended, its message boxes are answered without a loop, and in
// service mode it shows no dialog before its main loop). So the first
// command is handled by the main loop, after the start-up, and each send
// returns once its command, dialogs included, is done.
DWORD PumpUntilDone(Run& run, const std::vector<Command>& commands) {
  bool given = commands.empty();
  DWORD code = STILL_ACTIVE;
  for (;;) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    GetExitCodeProcess(run.process, &code);
    if (code != STILL_ACTIVE) break;
    if (!given) {
      if (HWND planner = FindWindow("ClassTovrenQuenor", nullptr)) {
        given = true;
        GiveCommands(planner, commands, run);
        continue;
      }
    }
    if (PastDeadline(run)) {
      TerminateProcess(run.process, 124);
      WaitForSingleObject(run.process, 5000);
      GetExitCodeProcess(run.process, &code);
      std::printf("timeout\n");
      run.timedOut = true;
      break;
    }
    MsgWaitForMultipleObjects(1, &run.process, FALSE, 50, QS_ALLINPUT);
  }
  if (!given) std::printf("started none\n");
  // A quit posted just before the planner ended is still on its way.
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  return code;
}

void ReportOutput(const Options& options) {
  CTovrenMountInfoList list;
  const std::string path = options.folder + "/" + CTovrenInterface::OUTPUT_LIST_FILENAME;
  if (!TovrenExchange::ReadOutputList(path.c_str(), list)) {
    std::printf("output none\n");
    return;
  }
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CTovrenMountInfo& info = list.GetNext(pos);
    std::printf("mount %s;%s;%ld;%ld;%ld;%ld;%s\n", static_cast<const char*>(info.m_strReference),
                static_cast<const char*>(info.m_strLabel), info.m_nId, info.m_nItem, info.m_nQuantity,
                info.m_nPlaced, static_cast<const char*>(info.m_strProvider));
  }
  std::printf("output records=%d\n", static_cast<int>(list.GetCount()));
}

// The layout tree the planner saved for the caller, as a product of the
// family reads it: through the layout tree library, with the mount
// records the planner hung on its nodes.
void ReportTree(const Options& options) {
  std::string path = options.folder + "/" + CTovrenInterface::OUTPUT_TREE_FILENAME;
  if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::printf("tree none\n");
    return;
  }
  try {
    CArbolin tree(path.data(), true, T_Female_Zones_Rules{0, 0, 0, false}, T_Rectangular_Zones_Rules{0, 2},
                  T_Axial_Zones_Rules{2, 0});
    std::printf("tree nodes=%u\n", tree.Number_Of_Nodes_In_Tree());
  } catch (const XExceptions&) {
    std::printf("tree none\n");
  } catch (CException* e) {  // a damaged file
    e->Delete();
    std::printf("tree none\n");
  }
}

// The caller's own exit code for the planner's outcome: its code (the quit
// message's, else its exit code) and its exit code must both be 0 (the
// cabinet went back) or 1 (it did not: the user kept it, or the hand-back
// failed); anything else is a failed run, said on standard error. A
// refused order and a handed-back project it cannot read both come as 2.
int PlannerVerdict(bool returnAsked, DWORD exitCode) {
  const DWORD code = gQuitSeen ? static_cast<DWORD>(gQuitWParam) : exitCode;
  const auto handled = [](DWORD c) { return c == 0 || c == 1; };
  if (handled(code) && handled(exitCode)) return 0;
  if (code == 2) {
    std::fprintf(stderr, "tovrencaller: the planner refused the order%s (code 2); its log says why\n",
                 returnAsked ? " or could not read the project handed back to it" : "");
  } else if (!gQuitSeen) {
    std::fprintf(stderr, "tovrencaller: the planner failed: it ended with code %lu without telling the caller\n",
                 static_cast<unsigned long>(exitCode));
  } else {
    std::fprintf(stderr, "tovrencaller: the planner failed: its code was %lu and it ended with code %lu\n",
                 static_cast<unsigned long>(code), static_cast<unsigned long>(exitCode));
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // The planner runs once per user: a second one hands over to the first
  // and ends, and the commands would reach the first one's project.
  if (FindWindow("ClassTovrenQuenor", nullptr)) {
    std::fprintf(stderr, "tovrencaller: a planner is running already; end it first\n");
    return 2;
  }
  gQuitMessage = RegisterWindowMessage("TOVRENINTERFACE_QUIT_MESSAGE");
  HWND window = MakeWindow();
  if (!window || !WriteSampleInput(options)) {
    std::fprintf(stderr, "tovrencaller: cannot prepare the exchange in %s\n", options.folder.c_str());
    return 2;
  }
  // The order asks for the project handed back before: a code 2 may be
  // that project, unreadable, as well as a refused order.
  CTovrenInterface::CTovrenInputData order;
  const bool returnAsked =
      TovrenExchange::ReadInput(InputPath(options).c_str(), order) && order.GetRetourTovren() == 1;
  // A handle is a 32-bit number; printed with %i it may be negative, and
  // the planner's 32-bit cast makes it the handle again.
  const long client = options.clientGiven ? options.client
                                          : static_cast<long>(static_cast<int32_t>(reinterpret_cast<uintptr_t>(window)));
  std::vector<std::string> arguments = {"/servmode=1", "/clienthwnd=" + std::to_string(client)};
  arguments.insert(arguments.end(), options.extra.begin(), options.extra.end());
  // What a planner hands back is this run's only: the files of a run
  // before go first.
  for (const char* name : {CTovrenInterface::OUTPUT_LIST_FILENAME, CTovrenInterface::OUTPUT_TREE_FILENAME})
    DeleteFile((options.folder + "/" + name).c_str());
  PROCESS_INFORMATION pi = {};
  if (!tv::CreateProcessWithArguments(options.planner.c_str(), arguments, options.folder.c_str(), &pi)) {
    std::fprintf(stderr, "tovrencaller: cannot start %s\n", options.planner.c_str());
    return 2;
  }
  Run run;
  run.process = pi.hProcess;
  run.deadline = GetTickCount() + static_cast<DWORD>(options.timeoutSeconds) * 1000;
  const DWORD code = PumpUntilDone(run, options.commands);
  if (gQuitSeen) std::printf("quit wparam=%lu\n", static_cast<unsigned long>(gQuitWParam));
  else std::printf("quit none\n");
  std::printf("exit code=%lu\n", static_cast<unsigned long>(code));
  ReportOutput(options);
  ReportTree(options);
  std::fflush(nullptr);
  DestroyWindow(window);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  // A script that drives the caller sees a planner that had to be ended,
  // or one that failed.
  int verdict = 124;
  if (run.timedOut)
    std::fprintf(stderr, "tovrencaller: the planner had not ended within %d s; it was ended\n",
                 options.timeoutSeconds);
  else
    verdict = PlannerVerdict(returnAsked, code);
  std::fflush(nullptr);
  std::_Exit(verdict);
}
