/*
 * Keeps entries in a vector sorted by key and answers key lookups by bisection. The key traits
 * convert the untyped key pointers and supply the comparison; Search then locates a key for
 * Insert, Find and Remove, so all three depend on the vector staying in that order. Load replaces
 * the entries from a stream, while Save writes them back only when a change has set the modified
 * flag. The cursor is a hint shared by these calls: Search compares its key again before using it.
 */
#pragma once
// CFileIndex<KEY>: the index over one key type. int and short are the
// numeric indexes (keys 1 and 2), compared at their full width; CCharIndex
// (CharIndex.h) is the string index, compared byte-wise as unsigned bytes.
// Older stores kept numeric indexes in the order of a 16-bit difference;
// such a stream is sorted when it is loaded.
#include "framework/Archive.h"
#include "framework/ArchiveException.h"
#include "framework/String.h"
#include "sqelta/BaseIndex.h"
#include "sqelta/StreamHold.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

// Declared without a body, so a key type that has no specialisation below fails to compile.
template <typename KEY>
struct CIndexKeyTraits;

template <>
struct CIndexKeyTraits<int> {
  // Four bytes of key and four of position; Load uses this to judge a stored count.
  static constexpr std::uint32_t kMinEntryBytes = 8;
  // Copied bytewise, so the pointer need not be aligned for the key type.
  static int FromPointer(const void* p) { int v; std::memcpy(&v, p, sizeof v); return v; }
  static int Compare(int a, int b) { return a < b ? -1 : a > b ? 1 : 0; }
  static std::int32_t Max(int v) { return v; }
};

template <>
struct CIndexKeyTraits<short> {
  static constexpr std::uint32_t kMinEntryBytes = 6;
  static short FromPointer(const void* p) { short v; std::memcpy(&v, p, sizeof v); return v; }
  // Compares rather than subtracts: 30000 minus -30000 is 60000, which cut to 16 bits is -5536 and
  // would reverse the order.
  static int Compare(short a, short b) { return a < b ? -1 : a > b ? 1 : 0; }
  static std::int32_t Max(short v) { return v; }
};

template <>
struct CIndexKeyTraits<CString> {
  static constexpr std::uint32_t kMinEntryBytes = 5;  // an empty string and its position
  static CString FromPointer(const void* p) { return CString(static_cast<const char*>(p)); }
  static int Compare(const CString& a, const CString& b) { return std::strcmp(a, b); }
};

template <typename KEY>
class CFileIndex : public CBaseIndex {
  using Traits = CIndexKeyTraits<KEY>;

 public:
  // The grow step of the entry array, and the largest capacity.
  static constexpr UINT kGrowBy = 10;
  // Held in 64 bits so that a size plus its growth can be compared with it before being narrowed
  // to UINT.
  static constexpr std::uint64_t kMaxEntries = 0xFFFFFFF0ull;

  struct Entry {
    KEY key{};
    std::int32_t position = 0;
  };

  CFileIndex(std::int32_t nKeyType, CStorageManager* pStorage) : CBaseIndex(nKeyType, pStorage) {}

  // Returns FALSE and leaves the entries alone when the key is already present or the array cannot
  // grow.
  BOOL Insert(const void* pKey, std::int32_t nPosition) override {
    const KEY key = Traits::FromPointer(pKey);
    const std::int32_t at = Search(key, true);
    if (at < 0) return FALSE;
    if (!MakeRoom(static_cast<UINT>(at))) return FALSE;
    m_entries.insert(m_entries.begin() + at, Entry{key, nPosition});
    m_bModified = TRUE;
    return TRUE;
  }

  BOOL Reserve(UINT nCount) override {
    if (m_nCapacity == 0 && m_entries.empty()) {
      m_nCapacity = nCount;
    } else {
      // Past this test the free slots number at most nCount, so the new capacity is never below
      // the old one.
      if (m_nCapacity - m_entries.size() > nCount) return TRUE;
      const std::uint64_t wanted = std::uint64_t{m_entries.size()} + nCount;
      if (wanted > kMaxEntries) return FALSE;
      m_nCapacity = static_cast<UINT>(wanted);
    }
    m_entries.reserve(m_nCapacity);
    return TRUE;
  }

  // Returns the stored position, not the array index, or -1 when the key is absent.
  std::int32_t Find(const void* pKey) override {
    const std::int32_t at = Search(Traits::FromPointer(pKey), false);
    return at < 0 ? -1 : m_entries[static_cast<std::size_t>(at)].position;
  }

