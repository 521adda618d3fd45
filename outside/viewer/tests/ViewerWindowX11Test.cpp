// The viewer's window on an X server of its own, used as a person uses it:
// only X input (xdotool, through the XTest extension) prints the sheet and
// exports it from the file menu; the DXF's inserts and the printed page's
// drawing are read back, and tvshot takes the window at each step.
#include "arbolin/Arbolin.h"
#include "arbolin/BibInterfaceVisu.h"
#include "arbolin/ArbolinSymbolDescriptionExtension.h"

#include "testsupport/CommandOutput.h"
#include "testsupport/ReviewCopy.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

char* Mutable(const char* text) {
  static std::vector<std::unique_ptr<std::string>> kept;
  kept.push_back(std::make_unique<std::string>(text));
  return kept.back()->data();
}

// A cabinet of the sample library as the planner builds one: a board, its
// plate, a rail and two devices on it.
std::unique_ptr<CArbolin> Cabinet() {
  auto tree = std::make_unique<CArbolin>(Mutable("Tavle 1"), Mutable("Anlegg"), T_Female_Zones_Rules{0, 0, 0, 1},
                                         T_Rectangular_Zones_Rules{0, 2}, T_Axial_Zones_Rules{2, 0},
                                         E_Undefined_Orientation, Mutable(""), Mutable(""), Mutable("Planlagt"));
  auto add = [&tree](std::uint32_t father, const char* symbol, const char* function) {
    return tree->Insert_Node(E_Last_In_Childs, father, symbol, function, "REF", 0, 0, 0, E_Rotation_0, E_Rotation_0,
                             false, nullptr, false);
  };
  const std::uint32_t cabinet = add(tree->Root_Identifier(), "ARM1", "=A1");
  const std::uint32_t plate = add(cabinet, "PLAQ1", "");
  const std::uint32_t rail = add(plate, "RAIL35", "");
  add(rail, "QDISJ1M", "Q1");
  add(rail, "QDIFF2M", "Q2");
  return tree;
}

// An Xvfb of the test's own. With TOVREN_TEST_DISPLAYS=FIRST-LAST it takes
// the first free number of that range (so that the tests of several build
// trees on one machine keep to their own numbers), else it picks a free
// number itself.
class XServer {
 public:
  XServer() {
    if (const char* range = std::getenv("TOVREN_TEST_DISPLAYS"); range && *range) {
      StartInRange(range);
    } else {
      StartAnywhere();
    }
    AwaitClients();
  }
  ~XServer() { Stop(); }
  const std::string& Display() const { return display_; }

