/*
 * Reads, writes, renames and zips one named stream of the OLE storage reached through m_pStorage.
 * The stream file is opened on demand, kept in m_pStreamFile and deleted by Close; methods that
 * only need it briefly normally leave it open or closed as they found it. Zipped content is
 * recognised by a mark in the stream's name and travels through a temporary archive file: writing
 * packs memory into the file and hands it to the storage, while reading saves the stream to such a
 * file and unpacks its first item into a global memory block that the caller must free.
 */
#include "ostrel/Stream.h"

#include "ostrel/Storage.h"
#include "StorageHelpers.h"
#include "zip/dunzip.h"
#include "zip/dzip.h"

#include <cstring>

namespace {

constexpr char kZippedMark[] = ".ZIP";
constexpr char kItemName[] = "Stream";

// A new, empty, uniquely named "DZP" file in the system's temporary folder.
bool MakeZipTempFile(CString& path) {
  char folder[MAX_PATH] = {};
  char name[MAX_PATH] = {};
  const DWORD length = GetTempPath(MAX_PATH, folder);
  // GetTempPath returns the length it needs when the buffer is too small, so a length of MAX_PATH
  // or more means that folder was not filled in.
  if (length == 0 || length >= MAX_PATH) return false;
  // With 0 as the unique number, GetTempFileName creates the file as well as naming it, so whoever
  // receives the path must see to its deletion.
  if (GetTempFileName(folder, "DZP", 0, name) == 0) return false;
  path = name;
  return true;
}

// The command keeps the archive pointer itself, so the string must outlive the dunzip call.
UNZIPCMDSTRUCT UnzipCommand(const char* archive, int function) {
  UNZIPCMDSTRUCT cmd{};
  cmd.structSize = UNZIPCMDSTRUCT_SIZE;
  cmd.entryIndex = -1;
  cmd.quiet = 1;
  cmd.noDirectoryNames = 1;
  cmd.recurse = 1;
  cmd.function = function;
  cmd.zipFile = archive;
  return cmd;
}

// The first item's name and size when the archive holds at least one.
bool FirstItemOf(const char* archive, UNZIPITEMINFO& info) {
  UNZIPCMDSTRUCT count = UnzipCommand(archive, UNZIP_COUNT_ITEMS);
  if (dunzip(&count) != ZE_OK || count.itemCount == 0) return false;
  UNZIPCMDSTRUCT first = UnzipCommand(archive, UNZIP_FIRST_ITEM_INFO);
  first.itemInfo = &info;
  return dunzip(&first) == ZE_OK;
}

// Extracts the named item into a new block of exactly its declared size.
HGLOBAL ExtractItem(const char* archive, const UNZIPITEMINFO& info) {
  // An item of size 0 gives a block that cannot be locked, so it ends as null just like a failure.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, info.uncompressedSize);
  if (!block) return nullptr;
  void* target = GlobalLock(block);
  if (!target) {
    GlobalFree(block);
    return nullptr;
  }
  UNZIPCMDSTRUCT extract = UnzipCommand(archive, UNZIP_ITEM_TO_MEMORY);
  extract.listFile = info.name;
  extract.memoryTarget = target;
  extract.memoryTargetSize = info.uncompressedSize;
  extract.itemOffset = 0;
  // A short extraction counts as a failure: 90 bytes unpacked of a declared 100 frees the block
  // instead of returning one with a zero-filled tail.
  const bool whole = dunzip(&extract) == ZE_OK && extract.bytesUnpacked == info.uncompressedSize;
  GlobalUnlock(block);
  if (whole) return block;
  GlobalFree(block);
  return nullptr;
}

}  // namespace

CStream::CStream(CStorage* pStorage, const char* name)
    : m_csName(name ? name : ""), m_pStreamFile(nullptr), m_pStorage(pStorage) {}

// The copy takes the name and storage but not the open file, which stays with its one owner;
// sharing the pointer would make both destructors delete it.
CStream::CStream(const CStream& other)
    : m_csName(other.m_csName), m_pStreamFile(nullptr), m_pStorage(other.m_pStorage) {}

CStream& CStream::operator=(const CStream& other) {
  if (this == &other) return *this;
  Close();
  m_csName = other.m_csName;
  m_pStorage = other.m_pStorage;
  return *this;
}

