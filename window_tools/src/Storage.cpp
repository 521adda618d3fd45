/*
 * Keeps one compound file behind a root storage that is opened on demand in transacted mode, so
 * changes reach the file only through Commit. GetStorage and CreateStorage set the root and
 * connect the stream list to it. ParseStreams fills that list from an open root, and the copy,
 * save and remove methods find their streams there by name, so it has to run before streams
 * already in the file can be used. Compress commits, copies the root into a new file and puts that
 * in place of the old one.
 */
#include "ostrel/Storage.h"

#include "StorageHelpers.h"

#include <algorithm>

namespace {

constexpr DWORD kOpenMode = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;  // 0x10012
constexpr DWORD kCreateMode = kOpenMode | STGM_CREATE;                                // 0x11012

// The folder part of a path ("\" or "/" separated), for files beside it.
CString FolderOf(const CString& path) {
  // The later separator wins and stays in the result: "C:\data/x.stg" has it at index 7 and gives
  // "C:\data/". Without one both searches return -1 and the current folder is used.
  const int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return cut < 0 ? CString(".") : path.Left(cut + 1);
}

}  // namespace

CStorage::CStorage(const char* path) : m_csPath(path ? path : ""), m_pRootStorage(nullptr) {}

CStorage::~CStorage() {
  // Without a commit the transacted root drops every change.
  ReleaseRoot();
}

void CStorage::ReleaseRoot() {
  if (m_pRootStorage) {
    m_pRootStorage->Release();
    m_pRootStorage = nullptr;
  }
}

// The returned pointer is borrowed: the object keeps the one reference and gives it up in
// ReleaseRoot, so callers must not release it.
IStorage* CStorage::GetStorage() {
  if (m_pRootStorage) return m_pRootStorage;
  const std::wstring wide = ostrel::WideName(m_csPath);
  // StgIsStorageFile answers S_FALSE for a file of another kind, which SUCCEEDED would accept,
  // hence the comparison with S_OK.
  if (wide.empty() || StgIsStorageFile(wide.c_str()) != S_OK) return nullptr;
  IStorage* root = nullptr;
  if (FAILED(StgOpenStorage(wide.c_str(), nullptr, kOpenMode, nullptr, 0, &root))) return nullptr;
  m_pRootStorage = root;
  m_streamList.SetStorage(this);
  return m_pRootStorage;
}

IStorage* CStorage::CreateStorage() {
  // An object that already has a root refuses, as its pointer would be lost.
  if (m_pRootStorage) return nullptr;
  const std::wstring wide = ostrel::WideName(m_csPath);
  if (wide.empty()) return nullptr;
  IStorage* root = nullptr;
  if (FAILED(StgCreateDocfile(wide.c_str(), kCreateMode, 0, &root))) return nullptr;
  m_pRootStorage = root;
  m_streamList.SetStorage(this);
  return m_pRootStorage;
}

int CStorage::Commit() { return m_pRootStorage && SUCCEEDED(m_pRootStorage->Commit(STGC_DEFAULT)) ? 1 : 0; }

int CStorage::Rollback() { return m_pRootStorage && SUCCEEDED(m_pRootStorage->Revert()) ? 1 : 0; }

int CStorage::ParseStreams() {
  if (!m_pRootStorage) return 0;
  IEnumSTATSTG* elements = nullptr;
  if (FAILED(m_pRootStorage->EnumElements(0, nullptr, 0, &elements))) return 0;
  STATSTG stat{};
  while (elements->Next(1, &stat, nullptr) == S_OK) {
    if (stat.type == STGTY_STREAM) m_streamList.AddStream(ostrel::AnsiName(stat.pwcsName));
    // The enumerator allocates a name for every element, so it is freed for those that are not
    // streams too.
    CoTaskMemFree(stat.pwcsName);
  }
  elements->Release();
  return 1;
}

int CStorage::RemoveStream(const char* name) {
  CStream* stream = m_streamList.FindStream(name);
  IStorage* root = stream ? GetStorage() : nullptr;
  if (!root) return 0;
  // The stream is closed before its element is destroyed, and its list entry goes last, so a
  // failed destruction leaves it listed.
  stream->Close();
  if (FAILED(root->DestroyElement(ostrel::WideName(name).c_str()))) return 0;
  m_streamList.RemoveStream(name);
  return 1;
}

