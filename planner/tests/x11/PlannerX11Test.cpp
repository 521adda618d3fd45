// The real planner in front of a person: `tovren` started as a process on
// an X server of the test's own, on a copy of the sample installation, and
// worked only through X input (XTest): the start dialog, a new Zelvor N
// project, a kit and three devices from the tablets, a text, the bill of materials, the
// project closed with "Vil du lagre endringene?" answered on the box, the
// planner started again and the project opened from the start dialog's
// list, the same bill. After each input the test reads from X what a person
// sees: every box and dialog shown by its name, on top of the planner's
// windows and holding the keyboard, and the keyboard back in the main
// window once it is gone. The preview: the viewer on top, nothing of the
// planner's waiting shown, and a viewer whose window another program
// destroys ends the planner's wait. Door modules dropped on the rails of a
// Tessik IP4 enclosure, billed; one let go past the plate on the top rail
// stands on the plate, where the preview draws it. A second start of the
// planner leaves the keyboard in the first one's start dialog. Once without
// a window manager, once under the light one that scripts/setup installs.
//
// The pictures of each run stay in <build>/planner/tests/x11/x11-pictures/,
// a folder a test.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../windows/SampleCopy.h"
#include "XDesktop.h"
#include "testsupport/TestEnv.h"

namespace fs = std::filesystem;
using x11planner::CXDesktop;
using x11planner::SXWindow;