 private:
  pid_t Launch(const std::vector<std::string>& args, int keepFd) {
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      if (keepFd < 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
      }
      execvp(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }
  void Stop() {
    if (pid_ > 0) kill(pid_, SIGTERM), waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  static pid_t LockHolder(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = 0;
    lock >> pid;
    return static_cast<pid_t>(pid);
  }
  // Xvfb refuses a number whose lock another server holds: ours once its
  // lock names it and its socket is there.
  void StartInRange(const std::string& range) {
    const size_t dash = range.find('-');
    const int first = std::atoi(range.c_str());
    const int last = dash == std::string::npos ? first : std::atoi(range.c_str() + dash + 1);
    for (int n = first; n <= last; ++n) {
      const std::string name = ":" + std::to_string(n);
      pid_ = Launch({"Xvfb", name, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, -1);
      for (int i = 0; i < 100; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = -1;  // the number is taken
          break;
        }
        if (LockHolder(n) == pid_ && fs::exists("/tmp/.X11-unix/X" + std::to_string(n))) {
          display_ = name;
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      Stop();
    }
  }
  void StartAnywhere() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    pid_ = Launch({"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, fds[1]);
    close(fds[1]);
    std::string number;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c;
      if (read(fds[0], &c, 1) <= 0 || c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }

  // A client started at once must find the server answering: on a loaded
  // machine the viewer once found none and went on without a display.
  void AwaitClients() const {
    if (display_.empty()) return;
    const std::string ask = "DISPLAY=" + display_ + " xdotool getdisplaygeometry >/dev/null 2>&1";
    for (int i = 0; i < 100 && std::system(ask.c_str()) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }

  pid_t pid_ = -1;
  std::string display_;
};

// Pixels of a PNG with a channel below half.
long DarkPixels(const std::string& png) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
  long count = -1;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    count = 0;
    cairo_surface_flush(image);
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    for (int row = 0; row < h; ++row) {
      const auto* p = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) +
                                                             row * cairo_image_surface_get_stride(image));
      for (int col = 0; col < w; ++col)
        if (((p[col] >> 16) & 0xFF) < 128 || ((p[col] >> 8) & 0xFF) < 128 || (p[col] & 0xFF) < 128) ++count;
    }
  }
  cairo_surface_destroy(image);
  return count;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

class ViewerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xdotool > /dev/null") != 0) GTEST_SKIP() << "xdotool is not installed";
    ASSERT_FALSE(server_.Display().empty()) << "Xvfb did not start";
    work_ = tvtest::Folder("work");
    shots_ = tvtest::Folder("shots");
    const std::string library = tvtest::Folder("library") + "/symbols.bdb";
    fs::copy_file(tvtest::BinaryDir() + "/data/symbols.bdb", library, fs::copy_options::overwrite_existing);
    CBib_InterfaceVisu::Open_Bib(Mutable(library.c_str()));
    auto tree = Cabinet();
    layout_ = work_ + "/Tavle 1.av1";
    tree->Save(Mutable(layout_.c_str()), false);
    tree.reset();
    // The viewer opens the library itself.
    CBib_InterfaceVisu::ResetState();
    ASSERT_EQ(system(("setxkbmap -display " + server_.Display() + " no").c_str()), 0);
  }
  void TearDown() override {
    if (viewer_ > 0) kill(viewer_, SIGKILL), waitpid(viewer_, nullptr, 0);
  }

  // What a command run against the test's display prints.
  std::string X(const std::string& command) {
    return tvtest::CommandOutput("export DISPLAY=" + server_.Display() + "; " + command + " 2>&1");
  }
  // The first visible window of that name; empty when none came in time.
  std::string WaitForWindow(const std::string& name) {
    for (int i = 0; i < 100; ++i) {
      std::string id = X("xdotool search --onlyvisible --name " + Quoted("^" + name + "$") + " | head -n 1");
      while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
      if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) return id;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
  void Shot(const std::string& title, const std::string& png) {
    X(Quoted(tvtest::BinaryDir() + "/bin/tvshot") + " --title " + Quoted(title) + " --wait 10 " +
      Quoted(shots_ + "/" + png));
    EXPECT_TRUE(fs::exists(shots_ + "/" + png)) << png;
    tvtest::KeepForReview(shots_ + "/" + png);
  }
  void Keys(const std::string& window, const std::string& keys) {
    X("xdotool windowfocus --sync " + window + "; xdotool key --delay 80 " + keys);
  }
  void Type(const std::string& text) { X("xdotool type --delay 20 " + Quoted(text)); }

  void StartViewer() {
    viewer_ = fork();
    if (viewer_ == 0) {
      if (chdir(work_.c_str()) != 0) _exit(126);
      setenv("DISPLAY", server_.Display().c_str(), 1);
      setenv("TOVREN_DISPLAY", "x11", 1);
      setenv("TOVREN_PRINT_FILE", (work_ + "/printed.pdf").c_str(), 1);
      const std::string program = tvtest::BinaryDir() + "/bin/ArbolinViewer";
      execl(program.c_str(), program.c_str(), "/from", "0", layout_.c_str(), "/view", "1", "/screen", "1",
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // The viewer's exit code, or -1 when it did not end in time.
  int ViewerEnded() {
    for (int i = 0; i < 100; ++i) {
      int status = 0;
      if (waitpid(viewer_, &status, WNOHANG) == viewer_) {
        viewer_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }

  XServer server_;
  std::string work_, shots_, layout_;
  pid_t viewer_ = -1;
};

TEST_F(ViewerWindow, APersonPrintsAndExportsTheSheetFromTheFileMenu) {
  StartViewer();
  const std::string window = WaitForWindow("Tavle 1.av1");
  ASSERT_FALSE(window.empty()) << "the viewer's window did not appear";
  Shot("Tavle 1.av1", "viewer.png");

  // Fil, Eksporter: the file dialog offers the layout's name as a DXF.
  Keys(window, "alt+f");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the menu painted
  Shot("Tavle 1.av1", "viewer-file-menu.png");
  X("xdotool key --delay 80 e");
  const std::string dialog = WaitForWindow("Eksporter tegningen");
  ASSERT_FALSE(dialog.empty()) << "no export dialog";
  Shot("Eksporter tegningen", "viewer-export-dialog.png");
  const std::string dxf = work_ + "/tavle.dxf";
  Keys(dialog, "ctrl+a");
  Type(dxf);
  X("xdotool key Return");
  const std::string told = WaitForWindow("ArbolinViewer");
  ASSERT_FALSE(told.empty()) << "no word of the export";
  Shot("ArbolinViewer", "viewer-exported.png");
  Keys(told, "Return");
  ASSERT_TRUE(fs::exists(dxf));
  const std::string inserts = tvtest::RunPython(R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
print("errors", len(doc.audit().errors))
inserts = [e for e in doc.modelspace() if e.dxftype() == "INSERT"]
drawn = [e for e in inserts if len(doc.blocks.get(e.dxf.name)) > 0]
print("inserts", len(inserts), "drawn", len(drawn))
)", dxf);
  EXPECT_NE(inserts.find("errors 0"), std::string::npos) << inserts;
  // The board, its plate, the rail and the two devices, each drawn.
  EXPECT_NE(inserts.find("drawn 5"), std::string::npos) << inserts;

  // Ctrl+P: the print dialog, OK; the page goes where the printer keeps it.
  Keys(window, "ctrl+p");
  const std::string print = WaitForWindow("Skriv ut");
  ASSERT_FALSE(print.empty()) << "no print dialog";
  Shot("Skriv ut", "viewer-print-dialog.png");
  Keys(print, "Return");
  const std::string printed = WaitForWindow("ArbolinViewer");
  ASSERT_FALSE(printed.empty()) << "no word of the print";
  Keys(printed, "Return");
  const std::string pdf = work_ + "/printed.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  // The page's drawing: the sheet's frame and the cabinet in ink.
  const std::string png = shots_ + "/printed";
  tvtest::CommandOutput("pdftoppm -r 40 -png -singlefile " + Quoted(pdf) + " " + Quoted(png));
  EXPECT_GT(DarkPixels(png + ".png"), 2000) << png << ".png";

  // Fil, Lukk ends the viewer.
  Keys(window, "alt+f l");
  EXPECT_EQ(ViewerEnded(), 0);
}

// Its window destroyed by another program (xdotool windowclose), the viewer
// ends as after its own close, so that a planner waiting for it goes on.
TEST_F(ViewerWindow, AWindowDestroyedFromOutsideEndsTheViewer) {
  StartViewer();
  const std::string window = WaitForWindow("Tavle 1.av1");
  ASSERT_FALSE(window.empty()) << "the viewer's window did not appear";
  Shot("Tavle 1.av1", "viewer-before-windowclose.png");
  X("xdotool windowclose " + window);
  EXPECT_EQ(ViewerEnded(), 0);
  EXPECT_TRUE(X("xdotool search --name " + Quoted("^Tavle 1.av1$")).empty());
}

}  // namespace
