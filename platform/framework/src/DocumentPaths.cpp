// Document paths, their shortened names and prompts.
#include "DocumentPaths.h"

#include <windows.h>

#include "framework/AfxModule.h"

#include <string>

namespace tv {

CString FullDocumentPath(LPCSTR lpszPathName) {
  if (!lpszPathName || !*lpszPathName) return CString();
  char buffer[MAX_PATH * 4] = {};
  // GetFullPathName returns 0 on failure and the size it needs when the result does not fit the
  // buffer. Either way the name is kept as given, with only its slashes changed below.
  const DWORD length = ::GetFullPathName(lpszPathName, sizeof buffer, buffer, nullptr);
  std::string path = (length == 0 || length >= sizeof buffer) ? std::string(lpszPathName) : std::string(buffer, length);
  for (char& c : path)
    if (c == '/') c = '\\';
  return CString(path.c_str());
}

CString DocumentFileName(LPCSTR lpszPathName) {
  const std::string path = lpszPathName ? lpszPathName : "";
  const size_t slash = path.find_last_of("\\/:");
  return CString((slash == std::string::npos ? path : path.substr(slash + 1)).c_str());
}

bool SameDocumentPath(LPCSTR lpszPath1, LPCSTR lpszPath2) {
  // A null or empty path matches nothing, not even another empty one.
  if (!lpszPath1 || !lpszPath2 || !*lpszPath1 || !*lpszPath2) return false;
  return FullDocumentPath(lpszPath1).CompareNoCase(FullDocumentPath(lpszPath2)) == 0;
}

namespace {

// The part of a path that every shortened form keeps: "C:\", "\\server\share\" or "\".
size_t RootLength(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.size() > 2 && path[2] == '\\' ? 3 : 2;
  if (path.rfind("\\\\", 0) == 0) {
    // For "\\server\share\docs" the first search finds the "\" at 8 and the second the one at 14,
    // so the root is 15 characters long. With nothing after the share, the whole path is root.
    size_t end = path.find('\\', 2);
    if (end != std::string::npos) end = path.find('\\', end + 1);
    return end == std::string::npos ? path.size() : end + 1;
  }
  return !path.empty() && path[0] == '\\' ? 1 : 0;
}

}  // namespace

CString AbbreviatePath(LPCSTR lpszPath, int nMaxLength, bool bAtLeastName) {
  std::string path = lpszPath ? lpszPath : "";
  if ((int)path.size() <= nMaxLength) return CString(path.c_str());
  const std::string name = DocumentFileName(path.c_str()).GetString();
  // The 4 stands for "..." and one "\". A limit below 4, negative ones included, returns here, so
  // the cast to size_t below cannot turn it into a huge number.
  if ((int)name.size() + 4 > nMaxLength) return bAtLeastName ? CString(name.c_str()) : CString();
  const std::string root = path.substr(0, RootLength(path));
  // Drop leading folders until root + "..." + the rest fits.
  size_t rest = path.find('\\', root.size());
  // "C:\work\plans\site.qtv" cut to 18: from the "\" at 7 the result would take 3 + 3 + 15 = 21,
  // from the one at 13 it takes 15, giving "C:\...\site.qtv".
  while (rest != std::string::npos && root.size() + 3 + (path.size() - rest) > (size_t)nMaxLength)
    rest = path.find('\\', rest + 1);
  if (rest == std::string::npos) return bAtLeastName ? CString(name.c_str()) : CString();
  return CString((root + "..." + path.substr(rest)).c_str());
}

CString FormatPrompt(UINT nIDPrompt, LPCSTR lpszArgument) {
  CString text;
  AfxFormatString1(text, nIDPrompt, lpszArgument);
  return text;
}

}  // namespace tv