namespace {

constexpr const char* kProject = "Xprosjekt";
constexpr const char* kMainTitle = "Tovrenplaner";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The window manager the tests run under: the one scripts/setup installs.
std::vector<std::string> WindowManager() { return {"openbox", "--sm-disable"}; }

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

class CPlannerOnX : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(desk_.Start(&error)) << error;
    if (GetParam()) {
      ASSERT_TRUE(Installed(WindowManager().front()))
          << WindowManager().front() << " is not installed: bash scripts/setup installs it";
      ASSERT_TRUE(desk_.StartWindowManager(WindowManager(), &error)) << error;
    }
    // A folder a test and desktop: <test>/alone or <test>/openbox.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    pictures_ = tvtest::BinaryDir() + "/planner/tests/x11/x11-pictures/" + test.substr(0, test.find('/')) + "/" +
                (GetParam() ? "openbox" : "alone");
    fs::remove_all(pictures_);
    fs::create_directories(pictures_);
    InstallSample();
  }

  void TearDown() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = 0;
    }
  }

  // The built sample installation copied below the test's folder, its
  // installation values imported into the test's own registry.
  void InstallSample() {
    const fs::path built(tvtest::BinaryDir());
    const plannertest::SSampleCopy copy = plannertest::CopyBuiltSample();
    main_ = copy.main;
    data_ = copy.data;
    const std::string& brovane = copy.brovane;
    std::string reg = ReadFile((built / "data" / "install" / "tovren.reg").string());
    ASSERT_FALSE(reg.empty());
    Replace(reg, (built / "run" / "Tovren").string(), main_);
    Replace(reg, (built / "run" / "Brovane").string(), brovane);
    Replace(reg, (built / "data").string() + "/", data_ + "/");
    Replace(reg, "\"" + (built / "data").string() + "\"", "\"" + data_ + "\"");
    ASSERT_EQ(reg.find(built.string() + "/"), std::string::npos) << reg;
    const std::string file = tvtest::Root() + "/tovren.reg";
    std::ofstream(file, std::ios::binary) << reg;
    ASSERT_EQ(x11planner::RunProgram({tvtest::BinaryDir() + "/bin/regtool", "import", file}, ""), 0);
    log_ = main_ + "/Log/tovren.log";
  }

  // ---- The planner as a process ----

  void StartPlanner() {
    pid_ = LaunchPlanner();
    ASSERT_GT(pid_, 0);
  }

  // One more `tovren` process on the test's desktop, its output in a file
  // of its own.
  pid_t LaunchPlanner() {
    const pid_t pid = fork();
    if (pid == 0) {
      const std::string out = tvtest::Root() + "/tovren-" + std::to_string(++starts_) + ".out";
      if (FILE* f = std::freopen(out.c_str(), "w", stdout)) (void)f;
      if (FILE* f = std::freopen((out + ".err").c_str(), "w", stderr)) (void)f;
      setenv("DISPLAY", desk_.DisplayName().c_str(), 1);
      setenv("TOVREN_DISPLAY", "x11", 1);
      setenv("MAILVEK_DRAFTS", tvtest::Folder("drafts").c_str(), 1);
      const std::string program = tvtest::BinaryDir() + "/bin/tovren";
      execl(program.c_str(), program.c_str(), "-noimage", static_cast<char*>(nullptr));
      _exit(127);
    }
    ++starts_;
    return pid;
  }

  // The planner's exit code once it ended by itself (-2 when it did not
  // within `seconds` times the time scale).
  int AwaitExit(int seconds = 20) {
    int status = 0;
    for (int i = 0; i < seconds * 50 * tvtest::TimeScale(); ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -2;
  }

  // ---- What a person sees ----

  // The windows shown, and the end of the planner's log: what it was doing.
  std::string Seen() const {
    std::string log = ReadFile(log_);
    std::size_t from = log.size();
    for (int lines = 0; lines < 12 && from != 0 && from != std::string::npos; ++lines)
      from = log.rfind('\n', from - 1);
    return desk_.Describe(pid_) + "the planner's log ends:\n" + log.substr(from == std::string::npos ? 0 : from);
  }

  // The window named `name` once it is shown, on top of the planner's
  // windows and holding the keyboard; 0 (and a failure) when it does not
  // come so.
  Window AwaitInFront(const std::string& name, const char* what, bool notMain = false) {
    Window w = 0;
    const auto find = [&] {
      for (const SXWindow& s : desk_.Shown(pid_))
        if (s.name.find(name) != std::string::npos && !s.overrideRedirect && !(notMain && s.client == main_window_))
          w = s.client;
      return w != 0;
    };
    const bool shown = CXDesktop::WaitFor(find, 20000);
    EXPECT_TRUE(shown) << what << ": no window \"" << name << "\" is shown\n" << Seen();
    if (!shown) return 0;
    const bool front = CXDesktop::WaitFor([&] { return desk_.OnTop(pid_, w) && desk_.Focus() == w; }, 5000);
    EXPECT_TRUE(front) << what << ": \"" << name << "\" is shown but not on top with the keyboard\n" << Seen();
    // Mapped comes before painted: the picture once its pixels are there.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Shot(what);
    return w;
  }

  // Whether the planner's window `w` is shown.
  bool IsShown(Window w) const {
    for (const SXWindow& s : desk_.Shown(pid_))
      if (s.client == w) return true;
    return false;
  }

  void ExpectGone(Window gone, const char* what) {
    const bool closed = CXDesktop::WaitFor([&] { return !IsShown(gone); });
    EXPECT_TRUE(closed) << what << " stays shown\n" << Seen();
  }

  // The window is gone and the keyboard is back in the main window.
  void ExpectBackInMain(Window gone, const char* what) {
    ExpectGone(gone, what);
    const bool back = CXDesktop::WaitFor([&] { return main_window_ && desk_.Focus() == main_window_; }, 5000);
    EXPECT_TRUE(back) << "after " << what << " the keyboard is not in the main window\n" << Seen();
    if (!back && main_window_) {
      // As a person would: a click on the main window's caption, to go on.
      int width = 0;
      const SPoint corner = MainCorner(&width);
      desk_.Click(corner.x + width / 2, corner.y + 10);
      CXDesktop::WaitFor([&] { return desk_.Focus() == main_window_; }, 3000);
    }
  }

  Window AwaitMain() {
    Window w = 0;
    CXDesktop::WaitFor([&] {
      for (const SXWindow& s : desk_.Shown(pid_))
        if (s.name.rfind(kMainTitle, 0) == 0) w = s.client;
      return w != 0;
    });
    return w;
  }

  std::string MainTitle() const { return main_window_ ? desk_.NameOf(main_window_) : std::string(); }

  void Shot(const std::string& what) {
    std::ostringstream name;
    ++shots_;
    name << pictures_ << "/" << (shots_ < 10 ? "0" : "") << shots_ << "-";
    for (char c : what) name << (std::isalnum(static_cast<unsigned char>(c)) ? c : '-');
    name << ".png";
    x11planner::RunProgram({tvtest::BinaryDir() + "/bin/tvshot", name.str()}, desk_.DisplayName());
  }

  // A place inside a shown window, relative to its top-left corner.
  void ClickIn(Window w, int x, int y) {
    int wx = 0, wy = 0, cx = 0, cy = 0;
    ASSERT_TRUE(desk_.Geometry(w, &wx, &wy, &cx, &cy));
    desk_.Click(wx + x, wy + y);
  }

  // ---- Places on the planner's main window ----
  struct SPoint {
    int x, y;
  };
  SPoint MainCorner(int* width = nullptr, int* height = nullptr) const {
    int x = 0, y = 0, cx = 0, cy = 0;
    desk_.Geometry(main_window_, &x, &y, &cx, &cy);
    if (width) *width = cx;
    if (height) *height = cy;
    return {x, y};
  }
  // A cell of a tablet docked at the main window's right edge, below the
  // toolbar: column 0 the rightmost ("Byggesett"), 3 the fourth from the
  // right ("Vern", after "Samleskinner" and "Klemmer"); the tablets dock in
  // the order they were made.
  void ClickTabletCell(int column, int cell) {
    int width = 0;
    const SPoint corner = MainCorner(&width);
    desk_.Click(corner.x + width - 30 - 42 * column, corner.y + 100 + 38 * cell);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  // A tablet's cell carried to a place and dropped there.
  void Drop(int column, int cell, SPoint at, const std::string& what) {
    ClickTabletCell(column, cell);
    desk_.MoveTo(at.x - 10, at.y - 10);
    desk_.MoveTo(at.x, at.y);
    Shot(what + " under the pointer");
    desk_.Click(at.x, at.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(desk_.Focus(), main_window_) << "after " << what << "\n" << Seen();
  }
  // A point from the top of the board's middle, as "Zoom alt" shows a new
  // project in the maximised window: the board stands in the middle of the
  // view, left of the tablets.
  SPoint OnBoard(int dx, int dy) const {
    int width = 0;
    const SPoint corner = MainCorner(&width);
    return {corner.x + (width - 130) / 2 - 5 + dx, corner.y + 166 + dy};
  }

  // The pixel-sized window through which the planner waits for the
  // viewer: nobody sees or answers it.
  static bool Hidden(const SXWindow& w) { return w.width <= 2 && w.height <= 2; }

  // The dialogs shown on top of the main window answered with Enter, one
  // after the other, until `done` (or `seconds` times the time scale);
  // each checked on top with the keyboard. A dialog that goes by itself
  // meanwhile (the one answered before it, slow to close) is passed over.
  void AnswerDialogsUntil(const std::function<bool()>& done, int seconds = 8) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds) * tvtest::TimeScale();
    while (std::chrono::steady_clock::now() < until && !done()) {
      Window dialog = 0;
      for (const SXWindow& w : desk_.Shown(pid_))
        if (w.client != main_window_ && !w.overrideRedirect && !Hidden(w)) dialog = w.client;
      if (!dialog) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        continue;
      }
      const std::string name = desk_.NameOf(dialog);
      if (!done_names_.empty() && name.find(done_names_) != std::string::npos) return;
      const bool front = CXDesktop::WaitFor(
          [&] { return (desk_.OnTop(pid_, dialog) && desk_.Focus() == dialog) || !IsShown(dialog); }, 5000);
      if (!IsShown(dialog)) continue;
      EXPECT_TRUE(front) << "\"" << name << "\" is not on top with the keyboard\n" << Seen();
      Shot("dialog " + name);
      answered_.push_back(name);
      Enter();
      CXDesktop::WaitFor([&] { return !IsShown(dialog); }, 5000);
    }
  }
  void AnswerDialogsUntil(const std::string& inTitle) {
    AnswerDialogsUntil([&] { return !inTitle.empty() && MainTitle().find(inTitle) != std::string::npos; },
                       inTitle.empty() ? 3 : 8);
  }

  // "Stykkliste" from the Verktøy menu, the mounting's dialogs answered
  // on the way; the bill's window as its pixels, then closed with OK.
  std::vector<unsigned char> OpenBill(const std::string& what) {
    Alt(XK_k);
    desk_.Key(XK_y);
    done_names_ = "Stykkliste";
    AnswerDialogsUntil([&] { return desk_.Find(pid_, "Stykkliste") != 0; }, 30);
    done_names_.clear();
    Window bill = AwaitInFront("Stykkliste", what.c_str());
    if (!bill) return {};
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const std::vector<unsigned char> pixels = Pixels(bill);
    Shot(what + " shown");
    Enter();
    if (!CXDesktop::WaitFor([&] { return desk_.Find(pid_, "Stykkliste") == 0; }, 2000)) {
      ADD_FAILURE() << "Enter does not close \"Stykkliste\"\n" << Seen();
      desk_.Key(XK_Escape);
    }
    ExpectBackInMain(bill, "the bill of materials");
    return pixels;
  }

  // What the window shows below its caption.
  std::vector<unsigned char> Pixels(Window w) const {
    int x = 0, y = 0, cx = 0, cy = 0;
    if (!desk_.Geometry(w, &x, &y, &cx, &cy) || cy <= 30) return {};
    return Rgb(XGetImage(desk_.Connection(), w, 0, 30, static_cast<unsigned>(cx), static_cast<unsigned>(cy - 30),
                         AllPlanes, ZPixmap));
  }
  // The image's pixels, three bytes each (red, green, blue), row after row;
  // the image is freed.
  static std::vector<unsigned char> Rgb(XImage* image) {
    if (!image) return {};
    std::vector<unsigned char> out;
    for (int row = 0; row < image->height; ++row)
      for (int col = 0; col < image->width; ++col) {
        const unsigned long p = XGetPixel(image, col, row);
        out.push_back(static_cast<unsigned char>(p >> 16));
        out.push_back(static_cast<unsigned char>(p >> 8));
        out.push_back(static_cast<unsigned char>(p));
      }
    XDestroyImage(image);
    return out;
  }

  // What the screen shows where the window lies (with the windows inside
  // it), `*pWidth` pixels a row.
  std::vector<unsigned char> SeenPixels(Window w, int* pWidth) const {
    int x = 0, y = 0, cx = 0, cy = 0;
    *pWidth = 0;
    if (!desk_.Geometry(w, &x, &y, &cx, &cy)) return {};
    Display* display = desk_.Connection();
    const int sx = std::max(x, 0), sy = std::max(y, 0);
    const int sw = std::min(cx - (sx - x), DisplayWidth(display, DefaultScreen(display)) - sx);
    const int sh = std::min(cy - (sy - y), DisplayHeight(display, DefaultScreen(display)) - sy);
    if (sw <= 0 || sh <= 0) return {};
    std::vector<unsigned char> out = Rgb(XGetImage(display, DefaultRootWindow(display), sx, sy,
                                                   static_cast<unsigned>(sw), static_cast<unsigned>(sh), AllPlanes,
                                                   ZPixmap));
    *pWidth = out.empty() ? 0 : sw;
    return out;
  }

  // A menu of the menu bar, opened by its letter; the next key goes to it
  // once it shows.
  void Alt(unsigned long key) {
    const auto menuShown = [&] {
      for (const SXWindow& w : desk_.Shown(pid_))
        if (w.overrideRedirect && !Hidden(w)) return true;
      return false;
    };
    desk_.Key(key, {XK_Alt_L});
    // Five seconds: on a loaded two-core machine a menu has come after more than two.
    if (!CXDesktop::WaitFor(menuShown, 5000)) {
      ADD_FAILURE() << "Alt+" << XKeysymToString(key) << " opens no menu (the main window is not active)\n" << Seen();
      Shot(std::string("no menu after Alt+") + XKeysymToString(key));
      // As a person would: a click on the caption, and the keys again.
      int width = 0;
      const SPoint corner = MainCorner(&width);
      desk_.Click(corner.x + width / 2, corner.y + 10);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      desk_.Key(key, {XK_Alt_L});
      CXDesktop::WaitFor(menuShown, 2000);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  void Enter() { desk_.Key(XK_Return); }

  // The planner started, its start dialog in front and its frame known.
  void StartToTheStartDialog(Window* welcome) {
    StartPlanner();
    *welcome = AwaitInFront("Velkommen", "start dialog");
    ASSERT_NE(*welcome, 0u);
    main_window_ = AwaitMain();
    ASSERT_NE(main_window_, 0u) << Seen();
  }

  // The planner started, and the project of the working folder that the
  // keys pick in the start dialog's list opened; `what` names the shots.
  void OpenFromTheStartDialog(const std::string& keys, const std::string& project, const std::string& what) {
    StartPlanner();
    Window welcome = AwaitInFront("Velkommen", "start dialog");
    ASSERT_NE(welcome, 0u);
    main_window_ = AwaitMain();
    ASSERT_NE(main_window_, 0u) << Seen();
    desk_.Key(XK_Tab);
    desk_.Type(keys);
    Shot(what + " chosen");
    Enter();
    ExpectBackInMain(welcome, "the start dialog");
    const bool open = CXDesktop::WaitFor([&] { return MainTitle().find(project) != std::string::npos; });
    if (!open) Shot(what + " not open");
    ASSERT_TRUE(open) << "the project is not open: " << MainTitle() << "\n" << Seen();
    Shot(what);
  }

  // The planner started, the start dialog's new empty project, and the
  // new-project dialog answered with the name and the family that the
  // letters pick from the top of its list; the new project in the title.
  // `down` moves that many entries further down the family list.
  void StartWithANewProject(const std::string& name, const std::string& family, int down = 0) {
    StartPlanner();
    Window welcome = AwaitInFront("Velkommen", "start dialog");
    ASSERT_NE(welcome, 0u);
    main_window_ = AwaitMain();
    ASSERT_NE(main_window_, 0u) << Seen();
    Enter();
    Window newProject = AwaitInFront("Nytt prosjekt", "new-project dialog");
    ASSERT_NE(newProject, 0u);
    desk_.Type(name);
    desk_.Key(XK_Tab);
    desk_.Key(XK_Home);
    desk_.Type(family);
    for (int i = 0; i < down; ++i) desk_.Key(XK_Down);
    Shot("new-project filled in");
    Enter();
    AnswerDialogsUntil("[");  // a cabinet matrix asked for, where the planner asks
    ExpectBackInMain(newProject, "the new-project dialog");
    EXPECT_NE(MainTitle().find("[" + name + "]"), std::string::npos)
        << "the title does not name the project: " << MainTitle();
    Shot("new project");
  }

  // ---- The preview ----
  // "Forhåndsvisning" from the Fil menu, the mounting's questions
  // answered on the way; the viewer's window (another process) on top of
  // every window with the keyboard, closed from its own menu, and the
  // keyboard back in the main window.
  // The viewer's window once it is shown on top with the keyboard; the
  // planner waits for it with nothing of its own on the screen.
  Window ShowPreview(const std::string& what) {
    Alt(XK_f);
    desk_.Key(XK_i);
    done_names_ = "temp.av1";
    AnswerDialogsUntil([&] { return Viewer() != 0; }, 30);
    done_names_.clear();
    Window shown = 0;
    EXPECT_TRUE(CXDesktop::WaitFor([&] { return (shown = Viewer()) != 0; }, 20000))
        << what << ": no viewer window\n" << desk_.Describe(CXDesktop::kAnyProcess);
    if (!shown) return 0;
    EXPECT_TRUE(CXDesktop::WaitFor(
        [&] { return desk_.OnTop(CXDesktop::kAnyProcess, shown) && desk_.Focus() == shown; }, 5000))
        << what << ": the viewer is not on top with the keyboard\n" << desk_.Describe(CXDesktop::kAnyProcess);
    // Mapped comes before painted.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Shot(what);
    // The window through which the planner waits is never shown: above the
    // viewer it would be a dot.
    for (const SXWindow& w : desk_.Shown(pid_))
      EXPECT_FALSE(Hidden(w)) << what << ": a pixel-sized window of the planner is shown\n" << Seen();
    return shown;
  }
  Window Viewer() const { return desk_.Find(CXDesktop::kAnyProcess, "temp.av1"); }
  // `look` sees the viewer's window before it is closed.
  void Preview(const std::string& what, const std::function<void(Window)>& look = {}) {
    const Window shown = ShowPreview(what);
    ASSERT_NE(shown, 0u);
    if (look) look(shown);
    // The viewer's "Fil" menu, "Lukk".
    desk_.Key(XK_f, {XK_Alt_L});
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    desk_.Key(XK_l);
    if (!CXDesktop::WaitFor([&] { return Viewer() == 0; }, 5000)) {
      ADD_FAILURE() << what << ": the viewer's Fil, Lukk does not close it\n" << desk_.Describe(CXDesktop::kAnyProcess);
      return;
    }
    ExpectBackInMain(shown, what.c_str());
    EXPECT_EQ(desk_.Find(pid_, "Kanaler"), 0u) << Seen();
  }

  // The rows of the window's picture on which a device reaches an
  // enclosure's right side panel: the panel is a grey strip (B0B0B0) in a
  // dark outline (404040) down the enclosure's wall, and a device's housing
  // (F4F4EE) that touches the outline from the plate's side runs under it
  // (the sample's devices end short of the plate's edge).
  // A device hangs by its hook on the plate and reaches right, so only a
  // right panel can cover one; left of a left panel is the sheet. `rows`
  // counts the rows on which a right panel shows with the plate beside it.
  int RowsOfADeviceUnderARightPanel(Window w, int* pPanelRows) const {
    int x = 0, y = 0, cx = 0, cy = 0;
    const std::vector<unsigned char> pixels = Pixels(w);
    *pPanelRows = 0;
    if (!desk_.Geometry(w, &x, &y, &cx, &cy) || cx <= 0 || pixels.empty()) return 0;
    const auto colour = [&](int col, int row) {
      const size_t at = (static_cast<size_t>(row) * cx + col) * 3;
      return (unsigned(pixels[at]) << 16) | (unsigned(pixels[at + 1]) << 8) | pixels[at + 2];
    };
    constexpr unsigned kPanel = 0xB0B0B0, kOutline = 0x404040, kHousing = 0xF4F4EE, kPlate = 0xDCE4EC;
    const int rows = static_cast<int>(pixels.size() / 3 / cx);
    int under = 0;
    for (int row = 0; row < rows; ++row) {
      bool panelSeen = false, deviceUnder = false;
      for (int col = 2; col + 6 < cx; ++col) {
        if (colour(col, row) != kPanel || colour(col - 1, row) != kOutline) continue;
        bool strip = true;
        for (int k = 1; k < 6 && strip; ++k) strip = colour(col + k, row) == kPanel;
        if (!strip) continue;
        panelSeen = panelSeen || colour(col - 2, row) == kPlate;
        deviceUnder = deviceUnder || colour(col - 2, row) == kHousing;
      }
      *pPanelRows += panelSeen ? 1 : 0;
      under += deviceUnder ? 1 : 0;
    }
    return under;
  }

  // The rows of the worksheet's picture, between the mounting plate's top
  // and bottom, on which a kit's face (F0F0EC) lies right of the plate
  // (DCE4EC) and its edge: a kit hung on the plate's grid spans the plate
  // and no more. `pPlateRows` counts the rows that show the plate.
  int RowsOfAKitPastThePlate(Window w, int* pPlateRows) const {
    int cx = 0;
    const std::vector<unsigned char> pixels = SeenPixels(w, &cx);
    *pPlateRows = 0;
    if (cx <= 0 || pixels.empty()) return 0;
    const auto colour = [&](int col, int row) {
      const size_t at = (static_cast<size_t>(row) * cx + col) * 3;
      return (unsigned(pixels[at]) << 16) | (unsigned(pixels[at + 1]) << 8) | pixels[at + 2];
    };
    constexpr unsigned kPlate = 0xDCE4EC, kKit = 0xF0F0EC;
    const int rows = static_cast<int>(pixels.size() / 3 / cx);
    int top = -1, bottom = -1, right = -1;
    for (int row = 0; row < rows; ++row) {
      bool plate = false;
      for (int col = 0; col < cx; ++col)
        if (colour(col, row) == kPlate) plate = true, right = std::max(right, col);
      if (!plate) continue;
      ++*pPlateRows;
      if (top < 0) top = row;
      bottom = row;
    }
    int past = 0;
    for (int row = std::max(top, 0); row <= bottom; ++row)
      for (int col = right + 2; col < std::min(cx, right + 40); ++col)
        if (colour(col, row) == kKit) {
          ++past;
          break;
        }
    return past;
  }

  // The sample's tablets offer no door module: the test's copy of the
  // installation gets one after the load switch of "Modulutstyr" (column
  // 0, cell 2 of a Tessik project), as a maker's tablet file would have it.
  void OfferADoorModule() {
    const fs::path tablets = fs::path(data_) / "tablets";
    std::string file = ReadFile((tablets / "tablets.ini").string());
    const size_t cell = file.find("\n", file.find("B2=qb40-3.bmp"));
    ASSERT_NE(cell, std::string::npos) << "no load switch on the Modulutstyr tablet";
    file.insert(cell + 1, "B3=ts-moddor.bmp;Quenor;TS-MODDOR;TSMODDOR;Null;0;D\xF8rmodul Tessik 2 trinn\n");
    std::ofstream((tablets / "tablets.ini").string(), std::ios::binary) << file;
    fs::copy_file(tablets / "Tablet" / "qb40-3.bmp", tablets / "Tablet" / "ts-moddor.bmp");
  }

  // A new Tessik IP4 project (the first family) with two door modules from
  // the tablet, each held by its middle: one at steps 10 to 12 of the
  // segmented rail, then one let go on the top rail at `OnBoard(dx, dy)`.
  void DoorModulesInANewProject(const std::string& name, int dx, int dy, const std::string& topShot) {
    ASSERT_NO_FATAL_FAILURE(OfferADoorModule());
    ASSERT_NO_FATAL_FAILURE(StartWithANewProject(name, ""));
    Drop(0, 2, OnBoard(7, 216), "door module at the bottom");
    Drop(0, 2, OnBoard(dx, dy), topShot);
  }

  // Across a picture (`width` pixels a row, the `right` columns at its
  // right edge left out: the tablets), the columns the mounting plate's
  // colour (DCE4EC) reaches from and to, and those of the uppermost kit's
  // face (F0F0EC: the first rows that show it, one after the other); -1
  // where a colour is not seen.
  struct SAcross {
    int plateLeft = -1, plateRight = -1, plateTop = -1, kitLeft = -1, kitRight = -1;
    // Where the kit's left edge lies on the plate, a share of its width.
    double KitAlongThePlate() const {
      return plateRight > plateLeft ? double(kitLeft - plateLeft) / (plateRight - plateLeft) : -1.0;
    }
  };
  // `kit` is the face's colour (a crossbar device's body: B8C0C8).
  static SAcross KitAndPlate(const std::vector<unsigned char>& pixels, int width, int right = 0,
                             unsigned kKit = 0xF0F0EC) {
    SAcross across;
    if (width <= 0) return across;
    constexpr unsigned kPlate = 0xDCE4EC;
    const int rows = static_cast<int>(pixels.size() / 3 / width);
    const auto widen = [](int col, int* pLeft, int* pRight) {
      if (*pLeft < 0 || col < *pLeft) *pLeft = col;
      *pRight = std::max(*pRight, col);
    };
    bool kitDone = false;
    for (int row = 0; row < rows; ++row) {
      bool kitRow = false;
      for (int col = 0; col + right < width; ++col) {
        const size_t at = (static_cast<size_t>(row) * width + col) * 3;
        const unsigned c = (unsigned(pixels[at]) << 16) | (unsigned(pixels[at + 1]) << 8) | pixels[at + 2];
        if (c == kPlate) {
          widen(col, &across.plateLeft, &across.plateRight);
          if (across.plateTop < 0) across.plateTop = row;
        }
        if (c == kKit && !kitDone) widen(col, &across.kitLeft, &across.kitRight), kitRow = true;
      }
      kitDone = kitDone || (!kitRow && across.kitLeft >= 0);
    }
    return across;
  }

  CXDesktop desk_;
  pid_t pid_ = 0;
  int starts_ = 0, shots_ = 0;
  Window main_window_ = 0;
  std::string main_, data_, log_, pictures_;
  std::string done_names_;  // a dialog whose name has this ends AnswerDialogsUntil
  std::vector<std::string> answered_;  // the names of the dialogs AnswerDialogsUntil answered
};

TEST_P(CPlannerOnX, NewProjectBillCloseAndReopen) {
  // ---- The start dialog: a new empty project of the family Zelvor N ----
  ASSERT_NO_FATAL_FAILURE(StartWithANewProject(kProject, "Z"));

  // ---- A one-span kit with its rail in the cabinet, three devices from
  // the protection tablet on the rail ----
  Drop(0, 0, OnBoard(0, 138), "kit");
  for (int i = 0; i < 3; ++i) Drop(3, 0, OnBoard(-40 + 30 * i, 160), "device " + std::to_string(i + 1));
  Shot("three devices");

  // ---- A text beside the board ----
  Alt(XK_k);
  desk_.Key(XK_t);
  Window text = AwaitInFront("Tekst", "text dialog");
  ASSERT_NE(text, 0u);
  desk_.Type("Hovedtavle");
  Enter();
  ExpectBackInMain(text, "the text dialog");
  const SPoint textAt = OnBoard(-260, 300);
  desk_.MoveTo(textAt.x - 10, textAt.y);
  desk_.MoveTo(textAt.x, textAt.y);
  desk_.Click(textAt.x, textAt.y);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Shot("text placed");

  // ---- The bill of materials, the mounting's questions answered ----
  const std::vector<unsigned char> firstBill = OpenBill("bill of materials");

  // ---- Closed: "Vil du lagre endringene?" answered Yes on the box ----
  Alt(XK_f);
  desk_.Key(XK_l);
  Window question = AwaitInFront("", "the question to save", /*notMain=*/true);
  ASSERT_NE(question, 0u) << "Lukk shows nothing";
  if (desk_.NameOf(question).find("Lagre som") != std::string::npos) {
    ADD_FAILURE() << "\"Vil du lagre endringene?\" was answered unseen: \"Lagre som\" came at once";
  } else {
    // Captioned with the application's name, not the program's file name.
    EXPECT_EQ(desk_.NameOf(question), "Tovren") << Seen();
    Shot("the question to save");
    Enter();  // Ja, the default button
    ExpectGone(question, "the question to save");
  }
  Window saveAs = AwaitInFront("Lagre som", "the save dialog");
  ASSERT_NE(saveAs, 0u);
  Enter();
  ExpectBackInMain(saveAs, "the save dialog");
  EXPECT_TRUE(CXDesktop::WaitFor([&] { return MainTitle().find(kProject) == std::string::npos; }))
      << "the project stays open: " << MainTitle();
  const std::string saved = main_ + "/Project/" + kProject + ".qtv";
  EXPECT_TRUE(fs::exists(saved)) << saved;
  const std::string bill = ReadFile(main_ + "/Project/" + kProject + ".txt");
  EXPECT_NE(bill.find("Q60C10-1"), std::string::npos) << bill;
  Shot("project closed");

  // ---- The planner ended and started again ----
  Alt(XK_f);
  desk_.Key(XK_a);
  EXPECT_EQ(AwaitExit(), 0) << Seen();
  StartPlanner();
  Window welcome = AwaitInFront("Velkommen", "start dialog again");
  ASSERT_NE(welcome, 0u);
  main_window_ = AwaitMain();
  desk_.Key(XK_Tab);
  desk_.Type("X");  // the project in the list of the working folder
  Shot("project chosen in the start dialog");
  Enter();
  ExpectBackInMain(welcome, "the start dialog");
  EXPECT_TRUE(CXDesktop::WaitFor([&] { return MainTitle().find(kProject) != std::string::npos; }))
      << "the project is not open: " << MainTitle();
  const std::vector<unsigned char> secondBill = OpenBill("the same bill");
  EXPECT_FALSE(firstBill.empty());
  EXPECT_TRUE(firstBill == secondBill) << "the bill's sheet differs after the project was opened again";

  // ---- Ended for good ----
  Alt(XK_f);
  desk_.Key(XK_l);
  AnswerDialogsUntil("");  // were it asked again, it is saved
  Alt(XK_f);
  desk_.Key(XK_a);
  AnswerDialogsUntil("");
  EXPECT_EQ(AwaitExit(), 0) << Seen();
}

// A sample project opened from the start dialog's list and previewed; then
// a new Zelvor N project from the Fil menu, a kit and five devices from
// the tablets, previewed. Each time the viewer shows the cabinet on top
// and the keyboard comes back to the planner when it is closed.
TEST_P(CPlannerOnX, PreviewOfASampleAndOfANewProject) {
  // "Boligtavle" in the list of the working folder.
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartDialog("B", "Boligtavle", "sample project"));
  ASSERT_NO_FATAL_FAILURE(Preview("sample project previewed"));

  // ---- Fil, "Start med et tomt fordelingsskap": the menu opens on its
  // first item ----
  Alt(XK_f);
  Shot("file menu");
  Enter();
  Window newProject = AwaitInFront("Nytt prosjekt", "new-project dialog");
  ASSERT_NE(newProject, 0u);
  desk_.Type("Forhandsvist");
  desk_.Key(XK_Tab);
  desk_.Key(XK_Home);
  desk_.Type("Z");
  Enter();
  AnswerDialogsUntil("[");
  ExpectBackInMain(newProject, "the new-project dialog");
  ASSERT_NE(MainTitle().find("Forhandsvist"), std::string::npos) << MainTitle();
  // The kit held by its middle at the height of its rail.
  Drop(0, 0, OnBoard(0, 160), "kit");
  // Two left of the kit's middle, three right of it, each beside the last.
  const int along[] = {-80, -54, -12, 14, 40};
  for (int i = 0; i < 5; ++i) Drop(3, 0, OnBoard(along[i], 160), "device " + std::to_string(i + 1));
  Shot("five devices");
  ASSERT_NO_FATAL_FAILURE(Preview("new project previewed"));
}

