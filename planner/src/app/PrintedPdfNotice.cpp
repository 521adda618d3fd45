#include "PrintedPdfNotice.h"

#include <system_error>

#include "../../resources/TovrenIds.h"
#include "TovrenApp.h"
#include "gdi/WinPrint.h"
#include "win32/WinText.h"

namespace fs = std::filesystem;

void CPrintedPdfNotice::Begin() {
  before_ = tv::LastPrintOutput();
  std::error_code error;
  beforeExisted_ = !before_.empty() && fs::exists(before_, error);
  if (beforeExisted_) beforeTime_ = fs::last_write_time(before_, error);
}

// A new path, or the same file written again (a fixed print file).
std::string CPrintedPdfNotice::Written() const {
  const std::string after = tv::LastPrintOutput();
  std::error_code error;
  if (after.empty() || !fs::exists(after, error)) return {};
  if (after != before_ || !beforeExisted_) return after;
  return fs::last_write_time(after, error) != beforeTime_ ? after : std::string();
}

CString CPrintedPdfNotice::Text(const std::string& path) {
  CString text;
  // The path is the file system's (UTF-8); the texts are the code page's.
  text.Format(IDS_TOVREN_PRINTED_TO, tv::Utf8ToAnsi(path).c_str());
  return text;
}

CString CPrintedPdfNotice::Tell() const {
  const std::string path = Written();
  if (path.empty()) return CString();
  const CString text = Text(path);
  if (CTovrenApp* app = TovrenApp()) app->SetStatusText(text);
  return text;
}
