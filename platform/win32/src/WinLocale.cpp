// The Norwegian locale's values and its date and time pictures.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Answers locale queries and formats dates and times from fixed Norwegian tables; only the user's
// decimal separator can depend on the environment. GetLocaleInfo looks a value up and returns it
// as text or as a number. GetDateFormat and GetTimeFormat check their input, take the caller's
// picture or the locale's own, split it into elements with Parse and write each element out. Text
// results leave through HandOut, which applies the buffer rules. Failures return 0 with the last
// error set.
constexpr LCID kNorwegian = 0x0414;

// The type is stored without modifier flags, so a caller's flags must be masked off before the
// lookup.
struct LocaleValue {
  LCTYPE type;
  const char* text;
};

// Values as the original gives them for Norwegian (Bokmål), written in
// Windows-1252 (this file is compiled for that code page).
constexpr LocaleValue kValues[] = {
    {LOCALE_ILANGUAGE, "0414"},
    {LOCALE_SLANGUAGE, "Norsk (bokmål)"},
    {LOCALE_SABBREVLANGNAME, "NOR"},
    {LOCALE_SNATIVELANGNAME, "norsk (bokmål)"},
    {LOCALE_ICOUNTRY, "47"},
    {LOCALE_SCOUNTRY, "Norge"},
    {LOCALE_SABBREVCTRYNAME, "NOR"},
    {LOCALE_SNATIVECTRYNAME, "Norge"},
    {LOCALE_IDEFAULTLANGUAGE, "0414"},
    {LOCALE_IDEFAULTCOUNTRY, "47"},
    {LOCALE_IDEFAULTCODEPAGE, "850"},
    {LOCALE_IDEFAULTANSICODEPAGE, "1252"},
    {LOCALE_SLIST, ";"},
    {LOCALE_IMEASURE, "0"},
    {LOCALE_SDECIMAL, ","},
    {LOCALE_STHOUSAND, " "},
    {LOCALE_SGROUPING, "3;0"},
    {LOCALE_IDIGITS, "2"},
    {LOCALE_ILZERO, "1"},
    {LOCALE_INEGNUMBER, "1"},
    {LOCALE_SNATIVEDIGITS, "0123456789"},
    {LOCALE_SCURRENCY, "kr"},
    {LOCALE_SINTLSYMBOL, "NOK"},
    {LOCALE_SMONDECIMALSEP, ","},
    {LOCALE_SMONTHOUSANDSEP, " "},
    {LOCALE_SMONGROUPING, "3;0"},
    {LOCALE_ICURRDIGITS, "2"},
    {LOCALE_IINTLCURRDIGITS, "2"},
    {LOCALE_ICURRENCY, "2"},
    {LOCALE_INEGCURR, "12"},
    {LOCALE_SDATE, "."},
    {LOCALE_STIME, ":"},
    {LOCALE_SSHORTDATE, "dd.MM.yyyy"},
    {LOCALE_SLONGDATE, "d. MMMM yyyy"},
    {LOCALE_STIMEFORMAT, "HH:mm:ss"},
    {LOCALE_SYEARMONTH, "MMMM yyyy"},
    {LOCALE_IDATE, "1"},
    {LOCALE_ILDATE, "1"},
    {LOCALE_ITIME, "1"},
    {LOCALE_ITIMEMARKPOSN, "0"},
    {LOCALE_ICENTURY, "1"},
    {LOCALE_ITLZERO, "1"},
    {LOCALE_IDAYLZERO, "1"},
    {LOCALE_IMONLZERO, "1"},
    {LOCALE_S1159, ""},
    {LOCALE_S2359, ""},
    {LOCALE_ICALENDARTYPE, "1"},
    {LOCALE_IFIRSTDAYOFWEEK, "0"},
    {LOCALE_IFIRSTWEEKOFYEAR, "2"},
    {LOCALE_SPOSITIVESIGN, ""},
    {LOCALE_SNEGATIVESIGN, "-"},
    {LOCALE_SISO639LANGNAME, "nb"},
    {LOCALE_SISO3166CTRYNAME, "NO"},
    {LOCALE_SENGLANGUAGE, "Norwegian (Bokmål)"},
    {LOCALE_SENGCOUNTRY, "Norway"},
};

// Monday first, as LOCALE_SDAYNAME1 is.
constexpr const char* kDayNames[7] = {"mandag", "tirsdag", "onsdag", "torsdag", "fredag", "lørdag", "søndag"};
// Same order as kDayNames, since FormatDate uses one index for both tables.
constexpr const char* kDayAbbrevs[7] = {"ma", "ti", "on", "to", "fr", "lø", "sø"};
constexpr const char* kMonthNames[12] = {"januar", "februar", "mars",      "april",   "mai",      "juni",
                                         "juli",   "august",  "september", "oktober", "november", "desember"};