// The sample "Tessik IP5 fra kaller" (the second of the working folder's
// projects beginning with T) opened from the start dialog's list and
// previewed: the viewer shows its cabinet, each device in its row on the
// plate, as the worksheet has them.
TEST_P(CPlannerOnX, PreviewOfTheTessikIP5Sample) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartDialog("TT", "Tessik IP5 fra kaller", "tessik ip5 sample"));
  ASSERT_NO_FATAL_FAILURE(Preview("tessik ip5 sample previewed"));
}

// The sample "Verksted" (Tessik IP4, an upper and a lower part) opened
// from the start dialog's list and previewed: the viewer shows every device
// on the plate, none of them running under the enclosure's right side
// panel.
TEST_P(CPlannerOnX, PreviewOfTheVerkstedSampleShowsNoDeviceUnderASidePanel) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartDialog("V", "Verksted", "verksted sample"));
  ASSERT_NO_FATAL_FAILURE(Preview("verksted sample previewed", [&](Window viewer) {
    int panelRows = 0;
    const int under = RowsOfADeviceUnderARightPanel(viewer, &panelRows);
    EXPECT_GT(panelRows, 20) << "no right side panel in the viewer's picture\n" << Seen();
    EXPECT_EQ(under, 0) << "a device runs under the right side panel on " << under << " rows";
  }));
}

