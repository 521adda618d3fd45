// The Norwegian locale as the system reads it: separators, names and the
// date and time forms, with and without pictures, and the refusals.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Gives the text, or on failure the last error in angle brackets, so a table can expect a refusal
// such as "<87>" in the same way as a value. A count of 0 is the failure; a success counts at
// least the terminator.
std::string Info(LCID locale, LCTYPE type) {
  char buffer[128] = "?";
  const int n = GetLocaleInfo(locale, type, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer) : "<" + std::to_string(GetLastError()) + ">";
}

TEST(WinLocale, NorwegianValuesForTheUserAndTheSystem) {
  setenv("LC_ALL", "nb_NO.UTF-8", 1);  // a Norwegian user (each test case is a process of its own)
  struct Case {
    LCTYPE type;
    const char* expected;
  };
  // Day names are numbered from Monday, so SDAYNAME6 is Saturday. The strings hold one byte per
  // character, as does the text that GetLocaleInfo returns.
  const std::vector<Case> cases = {
      {LOCALE_SDECIMAL, ","},           {LOCALE_STHOUSAND, " "},          {LOCALE_SLIST, ";"},
      {LOCALE_SDATE, "."},              {LOCALE_STIME, ":"},              {LOCALE_SSHORTDATE, "dd.MM.yyyy"},
      {LOCALE_SLONGDATE, "d. MMMM yyyy"}, {LOCALE_STIMEFORMAT, "HH:mm:ss"}, {LOCALE_SCURRENCY, "kr"},
      {LOCALE_IDATE, "1"},              {LOCALE_ITIME, "1"},              {LOCALE_ILANGUAGE, "0414"},
      {LOCALE_SDAYNAME1, "mandag"},     {LOCALE_SDAYNAME6, "lørdag"},     {LOCALE_SABBREVDAYNAME7, "sø"},
      {LOCALE_SMONTHNAME1, "januar"},   {LOCALE_SMONTHNAME12, "desember"}, {LOCALE_SABBREVMONTHNAME10, "okt"},
      {LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, ","},
      {LOCALE_IDEFAULTANSICODEPAGE, "1252"},
  };
  // The user's default, the system's default, the identifier the system reports and the one built
  // by hand must all answer alike. The user's one does so because LC_ALL names the same locale.
  for (LCID locale : {static_cast<LCID>(LOCALE_USER_DEFAULT), static_cast<LCID>(LOCALE_SYSTEM_DEFAULT),
                      GetUserDefaultLCID(), static_cast<LCID>(MAKELCID(MAKELANGID(LANG_NORWEGIAN, SUBLANG_NORWEGIAN_BOKMAL), SORT_DEFAULT))})
    for (const auto& c : cases) EXPECT_EQ(Info(locale, c.type), c.expected) << std::hex << locale << " " << c.type;
  EXPECT_EQ(std::string("\xF8"), "ø");  // this file's literals are Windows-1252 too
}

TEST(WinLocale, TheUsersDecimalSeparatorFollowsTheEnvironmentsLocale) {
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    const char* expected;
  };
  // The language part alone decides, so an encoding or a modifier such as "@euro" changes nothing.
  // It is compared as a whole: "nbx" begins with "nb" but is not Norwegian and gets the point.
  const std::vector<Case> cases = {
      {nullptr, nullptr, nullptr, ","},              // nothing named: the machine's Norwegian locale
      {nullptr, nullptr, "C.UTF-8", "."},            {nullptr, nullptr, "en_US.UTF-8", "."},
      {nullptr, nullptr, "nn_NO", ","},              {nullptr, nullptr, "no", ","},
      {nullptr, nullptr, "da_DK.UTF-8", ","},        {nullptr, nullptr, "sv_SE@euro", ","},
      {nullptr, nullptr, "de_DE", ","},              {nullptr, nullptr, "fr_FR.ISO-8859-1", ","},
      {nullptr, "en_GB", "nb_NO", "."},              // LC_NUMERIC before LANG
      {"de_AT", "en_GB", "C", ","},                  // LC_ALL before both
      {"", "", "nb_NO", ","},                        // an empty variable counts as unset
      {nullptr, nullptr, "nbx_NO", "."},
  };
  for (const auto& c : cases) {
    // A null pointer removes the variable and an empty string sets it to empty, which are
    // different cases here. The removal matters because the environment keeps what the previous
    // round put there.
    auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    put("LC_ALL", c.lcAll);
    put("LC_NUMERIC", c.lcNumeric);
    put("LANG", c.lang);
    EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL), c.expected) << (c.lang ? c.lang : "-");
    // The locale's own value and the system's stay Norwegian.
    EXPECT_EQ(Info(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE), ",");
    EXPECT_EQ(Info(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL), ",");
  }
  char buffer[8];
  // One byte has room for the terminator only, while "," needs two.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(WinLocale, SizesNumbersAndRefusals) {
  // Without a buffer the call returns the size needed: ten characters of "dd.MM.yyyy" and the
  // terminator.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, nullptr, 0), 11);
  char small[4];
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(Info(LOCALE_USER_DEFAULT, 0x7777), "<1004>");  // ERROR_INVALID_FLAGS
  EXPECT_EQ(Info(0x0409, LOCALE_SDECIMAL), "<87>");        // only the Norwegian locale is installed
  DWORD number = 0;
  // With LOCALE_RETURN_NUMBER the buffer receives a DWORD instead of text, and the result is its
  // size in bytes.
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK | LOCALE_RETURN_NUMBER,
                          reinterpret_cast<LPSTR>(&number), sizeof number),
            4);
  // Day 0 is Monday in this numbering, not Sunday as in SYSTEMTIME.
  EXPECT_EQ(number, 0u);
  EXPECT_EQ(GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_ILANGUAGE | LOCALE_RETURN_NUMBER,
                          reinterpret_cast<LPSTR>(&number), sizeof number),
            4);
  // The digits of the language are hexadecimal: the text "0414" becomes 0x0414, not 414.
  EXPECT_EQ(number, 0x0414u);
}