CStream::~CStream() { Close(); }

int CStream::Is(const char* name) const { return name && std::strcmp(m_csName, name) == 0 ? 1 : 0; }

// The mark is matched with its case and anywhere in the name: "Data.ZIP" and "Data.ZIP.1" count as
// zipped, "Data.zip" does not.
int CStream::IsZipped() const { return m_csName.Find(kZippedMark) >= 0 ? 1 : 0; }

IStorage* CStream::RootStorage() const { return m_pStorage ? m_pStorage->GetStorage() : nullptr; }

COleStreamFile* CStream::Create() {
  // Unlike Open, which hands back the file already held, this refuses while one is open. The
  // returned file stays owned by this object and is deleted by Close.
  if (m_pStreamFile) return nullptr;
  IStorage* root = RootStorage();
  if (!root) return nullptr;
  auto* file = new COleStreamFile;
  if (!file->CreateStream(root, m_csName, CFile::modeCreate | CFile::shareExclusive | CFile::modeWrite)) {
    delete file;
    return nullptr;
  }
  m_pStreamFile = file;
  return m_pStreamFile;
}

COleStreamFile* CStream::Open() {
  if (m_pStreamFile) return m_pStreamFile;
  IStorage* root = RootStorage();
  if (!root) return nullptr;
  auto* file = new COleStreamFile;
  if (!file->OpenStream(root, m_csName, CFile::shareExclusive | CFile::modeReadWrite)) {
    delete file;
    return nullptr;
  }
  m_pStreamFile = file;
  return m_pStreamFile;
}

int CStream::Close() {
  if (m_pStreamFile) {
    m_pStreamFile->Close();
    delete m_pStreamFile;
    m_pStreamFile = nullptr;
  }
  return 1;
}

// Returns 0 for a failure as well as for an empty stream, so the result alone cannot tell them
// apart.
DWORD CStream::GetSize() {
  const bool wasOpen = m_pStreamFile != nullptr;
  COleStreamFile* file = Open();
  if (!file) return 0;
  DWORD size = 0;
  try {
    size = static_cast<DWORD>(file->GetLength());
  } catch (CException* e) {
    e->Delete();
  }
  if (!wasOpen) Close();
  return size;
}

int CStream::Empty() {
  const bool wasOpen = m_pStreamFile != nullptr;
  COleStreamFile* file = Open();
  if (!file) return 0;
  int result = 1;
  try {
    file->SetLength(0);
    // An open stream's position would otherwise stay past the end, and the
    // next write would fill the gap with zeros.
    file->SeekToBegin();
  } catch (CException* e) {
    e->Delete();
    result = 0;
  }
  if (!wasOpen) Close();
  return result;
}

int CStream::Rename(const char* newName) {
  // The element is closed before the storage renames it, so a file the caller got from Open is
  // gone even when the rename fails.
  Close();
  IStorage* root = RootStorage();
  if (!root || !newName) return 0;
  const std::wstring oldWide = ostrel::WideName(m_csName);
  const std::wstring newWide = ostrel::WideName(newName);
  if (FAILED(root->RenameElement(oldWide.c_str(), newWide.c_str()))) return 0;
  // The name follows only after the storage has accepted the change; otherwise later opens would
  // look for an element that does not exist.
  m_csName = newName;
  return 1;
}

HGLOBAL CStream::ReadBytes(DWORD& size) {
  if (IsZipped()) return Unzip(size);
  return ReadPlain(size);
}

// Returns the whole stream or null, and null for an empty stream too. It closes the file at the
// end even if it was open before the call.
HGLOBAL CStream::ReadPlain(DWORD& size) {
  size = 0;
  COleStreamFile* file = Open();
  if (!file) return nullptr;
  HGLOBAL block = nullptr;
  try {
    file->SeekToBegin();
    const ULONGLONG length = file->GetLength();
    // The length must fit the 32-bit size result and the UINT count that CArchive::Read takes.
    if (length <= 0xFFFFFFFFull) block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(length));
    void* bytes = block ? GlobalLock(block) : nullptr;
    if (bytes) {
      CArchive in(file, CArchive::load, 4096);
      const UINT got = in.Read(bytes, static_cast<UINT>(length));
      in.Close();
      GlobalUnlock(block);
      // The size doubles as the success flag: left at 0 after a short read, it makes the code
      // below free the block.
      if (got == length) size = static_cast<DWORD>(length);
    }
  } catch (CException* e) {
    e->Delete();
    size = 0;
  }
  Close();
  if (size == 0 && block) {
    GlobalFree(block);
    block = nullptr;
  }
  return block;
}