// A mounting refused in the preview (the enclosure's properties
// cancelled) leaves the sample "Verksted" with its bill emptied: the bill
// of materials then mounts again, with the mounting's questions, and lists
// the cabinet, instead of showing an empty sheet without a word. Saved, the
// bill's file lists it too.
TEST_P(CPlannerOnX, AfterAPreviewWhoseMountingWasRefusedTheBillMountsAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartDialog("V", "Verksted", "verksted sample"));
  Alt(XK_f);
  desk_.Key(XK_i);
  Window wiring = AwaitInFront("Kanaler", "the preview's wiring question");
  ASSERT_NE(wiring, 0u);
  Enter();
  Window envelope = AwaitInFront("Utvalg av skapegenskaper", "the preview's enclosure question");
  ASSERT_NE(envelope, 0u);
  desk_.Key(XK_Escape);
  Window refused = AwaitInFront("Tovren", "the refused mounting's box", /*notMain=*/true);
  ASSERT_NE(refused, 0u);
  EXPECT_EQ(desk_.NameOf(refused), "Tovren");
  Enter();
  ExpectBackInMain(refused, "the refused mounting's box");
  EXPECT_EQ(Viewer(), 0u) << "a refused mounting shows no viewer";

  answered_.clear();
  const std::vector<unsigned char> bill = OpenBill("bill after the refused preview");
  EXPECT_FALSE(bill.empty());
  EXPECT_EQ(answered_, (std::vector<std::string>{"Kanaler", "Utvalg av skapegenskaper"}))
      << "the bill did not mount again";
  Alt(XK_f);
  desk_.Key(XK_l);
  Window question = AwaitInFront("", "the question to save", /*notMain=*/true);
  ASSERT_NE(question, 0u);
  Enter();  // Ja: saved under its own name
  ExpectGone(question, "the question to save");
  EXPECT_TRUE(CXDesktop::WaitFor([&] { return MainTitle().find("Verksted") == std::string::npos; }))
      << "the project stays open: " << MainTitle() << "\n" << Seen();
  const std::string lines = ReadFile(main_ + "/Project/Verksted.txt");
  for (const char* reference : {"QK40-40", "QR63-4-30", "Q60B16-1"})
    EXPECT_NE(lines.find(reference), std::string::npos) << reference << " not billed:\n" << lines;
}

