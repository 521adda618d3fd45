// The characteristic list and the text of a characteristic's value.
#include "kelvane/CharactListCtrl.h"

#include "ModuleString.h"
#include "kelvane/StringHelpers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Turns a characteristic's value block into display text and shows it in a sortable four-column
// list. FormatCharact derives a Kind from the value type, builds a Printer whose format is checked
// against that Kind, and then reads the fields of the block that the special type calls for.
// InsertCharact puts the text in a row and stores the record's address there, and CompareProc
// sorts through those addresses, so a record must outlive its row.
constexpr UINT IDS_TO = 26203;

// What a value is passed to the print format as.
enum class Kind { Integer, Real, Text, None };

// The Kind decides three things together: which conversions a format may hold, which array of
// Three is filled and which Printer overload is called. A new value type has to be added to
// ThreeOf and FormatCharact as well.
Kind KindOf(long valueType) {
  switch (valueType) {
    case CHAR_LONG: case CHAR_FLOAT_ONLY: case CHAR_SHORT: return Kind::Integer;
    case CHAR_FLOAT: return Kind::Real;
    case 4: case CHAR_STRING: return Kind::Text;
    default: return Kind::None;
  }
}

// A text field of the value: up to its first NUL, never past its bytes.
CString Bounded(const char* text, std::size_t bytes) {
  return CString(text, static_cast<int>(strnlen(text, bytes)));
}

bool IsFlag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool IsLength(char c) { return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't'; }

// snprintf is handed exactly one argument, so a conversion that reads another type, or "%n", has
// to be refused here.
bool FitsKind(char conversion, Kind kind) {
  // The end of the text is no conversion (strchr would find the terminator).
  if (conversion == '\0') return false;
  switch (kind) {
    case Kind::Integer: return std::strchr("diouxX", conversion) != nullptr;
    case Kind::Real: return std::strchr("eEfFgGaA", conversion) != nullptr;
    case Kind::Text: return conversion == 's';
    case Kind::None: return false;
  }
  return false;
}

// Reads at most two digits; false for more (no width or precision of ours
// is that wide, and the text stays bounded).
bool Digits(const char*& p, std::string& out) {
  int count = 0;
  while (*p >= '0' && *p <= '9') {
    // The third digit fails the whole format: "%12d" passes, "%123d" does not. Leading zeros are
    // taken as flags before this is called, so they are not counted.
    if (++count > 2) return false;
    out += *p++;
  }
  return true;
}

// The catalogue's format when it holds exactly one conversion of the kind
// (literal text and "%%" around it), rewritten for the type that is passed
// (long, double or text); else the default of the kind.
std::string PrintFormat(const CString& catalogue, Kind kind) {
  std::string out;
  int conversions = 0;
  for (const char* p = catalogue.GetString(); *p;) {
    if (*p != '%') {
      out += *p++;
      continue;
    }
    if (p[1] == '%') {
      out += "%%";
      p += 2;
      continue;
    }
    // The conversion is built apart from the output and joined to it only once it has been
    // accepted.
    std::string spec = "%";
    ++p;
    while (IsFlag(*p)) spec += *p++;
    bool ok = Digits(p, spec);
    if (ok && *p == '.') {
      spec += *p++;
      ok = Digits(p, spec);
    }
    while (ok && IsLength(*p)) ++p;  // the length is ours to give
    // A '*' width also ends here, since it is neither a digit nor a conversion of any kind.
    // Setting the count to 2 marks the format as refused even when this was its first conversion.
    if (!ok || !FitsKind(*p, kind) || ++conversions > 1) {
      conversions = 2;
      break;
    }
    // Integers are passed as long, so the length is always 'l': "%5.1hd kg" loses its 'h' and
    // becomes "%5.1ld kg". A real needs no length, because "%6.2lf" reduced to "%6.2f" already
    // takes a double.
    if (kind == Kind::Integer) spec += 'l';
    spec += *p++;
    out += spec;
  }
  // A format without a conversion, such as an empty one or plain "kg", also falls through to the
  // default, and its literal text is dropped.
  if (conversions == 1) return out;
  switch (kind) {
    case Kind::Integer: return "%ld";
    case Kind::Real: return "%g";
    default: return "%s";
  }
}

