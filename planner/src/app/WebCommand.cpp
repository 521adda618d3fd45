/*
 * Opens an address in the desktop's registered browser: the command is read from the registry,
 * split into arguments, given the address and started as a process.
 */
#include "WebCommand.h"

#include <windows.h>

namespace {

// The "%" and what follows it up to a blank or tab, replaced by the address.
bool ReplaceToken(std::string& argument, const std::string& url) {
  // "--app=%1" becomes "--app=" and the address; text before the "%" and after the blank stays.
  const size_t percent = argument.find('%');
  if (percent == std::string::npos) return false;
  const size_t end = argument.find_first_of(" \t", percent);
  argument.replace(percent, end == std::string::npos ? std::string::npos : end - percent, url);
  return true;
}

}  // namespace

std::vector<std::string> TovrenWebCommand(const CString& command, const CString& url) {
  std::vector<std::string> arguments = tv::SplitCommandLine(static_cast<const char*>(command));
  if (arguments.empty() || arguments.front().empty()) return {};
  const std::string address(static_cast<const char*>(url));
  bool replaced = false;
  // Starts at 1 to spare the program's name and stops at the first replacement, so a "%20" inside
  // the address is not taken for a token.
  for (size_t i = 1; i < arguments.size() && !replaced; ++i) replaced = ReplaceToken(arguments[i], address);
  if (!replaced) arguments.push_back(address);
  return arguments;
}

BOOL TovrenOpenWebPage(const CString& url) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, "Http\\Shell\\Open\\Command", 0, KEY_READ, &key) != ERROR_SUCCESS)
    return FALSE;
  char value[2048] = {};
  // One byte is held back so that the zeroed buffer stays terminated even if the stored string is
  // not; a longer command makes the query fail.
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  const LONG status = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return FALSE;
  const std::vector<std::string> arguments = TovrenWebCommand(value, url);
  if (arguments.empty()) return FALSE;
  PROCESS_INFORMATION pi = {};
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (!tv::CreateProcessWithArguments(arguments.front().c_str(), rest, nullptr, &pi)) return FALSE;
  // Closing the handles does not end the browser; TRUE means only that it was started.
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return TRUE;
}