// Reports a failure in the same form as Info, so the tables below can mix dates and refusals.
std::string Date(DWORD flags, const SYSTEMTIME& t, const char* picture) {
  char buffer[128] = "";
  const int n = GetDateFormat(LOCALE_USER_DEFAULT, flags, &t, picture, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer) : "<" + std::to_string(GetLastError()) + ">";
}

std::string Time(DWORD flags, const SYSTEMTIME& t, const char* picture) {
  char buffer[128] = "";
  const int n = GetTimeFormat(LOCALE_USER_DEFAULT, flags, &t, picture, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer) : "<" + std::to_string(GetLastError()) + ">";
}

TEST(WinLocale, DateFormsAndPictures) {
  // The third field is the weekday, given as 0 for Sunday although the date is a Saturday. The
  // expected "lørdag" shows that the name is worked out from the date and the field is ignored.
  const SYSTEMTIME saturday{2026, 3, 0, 7, 9, 5, 3, 0};
  struct Case {
    DWORD flags;
    const char* picture;
    const char* expected;
  };
  // Two quotes in a row give one apostrophe, both inside quoted text and outside it. A picture may
  // not be combined with a flag that chooses a form, nor may two such flags be combined: both end
  // in error 1004, invalid flags.
  const std::vector<Case> cases = {
      {0, nullptr, "07.03.2026"},
      {DATE_SHORTDATE, nullptr, "07.03.2026"},
      {DATE_LONGDATE, nullptr, "7. mars 2026"},
      {DATE_YEARMONTH, nullptr, "mars 2026"},
      {0, "dddd d. MMMM yy", "lørdag 7. mars 26"},
      {0, "ddd dd.MM.y", "lø 07.03.26"},
      {0, "yyyyMMdd", "20260307"},
      {0, "'dato: 'd'' M", "dato: 7' 3"},
      {0, "'It''s' d", "It's 7"},
      {DATE_LONGDATE, "d", "<1004>"},
      {DATE_SHORTDATE | DATE_LONGDATE, nullptr, "<1004>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Date(c.flags, saturday, c.picture), c.expected) << (c.picture ? c.picture : "-");
  // 2025 is not a leap year, so 29 February is refused with 87, invalid parameter; the next line
  // takes the same day in 2024.
  EXPECT_EQ(Date(0, SYSTEMTIME{2025, 2, 0, 29, 0, 0, 0, 0}, nullptr), "<87>");
  EXPECT_EQ(Date(0, SYSTEMTIME{2024, 2, 0, 29, 0, 0, 0, 0}, "dddd"), "torsdag");
  char today[32];
  // A null time stands for the present one. The length can still be checked, because the short
  // form pads day and month: ten characters and the terminator on each date.
  EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, today, sizeof today), 11);
}

TEST(WinLocale, TimeFormsAndPictures) {
  const SYSTEMTIME afternoon{2026, 3, 0, 7, 14, 5, 9, 0};
  struct Case {
    DWORD flags;
    const char* picture;
    const char* expected;
  };
  // On the 12-hour clock 14 becomes 2. The locale has no morning or afternoon mark, so "tt" adds
  // nothing and the space before it remains. TIME_FORCE24HOURFORMAT overrides the lower-case "hh",
  // and TIME_NOSECONDS takes the separator away together with the seconds, even from a picture.
  const std::vector<Case> cases = {
      {0, nullptr, "14:05:09"},
      {TIME_NOSECONDS, nullptr, "14:05"},
      {TIME_NOMINUTESORSECONDS, nullptr, "14"},
      {0, "h:mm tt", "2:05 "},
      {TIME_FORCE24HOURFORMAT, "hh:mm", "14:05"},
      {0, "H.m.s", "14.5.9"},
      {0, "'kl.' HH:mm", "kl. 14:05"},
      {TIME_NOSECONDS, "HH:mm:ss", "14:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(Time(c.flags, afternoon, c.picture), c.expected) << (c.picture ? c.picture : "-");
  // The hours end at 23, so 24:00 is refused instead of being carried into the next day.
  EXPECT_EQ(Time(0, SYSTEMTIME{2026, 3, 0, 7, 24, 0, 0, 0}, nullptr), "<87>");
  // Size query again: eight characters of "14:05:09" and the terminator.
  EXPECT_EQ(GetTimeFormat(LOCALE_USER_DEFAULT, 0, &afternoon, nullptr, nullptr, 0), 9);
}

}  // namespace