// The viewer's window destroyed by another program (xdotool windowclose)
// while the planner waits for it: the viewer ends, and the planner has the
// keyboard again and opens its menus.
TEST_P(CPlannerOnX, AViewerWindowDestroyedFromOutsideEndsThePlannersWait) {
  ASSERT_NO_FATAL_FAILURE(OpenFromTheStartDialog("B", "Boligtavle", "sample project"));
  const Window shown = ShowPreview("sample project previewed");
  ASSERT_NE(shown, 0u);
  EXPECT_EQ(x11planner::RunProgram({"xdotool", "windowclose", std::to_string(shown)}, desk_.DisplayName()), 0);
  EXPECT_TRUE(CXDesktop::WaitFor([&] { return Viewer() == 0; }, 10000))
      << "the viewer's window stays\n" << desk_.Describe(CXDesktop::kAnyProcess);
  ExpectBackInMain(shown, "the viewer destroyed from outside");
  Shot("the viewer destroyed from outside");
  Alt(XK_f);
  Shot("file menu after the viewer");
  desk_.Key(XK_Escape);
}

// A Tessik IP4 project with two door modules, one carried onto the top
// rail, one onto the segmented rail ending twelve steps below the board's
// top: the mounting takes them as the enclosure's top and bottom modules
// (its only questions are the wiring and the enclosure's, no refusal), and
// the bill has both and the door between them. The one on the plate's grid
// lies on the plate, not past its edge into the enclosure's wall
// (OfferADoorModule gives the tablet its door module).
TEST_P(CPlannerOnX, DoorModulesOnTheTessikIP4RailsAreBilledWithTheirDoor) {
  // The top one held a little below the top rail, which lies at the
  // board's upper edge (a step of the board is 18 pixels, its top 16 below
  // the Zelvor board's).
  ASSERT_NO_FATAL_FAILURE(DoorModulesInANewProject("Dorer", 7, 40, "door module at the top"));
  Shot("two door modules");
  int plateRows = 0;
  EXPECT_EQ(RowsOfAKitPastThePlate(main_window_, &plateRows), 0) << "the door module runs past the plate";
  EXPECT_GT(plateRows, 100) << "no mounting plate on the worksheet\n" << Seen();

  answered_.clear();
  const std::vector<unsigned char> bill = OpenBill("bill of materials");
  EXPECT_FALSE(bill.empty());
  EXPECT_EQ(answered_, (std::vector<std::string>{"Kanaler", "Utvalg av skapegenskaper"}));
  // Closed and saved: the bill's file.
  Alt(XK_f);
  desk_.Key(XK_l);
  Window question = AwaitInFront("", "the question to save", /*notMain=*/true);
  ASSERT_NE(question, 0u);
  Enter();
  Window saveAs = AwaitInFront("Lagre som", "the save dialog");
  ASSERT_NE(saveAs, 0u);
  Enter();
  ExpectBackInMain(saveAs, "the save dialog");
  EXPECT_TRUE(CXDesktop::WaitFor([&] { return MainTitle().find("Dorer") == std::string::npos; }))
      << "the project stays open: " << MainTitle();
  const std::string lines = ReadFile(main_ + "/Project/Dorer.txt");
  for (const char* reference : {"TS-MODDOR", "TS-DOR-8", "TS-600-8", "TS-600-4"})
    EXPECT_NE(lines.find(reference), std::string::npos) << reference << " not billed:\n" << lines;
}

