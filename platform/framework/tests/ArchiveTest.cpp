#include "framework/Archive.h"
#include "framework/ArchiveRecord.h"
#include "framework/MemFile.h"

#include <testsupport/TestEnv.h>

#include <gtest/gtest.h>

#include <deque>
#include <numeric>
#include <string>
#include <vector>

// A small serialisable class: a number and a text.
class CArchiveItem : public CObject {
  DECLARE_SERIAL(CArchiveItem)
 public:
  CArchiveItem() = default;
  CArchiveItem(int n, const char* text) : m_n(n), m_text(text) {}
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_n << m_text;
    } else {
      m_schemaSeen = ar.GetObjectSchema();
      ar >> m_n >> m_text;
    }
  }
  int m_n = 0;
  CString m_text;
  UINT m_schemaSeen = 0;
};
IMPLEMENT_SERIAL(CArchiveItem, CObject, 1)

// A versionable class at schema 3 that still reads what schema 1 wrote.
class CVersionedItem : public CObject {
  DECLARE_SERIAL(CVersionedItem)
 public:
  void Serialize(CArchive& ar) override {
    if (ar.IsLoading()) m_schemaSeen = ar.GetObjectSchema();
  }
  UINT m_schemaSeen = 0;
};
IMPLEMENT_SERIAL(CVersionedItem, CObject, VERSIONABLE_SCHEMA | 3)

namespace {

using Bytes = std::vector<BYTE>;

// Expected layouts are spelled out byte by byte.
struct Layout {
  Bytes bytes;
  Layout& u8(unsigned v) {
    bytes.push_back(static_cast<BYTE>(v));
    return *this;
  }
  Layout& u16(unsigned v) { return u8(v & 0xFF).u8(v >> 8); }
  Layout& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Layout& text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
};

Bytes Contents(CMemFile& file) {
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

Bytes Store(void (*write)(CArchive&)) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
  }
  return Contents(file);
}

// Loads the bytes with `read` and gives the archive exception's cause, or -1.
int LoadCause(const Bytes& bytes, void (*read)(CArchive&)) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  try {
    read(ar);
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

void ReadOneObject(CArchive& ar) {
  CObject* object = ar.ReadObject(nullptr);
  delete object;
}

const std::string k300(300, 'b');
const std::string k70000(70000, 'c');

void WriteSample(CArchive& ar) {
  static CArchiveItem first(7, "one");
  static CArchiveItem second(-1, "");
  ar << BYTE(0x12) << WORD(0x3456) << LONG(-2) << DWORD(0xDEADBEEF) << 1.5f << 2.25 << true << 'Z'
     << short(-3) << 100000L;
  ar << CString("abc") << CString(k300.c_str()) << CString(k70000.c_str());
  ar << &first << &second << static_cast<CObject*>(nullptr) << &first;
}

Bytes SampleLayout() {
  Layout l;
  l.u8(0x12).u16(0x3456).u32(0xFFFFFFFE).u32(0xDEADBEEF);
  l.u32(0x3FC00000);                          // 1.5f
  l.u32(0x00000000).u32(0x40020000);          // 2.25
  l.u8(1).u8('Z').u16(0xFFFD).u32(100000);    // bool, char, short, long (4 bytes)
  l.u8(3).text("abc");
  l.u8(0xFF).u16(300).text(k300);
  l.u8(0xFF).u16(0xFFFF).u32(70000).text(k70000);
  // New class (index 1), then the first object (index 2).
  l.u16(0xFFFF).u16(1).u16(12).text("CArchiveItem").u32(7).u8(3).text("one");
  // The class by index, then the second object (index 3).
  l.u16(0x8001).u32(0xFFFFFFFF).u8(0);
  l.u16(0);  // null
  l.u16(2);  // the first object again
  return l.bytes;
}

}  // namespace

TEST(CArchive, StoresTheOriginalsLayout) { EXPECT_EQ(Store(WriteSample), SampleLayout()); }

