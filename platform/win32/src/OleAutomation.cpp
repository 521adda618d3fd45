// BSTR strings and VARIANT values with their conversions.
#include "win32/WinOleAuto.h"
#include "win32/WinText.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// ---- BSTR: a 4-byte length in bytes, then the characters and a NUL ----------

namespace {

// The BSTR handed out points just past this prefix, so BlockOf has to step back by the same amount
// before the length is read or the block is freed.
constexpr size_t kPrefix = sizeof(DWORD);

// Shared allocator behind the SysAlloc functions. The count is in bytes and leaves out the
// terminator. Null data gives zero-filled content instead of a failure; null comes back only for
// an oversized request or when malloc fails.
BSTR AllocBytes(const void* data, size_t bytes) {
  // The cap keeps the count within the 4-byte length field and leaves headroom, so adding the
  // prefix and terminator cannot wrap.
  if (bytes > 0x7FFFFFF0u) return nullptr;
  // Room for a whole NUL character after the bytes, however many there are.
  const size_t total = kPrefix + bytes + sizeof(OLECHAR) * 2;
  auto* block = static_cast<BYTE*>(std::malloc(total));
  if (!block) return nullptr;
  const DWORD length = static_cast<DWORD>(bytes);
  std::memcpy(block, &length, kPrefix);
  if (data)
    std::memcpy(block + kPrefix, data, bytes);
  else
    std::memset(block + kPrefix, 0, bytes);
  // When the byte count is not a multiple of the character size, a reader stepping by whole
  // characters first meets one that is part data. The second spare character makes sure a complete
  // zero one still follows.
  std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR) * 2);
  return reinterpret_cast<BSTR>(block + kPrefix);
}

BYTE* BlockOf(BSTR bstr) { return reinterpret_cast<BYTE*>(bstr) - kPrefix; }

size_t WideLength(const OLECHAR* psz) {
  size_t n = 0;
  while (psz[n]) ++n;
  return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) {
  if (!psz) return nullptr;
  return AllocBytes(psz, WideLength(psz) * sizeof(OLECHAR));
}

// Embedded NULs survive because the length comes from ui and not from a scan. A null strIn gives
// ui zeroed characters that the caller can fill in.
BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) { return AllocBytes(strIn, size_t(ui) * sizeof(OLECHAR)); }

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return AllocBytes(psz, len); }

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (!pbstr) return FALSE;
  // A null psz yields an allocated empty string, not a null BSTR. The new string is made before
  // the old one is freed, so psz may point into *pbstr, and a failed allocation leaves the old
  // string in place.
  BSTR fresh = psz ? SysAllocString(psz) : AllocBytes(nullptr, 0);
  if (!fresh) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, unsigned int len) {
  if (!pbstr) return FALSE;
  // Here a null psz gives len zeroed characters, since the null is passed on to AllocBytes;
  // SysReAllocString would give an empty string.
  BSTR fresh = SysAllocStringLen(psz, len);
  if (!fresh) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(BlockOf(bstrString));
}

// Reads the stored prefix instead of scanning for a NUL, so embedded NULs are counted. A null BSTR
// has length 0, the same as an empty one.
UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  DWORD length = 0;
  std::memcpy(&length, BlockOf(bstr), kPrefix);
  return length;
}

// The division drops a partial character at the end, which a string made by SysAllocStringByteLen
// can have.
UINT SysStringLen(BSTR pbstr) { return SysStringByteLen(pbstr) / sizeof(OLECHAR); }