// A door module carried onto the top rail of a new Tessik IP4 project, let
// go right of the plate's first column, where it would stand past the
// plate: the rail puts it on that column, on the plate as wide as it, and
// the preview draws it there too: on the worksheet and in the viewer its
// left edge lies as far along the plate, and neither has it past the
// plate's right edge.
TEST_P(CPlannerOnX, ADoorModuleOnTheTessikIP4TopRailStandsOnThePlateAsThePreviewShowsIt) {
  // Its upper edge at the board's (a step is 18 pixels) and eleven pixels
  // (15 mm) right of the board's middle: on a rail taken along, the module
  // would end that far past the plate, short of the enclosure's edge.
  ASSERT_NO_FATAL_FAILURE(DoorModulesInANewProject("Toppmodul", 11, 30, "door module past the plate"));
  Shot("door modules on the top rail and the plate");
  int width = 0;
  const std::vector<unsigned char> onScreen = SeenPixels(main_window_, &width);
  const SAcross sheet = KitAndPlate(onScreen, width, 140);
  ASSERT_GE(sheet.plateLeft, 0) << "no mounting plate on the worksheet\n" << Seen();
  ASSERT_GE(sheet.kitLeft, 0) << "no door module on the worksheet\n" << Seen();
  EXPECT_LE(sheet.kitRight, sheet.plateRight + 1) << "the door module stands past the plate on the worksheet";
  ASSERT_NO_FATAL_FAILURE(Preview("door modules previewed", [&](Window viewer) {
    int shownWidth = 0;
    const std::vector<unsigned char> drawn = SeenPixels(viewer, &shownWidth);
    const SAcross shown = KitAndPlate(drawn, shownWidth);
    ASSERT_GE(shown.plateLeft, 0) << "no mounting plate in the viewer";
    ASSERT_GE(shown.kitLeft, 0) << "no door module in the viewer";
    EXPECT_LE(shown.kitRight, shown.plateRight + 1) << "the door module stands past the plate in the viewer";
    EXPECT_NEAR(shown.KitAlongThePlate(), sheet.KitAlongThePlate(), 0.01)
        << "the worksheet has the module at " << sheet.kitLeft - sheet.plateLeft << " of the plate's "
        << sheet.plateRight - sheet.plateLeft << " pixels, the viewer at " << shown.kitLeft - shown.plateLeft
        << " of " << shown.plateRight - shown.plateLeft;
  }));
}