constexpr const char* kMonthAbbrevs[12] = {"jan", "feb", "mar", "apr", "mai", "jun",
                                           "jul", "aug", "sep", "okt", "nov", "des"};

// The user's decimal separator follows the locale the user's environment
// names (LC_ALL, LC_NUMERIC, then LANG, the first one set): a comma for the
// languages that write one, a point for any other; with none set, the
// machine's Norwegian comma. The process's own C locale is left alone.
std::optional<std::string> UserDecimalSeparator() {
  const char* named = nullptr;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* text = std::getenv(variable);
    // A variable that is set but empty counts as not set, and the next one is tried.
    if (text && *text) {
      named = text;
      break;
    }
  }
  if (!named) return std::string(",");
  const std::string_view name(named);
  // Cuts off territory, code set and modifier: "nb_NO.UTF-8" becomes "nb", and "C.UTF-8" becomes
  // "C", which gets the point.
  const std::string_view language = name.substr(0, name.find_first_of("_.@"));
  for (const char* comma : {"nb", "nn", "no", "da", "sv", "de", "fr"}) {
    if (language == comma) return std::string(",");
  }
  return std::string(".");
}

// Only the primary language counts, so Nynorsk (0x0814) is accepted too and gets the same values
// as 0x0414.
bool IsNorwegian(LCID locale) {
  if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == LOCALE_NEUTRAL) return true;
  return PRIMARYLANGID(LANGIDFROMLCID(locale)) == LANG_NORWEGIAN;
}

std::optional<std::string> ValueOf(LCTYPE type) {
  // The name constants of each group are consecutive, so the distance from the first one is the
  // table index.
  if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7) return kDayNames[type - LOCALE_SDAYNAME1];
  if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7) return kDayAbbrevs[type - LOCALE_SABBREVDAYNAME1];
  if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12) return kMonthNames[type - LOCALE_SMONTHNAME1];
  if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12)
    return kMonthAbbrevs[type - LOCALE_SABBREVMONTHNAME1];
  for (const auto& value : kValues)
    if (value.type == type) return std::string(value.text);
  // No value means the type is unknown. That differs from a known type whose text is empty, which
  // HandOut returns as a lone terminator.
  return std::nullopt;
}