namespace tv {

BSTR AnsiToBstr(const char* text) {
  if (!text) text = "";
  // With a length of -1 the returned count includes the terminating NUL, so the buffer has room
  // for the second call to write it, and WideLength leaves it out again. If the count comes back
  // as 0, the buffer stays a single NUL and the result is an empty BSTR.
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  std::wstring wide(n > 0 ? size_t(n) : 1, L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  return SysAllocStringLen(wide.c_str(), static_cast<UINT>(WideLength(wide.c_str())));
}

// Works on c_str(), so the text is taken up to its first embedded NUL.
BSTR AnsiToBstr(const std::string& text) { return AnsiToBstr(text.c_str()); }

// Converts up to the first NUL and does not consult the stored length, so plain wide strings are
// accepted too. Null, empty and unconvertible input all give an empty string.
std::string BstrToAnsi(const OLECHAR* bstr) {
  if (!bstr || !*bstr) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, bstr, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string text(size_t(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, bstr, -1, text.data(), n, nullptr, nullptr);
  // The count n covers the terminating NUL, which must not remain inside the std::string, where it
  // would count towards size() and upset comparisons.
  text.resize(std::strlen(text.c_str()));
  return text;
}

}  // namespace tv

// ---- VARIANT ----------------------------------------------------------------

void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  std::memset(pvarg, 0, sizeof *pvarg);
  pvarg->vt = VT_EMPTY;
}

// Releases what the variant owns and leaves it VT_EMPTY. A by-reference variant owns nothing, so
// the data it points at is left alone. When the type is refused, the variant stays as it was.
HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  if (!(pvarg->vt & VT_BYREF)) {
    switch (pvarg->vt) {
      case VT_BSTR: SysFreeString(pvarg->bstrVal); break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        // A VT_DISPATCH value is released through punkVal as well, which relies on IDispatch
        // deriving from IUnknown and on both pointers sharing the union.
        if (pvarg->punkVal) pvarg->punkVal->Release();
        break;
      default:
        if (!(pvarg->vt & VT_ARRAY) && (pvarg->vt & VT_TYPEMASK) > VT_UINT) return DISP_E_BADVARTYPE;
        break;
    }
  }
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  // The new content is secured in a local before the destination is cleared. Running out of memory
  // therefore leaves the destination unchanged, and clearing it cannot destroy an object that both
  // variants refer to.
  VARIANT copy = *pvargSrc;
  if (!(copy.vt & VT_BYREF)) {
    if (copy.vt == VT_BSTR && copy.bstrVal) {
      // Copying by byte length keeps embedded NULs and an odd last byte, which SysAllocString
      // would lose.
      copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(pvargSrc->bstrVal),
                                           SysStringByteLen(pvargSrc->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) && copy.punkVal) {
      copy.punkVal->AddRef();
    }
  }
  const HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    if (copy.vt == VT_BSTR) SysFreeString(copy.bstrVal);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

namespace {

// The value a by-reference variant points at, as a plain (borrowed) variant.
std::optional<VARIANT> Dereferenced(const VARIANT& v) {
  // The result is a bitwise copy, so its string or interface still belongs to the source. Callers
  // must not clear it and must copy whatever they want to keep.
  if (!(v.vt & VT_BYREF)) return v;
  // A null reference is refused here, before the cases below read through the typed pointers.
  if (!v.byref) return std::nullopt;
  VARIANT out;
  VariantInit(&out);
  out.vt = static_cast<VARTYPE>(v.vt & ~VT_BYREF);
  switch (out.vt) {
    case VT_I1: out.cVal = *v.pcVal; break;
    case VT_UI1: out.bVal = *v.pbVal; break;
    case VT_I2: out.iVal = *v.piVal; break;
    case VT_UI2: out.uiVal = *v.puiVal; break;
    case VT_I4: out.lVal = *v.plVal; break;
    case VT_UI4: out.ulVal = *v.pulVal; break;
    case VT_INT: out.intVal = *v.pintVal; break;
    case VT_UINT: out.uintVal = *v.puintVal; break;
    case VT_I8: out.llVal = *v.pllVal; break;
    case VT_UI8: out.ullVal = *v.pullVal; break;
    case VT_R4: out.fltVal = *v.pfltVal; break;
    case VT_R8: out.dblVal = *v.pdblVal; break;
    case VT_DATE: out.date = *v.pdate; break;
    case VT_CY: out.cyVal = *v.pcyVal; break;
    case VT_BOOL: out.boolVal = *v.pboolVal; break;
    case VT_ERROR: out.scode = *v.pscode; break;
    case VT_BSTR: out.bstrVal = *v.pbstrVal; break;
    case VT_DISPATCH: out.pdispVal = *v.ppdispVal; break;
    case VT_UNKNOWN: out.punkVal = *v.ppunkVal; break;
    // The VARIANT pointed at may be a reference itself, so the recursion follows the chain until
    // it reaches a plain value or a null link.
    case VT_VARIANT: return v.pvarVal ? Dereferenced(*v.pvarVal) : std::nullopt;
    default: return std::nullopt;
  }
  return out;
}

}  // namespace

HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (!pvarDest || !pvargSrc) return E_INVALIDARG;
  const auto value = Dereferenced(*pvargSrc);
  if (!value) return DISP_E_BADVARTYPE;
  VARIANT plain = *value;
  // VariantCopy duplicates the borrowed string or adds a reference, so the destination ends up
  // owning its content.
  return VariantCopy(pvarDest, &plain);
}

