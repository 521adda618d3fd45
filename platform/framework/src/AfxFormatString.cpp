// AfxFormatString1/2: a string resource with %1 and %2 replaced, in one
// pass so that an argument holding "%1" is not replaced again.
#include "framework/AfxModule.h"
#include "framework/String.h"

#include <initializer_list>
#include <string>

namespace {

void FormatResource(CString& rString, UINT nIDS, std::initializer_list<LPCSTR> arguments) {
  CString format;
  format.LoadString(nIDS);
  std::string out;
  for (const char* p = format.GetString(); *p; ++p) {
    const size_t index = static_cast<size_t>(p[1] - '1');
    if (p[0] == '%' && p[1] >= '1' && index < arguments.size()) {
      const LPCSTR argument = arguments.begin()[index];
      out += argument ? argument : "";
      ++p;
    } else {
      out += *p;
    }
  }
  rString = out.c_str();
}

}  // namespace

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) { FormatResource(rString, nIDS, {lpsz1}); }

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
  FormatResource(rString, nIDS, {lpsz1, lpsz2});
}