// Writes values with one checked format.
class Printer {
 public:
  // The overload called later must match this kind, because the format was checked for that
  // argument type alone.
  Printer(const CString& format, Kind kind) : format_(PrintFormat(format, kind)) {}
  CString operator()(long value) const { return Print(value); }
  CString operator()(double value) const { return Print(value); }
  // The character pointer is passed on, as "%s" expects, and not the CString object.
  CString operator()(const CString& value) const { return Print(value.GetString()); }

 private:
  template <class T>
  CString Print(T value) const {
    // Longer results are cut to 511 characters; snprintf still terminates them.
    char text[512];
    std::snprintf(text, sizeof text, format_.c_str(), value);
    return CString(text);
  }
  std::string format_;
};

// The three values of a value block as the kind reads them.
struct Three {
  // Only the array that belongs to the value type is filled; the others stay zero or empty.
  long l[3] = {};
  double d[3] = {};
  CString s[3];
};

Three ThreeOf(long valueType, const _UValue& value) {
  Three t;
  switch (valueType) {
    // The three fields are read as an array from the first one, so they must stay adjacent, in
    // order and of one type in the block.
    case CHAR_LONG: for (int i = 0; i < 3; ++i) t.l[i] = (&value.l3.lValue1)[i]; break;
    case CHAR_FLOAT: for (int i = 0; i < 3; ++i) t.d[i] = (&value.f3.fValue1)[i]; break;
    case CHAR_SHORT: for (int i = 0; i < 3; ++i) t.l[i] = (&value.n3.nValue1)[i]; break;
    case CHAR_STRING:
      t.s[0] = Bounded(value.sz3.szValue1, sizeof value.sz3.szValue1);
      t.s[1] = Bounded(value.sz3.szValue2, sizeof value.sz3.szValue2);
      t.s[2] = Bounded(value.sz3.szValue3, sizeof value.sz3.szValue3);
      break;
  }
  return t;
}

bool Equal(const Three& t, Kind kind, int a, int b) {
  switch (kind) {
    case Kind::Integer: return t.l[a] == t.l[b];
    // The doubles were widened from float fields, so narrowing them gives back the stored values
    // exactly.
    case Kind::Real: return static_cast<float>(t.d[a]) == static_cast<float>(t.d[b]);
    default: return t.s[a] == t.s[b];
  }
}

CString PrintValue(const Printer& print, const Three& t, Kind kind, int i) {
  switch (kind) {
    case Kind::Integer: return print(t.l[i]);
    case Kind::Real: return print(t.d[i]);
    default: return print(t.s[i]);
  }
}

// Start, end and step: "/v" for each term not beyond the end. A step that
// is not positive would never reach the end: the start alone is listed.
CString Series(const Printer& print, long valueType, const _UValue& value) {
  CString text;
  if (valueType == CHAR_FLOAT) {
    const float start = value.f3.fValue1, end = value.f3.fValue2, step = value.f3.fValue3;
    // A single value is printed without the leading slash that the terms of a series carry.
    if (start == end) return print(static_cast<double>(start));
    // Written as a negation so that a NaN step is caught here too.
    if (!(step > 0.0f)) return start <= end ? "/" + print(static_cast<double>(start)) : CString();
    float v = start;
    // With 1, 2 and 0.5 and "%g" this gives "/1/1.5/2". The limit on terms also ends the loop when
    // the step is too small to change v.
    for (int terms = 0; v <= end && terms < CCharactListCtrl::kMaxSeriesTerms; ++terms, v += step)
      text += "/" + print(static_cast<double>(v));
    return text;
  }
  const Three t = ThreeOf(valueType, value);
  // In 64 bits, adding the step to a value near the top of a 32-bit long cannot overflow and start
  // the series again from below.
  const std::int64_t start = t.l[0], end = t.l[1], step = t.l[2];
  if (start == end) return print(static_cast<long>(start));
  if (step <= 0) return start <= end ? "/" + print(static_cast<long>(start)) : CString();
  std::int64_t v = start;
  // With 1, 10 and 4 this gives "/1/5/9"; a start beyond the end gives an empty text.
  for (int terms = 0; v <= end && terms < CCharactListCtrl::kMaxSeriesTerms; ++terms, v += step)
    text += "/" + print(static_cast<long>(v));
  return text;
}

