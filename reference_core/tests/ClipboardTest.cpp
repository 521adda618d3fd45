// The clipboard formats of the references: registration, the record put
// at once, the promises rendered on demand (from what was copied, also
// after the reference is gone) and read by another process.
#include <afxadv.h>
#include <afxole.h>

#include "KelvaneDb.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/ReferenceOleDataSource.h"
#include "kelvane/SimpleReference.h"
#include "testsupport/SecondProcess.h"
#include "win32/ByteIO.h"

#include <sstream>

namespace {

using kelvanetest::SampleDatabases;
using kelvanetest::ClipboardBytes;

// Fixture for the tests that put references on the clipboard, on top of the sample databases. OLE
// is started for each test because the promised formats go through an OLE data source. What a test
// leaves in the process is undone in TearDown, so the tests can run in any order.
class Clipboard : public SampleDatabases {
 protected:
  void SetUp() override {
    SampleDatabases::SetUp();
    ASSERT_TRUE(AfxOleInit());
  }
  // The clipboard is closed and OLE ended before the simulated OLE, clipboard and window state is
  // reset, and the databases go last. The text flag is a static of the data source, so a value of
  // 1 set by one test would otherwise change what CF_TEXT holds in the next.
  void TearDown() override {
    CloseClipboard();
    AfxOleTerm(FALSE);
    tv::ResetOle();
    tv::ResetClipboard();
    tv::ResetWindowManager();
    CReferenceOleDataSource::m_static_nClipboardText = 0;
    SampleDatabases::TearDown();
  }
};

// The format ids are statics of the class. Constructing a second reference must leave them as they
// were, and registering the same name again yields the same id, which is how the test finds out
// the name behind each static.
TEST(ClipboardFormats, EachNameIsRegisteredOnceAndTheExtendedKeyNameNever) {
  CReference first(nullptr, static_cast<short>(1));
  const WORD natif = CReference::m_cfPrivateNatif, key = CReference::m_cfPrivateKey;
  CReference second(nullptr, static_cast<short>(2));
  EXPECT_EQ(CReference::m_cfPrivateNatif, natif);
  EXPECT_EQ(CReference::m_cfPrivateKey, key);
  EXPECT_EQ(natif, RegisterClipboardFormat("Ulvarn Reference"));
  EXPECT_EQ(CReference::m_cfPrivateStringKey, RegisterClipboardFormat("Ulvarn Reference string key"));
  CExtendedReference a, b;
  EXPECT_EQ(a.GetNatifClipFormat(), b.GetNatifClipFormat());
  EXPECT_NE(a.GetNatifClipFormat(), natif);
  EXPECT_EQ(a.GetNatifClipFormat(), RegisterClipboardFormat("Ulvarn Extended Reference"));
  // A simple reference answers with the format of the base class, although its own class has a
  // static registered under a different name. Code that looks for user references on the clipboard
  // must therefore ask for the base format.
  CSimpleReference user;
  EXPECT_EQ(user.GetNatifClipFormat(), natif);
  EXPECT_EQ(CSimpleReference::m_cfPrivateNatif, RegisterClipboardFormat("Ulvarn Simple Reference"));
  char name[64] = {};
  EXPECT_GT(GetClipboardFormatName(key, name, sizeof name), 0);
  EXPECT_STREQ(name, "Ulvarn Reference key");
}

// With FALSE as the argument just the record is put on the clipboard, and CF_TEXT stays absent.
TEST_F(Clipboard, UserRecordGoesUnderTheReferenceFormatOnly) {
  CSimpleReference reference(admin_.get(), static_cast<short>(13));
  ASSERT_TRUE(reference.Load());
  reference.CopyToClipboard(FALSE);
  EXPECT_TRUE(IsClipboardFormatAvailable(CReference::m_cfPrivateNatif));
  EXPECT_FALSE(IsClipboardFormatAvailable(CSimpleReference::m_cfPrivateNatif));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  const std::string record = ClipboardBytes(CReference::m_cfPrivateNatif);
  ASSERT_GT(record.size(), 8u);
  // The record opens with a 32-bit zero followed by the id as a little-endian 16-bit number: 0x0D
  // 0x00 is 13, the id the reference was made with. The length is passed to std::string because
  // the literal contains NULs.
  EXPECT_EQ(record.substr(0, 6), std::string("\0\0\0\0\x0d\0", 6));
}

TEST_F(Clipboard, NumericKeysAndTheTextOfAReferenceWithoutProvider) {
  // The numeric key has the kind of reference in its high word, 2 for a simple and 1 for an
  // extended one, and the id in its low word. Id 17 is 0x0011, which gives 0x00020011; id -1
  // becomes 0xFFFF and must not spill its sign into the high word, hence 0x0001FFFF.
  const struct {
    bool extended;
    short id;
    std::uint32_t key;
  } cases[] = {{false, 17, 0x00020011}, {true, -1, 0x0001FFFF}};
  for (const auto& c : cases) {
    std::unique_ptr<CReference> reference;
    if (c.extended) reference = std::make_unique<CExtendedReference>(nullptr, c.id);
    else reference = std::make_unique<CSimpleReference>(nullptr, c.id);
    // With the flag at 1 CF_TEXT does not hold the displayed properties, which the tests that
    // leave it at 0 expect there.
    CReferenceOleDataSource::m_static_nClipboardText = 1;
    reference->CopyToClipboard(TRUE);
    const std::string key = ClipboardBytes(CReference::m_cfPrivateKey);
    ASSERT_EQ(key.size(), 4u);
    tv::ByteReader in(key.data(), key.size());
    EXPECT_EQ(in.U32(), c.key);
    // No provider can be loaded: the key is empty, the text one NUL.
    EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("\0", 1));
    EXPECT_EQ(ClipboardBytes(CReference::m_cfPrivateStringKey), std::string("\0", 1));
  }
}

