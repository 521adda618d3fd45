// The CLIPBOARD selection: held for this process, served to other
// programs, and read from them for the clipboard functions.
#include "X11Clipboard.h"

#include "ClipboardConversion.h"
#include "display/DesktopClipboard.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace tv {

namespace {

using desktopclip::kMaxSelectionBytes;

// How long another program may take to answer a conversion, or to send its
// next INCR step; and how long in all, however well the steps come.
constexpr auto kAnswerTime = std::chrono::seconds(1);
constexpr auto kLongestFetch = std::chrono::seconds(10);
// How long a program reading from us may pause between INCR steps.
constexpr auto kTransferPause = std::chrono::seconds(5);
// Requests waiting for the server thread; one beyond this is refused at once, so other programs
// can't make the queue grow without end.
constexpr size_t kMostJobs = 64;
// Looking up an atom's name may cost a round trip to the X server, so a longer target list is cut
// here.
constexpr unsigned long kMostTargets = 256;
// Conversions take these properties in turn: numbers 1 and 5 both use the one ending in 1.
constexpr unsigned kFetchProperties = 4;

// The names of text targets, in the order they are asked for.
constexpr const char* kTextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "text/plain"};
constexpr const char* kPictureTarget = "image/png";
constexpr const char* kMarker = "_TOVREN_CLIPBOARD";