TEST(CArchive, LoadsWhatItStored) {
  const Bytes bytes = SampleLayout();
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  BYTE b;
  WORD w;
  LONG l;
  DWORD d;
  float f;
  double dbl;
  bool flag;
  char c;
  short s;
  long lg;
  ar >> b >> w >> l >> d >> f >> dbl >> flag >> c >> s >> lg;
  EXPECT_EQ(b, 0x12);
  EXPECT_EQ(w, 0x3456);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(d, 0xDEADBEEF);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(dbl, 2.25);
  EXPECT_TRUE(flag);
  EXPECT_EQ(c, 'Z');
  EXPECT_EQ(s, -3);
  EXPECT_EQ(lg, 100000L);
  CString s3, s300, s70000;
  ar >> s3 >> s300 >> s70000;
  EXPECT_STREQ(s3, "abc");
  EXPECT_EQ(s300.GetLength(), 300);
  EXPECT_EQ(std::string(s70000.GetString()), k70000);
  CObject *first, *second, *none, *again;
  ar >> first >> second >> none >> again;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->IsKindOf(RUNTIME_CLASS(CArchiveItem)));
  auto* item = static_cast<CArchiveItem*>(first);
  EXPECT_EQ(item->m_n, 7);
  EXPECT_STREQ(item->m_text, "one");
  EXPECT_EQ(item->m_schemaSeen, 1u);
  EXPECT_EQ(static_cast<CArchiveItem*>(second)->m_n, -1);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(again, first);
  delete first;
  delete second;
}

TEST(CArchive, TruncatedArchivesEndWithEndOfFile) {
  const Bytes whole = SampleLayout();
  // Cut inside the long string, inside a class name and inside the last tag.
  for (size_t cut : {size_t{1000}, whole.size() - 30, whole.size() - 1}) {
    const Bytes bytes(whole.begin(), whole.begin() + static_cast<long>(cut));
    EXPECT_EQ(LoadCause(bytes,
                        [](CArchive& ar) {
                          BYTE b[35];
                          ar.EnsureRead(b, sizeof b);
                          CString s;
                          ar >> s >> s >> s;
                          CObject* objects[4] = {};
                          try {
                            for (auto*& o : objects) ar >> o;
                          } catch (...) {
                            for (auto* o : objects) delete o;
                            throw;
                          }
                        }),
              CArchiveException::endOfFile)
        << "cut at " << cut;
  }
}

TEST(CArchive, DamagedObjectRecordsAreRefused) {
  struct Case {
    const char* what;
    Bytes bytes;
    int cause;
  } cases[] = {
      {"wrong schema", Layout().u16(0xFFFF).u16(2).u16(12).text("CArchiveItem").u32(1).u8(0).bytes,
       CArchiveException::badSchema},
      {"unknown class", Layout().u16(0xFFFF).u16(1).u16(7).text("CNoSuch").bytes, CArchiveException::badClass},
      {"class name too long", Layout().u16(0xFFFF).u16(1).u16(500).bytes, CArchiveException::badClass},
      {"class index never read", Layout().u16(0x8005).bytes, CArchiveException::badIndex},
      {"object index never read", Layout().u16(9).bytes, CArchiveException::badIndex},
      {"object index used as a class",
       Layout().u16(0xFFFF).u16(1).u16(12).text("CArchiveItem").u32(1).u8(0).u16(0x8002).bytes,
       CArchiveException::badIndex},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadCause(c.bytes,
                        [](CArchive& ar) {
                          ReadOneObject(ar);
                          ReadOneObject(ar);
                        }),
              c.cause)
        << c.what;
  }
}

TEST(CArchive, ReadObjectChecksTheRequestedClass) {
  const Bytes bytes = Layout().u16(0xFFFF).u16(1).u16(12).text("CArchiveItem").u32(1).u8(0).bytes;
  EXPECT_EQ(LoadCause(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CVersionedItem)); }),
            CArchiveException::badClass);
  EXPECT_EQ(LoadCause(bytes, [](CArchive& ar) { delete ar.ReadObject(RUNTIME_CLASS(CArchiveItem)); }), -1);
}