// Copies text with its null into the caller's buffer by the API's rule.
int HandOut(const std::string& text, LPSTR buffer, int cch) {
  // The count includes the terminating null: "Norge" needs 6.
  const int needed = static_cast<int>(text.size()) + 1;
  // A size query comes before the buffer check, so a null buffer is allowed here.
  if (cch == 0) return needed;
  if (cch < 0 || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A buffer that is too small is left untouched; no part of the text is copied.
  if (cch < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, text.c_str(), static_cast<size_t>(needed));
  return needed;
}

// ---- pictures ----

// One element of a picture: a run of one picture letter, or literal text.
struct Element {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string text;
};

// Splits a picture into runs of the given letters and the text between them. "d. MMMM yyyy"
// becomes d×1, ". ", M×4, " ", y×4. Letters are case-sensitive, and one that is not in the set is
// literal text.
std::vector<Element> Parse(std::string_view picture, std::string_view letters) {
  std::vector<Element> out;
  auto literal = [&](char c) {
    // Adjacent literal characters, quoted or not, join one element, so two literals never stand
    // side by side. DropElement relies on this when it removes a single element as the whole
    // separator.
    if (out.empty() || out.back().letter) out.push_back(Element{});
    out.back().text += c;
  };
  for (size_t i = 0; i < picture.size();) {
    const char c = picture[i];
    if (c == '\'') {
      ++i;
      if (i < picture.size() && picture[i] == '\'') {  // '' outside quotes is a quote
        literal('\'');
        ++i;
        continue;
      }
      // Inside quotes picture letters lose their meaning. A doubled quote gives one quote
      // character, and a missing closing quote makes the rest of the picture literal.
      while (i < picture.size()) {
        if (picture[i] == '\'') {
          if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            literal('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        literal(picture[i++]);
      }
      continue;
    }
    if (letters.find(c) != std::string_view::npos) {
      // The length of the run selects the form later: "MM" is a number, "MMM" a short name.
      size_t j = i;
      while (j < picture.size() && picture[j] == c) ++j;
      out.push_back(Element{c, static_cast<int>(j - i), {}});
      i = j;
      continue;
    }
    literal(c);
    ++i;
  }
  return out;
}

// The width is a minimum: 7 at width 2 gives "07", while longer numbers are never cut.
std::string Number(int value, int width) {
  std::string text = std::to_string(value);
  while (static_cast<int>(text.size()) < width) text.insert(text.begin(), '0');
  return text;
}

// The day of the week of a Gregorian date, 0 = Sunday.
int DayOfWeek(int year, int month, int day) {
  static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, so that a leap day falls at the end of the
  // counted year.
  if (month < 3) year -= 1;
  // For 1 January 2024 the year is 2023: 2023 + 505 - 20 + 5 + 0 + 1 = 2514, and 2514 % 7 = 1, a
  // Monday.
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The caller's wDayOfWeek is not looked at; FormatDate works the weekday out from the date itself.
bool ValidDate(const SYSTEMTIME& t) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be checked before it indexes the table below, and FormatDate's month tables
  // depend on the same check.
  if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1) return false;
  // February has 29 days in 2000 but 28 in 1900, by the century rule in IsLeap.
  const int last = days[t.wMonth - 1] + (t.wMonth == 2 && IsLeap(t.wYear) ? 1 : 0);
  return t.wDay <= last;
}

bool ValidTime(const SYSTEMTIME& t) {
  return t.wHour <= 23 && t.wMinute <= 59 && t.wSecond <= 59 && t.wMilliseconds <= 999;
}

// Needs a date that has passed ValidDate, because the month is used as an index without another
// check.
std::string FormatDate(const SYSTEMTIME& t, std::string_view picture) {
  std::string out;
  for (const Element& e : Parse(picture, "dMyg")) {
    switch (e.letter) {
      case 0: out += e.text; break;
      case 'd': {
        if (e.count <= 2) {
          out += Number(t.wDay, e.count);
        } else {
          // Turns Sunday = 0 into Monday = 0 to match the name tables: Sunday 0 becomes 6, Monday
          // 1 becomes 0.
          const int monday0 = (DayOfWeek(t.wYear, t.wMonth, t.wDay) + 6) % 7;
          out += e.count == 3 ? kDayAbbrevs[monday0] : kDayNames[monday0];
        }
        break;
      }
      case 'M':
        if (e.count <= 2) out += Number(t.wMonth, e.count);
        else out += e.count == 3 ? kMonthAbbrevs[t.wMonth - 1] : kMonthNames[t.wMonth - 1];
        break;
      case 'y':
        // For 2005 "yy" gives "05" and "y" gives "5"; three or more letters give the full year.
        if (e.count <= 2) out += Number(t.wYear % 100, e.count);
        else out += Number(t.wYear, 1);
        break;
      case 'g': out += "e.Kr."; break;
    }
  }
  return out;
}

// Drops the elements of `letter` and the literal text that leads up to each
// (from the previous picture element), as the original's TIME_NO* flags do.
void DropElement(std::vector<Element>& elements, char letter) {
  // The index moves on only past elements that stay, since an erase brings the next one to the
  // same place. Dropping 's' from "HH:mm:ss" removes the seconds and the colon before them,
  // leaving "HH:mm".
  for (size_t i = 0; i < elements.size();) {
    if (elements[i].letter != letter) {
      ++i;
      continue;
    }
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
    if (i > 0 && elements[i - 1].letter == 0) {
      elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i - 1));
      // The literal stood before the current position, so its removal shifts everything after it
      // down by one.
      --i;
    }
  }
}

std::string FormatTime(const SYSTEMTIME& t, std::string_view picture, DWORD flags) {
  // Date letters are not in this set and come out as literal text.
  std::vector<Element> elements = Parse(picture, "hHmst");
  // Leaving out the minutes leaves out the seconds as well, so "HH:mm:ss" shrinks to "HH".
  if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) DropElement(elements, 's');
  if (flags & TIME_NOMINUTESORSECONDS) DropElement(elements, 'm');
  if (flags & TIME_NOTIMEMARKER) DropElement(elements, 't');
  const bool force24 = flags & TIME_FORCE24HOURFORMAT;
  std::string out;
  for (const Element& e : elements) {
    switch (e.letter) {
      case 0: out += e.text; break;
      case 'h':
        // The flag matters only for 'h', as 'H' is on the 24-hour clock anyway. Without it hour 0
        // becomes 12 and hour 13 becomes 1. Runs longer than two letters are padded like two.
        if (force24) out += Number(t.wHour, std::min(e.count, 2));
        else out += Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, std::min(e.count, 2));
        break;
      case 'H': out += Number(t.wHour, std::min(e.count, 2)); break;
      case 'm': out += Number(t.wMinute, std::min(e.count, 2)); break;
      case 's': out += Number(t.wSecond, std::min(e.count, 2)); break;
      case 't': break;  // the Norwegian time markers are empty
    }
  }
  return out;
}

