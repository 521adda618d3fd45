// VARIANT conversions and COleVariant, as the control wrappers use them.
#include <afxdisp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The caller owns the BSTR and must clear the VARIANT. Copying the struct copies only the pointer,
// so just one of the copies may be cleared.
VARIANT Text(const char* text) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = tv::AnsiToBstr(text);
  return v;
}

VARIANT Real(double d) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = d;
  return v;
}

}  // namespace

TEST(Variant, TextAndNumbersConvertBothWays) {
  struct Case {
    VARIANT source;
    VARTYPE target;
    HRESULT result;
    std::string text;  // the target as text again, for comparison
  };
  // The overflow cases lie just or far outside the target: 70000 is above the 32767 of VT_I2,
  // 1e300 is beyond a float, and -1 does not fit an unsigned byte. "True" comes back as "-1"
  // because VARIANT_TRUE is -1.
  Case cases[] = {
      {Text("123"), VT_I4, S_OK, "123"},
      {Text(" 2.5 "), VT_R8, S_OK, "2.5"},
      {Text("00123"), VT_I2, S_OK, "123"},
      {Text("abc"), VT_I4, DISP_E_TYPEMISMATCH, ""},
      {Text(""), VT_R8, DISP_E_TYPEMISMATCH, ""},
      {Text("70000"), VT_I2, DISP_E_OVERFLOW, ""},
      {Text("True"), VT_BOOL, S_OK, "-1"},
      {Real(2.5), VT_I4, S_OK, "2"},  // halves round to even
      {Real(3.5), VT_I4, S_OK, "4"},
      {Real(0.1), VT_BSTR, S_OK, "0.1"},
      {Real(1e300), VT_R4, DISP_E_OVERFLOW, ""},
      {Real(-1), VT_UI1, DISP_E_OVERFLOW, ""},
  };
  for (Case& c : cases) {
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(&out, &c.source, 0, c.target), c.result) << c.text;
    if (SUCCEEDED(c.result)) {
      EXPECT_EQ(out.vt, c.target);
      // Source and destination are the same VARIANT here, so the conversion in place is tested
      // too.
      EXPECT_EQ(VariantChangeType(&out, &out, 0, VT_BSTR), S_OK);
      EXPECT_EQ(tv::BstrToAnsi(out.bstrVal), c.text);
    } else {
      EXPECT_EQ(out.vt, VT_EMPTY);  // the destination is left alone
    }
    VariantClear(&out);
    // The table's texts are freed case by case. out needs its own VariantClear because by now it
    // may hold a BSTR.
    VariantClear(&c.source);
  }
}

TEST(Variant, BstrKeepsItsLengthAndCodePageText) {
  BSTR text = tv::AnsiToBstr("Måler");
  EXPECT_EQ(SysStringLen(text), 5u);
  // The byte length leaves out the terminator and depends on the size of OLECHAR, so it is not
  // written as a fixed number.
  EXPECT_EQ(SysStringByteLen(text), 5u * sizeof(OLECHAR));
  EXPECT_EQ(tv::BstrToAnsi(text), "M\xE5ler");
  BSTR bytes = SysAllocStringByteLen("ab", 2);
  EXPECT_EQ(SysStringByteLen(bytes), 2u);
  SysFreeString(bytes);
  SysFreeString(text);
  SysFreeString(nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
}

TEST(Variant, COleVariantOwnsAndConverts) {
  COleVariant name("Stykkliste");
  COleVariant copy = name;
  EXPECT_TRUE(copy == name);
  // Equal in content but at different addresses: each COleVariant frees its own string, and a
  // shared one would be freed twice.
  EXPECT_NE(copy.bstrVal, name.bstrVal);
  COleVariant number(LONG(42));
  number.ChangeType(VT_BSTR);
  EXPECT_EQ(tv::BstrToAnsi(number.bstrVal), "42");
  // Any nonzero short becomes VARIANT_TRUE, so the stored value is -1 and not the 1 passed in.
  COleVariant flag(short(1), VT_BOOL);
  EXPECT_EQ(flag.vt, VT_BOOL);
  EXPECT_EQ(flag.boolVal, VARIANT_TRUE);
  bool thrown = false;
  try {
    name.ChangeType(VT_I4);
  } catch (COleException* e) {
    thrown = true;
    EXPECT_EQ(e->m_sc, DISP_E_TYPEMISMATCH);
    e->Delete();
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(name.vt, VT_BSTR);  // unchanged after the refusal
}

TEST(Variant, ClassIdsAsText) {
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromString(L"{b0475003-7740-11d1-bdc3-0020af9f8e6e}", &clsid), S_OK);
  OLECHAR text[39];
  // The text is 38 characters and the count includes the terminator, so 39 just fits. With room
  // for 38 the function returns 0.
  EXPECT_EQ(StringFromGUID2(clsid, text, 39), 39);
  EXPECT_EQ(std::wstring(text), L"{B0475003-7740-11D1-BDC3-0020AF9F8E6E}");
  EXPECT_EQ(StringFromGUID2(clsid, text, 38), 0);
  // Braces are required, G is no hex digit, and nothing may follow the closing brace.
  for (const wchar_t* bad : {L"", L"B0475003-7740-11D1-BDC3-0020AF9F8E6E", L"{B0475003-7740-11D1-BDC3-0020AF9F8E6G}",
                             L"{B0475003-7740-11D1-BDC3-0020AF9F8E6E}x"})
    EXPECT_EQ(CLSIDFromString(bad, &clsid), CO_E_CLASSSTRING) << bad;
}