// A crossbar device (the "Tessik" tablet's load switch, hooked at its top
// left corner) carried onto the top rail of a new Tessik IP5 project, 600 x
// 800, and let go between two columns of the plate's grid: the rail puts
// its hook on the nearer column, and the preview draws it on that column
// too: on the worksheet and in the viewer its left edge lies as far along
// the plate.
TEST_P(CPlannerOnX, ADeviceOnTheTessikIP5TopRailStandsOnAColumnAsThePreviewShowsIt) {
  ASSERT_NO_FATAL_FAILURE(StartWithANewProject("Toppskinne", "", 1));  // Tessik IP5, its first size
  // The four tablets at the right edge: Modulutstyr, Tessik, Klemmer, Vern.
  constexpr int kTablets = 180;
  constexpr unsigned kDevice = 0xB8C0C8;
  int width = 0;
  SAcross sheet;
  CXDesktop::WaitFor([&] {
    sheet = KitAndPlate(SeenPixels(main_window_, &width), width, kTablets, kDevice);
    return sheet.plateLeft >= 0;
  });
  ASSERT_GE(sheet.plateLeft, 0) << "no mounting plate on the worksheet\n" << Seen();
  // The plate is 2800 library units wide, its top 290 below the top rail;
  // the plate's grid has a column every 125.
  const double unit = double(sheet.plateRight - sheet.plateLeft + 1) / 2800;
  const double column = 125 * unit;
  // The device (350 by 500) held by its middle: its hook lands about 50
  // units (two fifths of a column) right of the fifth column.
  const SPoint corner = MainCorner();
  const SPoint at{corner.x + sheet.plateLeft + static_cast<int>((4 * 125 + 80 + 175) * unit),
                  corner.y + sheet.plateTop + static_cast<int>((250 - 290) * unit)};
  Drop(1, 0, at, "crossbar device between two columns of the top rail");
  Shot("crossbar device on the top rail");
  sheet = KitAndPlate(SeenPixels(main_window_, &width), width, kTablets, kDevice);
  ASSERT_GE(sheet.kitLeft, 0) << "the top rail takes no crossbar device\n" << Seen();
  const double columns = (sheet.kitLeft - sheet.plateLeft) / column;
  EXPECT_NEAR(columns, 4.0, 0.15) << "the device's hook is not on the plate's fifth column";
  ASSERT_NO_FATAL_FAILURE(Preview("crossbar device previewed", [&](Window viewer) {
    int shownWidth = 0;
    SAcross shown;
    // Mapped before painted: the picture once it shows both.
    CXDesktop::WaitFor([&] {
      shown = KitAndPlate(SeenPixels(viewer, &shownWidth), shownWidth, 0, kDevice);
      return shown.plateLeft >= 0 && shown.kitLeft >= 0;
    });
    ASSERT_GE(shown.plateLeft, 0) << "no mounting plate in the viewer\n" << Seen();
    ASSERT_GE(shown.kitLeft, 0) << "no crossbar device in the viewer";
    EXPECT_NEAR(shown.KitAlongThePlate(), sheet.KitAlongThePlate(), 0.01)
        << "the worksheet has the device at " << sheet.kitLeft - sheet.plateLeft << " of the plate's "
        << sheet.plateRight - sheet.plateLeft << " pixels, the viewer at " << shown.kitLeft - shown.plateLeft
        << " of " << shown.plateRight - shown.plateLeft;
  }));
}