// A null pointer asks for the current local time; the result is a copy, so the caller's structure
// is not changed.
SYSTEMTIME NowOr(const SYSTEMTIME* given) {
  if (given) return *given;
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

}  // namespace

// These defaults are constants and do not follow the environment, unlike the decimal separator.
LCID GetUserDefaultLCID() { return kNorwegian; }
LCID GetSystemDefaultLCID() { return kNorwegian; }
LANGID GetUserDefaultLangID() { return LANGIDFROMLCID(kNorwegian); }
LANGID GetSystemDefaultLangID() { return LANGIDFROMLCID(kNorwegian); }
LCID GetThreadLocale() { return kNorwegian; }

int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR buffer, int cch) {
  if (!IsNorwegian(locale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const bool asNumber = type & LOCALE_RETURN_NUMBER;
  const LCTYPE plain = type & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
  // Only LOCALE_USER_DEFAULT without LOCALE_NOUSEROVERRIDE sees the user's separator. Asking for
  // 0x0414 by number gives the table's comma.
  const bool userOverride = locale == LOCALE_USER_DEFAULT && !(type & LOCALE_NOUSEROVERRIDE);
  const auto value = userOverride && plain == LOCALE_SDECIMAL ? UserDecimalSeparator() : ValueOf(plain);
  if (!value) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  if (!asNumber) return HandOut(*value, buffer, cch);
  char* end = nullptr;
  // The language ids are hexadecimal, every other number decimal.
  const bool hex = plain == LOCALE_ILANGUAGE || plain == LOCALE_IDEFAULTLANGUAGE;
  // "0414" read as hexadecimal gives 1044, the language id; read as decimal it would be 414.
  const unsigned long number = std::strtoul(value->c_str(), &end, hex ? 16 : 10);
  // Text that is not wholly a number is refused: "3;0" stops at the semicolon. Empty text needs
  // its own test, because there the end pointer already stands on the terminator.
  if (value->empty() || *end) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  // For a number the size is counted in bytes, 4 for a DWORD, with no terminating null.
  constexpr int kChars = static_cast<int>(sizeof(DWORD));
  if (cch == 0) return kChars;
  if (cch < kChars || !buffer) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const DWORD dword = static_cast<DWORD>(number);
  // Copied bytewise because a char buffer need not be aligned for a DWORD.
  std::memcpy(buffer, &dword, sizeof dword);
  return kChars;
}

int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR picture, LPSTR buffer, int cch) {
  if (!IsNorwegian(locale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const DWORD forms = flags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
  // Clearing the lowest set bit leaves something only if two or more bits were set: 3 & 2 is 2,
  // but 2 & 1 is 0.
  const bool severalForms = (forms & (forms - 1)) != 0;
  // A picture of the caller's own already fixes the form, so flags that choose one of the locale's
  // forms contradict it.
  if ((picture && (forms || (flags & LOCALE_NOUSEROVERRIDE))) || severalForms) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const SYSTEMTIME t = NowOr(date);
  if (!ValidDate(t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string form = picture ? picture : "";
  if (!picture) {
    // With none of the form flags set the short date is used.
    const LCTYPE type = (flags & DATE_LONGDATE) ? LOCALE_SLONGDATE : (flags & DATE_YEARMONTH) ? LOCALE_SYEARMONTH
                                                                                               : LOCALE_SSHORTDATE;
    // Dereferenced without a test, so all three picture types must keep their entries in kValues.
    form = *ValueOf(type);
  }
  return HandOut(FormatDate(t, form), buffer, cch);
}

int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR picture, LPSTR buffer, int cch) {
  if (!IsNorwegian(locale)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const SYSTEMTIME t = NowOr(time);
  // Only the time fields are checked; the date part of the structure may hold anything.
  if (!ValidTime(t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Relies on the LOCALE_STIMEFORMAT entry in kValues. An empty picture is not a null one: it
  // gives empty text and a result of 1.
  const std::string form = picture ? std::string(picture) : *ValueOf(LOCALE_STIMEFORMAT);
  return HandOut(FormatTime(t, form, flags), buffer, cch);
}
