// FormatMessage as the system uses it: the system's texts for the layer's
// error codes (allocated or in the caller's buffer), strings with inserts,
// and _com_error's message for an HRESULT.
#include <gtest/gtest.h>
#include <comdef.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// A failure comes back as the error number in angle brackets, so one table can expect texts and
// errors alike, and a leading '<' marks a missing text.
std::string SystemText(DWORD code, DWORD flags = FORMAT_MESSAGE_IGNORE_INSERTS) {
  LPSTR text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a pointer to its own buffer, so the
  // address of text is passed under a cast and the text is released with LocalFree.
  const DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | flags, nullptr, code,
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0, nullptr);
  if (!n) return "<" + std::to_string(GetLastError()) + ">";
  std::string out(text);
  // The returned count leaves out the closing zero.
  EXPECT_EQ(out.size(), n);
  LocalFree(text);
  return out;
}

TEST(FormatMessage, SystemTextsOfTheLayersCodes) {
  struct Case {
    DWORD code;
    const char* expected;
  };
  // A Win32 error wrapped as an HRESULT, such as 0x80070002 for error 2, must give the same text
  // as the plain code.
  const std::vector<Case> cases = {
      {ERROR_SUCCESS, "Operasjonen er fullført.\r\n"},
      {ERROR_FILE_NOT_FOUND, "Finner ikke filen.\r\n"},
      {ERROR_ACCESS_DENIED, "Ingen tilgang.\r\n"},
      {ERROR_INVALID_WINDOW_HANDLE, "Ugyldig vindusreferanse.\r\n"},
      {static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)), "Finner ikke filen.\r\n"},
      {static_cast<DWORD>(E_FAIL), "Uspesifisert feil\r\n"},
      {0x80030002, "Finner ikke %1.\r\n"},  // inserts kept as they are
      {0x12345, "<317>"},                   // ERROR_MR_MID_NOT_FOUND
  };
  for (const auto& c : cases) EXPECT_EQ(SystemText(c.code), c.expected) << std::hex << c.code;
  // Every code the layer's headers name has a text.
  for (DWORD code : {2u, 3u, 5u, 6u, 8u, 13u, 32u, 87u, 122u, 183u, 234u, 259u, 1400u, 1407u, 1410u, 1411u, 1460u, 1814u})
    EXPECT_NE(SystemText(code)[0], '<') << code;
}

TEST(FormatMessage, CallersBufferMustHoldTheText) {
  char buffer[64];
  const DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buffer, sizeof buffer, nullptr);
  // 14 characters of text plus carriage return and line feed.
  EXPECT_EQ(n, 16u);
  EXPECT_STREQ(buffer, "Ingen tilgang.\r\n");
  // The text needs 17 places with its closing zero. With 10 the call fails instead of giving a
  // shortened text.
  EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buffer, 10, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_HMODULE, nullptr, 1, 0, buffer, sizeof buffer, nullptr), 0u);
}

// The arguments must match the inserts in format, as nothing checks them. Numbers are passed as
// DWORD_PTR because an insert takes an argument as wide as a pointer.
std::string FromString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char buffer[256] = "";
  const DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_STRING, format, 0, 0, buffer, sizeof buffer, &args);
  va_end(args);
  return n ? std::string(buffer) : "<" + std::to_string(GetLastError()) + ">";
}

TEST(FormatMessage, StringsWithInserts) {
  EXPECT_EQ(FromString("Filen %1 mangler i %2.", "a.txt", "C:\\data"), "Filen a.txt mangler i C:\\data.");
  // Inserts choose their argument by number, not by their order in the text.
  EXPECT_EQ(FromString("%2 før %1", "en", "to"), "to før en");
  // The part between exclamation marks is a printf format: 04X turns 0xAB into 00AB.
  EXPECT_EQ(FromString("%1!d! av %2!04X!", static_cast<DWORD_PTR>(3), static_cast<DWORD_PTR>(0xAB)), "3 av 00AB");
  EXPECT_EQ(FromString("100%% ferdig%n"), "100% ferdig\r\n");
  // %0 ends the message, and the rest of the string is dropped.
  EXPECT_EQ(FromString("Slutt%0 ikke dette"), "Slutt");
  EXPECT_EQ(FromString("%1%1", "ø"), "øø");
  // With FORMAT_MESSAGE_ARGUMENT_ARRAY the last parameter is read as an array of DWORD_PTR, which
  // is why it is cast to a va_list pointer below.
  const DWORD_PTR array[] = {reinterpret_cast<DWORD_PTR>("x"), 42};
  char buffer[64];
  ASSERT_GT(FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ARGUMENT_ARRAY, "%1=%2!u!", 0, 0, buffer,
                          sizeof buffer, reinterpret_cast<va_list*>(const_cast<DWORD_PTR*>(array))),
            0u);
  EXPECT_STREQ(buffer, "x=42");
  // No arguments are needed here, since the inserts are copied as plain text.
  ASSERT_GT(FormatMessage(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_IGNORE_INSERTS, "%1 og %2", 0, 0, buffer,
                          sizeof buffer, nullptr),
            0u);
  EXPECT_STREQ(buffer, "%1 og %2");
  // Inserts without arguments are refused rather than read from nowhere.
  EXPECT_EQ(FormatMessage(FORMAT_MESSAGE_FROM_STRING, "%1", 0, 0, buffer, sizeof buffer, nullptr), 0u);
}

TEST(ComError, ErrorAndMessage) {
  const _com_error known(E_ACCESSDENIED);
  EXPECT_EQ(known.Error(), E_ACCESSDENIED);
  // The line break that FormatMessage puts at the end is taken off.
  EXPECT_STREQ(known.ErrorMessage(), "Ingen tilgang.");
  EXPECT_EQ(known.WCode(), 0);
  EXPECT_EQ(known.ErrorInfo(), nullptr);
  const _com_error unknown(static_cast<HRESULT>(0x8123ABCD));
  // A code without a system text gets a message made from its number.
  EXPECT_STREQ(unknown.ErrorMessage(), "Unknown error 0x8123ABCD");
  // The dispatch code is packed into an HRESULT and must come out of WCode unchanged.
  const _com_error dispatch(_com_error::WCodeToHRESULT(7));
  EXPECT_EQ(dispatch.WCode(), 7);
  EXPECT_STREQ(dispatch.ErrorMessage(), "IDispatch error #7");
  // Copied after known has built its message; both objects are destroyed at the end, so they must
  // not both free one text.
  _com_error copy = known;
  EXPECT_STREQ(copy.ErrorMessage(), "Ingen tilgang.");
  try {
    _com_issue_error(E_FAIL);
    // Reached only if _com_issue_error returns instead of throwing.
    FAIL();
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_FAIL);
    EXPECT_STREQ(e.ErrorMessage(), "Uspesifisert feil");
  }
}

}  // namespace
