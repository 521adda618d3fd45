#pragma once
// The clipboard bridge of the X11 back end: the CLIPBOARD selection.
// The display thread owns its X side (HandleEvent, Run): it holds the
// selection for this process and answers other programs' requests (data
// that the server thread below reads from the clipboard, large data in
// INCR steps), and it converts another holder's selection for the
// clipboard functions, which wait for it on their own threads.
#include <windows.h>

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tv {

class X11Clipboard {
 public:
  using Clock = std::chrono::steady_clock;

  // What a selection conversion brought: its type and bytes (format 8) or
  // atoms' names (TARGETS).
  struct Data {
    std::string type;
    std::vector<BYTE> bytes;
    std::vector<std::string> atoms;
  };

  // The display thread makes it; `wake` wakes that thread from others.
  // It lives as long as the process, as the display thread does.
  X11Clipboard(Display* dpy, Window root, std::function<void()> wake);
  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // From any thread (DesktopClipboard.h).
  void Taken();
  std::uint64_t Holder() const { return holder_.load(); }
  std::vector<UINT> Formats(std::uint64_t holder);
  std::optional<std::vector<BYTE>> FormatData(std::uint64_t holder, UINT format);

  // The display thread's part: true when the event was the clipboard's.
  bool HandleEvent(const XEvent& e);
  // Catches up with what other threads asked for and ends what timed out.
  void Run();
  // Milliseconds until Run has something to time out; -1 for nothing.
  int Timeout() const;

 private:
  // A conversion asked for by a clipboard function's thread.
  struct Request {
    std::uint64_t holder = 0;
    std::string target;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    std::optional<Data> result;
  };
  // The conversion the display thread has under way (one at a time).
  struct Fetch {
    std::shared_ptr<Request> request;
    Atom property = 0;
    bool incremental = false;
    Data data;
    Clock::time_point deadline{};
    Clock::time_point giveUp{};  // however well INCR steps come
  };
  // Another program's request, served by the server thread.
  struct Job {
    XSelectionRequestEvent event{};
    std::string target;
  };
  struct Reply {
    XSelectionRequestEvent event{};
    std::optional<Data> data;  // nothing: refused
  };
  // Data going to another program in INCR steps.
  struct Transfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    std::vector<BYTE> bytes;
    size_t sent = 0;
    bool finished = false;  // the last step was sent: the empty one follows
    Clock::time_point deadline{};
  };

  std::optional<Data> Convert(std::uint64_t holder, const std::string& target);
  std::vector<std::string> Targets(std::uint64_t holder);

  // The X side (display thread).
  Atom Intern(const std::string& name);
  std::string NameOf(Atom atom);
  bool IsOurs(Window owner);
  void OwnerChanged(Window owner, unsigned long serial);
  void AskTimestamp();
  void TakeSelection(Time time);
  void EndTimedOut();
  void StartFetch();
  void FinishFetch(std::optional<Data> data);
  void FetchNotified(const XSelectionEvent& e);
  void FetchStep(Atom property);
  void Requested(const XSelectionRequestEvent& e);
  void Answer(const Reply& reply);
  void Notify(const XSelectionRequestEvent& e, Atom property);
  void TransferStep(Window requestor, Atom property);
  struct Property {
    Atom type = 0;
    int format = 0;
    std::vector<BYTE> bytes;           // format 8
    std::vector<unsigned long> items;  // format 32
  };
  std::optional<Property> ReadProperty(Window w, Atom property);

  // The server thread: reads the clipboard for other programs.
  void Serve();
  static std::optional<Data> ServeJob(const std::string& target);
  static std::optional<Data> ServeText(const std::string& target);
  static std::optional<Data> ServePicture();

  Display* dpy_;
  Window window_ = 0;  // owns the selection and receives conversions
  Atom clipboard_ = 0;
  int fixesEvent_ = -1;
  size_t chunk_ = 0;
  std::function<void()> wake_;
  std::map<std::string, Atom> atoms_;
  bool owned_ = false;
  Time ownedAt_ = CurrentTime;
  unsigned long takeSerial_ = 0;
  bool stampAsked_ = false;  // a timestamp for taking the selection is on its way
  std::optional<Fetch> fetch_;
  unsigned nextProperty_ = 0;
  std::vector<Transfer> transfers_;

  // Shared with the other threads.
  mutable std::mutex mutex_;
  std::atomic<std::uint64_t> holder_{0};
  std::uint64_t holders_ = 0;  // counts the holders seen
  bool takeWanted_ = false;
  std::deque<std::shared_ptr<Request>> requests_;
  std::uint64_t targetsHolder_ = 0;
  std::vector<std::string> targets_;
  std::deque<Reply> replies_;

  // The server thread's queue.
  std::mutex jobMutex_;
  std::condition_variable jobSignal_;
  std::deque<Job> jobs_;
};

}  // namespace tv