// ---- Conversions ------------------------------------------------------------

namespace {

// A value between its source and target forms.
struct Scalar {
  // The kind tells which field is valid: i for Integer and Currency, u for Unsigned, d for Real, b
  // for Boolean and text for Text. Currency keeps its value scaled by 10000, so 1.5 is held as i =
  // 15000.
  enum Kind { Empty, Integer, Unsigned, Real, Boolean, Currency, Text } kind = Empty;
  long long i = 0;
  unsigned long long u = 0;
  double d = 0;
  bool b = false;
  std::string text;  // code page text, for Text
};

// True counts as -1, in line with VARIANT_TRUE. Text falls into the default and would read as 0,
// so it has to go through Numeric first.
double AsDouble(const Scalar& s) {
  switch (s.kind) {
    case Scalar::Integer: return double(s.i);
    case Scalar::Unsigned: return double(s.u);
    case Scalar::Real: return s.d;
    case Scalar::Boolean: return s.b ? -1.0 : 0.0;
    case Scalar::Currency: return double(s.i) / 10000.0;
    default: return 0.0;
  }
}

// Text as the C locale reads numbers; blanks around it are allowed.
std::optional<double> ParseNumber(const std::string& text) {
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  if (!*begin) return std::nullopt;
  // The decimal separator strtod expects depends on the locale. uselocale switches only the
  // calling thread, and the previous locale is put back right after the call. If newlocale fails,
  // the number is read in the current locale.
  locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  locale_t old = c ? uselocale(c) : static_cast<locale_t>(0);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  if (c) {
    uselocale(old);
    freelocale(c);
  }
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Leftover characters make the whole text invalid: " 12 " gives 12, while "12abc" gives no
  // value.
  if (!end || *end || end == begin) return std::nullopt;
  // Text such as "1e999" overflows to infinity, and strtod also accepts "inf" and "nan"; none of
  // these counts as a number here.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

bool EqualsNoCase(const std::string& a, const char* b) { return tv::AnsiCompareNoCase(a, b) == 0; }

// Text, numbers and booleans to one numeric scalar (text is parsed).
HRESULT Numeric(const Scalar& in, Scalar& out) {
  if (in.kind != Scalar::Text) {
    out = in;
    return S_OK;
  }
  // The boolean words are tried before number parsing, in any letter case but without trimming, so
  // blanks are tolerated only around numbers.
  if (EqualsNoCase(in.text, "True") || EqualsNoCase(in.text, "#TRUE#")) {
    out = Scalar{Scalar::Boolean, 0, 0, 0, true, {}};
    return S_OK;
  }
  if (EqualsNoCase(in.text, "False") || EqualsNoCase(in.text, "#FALSE#")) {
    out = Scalar{Scalar::Boolean, 0, 0, 0, false, {}};
    return S_OK;
  }
  const auto value = ParseNumber(in.text);
  if (!value) return DISP_E_TYPEMISMATCH;
  out = Scalar{};
  out.kind = Scalar::Real;
  out.d = *value;
  return S_OK;
}

// Rounds halves to the even neighbour, as the original's conversions do.
double RoundEven(double x) { return std::nearbyint(x); }

// Brings a scalar into the range lo to hi or reports DISP_E_OVERFLOW. Integer and Unsigned values
// are compared as integers, because a double cannot hold every 64-bit value exactly.
HRESULT ToInteger(const Scalar& in, long long lo, unsigned long long hi, long long& out, bool unsignedTarget) {
  Scalar n;
  if (const HRESULT hr = Numeric(in, n); FAILED(hr)) return hr;
  switch (n.kind) {
    case Scalar::Empty: out = 0; return S_OK;
    case Scalar::Boolean:
      // True is all bits set in the target's width.
      out = n.b ? (unsignedTarget ? static_cast<long long>(hi) : -1) : 0;
      return S_OK;
    case Scalar::Integer:
      // The n.i > 0 test protects the cast: a value of -1 would turn into the largest unsigned
      // number and wrongly appear to exceed hi.
      if (n.i < lo || (n.i > 0 && static_cast<unsigned long long>(n.i) > hi)) return DISP_E_OVERFLOW;
      out = n.i;
      return S_OK;
    case Scalar::Unsigned:
      if (n.u > hi) return DISP_E_OVERFLOW;
      out = static_cast<long long>(n.u);
      return S_OK;
    default: {
      // Rounding comes before the range check. For a VT_UI1 target 2.5 gives 2 and 3.5 gives 4;
      // 255.4 still fits, but 255.5 becomes 256 and overflows.
      const double r = RoundEven(AsDouble(n));
      // For a 64-bit target double(hi) rounds up to 2 to the power 63, so comparing with it would
      // let exactly that value through. The last test stops it, since casting it to long long is
      // undefined.
      if (r < double(lo) || r > double(hi) || r >= 9.2233720368547758e18) return DISP_E_OVERFLOW;
      out = static_cast<long long>(r);
      return S_OK;
    }
  }
}

HRESULT ToReal(const Scalar& in, double& out) {
  Scalar n;
  if (const HRESULT hr = Numeric(in, n); FAILED(hr)) return hr;
  out = AsDouble(n);
  return S_OK;
}

std::string FormatReal(double value, int digits) {
  char text[64];
  locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  locale_t old = c ? uselocale(c) : static_cast<locale_t>(0);
  // The G format drops trailing zeros and changes to exponent form once the exponent reaches the
  // digit count. With 15 digits, 0.5 prints as "0.5" and 1e15 as "1E+15".
  std::snprintf(text, sizeof text, "%.*G", digits, value);
  if (c) {
    uselocale(old);
    freelocale(c);
  }
  return text;
}

std::string ToText(const Scalar& in, USHORT flags, bool single) {
  switch (in.kind) {
    case Scalar::Empty: return {};
    case Scalar::Text: return in.text;
    case Scalar::Integer: return std::to_string(in.i);
    case Scalar::Unsigned: return std::to_string(in.u);
    case Scalar::Boolean:
      // Either spelling can be converted back: Numeric recognises the words as booleans, and "-1"
      // parses to the same number AsDouble gives for True.
      if (flags & VARIANT_ALPHABOOL) return in.b ? "True" : "False";
      return in.b ? "-1" : "0";
    case Scalar::Currency: return FormatReal(double(in.i) / 10000.0, 19);
    case Scalar::Real: return FormatReal(in.d, single ? 7 : 15);
  }
  return {};
}

HRESULT ValueProperty(IDispatch* dispatch, VARIANT& out);

// The source as a scalar; by-reference values are read through.
HRESULT Decode(const VARIANT& source, USHORT flags, Scalar& out) {
  const auto value = Dereferenced(source);
  if (!value) return DISP_E_BADVARTYPE;
  const VARIANT& v = *value;
  out = Scalar{};
  switch (v.vt) {
    // An empty variant decodes to the Empty kind, which later becomes 0, false or an empty string.
    // VT_NULL has no such default and is refused.
    case VT_EMPTY: return S_OK;
    case VT_NULL: return DISP_E_TYPEMISMATCH;
    case VT_I1: out.kind = Scalar::Integer, out.i = v.cVal; return S_OK;
    case VT_I2: out.kind = Scalar::Integer, out.i = v.iVal; return S_OK;
    case VT_I4: out.kind = Scalar::Integer, out.i = v.lVal; return S_OK;
    case VT_INT: out.kind = Scalar::Integer, out.i = v.intVal; return S_OK;
    case VT_I8: out.kind = Scalar::Integer, out.i = v.llVal; return S_OK;
    case VT_ERROR: out.kind = Scalar::Integer, out.i = v.scode; return S_OK;
    case VT_UI1: out.kind = Scalar::Unsigned, out.u = v.bVal; return S_OK;
    case VT_UI2: out.kind = Scalar::Unsigned, out.u = v.uiVal; return S_OK;
    case VT_UI4: out.kind = Scalar::Unsigned, out.u = v.ulVal; return S_OK;
    case VT_UINT: out.kind = Scalar::Unsigned, out.u = v.uintVal; return S_OK;
    case VT_UI8: out.kind = Scalar::Unsigned, out.u = v.ullVal; return S_OK;
    case VT_R4: out.kind = Scalar::Real, out.d = v.fltVal; return S_OK;
    case VT_R8: out.kind = Scalar::Real, out.d = v.dblVal; return S_OK;
    case VT_DATE: out.kind = Scalar::Real, out.d = v.date; return S_OK;
    case VT_CY: out.kind = Scalar::Currency, out.i = v.cyVal.int64; return S_OK;
    case VT_BOOL: out.kind = Scalar::Boolean, out.b = v.boolVal != VARIANT_FALSE; return S_OK;
    case VT_BSTR: out.kind = Scalar::Text, out.text = tv::BstrToAnsi(v.bstrVal); return S_OK;
    case VT_DISPATCH: {
      // An object is converted through its default property, unless the caller rules that out with
      // VARIANT_NOVALUEPROP.
      if ((flags & VARIANT_NOVALUEPROP) || !v.pdispVal) return DISP_E_TYPEMISMATCH;
      VARIANT property;
      VariantInit(&property);
      HRESULT hr = ValueProperty(v.pdispVal, property);
      // A property that yields another plain VT_DISPATCH is refused instead of being followed. The
      // decoded scalar holds its own copy of any text, so clearing the property afterwards does
      // not affect it.
      if (SUCCEEDED(hr)) hr = property.vt == VT_DISPATCH ? DISP_E_TYPEMISMATCH : Decode(property, flags, out);
      VariantClear(&property);
      return hr;
    }
    default: return DISP_E_TYPEMISMATCH;
  }
}

HRESULT ValueProperty(IDispatch* dispatch, VARIANT& out) {
  // A property get on DISPID_VALUE without arguments asks for the object's default member. The
  // caller initialises out beforehand and clears it afterwards.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  return dispatch->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &out, nullptr, nullptr);
}

HRESULT EncodeInteger(const Scalar& s, VARTYPE vt, VARIANT& out) {
  struct Range {
    long long lo;
    unsigned long long hi;
    bool isUnsigned;
  };
  Range r{};
  switch (vt) {
    case VT_I1: r = {-128, 127, false}; break;
    case VT_UI1: r = {0, 255, true}; break;
    case VT_I2: r = {-32768, 32767, false}; break;
    case VT_UI2: r = {0, 65535, true}; break;
    case VT_I4:
    case VT_INT:
    case VT_ERROR: r = {std::numeric_limits<int32_t>::min(), 0x7FFFFFFFull, false}; break;
    case VT_UI4:
    case VT_UINT: r = {0, 0xFFFFFFFFull, true}; break;
    case VT_I8: r = {std::numeric_limits<long long>::min(), 0x7FFFFFFFFFFFFFFFull, false}; break;
    case VT_UI8: r = {0, 0x7FFFFFFFFFFFFFFFull, true}; break;
    default: return DISP_E_BADVARTYPE;
  }
  long long value = 0;
  // Range checking happens before out is touched, so the narrowing casts below only see values
  // accepted for vt. For VT_UI1 a True becomes 255, while an Integer of -1 overflows.
  if (const HRESULT hr = ToInteger(s, r.lo, r.hi, value, r.isUnsigned); FAILED(hr)) return hr;
  VariantInit(&out);
  out.vt = vt;
  switch (vt) {
    case VT_I1: out.cVal = static_cast<CHAR>(value); break;
    case VT_UI1: out.bVal = static_cast<BYTE>(value); break;
    case VT_I2: out.iVal = static_cast<SHORT>(value); break;
    case VT_UI2: out.uiVal = static_cast<USHORT>(value); break;
    case VT_I4: out.lVal = static_cast<LONG>(value); break;
    case VT_INT: out.intVal = static_cast<INT>(value); break;
    case VT_ERROR: out.scode = static_cast<SCODE>(value); break;
    case VT_UI4: out.ulVal = static_cast<ULONG>(value); break;
    case VT_UINT: out.uintVal = static_cast<UINT>(value); break;
    case VT_I8: out.llVal = value; break;
    default: out.ullVal = static_cast<ULONGLONG>(value); break;
  }
  return S_OK;
}

// Each case writes out only after its conversion has succeeded, so a failure leaves it as the
// caller initialised it. Types without a case here go to EncodeInteger, which refuses those it has
// no range for.
HRESULT Encode(const Scalar& s, USHORT flags, VARTYPE vt, VARIANT& out) {
  switch (vt) {
    case VT_EMPTY: VariantInit(&out); return S_OK;
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
      double d = 0;
      if (const HRESULT hr = ToReal(s, d); FAILED(hr)) return hr;
      // Checked before the cast, because converting a double beyond the float range is undefined;
      // 1e39 is refused here for VT_R4 but accepted for VT_R8.
      if (vt == VT_R4 && std::fabs(d) > FLT_MAX) return DISP_E_OVERFLOW;
      VariantInit(&out);
      out.vt = vt;
      if (vt == VT_R4)
        out.fltVal = static_cast<float>(d);
      else if (vt == VT_R8)
        out.dblVal = d;
      else
        out.date = d;
      return S_OK;
    }
    case VT_CY: {
      Scalar n;
      if (const HRESULT hr = Numeric(s, n); FAILED(hr)) return hr;
      long long units = 0;
      // A Currency scalar already holds ten-thousandths, so the integer is taken over as is; a
      // detour through double could lose low digits of large amounts.
      if (n.kind == Scalar::Currency) {
        units = n.i;
      } else {
        // The amount is rounded to four decimals: 1.23456 scales to 12345.6 and is stored as
        // 12346, which stands for 1.2346.
        const double scaled = RoundEven(AsDouble(n) * 10000.0);
        if (std::fabs(scaled) >= 9.2233720368547758e18) return DISP_E_OVERFLOW;
        units = static_cast<long long>(scaled);
      }
      VariantInit(&out);
      out.vt = VT_CY;
      out.cyVal.int64 = units;
      return S_OK;
    }
    case VT_BOOL: {
      Scalar n;
      if (const HRESULT hr = Numeric(s, n); FAILED(hr)) return hr;
      VariantInit(&out);
      out.vt = VT_BOOL;
      // Any nonzero number is true, without rounding first, so 0.1 gives VARIANT_TRUE.
      out.boolVal = (n.kind == Scalar::Boolean ? n.b : AsDouble(n) != 0.0) ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    }
    case VT_BSTR: {
      BSTR text = tv::AnsiToBstr(ToText(s, flags, false));
      if (!text) return E_OUTOFMEMORY;
      VariantInit(&out);
      out.vt = VT_BSTR;
      out.bstrVal = text;
      return S_OK;
    }
    default: return EncodeInteger(s, vt, out);
  }
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  // Only the source may be by-reference; the target has to be a plain type.
  if (vt & (VT_BYREF | VT_ARRAY | VT_VECTOR)) return DISP_E_BADVARTYPE;
  VARIANT result;
  VariantInit(&result);
  HRESULT hr = S_OK;
  const VARTYPE from = static_cast<VARTYPE>(pvarSrc->vt & ~VT_BYREF);
  // A by-reference source of the same type does not take this shortcut, because the copy would
  // still be a reference where the caller asked for a value.
  if (vt == VT_VARIANT || (vt == from && !(pvarSrc->vt & VT_BYREF))) {
    hr = VariantCopy(&result, pvarSrc);
  } else if (vt == VT_NULL) {
    hr = from == VT_NULL ? S_OK : DISP_E_TYPEMISMATCH;
    result.vt = VT_NULL;
  } else if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
    const auto value = Dereferenced(*pvarSrc);
    if (!value || (value->vt != VT_DISPATCH && value->vt != VT_UNKNOWN)) {
      hr = DISP_E_TYPEMISMATCH;
    } else if (!value->punkVal) {
      // A null object has nothing to query and converts to a null pointer of the requested type.
      result.vt = vt;
    } else {
      void* object = nullptr;
      // A successful QueryInterface has already added a reference, which result takes over, so no
      // AddRef follows.
      hr = value->punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : tv::kIidUnknown, &object);
      if (SUCCEEDED(hr)) {
        result.vt = vt;
        result.punkVal = static_cast<IUnknown*>(object);
      } else {
        hr = DISP_E_TYPEMISMATCH;
      }
    }
  } else {
    Scalar scalar;
    // The remaining conversions pass through a Scalar. The string "12.5" asked for as VT_I4 is
    // decoded as Text, parsed to the Real 12.5 and rounded to the even neighbour 12.
    hr = Decode(*pvarSrc, wFlags, scalar);
    if (SUCCEEDED(hr)) hr = Encode(scalar, wFlags, vt, result);
  }
  // The destination has not been touched at this point, so a failed conversion leaves its old
  // value intact.
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  // The source may be the destination: it is cleared only now.
  VariantClear(pvargDest);
  *pvargDest = result;
  return S_OK;
}

// The locale id has no effect; the conversion follows the same rules as VariantChangeType.
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID, USHORT wFlags, VARTYPE vt) {
  return VariantChangeType(pvargDest, pvarSrc, wFlags, vt);
}