CString Slashed(CString text) {
  ReplaceCharacter(text, ';', '/');
  return text;
}

// The list text of the bounds-and-list and list special types.
CString ListText(long valueType, const _UValue& value, bool withStrings) {
  switch (valueType) {
    case CHAR_LONG: return Bounded(value.l3.szOther, sizeof value.l3.szOther);
    case CHAR_FLOAT: return Bounded(value.f3.szOther, sizeof value.f3.szOther);
    case CHAR_SHORT: return Bounded(value.n3.szOther, sizeof value.n3.szOther);
    // For strings, an empty result can mean that the caller did not ask for them, not only that
    // the field is empty.
    case CHAR_STRING: return withStrings ? Bounded(value.sz3.szOther, sizeof value.sz3.szOther) : CString();
    default: return CString();
  }
}

bool IsOneOf(long valueType, std::initializer_list<long> types) {
  for (long t : types)
    if (t == valueType) return true;
  return false;
}

}  // namespace

// A pair of value type and special type without a text gives an empty string, not an error.
CString CCharactListCtrl::FormatCharact(long valueType, short specialType, const CString& format, _UValue& value) {
  const Kind kind = KindOf(valueType);
  const Printer print(format, kind);
  // Value type 4 and CHAR_FLOAT_ONLY have no three-value layout, so they are printed only as
  // single values.
  const bool three = IsOneOf(valueType, {CHAR_LONG, CHAR_FLOAT, CHAR_STRING, CHAR_SHORT});
  switch (specialType) {
    case CHAR_ONE_VALUE:
      switch (valueType) {
        case CHAR_LONG: case CHAR_FLOAT_ONLY: return print(static_cast<long>(value.lValue));
        case CHAR_FLOAT: return print(static_cast<double>(value.fValue));
        case 4: case CHAR_STRING: return print(Bounded(value.szValue, sizeof value.szValue));
        case CHAR_SHORT: return print(static_cast<long>(value.nValue));
        default: return CString();
      }
    case 512:
    case 1024: {
      if (!three) return CString();
      const Three t = ThreeOf(valueType, value);
      // 512 uses the first two values and 1024 all three. Equal values collapse to one: with 1024,
      // 5, 5, 5 gives "5", but 5, 5, 7 gives "5/5/7".
      const int count = specialType == 512 ? 2 : 3;
      bool same = true;
      for (int i = 1; i < count; ++i) same = same && Equal(t, kind, 0, i);
      if (same) return PrintValue(print, t, kind, 0);
      CString text = PrintValue(print, t, kind, 0);
      for (int i = 1; i < count; ++i) text += "/" + PrintValue(print, t, kind, i);
      return text;
    }
    case CHAR_INTERVAL: {
      if (!three) return CString();
      const Three t = ThreeOf(valueType, value);
      if (Equal(t, kind, 0, 1)) return PrintValue(print, t, kind, 0);
      return PrintValue(print, t, kind, 0) + " " + kelvane::ModuleString(IDS_TO) + " " + PrintValue(print, t, kind, 1);
    }
    case CHAR_SERIES:
      if (!IsOneOf(valueType, {CHAR_LONG, CHAR_FLOAT, CHAR_SHORT})) return CString();
      return Series(print, valueType, value);
    case CHAR_BOUNDS_AND_LIST: {
      if (!IsOneOf(valueType, {CHAR_LONG, CHAR_FLOAT, CHAR_SHORT})) return CString();
      const Three t = ThreeOf(valueType, value);
      const CString list = ListText(valueType, value, false);
      // The list stands between the bounds: 1 and 9 with "3;5" give "1/3/5/9", and with an empty
      // list "1/9".
      CString text = PrintValue(print, t, kind, 0) + "/";
      if (!list.IsEmpty()) text += Slashed(list) + "/";
      return text + PrintValue(print, t, kind, 1);
    }
    case CHAR_LIST:
      if (!three) return CString();
      // The list is shown as stored apart from its separators; the print format is not applied to
      // it.
      return Slashed(ListText(valueType, value, true));
    default:
      return CString();
  }
}