int CStorage::CopyStream(const char* from, const char* to) {
  CStream* source = m_streamList.FindStream(from);
  if (!source || m_streamList.FindStream(to)) return 0;
  COleStreamFile* in = source->Open();
  if (!in) return 0;
  CStream* target = m_streamList.AddStream(to);
  COleStreamFile* out = target->Create();
  if (!out) {
    source->Close();
    m_streamList.RemoveStream(to);
    return 0;
  }
  STATSTG stat{};
  IStream* inStream = in->GetStream();
  // Asking without the name leaves no string to free; only the size is needed.
  bool copied = SUCCEEDED(inStream->Stat(&stat, STATFLAG_NONAME));
  if (copied) {
    LARGE_INTEGER start{};
    // The source may have been open at another position, so it is rewound to copy all of its
    // bytes.
    copied = SUCCEEDED(inStream->Seek(start, STREAM_SEEK_SET, nullptr)) &&
             SUCCEEDED(inStream->CopyTo(out->GetStream(), stat.cbSize, nullptr, nullptr));
  }
  source->Close();
  target->Close();
  if (copied) return 1;
  // A partly written target is removed from both the storage and the list.
  RemoveStream(to);
  return 0;
}

int CStorage::SaveStreamAsFile(const char* stream, const char* file) {
  CStream* source = m_streamList.FindStream(stream);
  COleStreamFile* in = source ? source->Open() : nullptr;
  if (!in) return 0;
  CFile out;
  if (!out.Open(file, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
    source->Close();
    return 0;
  }
  bool copied = false;
  try {
    in->SeekToBegin();  // the whole stream, also when it was open already
    copied = ostrel::CopyInBlocks(*in, out);
    out.Close();
  } catch (CException* e) {
    e->Delete();
    copied = false;
  }
  source->Close();
  return copied ? 1 : 0;
}

int CStorage::AddStreamFromFile(const char* file, const char* stream, int deleteFile) {
  CFile in;
  if (!in.Open(file, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return 0;
  CStream* target = m_streamList.FindStream(stream);
  COleStreamFile* out = nullptr;
  if (target) {
    // An existing stream is emptied first, so no old bytes remain behind shorter new content.
    out = target->Empty() ? target->Open() : nullptr;
  } else {
    // Listed only once it exists.
    auto* made = new CStream(this, stream);
    out = made->Create();
    if (out) {
      m_streamList.AddTail(made);
      target = made;
    } else {
      delete made;
    }
  }
  if (!out) return 0;
  bool copied = ostrel::CopyInBlocks(in, *out);
  target->Close();
  try {
    in.Close();
  } catch (CException* e) {
    e->Delete();
  }
  // The file is deleted only after a complete copy and after it was closed; a failed deletion does
  // not change the result.
  if (copied && deleteFile) DeleteFile(file);
  return copied ? 1 : 0;
}

BOOL CStorage::CopyRootInto(const CString& target) {
  CStorage copy(target);
  IStorage* root = copy.CreateStorage();
  // The new storage is transacted as well, so without its Commit the copy would be lost when it
  // goes out of scope.
  return root && SUCCEEDED(m_pRootStorage->CopyTo(0, nullptr, nullptr, root)) && copy.Commit();
}

int CStorage::Compress() {
  if (!GetStorage()) return 0;
  for (POSITION pos = m_streamList.GetHeadPosition(); pos;) m_streamList.GetNext(pos)->Close();
  if (!Commit()) return 0;

  char temporary[MAX_PATH] = {};
  // The temporary file is made beside the original because the rename cannot cross volumes. The
  // call creates the file, so the failure paths delete it.
  if (GetTempFileName(FolderOf(m_csPath), "STG", 0, temporary) == 0) return 0;
  if (!CopyRootInto(temporary)) {
    DeleteFile(temporary);
    return 0;
  }
  // The root holds the file exclusively, so it must be released before the file can be replaced.
  ReleaseRoot();
  // One rename replaces the file: there is no moment without it.
  const BOOL moved = MoveFileEx(temporary, m_csPath, MOVEFILE_REPLACE_EXISTING);
  if (!moved) DeleteFile(temporary);
  // GetStorage stands first so that the root is opened again even when the move failed.
  return GetStorage() && moved ? 1 : 0;
}