  // Entries are ordered by key, not by position, so this scans from the front and removes the
  // first match only.
  BOOL RemovePosition(std::int32_t nPosition) override {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
      if (m_entries[i].position == nPosition) {
        RemoveEntry(i);
        return TRUE;
      }
    }
    return FALSE;
  }

  BOOL Remove(const void* pKey) override {
    const std::int32_t at = Search(Traits::FromPointer(pKey), false);
    if (at < 0) return FALSE;
    RemoveEntry(static_cast<std::size_t>(at));
    return TRUE;
  }

  // Capacity returns to 0, so the next Insert or Reserve sizes the array afresh. The modified flag
  // makes the next Save write a count of zero.
  void RemoveAll() override {
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_nCapacity = 0;
    m_nCursor = -1;
    m_bModified = TRUE;
  }

  UINT GetCount() const override { return static_cast<UINT>(m_entries.size()); }
  std::int32_t GetPosition(UINT nIndex) const override {
    return nIndex < m_entries.size() ? m_entries[nIndex].position : 0;
  }
  // nIndex must be below GetCount(). The reference is good only until the entries next change.
  const KEY& GetKey(UINT nIndex) const { return m_entries[nIndex].key; }

  BOOL Load(LPCSTR lpszStream) override {
    CStreamHold hold(m_pStorage, lpszStream, CStreamHold::open);
    if (!hold.File()) return FALSE;
    const ULONGLONG length = hold.File()->GetLength();
    // An empty stream counts as success and leaves the entries in memory as they were.
    if (length == 0) return TRUE;
    hold.File()->Seek(0, CFile::begin);
    CArchive ar(hold.File(), CArchive::load);
    std::int32_t count = 0;
    ar >> count;
    // The count is checked before it sizes the vector: a 28-byte int stream has 24 bytes after its
    // count, room for at most 3 entries.
    CheckStoredCount(count, length - 4, Traits::kMinEntryBytes);
    // Read into a local vector, so an exception during reading leaves the current entries
    // untouched.
    std::vector<Entry> entries(static_cast<std::size_t>(count));
    for (Entry& entry : entries) {
      ReadKey(ar, entry.key);
      ar >> entry.position;
    }
    ar.Close();
    const bool sorted = std::is_sorted(entries.begin(), entries.end(), &Less);
    if (!sorted) std::stable_sort(entries.begin(), entries.end(), &Less);
    m_entries = std::move(entries);
    m_nCapacity = static_cast<UINT>(m_entries.size());
    m_nCursor = -1;
    // Marks the index modified so that the next Save stores the corrected order.
    if (!sorted) m_bModified = TRUE;
    return TRUE;
  }

  BOOL Save(LPCSTR lpszStream) override {
    if (!m_bModified) return TRUE;
    CStreamHold hold(m_pStorage, lpszStream, CStreamHold::open);
    if (!hold.File()) return FALSE;
    hold.File()->Seek(0, CFile::begin);
    CArchive ar(hold.File(), CArchive::store);
    ar << static_cast<std::int32_t>(m_entries.size());
    for (const Entry& entry : m_entries) {
      WriteKey(ar, entry.key);
      ar << entry.position;
    }
    ar.Close();
    // Cleared only after the archive has closed, so an exception while writing leaves the index
    // due for saving.
    m_bModified = FALSE;
    return TRUE;
  }

  // Closes a gap in the position table: with nFirst 4 and nCount 1, position 5 becomes 4 while 4
  // itself stays. Keys do not change, so the order holds.
  BOOL ShiftPositions(std::int32_t nFirst, std::int32_t nCount) override {
    for (Entry& entry : m_entries) {
      if (entry.position > nFirst) {
        entry.position -= nCount;
        m_bModified = TRUE;
      }
    }
    return TRUE;
  }

  std::int32_t GetMaxKey() const override {
    if constexpr (std::is_same_v<KEY, CString>) {
      return -1;
    } else {
      std::int32_t best = 0;
      // The first entry always replaces the initial 0, so keys -5 and -3 give -3 rather than 0.
      for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (i == 0 || Traits::Max(m_entries[i].key) > best) best = Traits::Max(m_entries[i].key);
      return best;
    }
  }

 private:
  static bool Less(const Entry& a, const Entry& b) { return Traits::Compare(a.key, b.key) < 0; }

  // Insert mode: the insertion point, -1 when the key is present. Find
  // mode: the entry holding the key, -1 when absent. The cursor remembers
  // the last entry found or placed, so a repeated lookup costs one compare.
  std::int32_t Search(const KEY& key, bool insert) {
    if (m_entries.empty() && m_nCapacity == 0) return insert ? 0 : -1;
    if (m_nCursor >= 0 && static_cast<std::size_t>(m_nCursor) < m_entries.size() &&
        Traits::Compare(key, m_entries[static_cast<std::size_t>(m_nCursor)].key) == 0)
      return insert ? -1 : m_nCursor;
    // The key, if present, lies in [low, high). Inserting 25 into 10, 20, 30 tries index 1, then
    // index 2, and ends with low at 2, in front of 30.
    std::size_t low = 0, high = m_entries.size();
    while (low < high) {
      const std::size_t middle = (low + high) / 2;
      const int order = Traits::Compare(key, m_entries[middle].key);
      if (order == 0) {
        m_nCursor = insert ? -1 : static_cast<std::int32_t>(middle);
        return m_nCursor;
      }
      if (order > 0)
        low = middle + 1;
      else
        high = middle;
    }
    if (!insert) return -1;
    // Set before the entry exists; Insert then places the new entry at this index.
    m_nCursor = static_cast<std::int32_t>(low);
    return m_nCursor;
  }

  // Room for one more entry: the first takes 10 slots, a full array grows by 10.
  bool MakeRoom(UINT) {
    if (m_nCapacity == 0) {
      m_nCapacity = kGrowBy;
    } else if (m_entries.size() >= m_nCapacity) {
      if (std::uint64_t{m_nCapacity} + kGrowBy > kMaxEntries) return false;
      m_nCapacity += kGrowBy;
    }
    m_entries.reserve(m_nCapacity);
    return true;
  }

  void RemoveEntry(std::size_t at) {
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
    // A cursor still in range may now name the following entry, which is harmless because Search
    // compares the key first.
    if (m_nCursor >= 0 && static_cast<std::size_t>(m_nCursor) >= m_entries.size()) m_nCursor = -1;
    m_bModified = TRUE;
  }

  static void ReadKey(CArchive& ar, KEY& key) { ar >> key; }
  static void WriteKey(CArchive& ar, const KEY& key) { ar << key; }

  std::vector<Entry> m_entries;
};

using CIntIndex = CFileIndex<int>;
using CShortIndex = CFileIndex<short>;