// Renaming and then destroying the reference after the copy must not show in the formats, so the
// data source has to work from its own state and not from the caller's object.
TEST_F(Clipboard, PromisesRenderWhatWasCopiedAfterTheReferenceIsGone) {
  auto reference = std::make_unique<CExtendedReference>(catalogue_.get(), static_cast<short>(2));
  ASSERT_TRUE(reference->Get());
  reference->CopyToClipboard(TRUE);
  reference->SetName("CHANGED");
  reference.reset();
  // The string key starts with its length in one byte and has no closing NUL: 0x16 is 22, the 14
  // characters of "Quenor/Quenor/" plus the 8 of the name. CF_TEXT below has no length and ends
  // with a NUL instead.
  EXPECT_EQ(ClipboardBytes(CReference::m_cfPrivateStringKey), "\x16Quenor/Quenor/Q60C16-1");
  // The plain text is the displayed properties (by default the five keywords).
  EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("0\tQ60C16-1\tAutomatsikring C16 1-polet 6 kA\tQuenor\tQuenor") + '\0');
  EXPECT_GT(ClipboardBytes(CExtendedReference::m_cfPrivateNatif).size(), 60u);
}

// A source without a reference refuses the request and leaves the handle null, so the caller has
// no block to free.
TEST(ReferenceOleDataSource, WithoutAReferenceNothingIsRendered) {
  CReferenceOleDataSource source(nullptr);
  FORMATETC format{};
  format.cfFormat = CF_TEXT;
  HGLOBAL block = nullptr;
  EXPECT_FALSE(source.OnRenderGlobalData(&format, &block));
  EXPECT_EQ(block, nullptr);
}

// ---- Read by another process ----

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// The native record of an extended reference read as the record tables lay
// it out; the fields the test knows, one a line.
std::string ReadExtendedRecord(const std::string& record) {
  tv::ByteReader in(record.data(), record.size());
  // A string is a length byte and then its characters. The value 0xFF announces that the real
  // length follows in 16 bits, so a string of 255 characters or more takes three bytes before its
  // text.
  auto str = [&in] {
    std::size_t n = in.U8();
    if (n == 0xFF) n = in.U16();
    return in.FixedString(n).substr(0, n);
  };
  std::ostringstream out;
  out << "connection=" << in.U32() << "\n";
  out << "id=" << in.I16() << "\n";
  out << "type=" << in.U32() << "\n";
  out << "name=" << str() << "\n";
  str();                      // label
  // Fields of no interest are still read, as each read moves the position for the next one. The
  // comma operator runs its operands from left to right, which keeps the reads in record order.
  in.U32(), in.U32(), str();  // EAN base, EAN, image
  out << "catalogue id=" << in.I16() << "\n";
  out << "provider=" << str() << "\n";
  out << "catalogue=" << str() << "\n";
  str(), in.F32(), str();  // catalogue label, version, paper catalogue
  in.I16(), str(), str();  // category
  out << "price=" << str() << "\n";
  in.U16(), in.U32();  // status, enable flags
  out << "loaded=" << Hex(in.U16()) << "\n";
  in.I16(), str(), str();
  for (int i = 0; i < 6; ++i) str();
  str();  // panel names
  // A 16-bit count precedes this list of 32-bit values; an empty list is just the zero count.
  for (std::uint16_t n = in.U16(); n > 0; --n) in.U32();
  std::uint16_t behaviours = in.U16();
  out << "behaviours=" << behaviours << "\n";
  std::uint32_t addresses = 0;
  // Each behaviour is a 16-bit and a 32-bit value. The 32-bit ones are combined with OR, so the
  // one "addresses" line is 0 exactly when all of them are 0. The loop uses up the counter, which
  // is why it is printed beforehand.
  for (; behaviours > 0; --behaviours) in.U16(), addresses |= in.U32();
  out << "local=" << str() << "\n";
  str(), in.U16(), in.U16(), str();  // short label, unit, card, price 2
  out << "family=" << in.I16() << "\n";
  in.U16(), in.U16(), str(), in.U16(), str(), in.U16(), in.U16(), in.U16();
  out << "half modules=" << in.I16() << "\n";
  in.U16(), in.U16();  // terminal steps, class
  // Two reads in one output statement depend on the operands of << being evaluated from left to
  // right, as C++17 guarantees.
  out << "symbols=" << str() << "," << str() << "\n";
  str(), str();
  // The labels run 56, 57, 58, 60, 61: from the fourth value on the comparison adds 1, so 59 is
  // passed over.
  for (int i = 0; i < 5; ++i) out << "count" << (56 + i + (i >= 3)) << "=" << in.U16() << "\n";
  out << "addresses=" << addresses << "\n";
  // Nothing left over and no failed read means the field list above fits the record exactly. A
  // field added to or dropped from the record shows up here even if the values before it still
  // look right.
  out << "rest=" << in.remaining() << " ok=" << in.ok() << "\n";
  return out.str();
}