// ---- The list ----

BEGIN_MESSAGE_MAP(CCharactListCtrl, CRowlex)
  ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnclick)
  ON_WM_PAINT()
  ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGING, OnItemchanging)
END_MESSAGE_MAP()

CCharactListCtrl::CCharactListCtrl() { SetCompareProcForSorting(&CCharactListCtrl::CompareProc); }

BOOL CCharactListCtrl::RestorePersistStorage() {
  // When the base class reports success, the default columns below are not added.
  if (CRowlex::RestorePersistStorage()) return TRUE;
  static const struct {
    UINT heading;
    // The first column has width 0, so the name is held as the item's text without being seen. The
    // order must agree with the indexes in InsertCharact and CompareProc.
    int width, subItem;
  } kColumns[] = {{26200, 0, -1}, {26201, 300, 1}, {26202, 100, 2}, {26252, 40, 3}};
  int index = 0;
  for (const auto& column : kColumns)
    InsertColumn(index++, kelvane::ModuleString(column.heading), LVCFMT_LEFT, column.width, column.subItem);
  return TRUE;
}

BOOL CCharactListCtrl::InsertCharact(_SCaract* record) {
  if (!record) return FALSE;
  const CString value = FormatCharact(record->lModelType, record->nModelSpecialType, record->sFormat, record->uValue);
  LVITEM item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  item.iItem = GetItemCount();
  item.pszText = const_cast<char*>(record->sName.GetString());
  // Only the address is kept; the record is neither copied nor deleted here.
  item.lParam = reinterpret_cast<LPARAM>(record);
  // The returned row is used for the other columns, as the control may place the item elsewhere
  // than asked.
  const int row = InsertItem(&item);
  if (row == -1) return FALSE;
  CString shown, index;
  shown.Format("%s  %s", value.GetString(), record->sUnit.GetString());
  index.Format("%d", static_cast<int>(record->nIndex));
  // A failure here returns FALSE but leaves the row in the list, with the remaining columns unset.
  return SetItemText(row, 1, record->sLabel) && SetItemText(row, 2, shown) && SetItemText(row, 3, index);
}

int CALLBACK CCharactListCtrl::CompareProc(LPARAM first, LPARAM second, LPARAM column) {
  const auto* a = reinterpret_cast<const _SCaract*>(CRowlex::GetLParam(first));
  const auto* b = reinterpret_cast<const _SCaract*>(CRowlex::GetLParam(second));
  // A row without a record compares equal to every other.
  if (!a || !b) return 0;
  switch (column) {
    case 0: return a->sName.CompareNoCase(b->sName);
    case 1: return a->sLabel.CompareNoCase(b->sLabel);
    case 2: return a->sUnit.CompareNoCase(b->sUnit);
    case 3: {
      const std::int16_t x = a->nIndex, y = b->nIndex;
      return x < y ? -1 : x > y ? 1 : 0;
    }
    default: return 0;
  }
}

BOOL CCharactListCtrl::OnColumnclick(NMHDR* header, LRESULT* result) {
  Sort(static_cast<short>(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem), FALSE);
  *result = 0;
  // TRUE ends the handling here, so the parent window does not get the click.
  return TRUE;
}

void CCharactListCtrl::OnPaint() { CRowlex::OnPaint(); }

BOOL CCharactListCtrl::OnItemchanging(NMHDR* header, LRESULT* result) {
  CRowlex::OnItemChanging(header, result);
  *result = 0;
  // The zero result, set after the base class has run, allows the change whatever the base
  // answered; FALSE lets the notification go on to the parent.
  return FALSE;
}
