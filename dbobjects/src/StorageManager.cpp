/*
 * Shares one open compound file and its streams among many users by counting. Open and Create add
 * a use and Close takes one off; the last Close ends the transaction and releases the file.
 * Streams are kept in a list by name, each with a use count of its own. The file is transacted, so
 * changes reach it only through a commit.
 */
#include "sqelta/StorageManager.h"

#include "sqelta/StreamManager.h"
#include "storage/OleStreamFile.h"
#include "win32/WinText.h"

#include <vector>

namespace {
// Transacted, read-write, deny-write: the store is shared with every other
// connection that only reads it, and is taken for this one alone at its
// first change (the layer refuses that change while another holds the
// file, or when the file is read-only). A store that is only read is never
// written: a commit without a change leaves the file as it is.
constexpr DWORD kOpenMode = 0x10022;
constexpr DWORD kCreateMode = 0x11012;  // transacted, create, share-exclusive, read-write
constexpr DWORD kStreamMode = 0x12;     // share-exclusive, read-write
}  // namespace

// The length includes the terminating zero, so the buffer can be read as a C string. Null or a
// failed conversion gives an empty text.
std::wstring CStorageManager::Wide(LPCSTR lpszAnsi) {
  if (!lpszAnsi) return {};
  const int length = MultiByteToWideChar(CP_ACP, 0, lpszAnsi, -1, nullptr, 0);
  if (length <= 0) return {};
  std::vector<WCHAR> wide(static_cast<std::size_t>(length));
  MultiByteToWideChar(CP_ACP, 0, lpszAnsi, -1, wide.data(), length);
  return std::wstring(wide.data());
}

CStorageManager::CStorageManager(LPCSTR lpszPath) : m_strPath(lpszPath ? lpszPath : "") {}

CStorageManager::~CStorageManager() {
  while (!m_streams.IsEmpty()) delete m_streams.RemoveHead();
  // Ends the transaction even if uses are still counted; the streams are deleted before the
  // storage they belong to.
  if (m_pStorage) EndTransaction();
}

IStorage* CStorageManager::Open() {
  if (!m_pStorage) {
    IStorage* storage = nullptr;
    // A failed Open adds no use, so it must not be paired with a Close.
    if (StgOpenStorage(Wide(m_strPath).c_str(), nullptr, kOpenMode, nullptr, 0, &storage) != S_OK) return nullptr;
    m_pStorage = storage;
    ++m_nFileOpens;
  }
  ++m_nUse;
  return m_pStorage;
}

IStorage* CStorageManager::Create() {
  if (m_pStorage) return nullptr;
  IStorage* storage = nullptr;
  if (StgCreateDocfile(Wide(m_strPath).c_str(), kCreateMode, 0, &storage) != S_OK) return nullptr;
  m_pStorage = storage;
  ++m_nFileOpens;
  ++m_nUse;
  return m_pStorage;
}

void CStorageManager::Close() {
  // A Close too many is ignored and the count never drops below zero.
  if (!m_pStorage || m_nUse <= 0) return;
  if (--m_nUse == 0) EndTransaction();
}

// The last close: the flags decide, then they are spent.
void CStorageManager::EndTransaction() {
  // A revert wins over a commit. With neither flag set, releasing the transacted storage drops the
  // changes.
  if (m_bRevert)
    m_pStorage->Revert();
  else if (m_bCommit)
    m_pStorage->Commit(STGC_DEFAULT);
  m_bCommit = m_bRevert = FALSE;
  m_pStorage->Release();
  m_pStorage = nullptr;
  m_nUse = 0;
}

// Commits at once and leaves the file open with its uses unchanged.
BOOL CStorageManager::Commit() {
  if (!m_pStorage) return FALSE;
  m_bCommit = m_bRevert = FALSE;
  m_pStorage->Commit(STGC_DEFAULT);
  return TRUE;
}

// Drops the changes and closes the file for all users at once, whatever the count. Storage
// pointers they still hold are no longer valid.
BOOL CStorageManager::Abort() {
  if (!m_pStorage) return FALSE;
  m_bCommit = m_bRevert = FALSE;
  m_pStorage->Revert();
  m_pStorage->Release();
  m_pStorage = nullptr;
  m_nUse = 0;
  return TRUE;
}

IStorage* CStorageManager::Reopen(int nUses) {
  if (!Open()) return nullptr;
  // Open has counted one use. If 3 were held before an Abort, the count goes from 1 to 3, so that
  // their three Close calls still match.
  if (nUses > m_nUse) m_nUse = nUses;
  return m_pStorage;
}

CStreamManager* CStorageManager::FindStream(LPCSTR lpszName) const {
  for (POSITION pos = m_streams.GetHeadPosition(); pos;) {
    CStreamManager* stream = m_streams.GetNext(pos);
    if (stream->GetName().Compare(lpszName) == 0) return stream;
  }
  return nullptr;
}

void CStorageManager::RemoveStream(CStreamManager* pStream) {
  if (POSITION pos = m_streams.Find(pStream)) m_streams.RemoveAt(pos);
  delete pStream;
}

COleStreamFile* CStorageManager::CreateStream(LPCSTR lpszName) {
  if (!lpszName || FindStream(lpszName)) return nullptr;
  auto* stream = new CStreamManager(this, lpszName);
  m_streams.AddTail(stream);
  COleStreamFile* file = stream->Create();
  // The entry was listed before the stream was created, so a failure has to take it out again.
  if (!file) RemoveStream(stream);
  return file;
}

COleStreamFile* CStorageManager::OpenStream(LPCSTR lpszName) {
  if (!lpszName) return nullptr;
  CStreamManager* stream = FindStream(lpszName);
  // On failure only an entry made by this call is removed; an older one still serves other users.
  const bool added = stream == nullptr;
  if (added) {
    stream = new CStreamManager(this, lpszName);
    m_streams.AddTail(stream);
  }
  COleStreamFile* file = stream->Open();
  if (!file && added) RemoveStream(stream);
  return file;
}

BOOL CStorageManager::ReleaseStream(LPCSTR lpszName) {
  CStreamManager* stream = lpszName ? FindStream(lpszName) : nullptr;
  if (!stream) return FALSE;
  stream->Release();
  if (stream->GetUseCount() <= 0) RemoveStream(stream);
  return TRUE;
}

BOOL CStorageManager::StreamExists(LPCSTR lpszName) {
  if (!lpszName) return FALSE;
  if (FindStream(lpszName)) return TRUE;
  // The probe holds a use of its own; if it is the only one, the Close below shuts the file again.
  IStorage* storage = Open();
  if (!storage) return FALSE;
  IStream* stream = nullptr;
  const HRESULT hr = storage->OpenStream(Wide(lpszName).c_str(), nullptr, kStreamMode, 0, &stream);
  if (stream) stream->Release();
  Close();
  // Other errors count as existing, so that LoadSchema fails on an unreadable stream and does not
  // take the store for empty.
  return hr != STG_E_FILENOTFOUND;
}