// The planner started again while the first one shows its start dialog:
// the second start restores the first one's frame and ends with exit code
// 0, and the start dialog, which the frame waits for, keeps the keyboard
// on top of it: Escape closes it and the keyboard is in the frame.
TEST_P(CPlannerOnX, AnotherStartLeavesTheKeyboardInTheStartDialog) {
  Window welcome = 0;
  ASSERT_NO_FATAL_FAILURE(StartToTheStartDialog(&welcome));
  int maximisedWidth = 0;
  MainCorner(&maximisedWidth);
  const pid_t second = LaunchPlanner();
  ASSERT_GT(second, 0);
  int status = -1;
  const bool ended = CXDesktop::WaitFor([&] { return waitpid(second, &status, WNOHANG) == second; }, 20000);
  if (!ended) kill(second, SIGKILL), waitpid(second, nullptr, 0);
  ASSERT_TRUE(ended) << "the second start does not end\n" << Seen();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second start ends with " << status;
  // The restore reaches the first planner as a message: once its frame has
  // left the maximised size, it has been handled.
  const bool restored = CXDesktop::WaitFor([&] {
    int width = 0;
    MainCorner(&width);
    return width != maximisedWidth;
  }, 5000);
  EXPECT_TRUE(restored) << "the second start does not restore the first one's frame\n" << Seen();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(AwaitInFront("Velkommen", "start dialog after another start"), welcome);
  desk_.Key(XK_Escape);
  ExpectBackInMain(welcome, "the start dialog");
}

// Alt+F4, as the system menu's "Lukk" says, with or without a desktop
// that takes the key: the start dialog closes with the keyboard back in the
// frame, and then the planner ends.
TEST_P(CPlannerOnX, AltF4ClosesTheStartDialogAndThenThePlanner) {
  Window welcome = 0;
  ASSERT_NO_FATAL_FAILURE(StartToTheStartDialog(&welcome));
  desk_.Key(XK_F4, {XK_Alt_L});
  ExpectBackInMain(welcome, "Alt+F4 on the start dialog");
  desk_.Key(XK_F4, {XK_Alt_L});
  EXPECT_EQ(AwaitExit(), 0) << "Alt+F4 on the frame does not end the planner\n" << Seen();
}

INSTANTIATE_TEST_SUITE_P(Desktops, CPlannerOnX, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("UnderWindowManager") : std::string("WithoutWindowManager");
                         });

}  // namespace