// TEXT is answered but not asked for: it leaves the encoding to the owner, and ServeText picks
// Latin-1 for it.
bool IsTextTarget(const std::string& name) {
  return std::find(std::begin(kTextTargets), std::end(kTextTargets), name) != std::end(kTextTargets) ||
         name == "TEXT";
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The clipboard, opened by the server thread for one answer; another of our
// threads may have it open for a moment.
class OpenedClipboard {
 public:
  OpenedClipboard() {
    // Tries again about every 2 ms for half a second; after that the object tests false and
    // ServeJob refuses the request.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (!(open_ = OpenClipboard(nullptr)) && std::chrono::steady_clock::now() < until) Sleep(2);
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  // A copy would close the clipboard a second time.
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// Needs the clipboard open, which ServeJob's OpenedClipboard sees to.
std::optional<std::vector<BYTE>> BlockOf(UINT format) {
  HANDLE h = GetClipboardData(format);
  return h ? GlobalBlockBytes(h) : std::nullopt;
}

}  // namespace

// wake must bring the display thread to call Run: Taken, Convert and Serve only queue their work
// and rely on it.
X11Clipboard::X11Clipboard(Display* dpy, Window root, std::function<void()> wake) : dpy_(dpy), wake_(std::move(wake)) {
  XSetWindowAttributes a{};
  a.override_redirect = True;
  // Timestamps and INCR steps both arrive as property changes on this window.
  a.event_mask = PropertyChangeMask;
  window_ = XCreateWindow(dpy_, root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect | CWEventMask,
                          &a);
  // Other processes of this system know the window by this mark: while one
  // of them holds the selection the shared clipboard is what it holds.
  const long pid = getpid();
  // IsOurs looks for the property and not at its value. Xlib takes 32-bit items as longs, hence
  // the long pid.
  XChangeProperty(dpy_, window_, Intern(kMarker), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  clipboard_ = Intern("CLIPBOARD");
  // Both limits count units of 4 bytes, and the extended one is 0 where the server has no large
  // requests. With a limit of 65535 units the chunk is 65535 * 4 - 1024 = 261116 bytes, which
  // leaves room for the request's header.
  const long most = XExtendedMaxRequestSize(dpy_) ? XExtendedMaxRequestSize(dpy_) : XMaxRequestSize(dpy_);
  chunk_ = std::min<size_t>(256 * 1024, static_cast<size_t>(most) * 4 - 1024);
  int fixesError = 0;
  if (XFixesQueryExtension(dpy_, &fixesEvent_, &fixesError)) {
    XFixesSelectSelectionInput(dpy_, root, clipboard_,
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
  } else {
    // HandleEvent takes a negative base to mean that there are no XFixes events to look for.
    fixesEvent_ = -1;
  }
  // A selection held before we started brings no event, so its owner is asked for once; serial 0
  // passes the check for old news.
  OwnerChanged(XGetSelectionOwner(dpy_, clipboard_), 0);
  // Serve loops without end on this object, so the object has to last as long as the process.
  std::thread([this] { Serve(); }).detach();
}

// ---------------------------------------------------------------------------
// The clipboard functions' side.

void X11Clipboard::Taken() {
  {
    // holder_ drops to 0 at once, so our threads turn to the shared clipboard without waiting for
    // the X server. takeWanted_ stays set until TakeSelection has run, and makes OwnerChanged
    // ignore other owners meanwhile.
    std::lock_guard lock(mutex_);
    holder_ = 0;
    takeWanted_ = true;
  }
  wake_();
}

// Blocks until the display thread passes the request to FinishFetch, so it must not be called on
// that thread. The request is shared because the display thread may still be working on it after
// this wait has given up.
std::optional<X11Clipboard::Data> X11Clipboard::Convert(std::uint64_t holder, const std::string& target) {
  auto request = std::make_shared<Request>();
  request->holder = holder;
  request->target = target;
  {
    std::lock_guard lock(mutex_);
    if (holder_ != holder) return std::nullopt;
    requests_.push_back(request);
  }
  wake_();
  // The display thread keeps the time limits; this wait only guards
  // against a display thread that stopped.
  std::unique_lock lock(mutex_);
  if (!request->done.wait_for(lock, kLongestFetch + kAnswerTime, [&] { return request->finished; })) {
    // If the request is still queued, StartFetch now drops it instead of asking for data nobody
    // waits for.
    request->abandoned = true;
    return std::nullopt;
  }
  return std::move(request->result);
}

// The list is kept per holder number. The lock is let go around Convert, which takes it itself. A
// failed conversion is kept as an empty list, so a holder that doesn't answer costs the wait once.
std::vector<std::string> X11Clipboard::Targets(std::uint64_t holder) {
  {
    std::lock_guard lock(mutex_);
    if (targetsHolder_ == holder) return targets_;
  }
  auto data = Convert(holder, "TARGETS");
  std::vector<std::string> targets = data ? data->atoms : std::vector<std::string>{};
  std::lock_guard lock(mutex_);
  // The holder may have changed during the conversion; then the list is returned but not kept.
  if (holder_ == holder) targetsHolder_ = holder, targets_ = targets;
  return targets;
}

std::vector<UINT> X11Clipboard::Formats(std::uint64_t holder) {
  const auto targets = Targets(holder);
  std::vector<UINT> formats;
  if (std::any_of(std::begin(kTextTargets), std::end(kTextTargets), [&](const char* t) { return Has(targets, t); }))
    formats.push_back(CF_TEXT);
  // One PNG target stands for both picture formats, as FormatData can make either from it.
  if (Has(targets, kPictureTarget)) formats.insert(formats.end(), {CF_DIB, CF_BITMAP});
  return formats;
}

std::optional<std::vector<BYTE>> X11Clipboard::FormatData(std::uint64_t holder, UINT format) {
  const auto targets = Targets(holder);
  if (format == CF_TEXT) {
    for (const char* name : kTextTargets) {
      // The first text target on offer decides; if its conversion fails, the later ones are not
      // tried.
      if (!Has(targets, name)) continue;
      auto data = Convert(holder, name);
      // Atoms mean that the holder answered with a list of names instead of text.
      if (!data || !data->atoms.empty()) return std::nullopt;
      const std::string_view text(reinterpret_cast<const char*>(data->bytes.data()), data->bytes.size());
      // The type of the answer picks the decoding, not the name asked for: text/plain answered as
      // STRING is read as Latin-1.
      return data->type == "STRING" ? desktopclip::TextFromLatin1(text) : desktopclip::TextFromUtf8(text);
    }
    return std::nullopt;
  }
  if ((format != CF_DIB && format != CF_BITMAP) || !Has(targets, kPictureTarget)) return std::nullopt;
  auto data = Convert(holder, kPictureTarget);
  if (!data) return std::nullopt;
  auto picture = desktopclip::PictureFromPng(data->bytes);
  if (!picture) return std::nullopt;
  return format == CF_DIB ? desktopclip::DibFromPicture(*picture) : desktopclip::BitmapBytesFromPicture(*picture);
}

// ---------------------------------------------------------------------------
// The display thread's side.

Atom X11Clipboard::Intern(const std::string& name) {
  // atoms_ has no lock: past the constructor, Intern belongs to the display thread.
  auto it = atoms_.find(name);
  if (it != atoms_.end()) return it->second;
  const Atom a = XInternAtom(dpy_, name.c_str(), False);
  atoms_.emplace(name, a);
  return a;
}

std::string X11Clipboard::NameOf(Atom atom) {
  if (atom == None) return {};
  char* name = XGetAtomName(dpy_, atom);
  std::string out = name ? name : "";
  if (name) XFree(name);
  return out;
}

// True means that the event was the clipboard's; false leaves it to the caller.
bool X11Clipboard::HandleEvent(const XEvent& e) {
  switch (e.type) {
    case SelectionRequest:
      if (e.xselectionrequest.owner != window_) return false;
      Requested(e.xselectionrequest);
      return true;
    case SelectionClear:
      if (e.xselectionclear.window != window_) return false;
      // From here on Requested refuses; the new holder's number comes from OwnerChanged.
      if (e.xselectionclear.selection == clipboard_) owned_ = false;
      return true;
    case SelectionNotify:
      if (e.xselection.requestor != window_) return false;
      FetchNotified(e.xselection);
      return true;
    case PropertyNotify:
      if (e.xproperty.window == window_) {
        // ReadProperty's own deletions are reported here as well and mean nothing.
        if (e.xproperty.state != PropertyNewValue) return true;
        if (e.xproperty.atom == Intern("_TOVREN_TIMESTAMP")) TakeSelection(e.xproperty.time);
        else FetchStep(e.xproperty.atom);
        return true;
      }
      // On a reader's window it is the deletion that counts: it asks for the next INCR step.
      if (e.xproperty.state != PropertyDelete) return false;
      for (const Transfer& t : transfers_)
        if (t.requestor == e.xproperty.window && t.property == e.xproperty.atom) {
          // The loop has to end here, since TransferStep may erase the very transfer it stands on.
          TransferStep(t.requestor, t.property);
          return true;
        }
      return false;
    default: break;
  }
  // The server assigns XFixes its event numbers at run time, so they can't be cases of the switch.
  if (fixesEvent_ < 0 || e.type != fixesEvent_ + XFixesSelectionNotify) return false;
  const auto& f = reinterpret_cast<const XFixesSelectionNotifyEvent&>(e);
  if (f.selection == clipboard_) OwnerChanged(f.owner, f.serial);
  return true;
}

bool X11Clipboard::IsOurs(Window owner) {
  if (owner == window_) return true;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A property of another type gives a count of 0, so such a window doesn't pass as ours.
  const bool marked = XGetWindowProperty(dpy_, owner, Intern(kMarker), 0, 1, False, XA_CARDINAL, &type, &format,
                                         &count, &after, &data) == Success &&
                      count == 1;
  if (data) XFree(data);
  return marked;
}

// A new holder of the selection. One of our processes: the shared
// clipboard is what it holds. Another program: its formats stand in until
// one of ours takes it back. None (the holder went): what it held is gone.
void X11Clipboard::OwnerChanged(Window owner, unsigned long serial) {
  // News older than our own taking of it is overtaken by it.
  if (serial && serial < takeSerial_) return;
  // The server is asked before the lock is taken, so the clipboard functions don't wait for its
  // answer.
  const bool ours = owner != None && IsOurs(owner);
  std::lock_guard lock(mutex_);
  if (takeWanted_ && owner != window_) return;
  // Each taking by another program gets a new number, even by the same program: after 3 comes 4,
  // and what was cached or queued for 3 no longer fits. With no owner the number stays, and
  // conversions for it are refused by the X server.
  if (ours) holder_ = 0;
  else if (owner != None) holder_ = ++holders_;
}

// The selection is taken with a timestamp of the server's: a property
// appended to comes back with one.
void X11Clipboard::AskTimestamp() {
  // Keeps Run from asking again while the answer is on its way.
  stampAsked_ = true;
  // Appending zero bytes leaves the property empty but still brings a PropertyNotify with the
  // server's time, which HandleEvent hands to TakeSelection.
  XChangeProperty(dpy_, window_, Intern("_TOVREN_TIMESTAMP"), XA_INTEGER, 8, PropModeAppend, nullptr, 0);
}

void X11Clipboard::TakeSelection(Time time) {
  if (!stampAsked_) return;
  stampAsked_ = false;
  // The serial of the request on the next line; OwnerChanged drops events with a lower one.
  takeSerial_ = NextRequest(dpy_);
  XSetSelectionOwner(dpy_, clipboard_, window_, time);
  // The server ignores a taking with a time older than the last change, so success is known only
  // by asking.
  const Window owner = XGetSelectionOwner(dpy_, clipboard_);
  owned_ = owner == window_;
  ownedAt_ = time;
  {
    std::lock_guard lock(mutex_);
    // Must be cleared before OwnerChanged is called below, which otherwise ignores an owner that
    // isn't our window.
    takeWanted_ = false;
  }
  // Another program took it later than our change: it is the holder.
  if (!owned_) OwnerChanged(owner, 0);
}

// The display thread's turn, due after a wake and when Timeout runs out. The replies are swapped
// out under the lock and sent without it, so the server thread can go on queuing.
void X11Clipboard::Run() {
  bool take = false;
  std::deque<Reply> replies;
  {
    std::lock_guard lock(mutex_);
    take = takeWanted_ && !stampAsked_;
    replies.swap(replies_);
  }
  if (take) AskTimestamp();
  for (const Reply& r : replies) Answer(r);
  EndTimedOut();
  // One conversion runs at a time; FinishFetch starts the next itself.
  if (!fetch_) StartFetch();
}

int X11Clipboard::Timeout() const {
  std::optional<Clock::time_point> next;
  auto consider = [&](Clock::time_point t) { next = next ? std::min(*next, t) : t; };
  if (fetch_) consider(std::min(fetch_->deadline, fetch_->giveUp));
  for (const Transfer& t : transfers_) consider(t.deadline);
  if (!next) return -1;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*next - Clock::now()).count();
  // The cast cuts fractions off, so 1 is added to keep the wait from ending early: 2.7 ms becomes
  // 2, then 3. A deadline already past gives 0, and -1 above means no limit.
  return static_cast<int>(std::max<long long>(0, ms + 1));
}

void X11Clipboard::EndTimedOut() {
  const auto now = Clock::now();
  // deadline moves on with each step that arrives, giveUp stays: a holder that sends small steps
  // just in time is still cut off after ten seconds.
  if (fetch_ && (now >= fetch_->deadline || now >= fetch_->giveUp)) FinishFetch(std::nullopt);
  std::erase_if(transfers_, [&](const Transfer& t) { return now >= t.deadline; });
}

// --- Reading another program's selection.

void X11Clipboard::StartFetch() {
  std::shared_ptr<Request> request;
  {
    std::lock_guard lock(mutex_);
    while (!requests_.empty() && !request) {
      request = requests_.front();
      requests_.pop_front();
      if (request->abandoned) request.reset();
    }
    if (!request) return;
  }
  fetch_ = Fetch{};
  fetch_->request = request;
  // The holder changed while the request was queued; asking now would fetch the new holder's data
  // under the old number. FinishFetch then calls back here for the next request.
  if (request->holder != holder_) return FinishFetch(std::nullopt);
  // A property of its own per conversion, so that a late answer to one that
  // timed out is not taken for the next one's.
  fetch_->property = Intern("_TOVREN_SELECTION_" + std::to_string(nextProperty_++ % kFetchProperties));
  fetch_->deadline = Clock::now() + kAnswerTime;
  fetch_->giveUp = Clock::now() + kLongestFetch;
  // Clears what an earlier conversion may have left under this name, so it isn't read as the new
  // answer.
  XDeleteProperty(dpy_, window_, fetch_->property);
  XConvertSelection(dpy_, clipboard_, Intern(request->target), fetch_->property, window_, CurrentTime);
}

// Takes the data by value, so that FetchStep can pass fetch_->data although fetch_ is reset below.
void X11Clipboard::FinishFetch(std::optional<Data> data) {
  if (!fetch_) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex that Convert waits with, so it sees the result and the flag together.
    fetch_->request->result = std::move(data);
    fetch_->request->finished = true;
    fetch_->request->done.notify_all();
  }
  fetch_.reset();
  StartFetch();
}

void X11Clipboard::FetchNotified(const XSelectionEvent& e) {
  if (!fetch_ || e.selection != clipboard_) return;
  if (e.property == None) return FinishFetch(std::nullopt);  // refused
  // A late answer to an earlier conversion names another property.
  if (e.property != fetch_->property) return;
  // Reading also deletes the property, which for INCR tells the holder to send the first step.
  auto p = ReadProperty(window_, fetch_->property);
  if (!p) return FinishFetch(std::nullopt);
  if (p->type == Intern("INCR")) {
    // The size it announces (a lower bound, which some leave out) is
    // another program's word: checked, and no more than a little is set
    // aside for it.
    const size_t announced = p->items.empty() ? 0 : p->items.front();
    if (announced > kMaxSelectionBytes) return FinishFetch(std::nullopt);
    fetch_->incremental = true;
    fetch_->data.bytes.reserve(std::min<size_t>(announced, 1u << 20));
    fetch_->deadline = Clock::now() + kAnswerTime;
    return;
  }
  Data data;
  data.type = NameOf(p->type);
  // A list of atoms, as TARGETS brings, is turned into names here, because the threads that wait
  // for it must not call Xlib.
  if (p->format == 32 && p->type == XA_ATOM) {
    for (size_t i = 0; i < p->items.size() && i < kMostTargets; ++i) data.atoms.push_back(NameOf(p->items[i]));
  } else if (p->format == 8) {
    data.bytes = std::move(p->bytes);
  } else {
    return FinishFetch(std::nullopt);
  }
  FinishFetch(std::move(data));
}

void X11Clipboard::FetchStep(Atom property) {
  if (!fetch_ || !fetch_->incremental || property != fetch_->property) {
    // A step of a conversion given up: taken away, so its sender can end.
    if (!fetch_ || property != fetch_->property) {
      // The property of the running conversion is left alone: its change is reported before the
      // SelectionNotify, and FetchNotified has yet to read it.
      for (unsigned i = 0; i < kFetchProperties; ++i)
        if (property == Intern("_TOVREN_SELECTION_" + std::to_string(i))) XDeleteProperty(dpy_, window_, property);
    }
    return;
  }
  auto p = ReadProperty(window_, property);
  if (!p || p->format != 8) return FinishFetch(std::nullopt);
  // An empty step ends the transfer, and its type counts as the type of the whole.
  if (p->bytes.empty()) {
    fetch_->data.type = NameOf(p->type);
    return FinishFetch(std::move(fetch_->data));
  }
  // The size announced at the start may have been too low, so the sum is checked before each step
  // is added.
  if (fetch_->data.bytes.size() + p->bytes.size() > kMaxSelectionBytes) return FinishFetch(std::nullopt);
  fetch_->data.bytes.insert(fetch_->data.bytes.end(), p->bytes.begin(), p->bytes.end());
  fetch_->deadline = Clock::now() + kAnswerTime;
}

// A property of our window, read whole and deleted; its size is checked
// before it is read.
std::optional<X11Clipboard::Property> X11Clipboard::ReadProperty(Window w, Atom property) {
  Property out;
  long offset = 0;
  for (bool first = true;; first = false) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The first pass asks for no data and learns just the type and the size; later ones read up to
    // 4 MiB each.
    const long length = first ? 0 : 1 << 20;  // in 32-bit units
    if (XGetWindowProperty(dpy_, w, property, offset, length, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success)
      return std::nullopt;
    out.type = type;
    out.format = format;
    if (format == 8) {
      out.bytes.insert(out.bytes.end(), data, data + count);
    } else if (format == 32) {
      // Xlib hands out 32-bit items as longs, which take 8 bytes each on 64-bit Linux.
      const auto* items = reinterpret_cast<const unsigned long*>(data);
      out.items.insert(out.items.end(), items, items + count);
    }
    if (data) XFree(data);
    if (first && after > kMaxSelectionBytes) {
      XDeleteProperty(dpy_, w, property);
      return std::nullopt;
    }
    // The offset counts 32-bit units whatever the format: 4194304 bytes read move it on by
    // 1048576.
    offset += static_cast<long>(format == 8 ? count / 4 : format == 16 ? count / 2 : count);
    if (after == 0 && !first) break;
    if (after == 0 && type == None) break;  // no such property
  }
  // Deleted only once it is read whole; an INCR sender takes this as the call for its next step.
  XDeleteProperty(dpy_, w, property);
  if (out.type == None) return std::nullopt;
  return out;
}

// --- Serving our clipboard to other programs.

void X11Clipboard::Requested(const XSelectionRequestEvent& e) {
  // A request made before we took the selection was meant for the holder before us: owned since
  // 5000, one with time 4800 is refused. CurrentTime on either side skips the check.
  const bool stale = e.time != CurrentTime && ownedAt_ != CurrentTime && e.time < ownedAt_;
  if (!owned_ || e.selection != clipboard_ || stale || e.requestor == None) return Notify(e, None);
  const std::string target = NameOf(e.target);
  // Old programs name no property; by convention the target's atom then serves as one, here and in
  // Answer.
  const Atom property = e.property != None ? e.property : e.target;
  if (target == "TIMESTAMP") {
    const long time = static_cast<long>(ownedAt_);
    XChangeProperty(dpy_, e.requestor, property, XA_INTEGER, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&time), 1);
    return Notify(e, property);
  }
  if (target != "TARGETS" && !IsTextTarget(target) && target != kPictureTarget) return Notify(e, None);
  // The rest needs the clipboard, which may take half a second to open, so it goes to the server
  // thread and the display thread stays free.
  std::lock_guard lock(jobMutex_);
  if (jobs_.size() >= kMostJobs) return Notify(e, None);
  jobs_.push_back(Job{e, target});
  jobSignal_.notify_one();
}

// The property None tells the reader that it was refused. The other fields repeat the request, so
// the reader can match the answer to it.
void X11Clipboard::Notify(const XSelectionRequestEvent& e, Atom property) {
  XEvent n{};
  n.xselection.type = SelectionNotify;
  n.xselection.display = dpy_;
  n.xselection.requestor = e.requestor;
  n.xselection.selection = e.selection;
  n.xselection.target = e.target;
  n.xselection.property = property;
  n.xselection.time = e.time;
  XSendEvent(dpy_, e.requestor, False, NoEventMask, &n);
}

void X11Clipboard::Answer(const Reply& reply) {
  const XSelectionRequestEvent& e = reply.event;
  const Atom property = e.property != None ? e.property : e.target;
  if (!reply.data) return Notify(e, None);
  const Data& data = *reply.data;
  // Only the answer to TARGETS carries atoms, and it has at least two, so an empty list means
  // bytes.
  if (!data.atoms.empty()) {
    std::vector<Atom> atoms;
    for (const std::string& name : data.atoms) atoms.push_back(Intern(name));
    XChangeProperty(dpy_, e.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
    return Notify(e, property);
  }
  const Atom type = Intern(data.type);
  if (data.bytes.size() <= chunk_) {
    XChangeProperty(dpy_, e.requestor, property, type, 8, PropModeReplace, data.bytes.data(),
                    static_cast<int>(data.bytes.size()));
    return Notify(e, property);
  }
  // Too large for one request: INCR steps, each when the reader deleted
  // the last one.
  XSelectInput(dpy_, e.requestor, PropertyChangeMask);
  const long size = static_cast<long>(data.bytes.size());
  XChangeProperty(dpy_, e.requestor, property, Intern("INCR"), 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  // Nothing is sent yet: TransferStep sends the first bytes once the reader has deleted the INCR
  // property.
  transfers_.push_back(Transfer{e.requestor, property, type, data.bytes, 0, false, Clock::now() + kTransferPause});
  Notify(e, property);
}

void X11Clipboard::TransferStep(Window requestor, Atom property) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const Transfer& t) { return t.requestor == requestor && t.property == property; });
  if (it == transfers_.end()) return;
  // With a chunk of 256 KiB, 600 KiB go out as 256, 256, 88 and 0 KiB; the reader takes the last,
  // empty one as the end.
  const size_t n = std::min(chunk_, it->bytes.size() - it->sent);
  XChangeProperty(dpy_, requestor, property, it->type, 8, PropModeReplace, it->bytes.data() + it->sent,
                  static_cast<int>(n));
  it->sent += n;
  it->deadline = Clock::now() + kTransferPause;
  if (n > 0) return;
  // The empty step ends it.
  transfers_.erase(it);
  const bool more = std::any_of(transfers_.begin(), transfers_.end(),
                                [&](const Transfer& t) { return t.requestor == requestor; });
  // Another transfer to the same window still needs its events, so they are turned off after the
  // last one.
  if (!more) XSelectInput(dpy_, requestor, NoEventMask);
}

