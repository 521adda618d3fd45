#pragma once
// Help requests recorded instead of opening a viewer: a test installs
// RecordHelpRequest with tv::SetHtmlHelpProc and reads HelpRequests().
#include <windows.h>

#include <string>
#include <vector>

namespace tvtest {

struct HelpRequest {
  std::string file;
  UINT command;
  DWORD_PTR data;
};

inline std::vector<HelpRequest>& HelpRequests() {
  static std::vector<HelpRequest> requests;
  return requests;
}

inline HWND RecordHelpRequest(HWND, LPCSTR file, UINT command, DWORD_PTR data) {
  HelpRequests().push_back({file ? file : "", command, data});
  return nullptr;
}

}  // namespace tvtest