// Run in the second process only: reads the four formats and writes what
// it found.
TEST(KelvaneClipboardHelper, Reader) {
  // Without an output path the test was not started as the helper, and it skips itself in an
  // ordinary run.
  const char* out = tvtest::HelperOut();
  if (!out) GTEST_SKIP() << "helper of the cross-process clipboard test";
  const UINT natif = RegisterClipboardFormat("Ulvarn Extended Reference");
  const std::string key = ClipboardBytes(RegisterClipboardFormat("Ulvarn Reference key"));
  std::string report = ReadExtendedRecord(ClipboardBytes(natif));
  tv::ByteReader keyReader(key.data(), key.size());
  // A key of another size than four bytes is marked in the report, so that it fails the comparison
  // in the first process.
  report += "key=" + Hex(keyReader.U32()) + (key.size() == 4 ? "" : " size?") + "\n";
  report += "string key=" + ClipboardBytes(RegisterClipboardFormat("Ulvarn Reference string key")) + "\n";
  report += "text=" + ClipboardBytes(CF_TEXT) + "\n";
  // The report is handed over last. The first process stops serving promises as soon as the report
  // has content, so every clipboard read has to be finished by then.
  tv::ResetClipboard();
  tvtest::TellFirstProcess(out, report);
}

TEST_F(Clipboard, AnotherProcessReadsTheRecordKeysAndText) {
  CExtendedReference reference(catalogue_.get(), static_cast<short>(1));
  // Get and the three loads below decide which parts the record contains; the report expects the
  // resulting loaded-parts word, the symbols and one behaviour.
  ASSERT_TRUE(reference.Get());
  ASSERT_TRUE(reference.LoadProvider());
  ASSERT_TRUE(reference.LoadSymbols());
  ASSERT_TRUE(reference.SetBehavs());
  reference.CopyToClipboard(TRUE);

  const std::string out = tvtest::Folder("reader") + "/report.txt";
  const pid_t child = tvtest::StartSecondProcess("KelvaneClipboardHelper.Reader", out);
  ASSERT_GT(child, 0);
  // The promises are rendered here when the other process asks.
  const DWORD start = GetTickCount();
  // Promises are rendered by the process that made them, on a message, so it must keep dispatching
  // while the reader runs; merely waiting for the child would leave the reader without data. The
  // unsigned subtraction keeps the ten-second limit correct when the tick count wraps.
  while (tvtest::Slurp(out).empty() && GetTickCount() - start < 10000) {
    // The wait ends after 10 ms even without a message, so the report is also looked for when
    // nothing arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
  }
  EXPECT_EQ(tvtest::WaitSecondProcess(child), 0);
  // The closing NUL is part of the CF_TEXT block and is appended as a character, since a literal
  // alone would lose it.
  const std::string text = std::string("0\tQ60C10-1\tAutomatsikring C10 1-polet 6 kA\tQuenor\tQuenor") + '\0';
  // The expected key 00010001 is an extended reference (high word 1) with id 1.
  EXPECT_EQ(tvtest::Slurp(out),
            "connection=0\nid=1\ntype=1\nname=Q60C10-1\ncatalogue id=1\nprovider=Quenor\ncatalogue=Quenor\n"
            "price=98.50\nloaded=0000001B\nbehaviours=1"
            "\nlocal=EL 1301010\nfamily=1\nhalf modules=2\nsymbols=QDISJ1M,QDISJ1U\ncount56=0\ncount57=0\n"
                "count58=0\ncount60=0\ncount61=0\naddresses=0\nrest=0 ok=1\nkey=00010001\n"
                "string key=\x16Quenor/Quenor/Q60C10-1\ntext=" +
                text + "\n");
}

}  // namespace