int CStream::WriteBytes(const void* data, UINT length, int zip) {
  return zip ? WriteZipped(data, length) : AppendPlain(data, length);
}

int CStream::AppendPlain(const void* data, UINT length) {
  const bool wasOpen = m_pStreamFile != nullptr;
  COleStreamFile* file = Open();
  if (!file) return 0;
  try {
    file->SeekToEnd();
    CArchive out(file, CArchive::store, 4096);
    out.Write(data, length);
    // Closing the archive flushes its 4096-byte buffer, so it must come before the file is closed,
    // and inside the try, because the flush can throw.
    out.Close();
  } catch (CException* e) {
    e->Delete();
    // After a failed write the file is closed even if the caller had it open.
    Close();
    return 0;
  }
  if (!wasOpen) Close();
  return 1;
}

int CStream::WriteZipped(const void* data, UINT length) {
  if (!m_pStorage) return 0;
  CString archive;
  // Bytes that cannot be zipped are kept all the same, plainly.
  if (!ZipToFile(data, length, archive)) return AppendPlain(data, length);
  const CString name = m_csName;
  const int result = m_pStorage->AddStreamFromFile(archive, name, 1);
  // The temporary file is deleted here only when the storage did not take it.
  if (!result) DeleteFile(archive);
  return result;
}

// Replaces the plain stream by a zipped one, for example "Data" by "Data.ZIP". An empty stream
// gives no block and therefore returns 0. The zipped stream is added before the plain one is
// removed, so a failure on the way leaves the plain data in place.
int CStream::ZipStream() {
  if (IsZipped()) return 1;
  if (!m_pStorage) return 0;
  DWORD size = 0;
  HGLOBAL block = ReadBytes(size);
  if (!block) return 0;
  CString archive;
  const void* bytes = GlobalLock(block);
  const int zipped = bytes && ZipToFile(bytes, size, archive);
  GlobalUnlock(block);
  GlobalFree(block);
  if (!zipped) return 0;

  // Locals only from here: removing the plain stream deletes this object.
  CStorage* owner = m_pStorage;
  const CString plainName = m_csName;
  if (!owner->AddStreamFromFile(archive, plainName + kZippedMark, 1)) {
    DeleteFile(archive);
    return 0;
  }
  return owner->RemoveStream(plainName);
}

// On success the caller owns the file at archivePath; on failure the path is left unchanged and no
// file is kept.
int CStream::ZipToFile(const void* data, DWORD length, CString& archivePath) {
  CString temporary;
  if (!MakeZipTempFile(temporary)) return 0;
  ZIPCMDSTRUCT cmd{};
  cmd.structSize = ZIPCMDSTRUCT_SIZE;
  cmd.compFactor = 5;
  cmd.function = ZIP_MEMORY_ITEM;
  cmd.zipFile = temporary;
  cmd.itemName = kItemName;
  cmd.memorySource = data;
  cmd.memorySize = length;
  if (dzip(&cmd) != ZE_OK) {
    DeleteFile(temporary);
    return 0;
  }
  archivePath = temporary;
  return 1;
}

HGLOBAL CStream::Unzip(DWORD& size) {
  size = 0;
  if (!IsZipped() || !m_pStorage) return nullptr;
  CString archive;
  if (!MakeZipTempFile(archive)) return nullptr;
  HGLOBAL block = nullptr;
  UNZIPITEMINFO info{};
  // The order matters: info is filled only once the archive has been saved and its first item
  // read, and the size limit is tested before ExtractItem allocates that many bytes.
  if (m_pStorage->SaveStreamAsFile(m_csName, archive) && FirstItemOf(archive, info) &&
      info.uncompressedSize <= kMaxUnzippedSize)
    block = ExtractItem(archive, info);
  DeleteFile(archive);
  if (block) size = info.uncompressedSize;
  return block;
}