// The same class tag again and again (as a board's devices come) is
// checked against each request: the class asked for as before is read
// with the schema it was stored with, another class asked for is refused.
TEST(CArchive, ARepeatedClassTagAnswersEachRequestAsTheFirstDid) {
  Layout versioned;
  versioned.u16(0xFFFF).u16(1).u16(14).text("CVersionedItem");
  for (int i = 0; i < 4; ++i) versioned.u16(0x8001);
  {
    CMemFile file;
    file.Write(versioned.bytes.data(), static_cast<UINT>(versioned.bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    for (const CRuntimeClass* asked : {RUNTIME_CLASS(CVersionedItem), RUNTIME_CLASS(CVersionedItem),
                                       static_cast<CRuntimeClass*>(nullptr), RUNTIME_CLASS(CVersionedItem),
                                       static_cast<CRuntimeClass*>(nullptr)}) {
      CObject* object = ar.ReadObject(asked);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(static_cast<CVersionedItem*>(object)->m_schemaSeen, 1u);
      delete object;
    }
  }
  Layout items;
  items.u16(0xFFFF).u16(1).u16(12).text("CArchiveItem").u32(1).u8(0);
  for (int i = 0; i < 3; ++i) items.u16(0x8001).u32(2 + i).u8(0);
  EXPECT_EQ(LoadCause(items.bytes,
                      [](CArchive& ar) {
                        for (int i = 0; i < 3; ++i) delete ar.ReadObject(RUNTIME_CLASS(CArchiveItem));
                        delete ar.ReadObject(RUNTIME_CLASS(CVersionedItem));
                      }),
            CArchiveException::badClass);
  EXPECT_EQ(LoadCause(items.bytes,
                      [](CArchive& ar) {
                        for (int i = 0; i < 4; ++i) {
                          CObject* object = ar.ReadObject(i % 2 ? nullptr : RUNTIME_CLASS(CArchiveItem));
                          if (static_cast<CArchiveItem*>(object)->m_n != 1 + i) AfxThrowArchiveException(0);
                          delete object;
                        }
                      }),
            -1);
}

TEST(CArchive, VersionableClassesReadOlderSchemas) {
  const Bytes bytes = Layout().u16(0xFFFF).u16(1).u16(14).text("CVersionedItem").u16(0x8001).bytes;
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CObject* first = ar.ReadObject(nullptr);
  CObject* second = ar.ReadObject(nullptr);
  EXPECT_EQ(static_cast<CVersionedItem*>(first)->m_schemaSeen, 1u);
  EXPECT_EQ(static_cast<CVersionedItem*>(second)->m_schemaSeen, 1u);
  delete first;
  delete second;
  // Stored, it carries its own schema without the versionable flag.
  const Bytes stored = Store([](CArchive& out) {
    CVersionedItem item;
    out << &item;
  });
  EXPECT_EQ(stored, Layout().u16(0xFFFF).u16(3).u16(14).text("CVersionedItem").bytes);
}

TEST(CArchive, IndexesFromThe7FFFthOnUseTheBigTag) {
  // Mapped objects only take up indexes; they are never followed.
  static char dummies[0x7FFE];
  static CArchiveItem a(1, ""), b(2, "");
  const Bytes stored = Store([](CArchive& ar) {
    for (char& d : dummies) ar.MapObject(reinterpret_cast<const CObject*>(&d));
    ar << &a << &b << &a;
  });
  // Class 0x7FFF, a 0x8000, b 0x8001.
  const Bytes expected = Layout()
                             .u16(0xFFFF).u16(1).u16(12).text("CArchiveItem").u32(1).u8(0)
                             .u16(0x7FFF).u32(0x80007FFF).u32(2).u8(0)
                             .u16(0x7FFF).u32(0x8000)
                             .bytes;
  EXPECT_EQ(stored, expected);

  CMemFile file;
  file.Write(stored.data(), static_cast<UINT>(stored.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  for (char& d : dummies) ar.MapObject(reinterpret_cast<CObject*>(&d));
  CObject *first, *second, *again;
  ar >> first >> second >> again;
  EXPECT_EQ(static_cast<CArchiveItem*>(second)->m_n, 2);
  EXPECT_EQ(again, first);
  delete first;
  delete second;
}

// An object written again after any number of objects is a back reference
// to its own number (the class 1, the objects 2 on), with the objects of
// two classes taking turns, and reads back as the object read first.
TEST(CArchive, AnObjectWrittenAgainIsABackReferenceAfterAnyNumberOfObjects) {
  for (int n : {1, 2, 300, 5000, 40000}) {
    std::deque<CArchiveItem> items;
    std::deque<CVersionedItem> others;
    for (int i = 0; i < n; ++i) items.emplace_back(i, "");
    others.resize(static_cast<size_t>(n));
    const std::vector<int> again{0, n / 2, n - 1};
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      for (int i = 0; i < n; ++i) ar << &items[static_cast<size_t>(i)] << &others[static_cast<size_t>(i)];
      for (int i : again) ar << &items[static_cast<size_t>(i)] << &others[static_cast<size_t>(i)];
      ar.Close();
    }
    const Bytes stored = Contents(file);
    // The two classes take 1 and 3: the first item is 2, the first other 4,
    // and from then on item i is 3 + 2i and other i 4 + 2i.
    Layout tail;
    for (int i : again) {
      for (DWORD index : {DWORD(i == 0 ? 2 : 3 + 2 * i), DWORD(4 + 2 * i)}) {
        if (index < 0x7FFF)
          tail.u16(index);
        else
          tail.u16(0x7FFF).u32(index);
      }
    }
    ASSERT_GE(stored.size(), tail.bytes.size());
    EXPECT_EQ(Bytes(stored.end() - static_cast<std::ptrdiff_t>(tail.bytes.size()), stored.end()), tail.bytes) << n;

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    std::vector<CObject*> read;
    for (int i = 0; i < 2 * n; ++i) read.push_back(ar.ReadObject(nullptr));
    for (int i : again)
      for (int k = 0; k < 2; ++k) EXPECT_EQ(ar.ReadObject(nullptr), read[static_cast<size_t>(2 * i + k)]) << n << " " << i;
    EXPECT_EQ(static_cast<CArchiveItem*>(read[static_cast<size_t>(2 * (n - 1))])->m_n, n - 1);
    for (CObject* object : read) delete object;
  }
}

TEST(CArchive, WideStringsAreReadIntoTheCodePage) {
  const Bytes bytes = Layout().u8(0xFF).u16(0xFFFE).u8(4).u16('a').u16(0xE5).u16(0x20AC).u16(0x4E2D).bytes;
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CString text;
  ar >> text;
  EXPECT_STREQ(text, "aå€?");
}

TEST(CArchive, CountsAndTheWrongDirection) {
  EXPECT_EQ(Store([](CArchive& ar) {
              ar.WriteCount(3);
              ar.WriteCount(0x12345);
            }),
            Layout().u16(3).u16(0xFFFF).u32(0x12345).bytes);
  EXPECT_EQ(LoadCause(Layout().u16(1).bytes, [](CArchive& ar) { ar << 1; }), CArchiveException::readOnly);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  int cause = -1;
  try {
    int n;
    ar >> n;
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  EXPECT_EQ(cause, CArchiveException::writeOnly);
}

TEST(CArchive, ClosingALoadingArchiveLeavesTheFileAfterWhatWasRead) {
  const std::string path = tv::WindowsPath(tvtest::Folder("arch")) + "\\plan.dat";
  {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar << DWORD(42) << CString("name");
    ar.Close();
    file.Write("tail", 4);
  }
  CFile file(path.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  EXPECT_STREQ(ar.m_strFileName, path.c_str());
  DWORD n;
  CString name;
  ar >> n >> name;
  ar.Close();
  EXPECT_EQ(file.GetPosition(), 9u);
  char tail[4];
  EXPECT_EQ(file.Read(tail, 4), 4u);
  EXPECT_EQ(std::string(tail, 4), "tail");
}

namespace {

// Many objects, each met twice, with numbers of every width between them:
// at a small buffer every width crosses the buffer's end somewhere.
constexpr int kManyObjects = 5000;

Bytes StoreMany(std::deque<CArchiveItem>& items, int bufferSize) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store, bufferSize);
    for (int i = 0; i < kManyObjects; ++i) {
      ar << BYTE(i) << WORD(i) << DWORD(i * 7) << static_cast<long long>(i) * 1000003 << 0.5 * i << &items[i];
      if (i > 0) ar << &items[i / 2];  // a back reference to an earlier object
    }
    ar.Close();
  }
  return Contents(file);
}

}  // namespace

TEST(CArchive, ManyObjectsReadBackObjectForObjectWhateverTheBuffer) {
  std::deque<CArchiveItem> items;  // objects stay where they were made
  for (int i = 0; i < kManyObjects; ++i) items.emplace_back(i, ("item " + std::to_string(i)).c_str());
  const Bytes stored = StoreMany(items, 128);
  // The layout does not depend on where the buffer ends.
  EXPECT_EQ(StoreMany(items, 4096), stored);
  EXPECT_EQ(StoreMany(items, 1 << 20), stored);
  // The numbers, the class written once (tag, schema, name), a class tag
  // before every later object, each object's record and the back
  // references of 2 bytes: nothing more, nothing less.
  const size_t records = std::accumulate(items.begin(), items.end(), size_t{0}, [](size_t n, const CArchiveItem& it) {
    return n + 4 + 1 + static_cast<size_t>(it.m_text.GetLength());
  });
  EXPECT_EQ(stored.size(), 23 * size_t{kManyObjects} + (2 + 2 + 2 + 12) + 2 * size_t{kManyObjects - 1} + records +
                               2 * size_t{kManyObjects - 1});

  for (int bufferSize : {128, 4096}) {
    CMemFile file;
    file.Write(stored.data(), static_cast<UINT>(stored.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, bufferSize);
    std::vector<CObject*> read;
    for (int i = 0; i < kManyObjects; ++i) {
      BYTE b;
      WORD w;
      DWORD d;
      long long ll;
      double x;
      CObject* object;
      ar >> b >> w >> d >> ll >> x >> object;
      ASSERT_EQ(b, BYTE(i));
      ASSERT_EQ(w, WORD(i));
      ASSERT_EQ(d, DWORD(i * 7));
      ASSERT_EQ(ll, static_cast<long long>(i) * 1000003);
      ASSERT_EQ(x, 0.5 * i);
      ASSERT_TRUE(object && object->IsKindOf(RUNTIME_CLASS(CArchiveItem)));
      const auto* item = static_cast<CArchiveItem*>(object);
      ASSERT_EQ(item->m_n, i);
      ASSERT_STREQ(item->m_text, items[i].m_text);
      read.push_back(object);
      if (i > 0) {
        CObject* again;
        ar >> again;
        ASSERT_EQ(again, read[i / 2]) << "object " << i;
      }
    }
    EXPECT_TRUE(ar.IsBufferEmpty());
    for (CObject* object : read) delete object;
  }
}

// Strings of every length round the short form's end, written after 0 to
// 127 bytes so that each meets the buffer's end at every place: the same
// bytes whatever the buffer (its length byte, or 0xFF and the word length,
// then the bytes, a zero byte among them included), read back as written.
TEST(CArchive, StringsAreStoredAlikeWhereverTheBufferEnds) {
  std::vector<std::string> texts;
  for (size_t n : {0u, 1u, 2u, 100u, 126u, 127u, 128u, 129u, 253u, 254u, 255u, 256u, 300u})
    texts.push_back(std::string(n, 'x'));
  texts.push_back(std::string("a\0b", 3));
  Layout expected;
  for (int lead = 0; lead < 128; lead += 7)
    for (const std::string& t : texts) {
      for (int i = 0; i < lead; ++i) expected.u8(0xAB);
      if (t.size() < 0xFF)
        expected.u8(static_cast<unsigned>(t.size()));
      else
        expected.u8(0xFF).u16(static_cast<unsigned>(t.size()));
      expected.text(t);
    }
  for (int bufferSize : {128, 129, 4096}) {
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store, bufferSize);
      for (int lead = 0; lead < 128; lead += 7)
        for (const std::string& t : texts) {
          for (int i = 0; i < lead; ++i) ar << BYTE(0xAB);
          ar << CString(std::string_view(t));
        }
      ar.Close();
    }
    const Bytes stored = Contents(file);
    EXPECT_EQ(stored, expected.bytes) << bufferSize;
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, bufferSize);
    for (int lead = 0; lead < 128; lead += 7)
      for (const std::string& t : texts) {
        for (int i = 0; i < lead; ++i) {
          BYTE b = 0;
          ar >> b;
          ASSERT_EQ(b, 0xAB);
        }
        CString read;
        ar >> read;
        ASSERT_EQ(read.str(), t) << bufferSize;
      }
  }
  // A loading archive writes no string.
  CMemFile file;
  CArchive ar(&file, CArchive::load);
  EXPECT_THROW(
      try { ar << CString("abc"); } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        throw cause;
      },
      int);
}