// The server thread: what the clipboard holds, read as any of our threads
// reads it, handed back to the display thread to send.
void X11Clipboard::Serve() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobMutex_);
      jobSignal_.wait(lock, [&] { return !jobs_.empty(); });
      job = jobs_.front();
      jobs_.pop_front();
    }
    // Runs with neither lock held, as it may wait for the clipboard; Run and Requested must not be
    // held up by it.
    Reply reply{job.event, ServeJob(job.target)};
    {
      std::lock_guard lock(mutex_);
      replies_.push_back(std::move(reply));
    }
    // Answer needs Xlib, so the reply is left to the display thread.
    wake_();
  }
}

std::optional<X11Clipboard::Data> X11Clipboard::ServeJob(const std::string& target) {
  // Stays open until the return, as ServeText and ServePicture read from it.
  OpenedClipboard open;
  // Another program took the selection meanwhile: the question was to it.
  if (!open || DesktopClipboardHolder() != 0) return std::nullopt;
  if (target == kPictureTarget) return ServePicture();
  if (target != "TARGETS") return ServeText(target);
  Data data;
  data.atoms = {"TARGETS", "TIMESTAMP"};
  // Only what is there is looked up; converting waits until a program asks for a target.
  if (IsClipboardFormatAvailable(CF_TEXT)) {
    data.atoms.insert(data.atoms.end(), std::begin(kTextTargets), std::end(kTextTargets));
    data.atoms.push_back("TEXT");
  }
  if (IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP)) data.atoms.push_back(kPictureTarget);
  return data;
}

std::optional<X11Clipboard::Data> X11Clipboard::ServeText(const std::string& target) {
  const auto text = BlockOf(CF_TEXT);
  if (!text) return std::nullopt;
  Data data;
  // STRING means Latin-1 by X convention, and TEXT is answered as STRING; the other names are sent
  // as UTF-8 under the type asked for.
  const bool latin1 = target == "STRING" || target == "TEXT";
  data.type = latin1 ? "STRING" : target;
  const std::string converted = latin1 ? desktopclip::TextToLatin1(*text) : desktopclip::TextToUtf8(*text);
  data.bytes.assign(converted.begin(), converted.end());
  return data;
}

std::optional<X11Clipboard::Data> X11Clipboard::ServePicture() {
  std::optional<std::vector<BYTE>> png;
  if (const auto dib = BlockOf(CF_DIB)) png = desktopclip::PngFromDib(*dib);
  // The bitmap is tried when there is no DIB and also when the DIB gave no PNG.
  if (!png)
    if (HANDLE bitmap = GetClipboardData(CF_BITMAP)) png = desktopclip::PngFromBitmap(static_cast<HBITMAP>(bitmap));
  if (!png) return std::nullopt;
  return Data{kPictureTarget, std::move(*png), {}};
}

}  // namespace tv
