// The animation control: opens an AVI clip from an "AVI" resource or a
// file, plays a range of its frames on a timer at the clip's frame rate
// (a number of times, or for ever with -1) and tells the parent when the
// playing starts and stops (ACN_START, ACN_STOP through WM_COMMAND).
#include "AnimateClip.h"
#include "CommonControlsSupport.h"

#include "win32/SystemClasses.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Identifies the frame timer among WM_TIMER messages; Play sets it, and Stop kills it by the same
// number.
constexpr UINT_PTR kFrameTimer = 1;
// Used when the clip's header gives no frame time; 66 ms is about 15 frames a second.
constexpr UINT kDefaultFrameMs = 66;

// Copies the resource into a vector. A missing resource gives an empty vector, which Open takes as
// the sign to try the name as a file.
std::vector<std::uint8_t> ResourceBytes(HINSTANCE module, LPCSTR name) {
  HRSRC found = FindResource(module, name, "AVI");
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* data = static_cast<const std::uint8_t*>(LockResource(loaded));
  const DWORD size = SizeofResource(module, found);
  return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> FileBytes(LPCSTR path) {
  HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::vector<std::uint8_t> bytes(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!bytes.empty() && !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) read = 0;
  CloseHandle(file);
  // Keeps just the bytes that were read, so a failed read ends in the same empty result as a file
  // that cannot be opened.
  bytes.resize(read);
  return bytes;
}

// One object serves one window. Open fills clip_, Play sets the range and starts the timer, Tick
// moves frame_, and Paint draws whatever frame_ points at. Changes of frame therefore need just an
// InvalidateRect; no drawing is done outside WM_PAINT.
class Animate {
 public:
  Animate(HWND hwnd, const CREATESTRUCT& cs) : hwnd_(hwnd), module_(cs.hInstance) {}

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_PAINT: Paint(); return 0;
      // Paint fills the whole client area itself, so erasing first would only add flicker.
      case WM_ERASEBKGND: return 1;
      case WM_TIMER: if (wp == kFrameTimer) Tick(); return 0;
      // The timer is ended here, but the parent gets no ACN_STOP for a window that is going away.
      case WM_DESTROY: Stop(false); return 0;
      case WM_NCDESTROY: return 0;
      case ACM_OPEN: return Open(reinterpret_cast<HINSTANCE>(wp), reinterpret_cast<LPCSTR>(lp));
      case ACM_PLAY: return Play(static_cast<int>(wp), LOWORD(lp), HIWORD(lp));
      case ACM_STOP: Stop(true); return TRUE;
      case ACM_ISPLAYING: return playing_;
    }
    return DefWindowProc(hwnd_, msg, wp, lp);
  }

 private:
  DWORD Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }

  // SendMessage returns after the parent has handled the code, and the parent may call back into
  // the control meanwhile. Play and Stop therefore update playing_ and the timer before they call
  // this.
  void Tell(WORD code) {
    HWND parent = GetParent(hwnd_);
    if (parent)
      SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), code), reinterpret_cast<LPARAM>(hwnd_));
  }

  // A resource of the given module (or of the control's own when none is
  // given) by that name; else, for a name that is a text, a file.
  LRESULT Open(HINSTANCE module, LPCSTR name) {
    // A running clip is stopped before it is dropped, so the parent hears ACN_STOP first. With a
    // null name the work ends after the reset: that call closes the clip and succeeds.
    Stop(true);
    clip_.reset();
    frame_ = 0;
    InvalidateRect(hwnd_, nullptr, TRUE);
    if (!name) return TRUE;
    std::vector<std::uint8_t> bytes = ResourceBytes(module ? module : module_, name);
    // An integer resource id is a number packed into the pointer, so it must not be read as a
    // path.
    if (bytes.empty() && !IS_INTRESOURCE(name)) bytes = FileBytes(name);
    clip_ = tv::cc::ReadAviClip(bytes);
    if (!clip_) return FALSE;
    // Without ACS_CENTER the window takes the clip's size, and this happens before any automatic
    // playing begins.
    if (!(Style() & ACS_CENTER)) FitWindow();
    if (Style() & ACS_AUTOPLAY) Play(-1, 0, 0xFFFF);
    return TRUE;
  }

  // Grows the clip's size by the borders that the window's styles call for, so that the client
  // area, not the whole window, matches the clip.
  void FitWindow() {
    RECT rc{0, 0, clip_->width, clip_->height};
    AdjustWindowRectEx(&rc, Style(), FALSE, static_cast<DWORD>(GetWindowLong(hwnd_, GWL_EXSTYLE)));
    SetWindowPos(hwnd_, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // Plays frames from..to, both included. With 10 frames, a "to" of 0xFFFF becomes 9. The
  // subtraction cannot wrap, because ReadAviClip refuses a clip without frames.
  LRESULT Play(int repeat, UINT from, UINT to) {
    if (!clip_) return FALSE;
    const UINT count = static_cast<UINT>(clip_->frames.size());
    if (to == 0xFFFF) to = count - 1;
    if (from >= count || to >= count || from > to || repeat == 0) return FALSE;
    // Comes after the checks, so a refused request leaves the current playing as it was.
    Stop(true);
    frame_ = from;
    InvalidateRect(hwnd_, nullptr, FALSE);
    // Seeking shows one frame without playing.
    if (from == to && repeat == 1) return TRUE;
    from_ = from;
    to_ = to;
    repeat_ = repeat;
    playing_ = true;
    // Whole milliseconds, rounded down: 66667 microseconds give 66. Anything under 1000 would give
    // 0 and is raised to 1.
    const UINT ms = clip_->microSecPerFrame ? std::max<UINT>(1, clip_->microSecPerFrame / 1000) : kDefaultFrameMs;
    SetTimer(hwnd_, kFrameTimer, ms, nullptr);
    Tell(ACN_START);
    return TRUE;
  }

  // Range 2..4 with repeat_ 2 shows 2, 3, 4; the count drops to 1 and it goes back to 2, 3, 4;
  // then the count reaches 0 and playing stops with frame 4 still shown. The test for -1 comes
  // first, so an endless run does not count down.
  void Tick() {
    if (!playing_) return;
    if (frame_ < to_) {
      ++frame_;
    } else if (repeat_ == -1 || --repeat_ > 0) {
      frame_ = from_;
    } else {
      Stop(true);
      return;
    }
    InvalidateRect(hwnd_, nullptr, FALSE);
  }

  // Harmless when nothing plays: the early return keeps ACN_STOP to one per playing, however often
  // this is called.
  void Stop(bool tell) {
    KillTimer(hwnd_, kFrameTimer);
    if (!playing_) return;
    playing_ = false;
    if (tell) Tell(ACN_STOP);
  }

  // Asks the parent for a brush as a static control would, and falls back to the dialog face
  // colour. Neither brush belongs to the control, so the caller must not delete it.
  HBRUSH Background() {
    HWND parent = GetParent(hwnd_);
    HDC dc = GetDC(hwnd_);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(hwnd_)))
                        : nullptr;
    ReleaseDC(hwnd_, dc);
    return brush ? brush : GetSysColorBrush(COLOR_3DFACE);
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    RECT client;
    GetClientRect(hwnd_, &client);
    HBRUSH background = Background();
    FillRect(dc, &client, background);
    if (clip_) DrawFrame(dc, client, background);
    EndPaint(hwnd_, &ps);
  }

  void DrawFrame(HDC dc, const RECT& client, HBRUSH background) {
    // A copy, because the transparent case below changes pixels and the stored frames must stay as
    // decoded.
    std::vector<std::uint32_t> pixels = clip_->frames[frame_];
    if (Style() & ACS_TRANSPARENT) {
      // The colour of the first frame's top-left pixel shows the background.
      LOGBRUSH lb{};
      GetObject(background, sizeof(lb), &lb);
      const std::uint32_t key = clip_->frames[0][0];
      // COLORREF keeps red in the low byte, while the frames keep blue there. A brush colour of
      // 0x00332211 becomes 0x00112233.
      const std::uint32_t back = (GetRValue(lb.lbColor) << 16) | (GetGValue(lb.lbColor) << 8) | GetBValue(lb.lbColor);
      std::replace(pixels.begin(), pixels.end(), key, back);
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = clip_->width;
    // A negative height tells GDI that the top row comes first, which is the order ReadAviClip
    // delivers.
    info.bmiHeader.biHeight = -clip_->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    int x = 0, y = 0;
    if (Style() & ACS_CENTER) {
      // Negative when the clip is wider than the window, which then cuts both sides about equally;
      // y works the same way.
      x = (client.right - clip_->width) / 2;
      y = (client.bottom - clip_->height) / 2;
    }
    SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(clip_->width), static_cast<DWORD>(clip_->height), 0, 0, 0,
                      static_cast<UINT>(clip_->height), pixels.data(), &info, DIB_RGB_COLORS);
  }

  HWND hwnd_;
  HINSTANCE module_;
  std::optional<tv::cc::AviClip> clip_;
  UINT frame_ = 0;
  UINT from_ = 0;
  UINT to_ = 0;
  int repeat_ = 0;
  bool playing_ = false;
};

void RegisterAnimateClass() {
  tv::cc::RegisterControlClass(ANIMATE_CLASS, &tv::cc::ControlProc<Animate>, CS_DBLCLKS, nullptr);
}

// Exists for its initialiser, which hands over the registration function while the program's
// static objects are set up.
const bool kAnimateClassRegistered = tv::AddSystemClassRegistrar(&RegisterAnimateClass);

}  // namespace
