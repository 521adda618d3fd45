#include "framework/AfxMessageBox.h"

#include "framework/AfxModule.h"
#include "framework/WinApp.h"
#include "ModalOwner.h"

#include <mutex>
#include <optional>

namespace {

std::mutex gTitleMutex;
std::optional<std::string> gAppTitle;

}  // namespace

namespace tv {

void SetAppTitle(const std::string& title) {
  std::lock_guard lock(gTitleMutex);
  gAppTitle = title;
}

std::string AppTitle() {
  {
    std::lock_guard lock(gTitleMutex);
    if (gAppTitle) return *gAppTitle;
  }
  // The name the application object was made with is the program's title
  // for its boxes; the module's name only stands in without one.
  const LPCSTR appName = AfxGetAppName();
  if (appName && *appName) return appName;
  return ModuleName(ProgramModule());
}

void ResetAppTitle() {
  std::lock_guard lock(gTitleMutex);
  gAppTitle.reset();
}

}  // namespace tv

// The box belongs to the window the person works in: the active window of
// ours (a dialog that asks), else the main window; modal to it, above it.
int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT /*nIDHelp*/) {
  HWND owner = ::GetActiveWindow();
  if (!owner || !::IsWindowVisible(owner)) owner = tv::FindModalOwner(nullptr);
  return MessageBox(owner, lpszText, tv::AppTitle().c_str(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  std::string text(0x10000, '\0');
  const int length = AfxLoadString(nIDPrompt, text.data(), static_cast<UINT>(text.size()));
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return AfxMessageBox(text.c_str(), nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