namespace {

// A record of the kind written and read in one step: three strings up to
// the short form's last length and three numbers.
struct SRecord {
  CString a, b, c;
  std::int32_t x = 0, y = 0, z = 0;
  template <class Out>
  void Fields(Out& out) const {
    out.String(a), out.String(b), out.String(c), out.I32(x), out.I32(y), out.I32(z);
  }
  bool operator==(const SRecord&) const = default;
};

std::vector<SRecord> SampleRecords() {
  std::vector<SRecord> records;
  for (int n : {0, 1, 15, 16, 100, 254}) records.push_back({CString(std::string(n, 'q').c_str()), "", "ab", n, -n, 0x12345678});
  return records;
}

}  // namespace

// Records written in place after 0 to 127 bytes (so that each meets the
// buffer's end at every place) are the bytes of their fields written one
// by one, whatever the buffer; a record longer than the buffer gets no
// room. Read back in place where the bytes read ahead hold them whole, and
// field by field where they do not, they are what was written.
TEST(CArchive, RecordsInPlaceAreTheirFieldsBytesWhereverTheBufferEnds) {
  const std::vector<SRecord> records = SampleRecords();
  auto store = [&records](int bufferSize, bool inPlace) {
    CMemFile file;
    CArchive ar(&file, CArchive::store, bufferSize);
    for (int lead = 0; lead < 128; lead += 5)
      for (const SRecord& r : records) {
        for (int i = 0; i < lead; ++i) ar << BYTE(0xAB);
        tv::ArchiveRecordSize size;
        r.Fields(size);
        EXPECT_TRUE(size.inPlace);
        BYTE* room = inPlace ? ar.BeginWrite(size.bytes) : nullptr;
        if (inPlace) {
          EXPECT_EQ(room == nullptr, size.bytes > static_cast<size_t>(bufferSize));
        }
        if (room) {
          tv::ArchiveRecordWriter writer(room);
          r.Fields(writer);
          EXPECT_EQ(static_cast<size_t>(writer.end() - room), size.bytes);
          ar.EndWrite(writer.end());
        } else {
          ar << r.a << r.b << r.c << r.x << r.y << r.z;
        }
      }
    ar.Close();
    return Contents(file);
  };
  const Bytes expected = store(4096, false);
  for (int bufferSize : {128, 129, 300, 4096}) {
    const Bytes stored = store(bufferSize, true);
    EXPECT_EQ(stored, expected) << bufferSize;
    CMemFile file;
    file.Write(stored.data(), static_cast<UINT>(stored.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, bufferSize);
    int inPlace = 0;
    for (int lead = 0; lead < 128; lead += 5)
      for (const SRecord& r : records) {
        for (int i = 0; i < lead; ++i) {
          BYTE b = 0;
          ar >> b;
          ASSERT_EQ(b, 0xAB);
        }
        SRecord read;
        const BYTE* end = nullptr;
        const BYTE* begin = ar.BeginRead(&end);
        tv::ArchiveRecordReader reader(begin, end);
        reader.String(read.a), reader.String(read.b), reader.String(read.c);
        read.x = reader.I32(), read.y = reader.I32(), read.z = reader.I32();
        if (reader.ok()) {
          ++inPlace;
          ar.EndRead(reader.position());
        } else {
          ar >> read.a >> read.b >> read.c >> read.x >> read.y >> read.z;
        }
        ASSERT_TRUE(read == r) << read.a.GetLength();
      }
    EXPECT_TRUE(ar.IsBufferEmpty());
    EXPECT_GT(inPlace, 0) << bufferSize;
  }
}

// A record's name of every length a record holds in place is written as
// its length byte and its bytes, each where it belongs (no two alike, so
// that a byte moved to another place shows), and nothing past them.
TEST(CArchive, ARecordWriterWritesNamesOfEveryLengthAsTheyStand) {
  for (size_t n = 0; n < 0xFF; ++n) {
    std::string name(n, ' ');
    for (size_t i = 0; i < n; ++i) name[i] = static_cast<char>('A' + i % 50);
    const CString text{std::string_view(name)};
    tv::ArchiveRecordSize size;
    size.String(text);
    size.I32(7);
    ASSERT_TRUE(size.inPlace);
    Bytes room(size.bytes + 32, 0xEE);
    tv::ArchiveRecordWriter writer(room.data());
    writer.String(text);
    writer.I32(7);
    ASSERT_EQ(static_cast<size_t>(writer.end() - room.data()), size.bytes) << n;
    Layout expected;
    expected.u8(static_cast<unsigned>(n)).text(name).u32(7);
    expected.bytes.resize(room.size(), 0xEE);
    ASSERT_EQ(room, expected.bytes) << n;
  }
}

// The reader stops at a record cut anywhere, and at a string stored long
// (0xFF and a word length) or wide (0xFF 0xFFFE), which go field by field.
TEST(CArchive, ARecordReaderStopsWhereItCannotReadInPlace) {
  const SRecord r = SampleRecords()[4];
  Bytes whole;
  {
    tv::ArchiveRecordSize size;
    r.Fields(size);
    whole.resize(size.bytes);
    tv::ArchiveRecordWriter writer(whole.data());
    r.Fields(writer);
  }
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    tv::ArchiveRecordReader reader(whole.data(), whole.data() + cut);
    SRecord read;
    reader.String(read.a), reader.String(read.b), reader.String(read.c);
    read.x = reader.I32(), read.y = reader.I32(), read.z = reader.I32();
    EXPECT_EQ(reader.ok(), cut == whole.size()) << cut;
    if (reader.ok()) {
      EXPECT_EQ(read.z, r.z);
    }
  }
  const Bytes longString = Layout().u8(0xFF).u16(3).text("abc").bytes;
  const Bytes wideString = Layout().u8(0xFF).u16(0xFFFE).u8(1).u16('a').bytes;
  for (const Bytes& bytes : {longString, wideString}) {
    tv::ArchiveRecordReader reader(bytes.data(), bytes.data() + bytes.size());
    CString s("kept");
    reader.String(s);
    EXPECT_FALSE(reader.ok());
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(reader.position(), bytes.data());
  }
  tv::ArchiveRecordSize size;
  size.String(CString(std::string(254, 'x').c_str()));
  EXPECT_TRUE(size.inPlace);
  size.String(CString(std::string(255, 'x').c_str()));
  EXPECT_FALSE(size.inPlace);
}
