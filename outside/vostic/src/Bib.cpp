// Libraries: opening, the description record and its password check.
#include "vostic/Bib.h"

#include "Records.h"
#include "Sha256.h"
#include "vostic/Sym.h"

#include "sqelta/DBFile.h"
#include "sqelta/StorageManager.h"
#include "sqelta/StoreEngine.h"
#include "sqelta/StoreObject.h"

#include <array>
#include <cstring>
#include <mutex>
#include <random>
#include <string>

// The library's description: one object of its own class, id 1.
class CBibInfo : public CStoreObject {
  DECLARE_SERIAL(CBibInfo)

 public:
  CBibInfo() = default;
  void Serialize(CArchive& ar) override;

  std::int32_t m_nId = 1;
  CString m_strUser;
  std::vector<std::uint8_t> m_salt, m_hash;
  std::vector<CModel> m_models;
  std::vector<CCnctType> m_types;

 protected:
  const INDEXACCESS* GetIndexes() const override { return m_Indexes; }
  static const INDEXACCESS m_Indexes[];

 private:
  void* GetIdKey() { return &m_nId; }
};

IMPLEMENT_SERIAL(CBibInfo, CStoreObject, 1)

const INDEXACCESS CBibInfo::m_Indexes[] = {
    {"Id", FT_LONG, STOREINDEX_ACCESS(CBibInfo, GetIdKey)},
    {"", tagFIELDTYPE(0), nullptr},
};

namespace {

constexpr DWORD kDescriptionVersion = 1;
constexpr int kHashRounds = 4096;

void WriteBytes(CArchive& ar, const std::vector<std::uint8_t>& bytes) {
  ar << DWORD(bytes.size());
  if (!bytes.empty()) ar.Write(bytes.data(), UINT(bytes.size()));
}

void ReadBytes(CArchive& ar, std::vector<std::uint8_t>& bytes) {
  bytes.assign(vostic::ReadCount(ar, 64), 0);
  if (!bytes.empty()) ar.EnsureRead(bytes.data(), UINT(bytes.size()));
}

std::vector<std::uint8_t> IterateRounds(std::array<std::uint8_t, 32> digest, const std::vector<std::uint8_t>& salt) {
  for (int i = 1; i < kHashRounds; ++i) {
    std::vector<std::uint8_t> round(digest.begin(), digest.end());
    round.insert(round.end(), salt.begin(), salt.end());
    digest = vostic::Sha256(round);
  }
  return std::vector<std::uint8_t>(digest.begin(), digest.end());
}

// A process opens one library again and again: at its start, around every
// layout tree (the engine opens it itself while the planner's is closed) and
// in the fuzz targets once per input. The last login is kept by its first
// digest, which covers the salt, the user and the password (no password is
// kept), so the rounds run once per process and login, and every open still
// compares the stored hash. A different password, user or salt gives another
// first digest and runs the rounds.
std::vector<std::uint8_t> RemainingRounds(const std::array<std::uint8_t, 32>& first,
                                          const std::vector<std::uint8_t>& salt) {
  static std::mutex lock;
  static std::array<std::uint8_t, 32> lastFirst{};
  static std::vector<std::uint8_t> lastHash;
  std::lock_guard guard(lock);
  if (lastHash.empty() || first != lastFirst) {
    lastHash = IterateRounds(first, salt);
    lastFirst = first;
  }
  return lastHash;
}

// The password is kept only as a salted, iterated hash.
std::vector<std::uint8_t> PasswordHash(const std::vector<std::uint8_t>& salt, const char* user, const char* password) {
  std::vector<std::uint8_t> data(salt);
  const std::string u = user ? user : "", p = password ? password : "";
  data.insert(data.end(), u.begin(), u.end());
  data.push_back(0);
  data.insert(data.end(), p.begin(), p.end());
  const auto first = vostic::Sha256(data);
  // The password's copies are cleared before they go.
  volatile std::uint8_t* secret = data.data();
  for (std::size_t i = 0; i < data.size(); ++i) secret[i] = 0;
  return RemainingRounds(first, salt);
}

std::vector<std::uint8_t> NewSalt() {
  std::random_device device;
  std::vector<std::uint8_t> salt(16);
  for (auto& b : salt) b = std::uint8_t(device());
  return salt;
}

bool SameBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size()) return false;
  std::uint8_t diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= a[i] ^ b[i];
  return diff == 0;
}

}  // namespace

void CBibInfo::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kDescriptionVersion << m_nId << m_strUser;
    WriteBytes(ar, m_salt);
    WriteBytes(ar, m_hash);
    ar << DWORD(m_models.size());
    for (CModel& model : m_models) model.Serialize(ar);
    ar << DWORD(m_types.size());
    for (CCnctType& type : m_types) type.Serialize(ar);
    return;
  }
  DWORD version = 0;
  ar >> version;
  if (version != kDescriptionVersion) AfxThrowArchiveException(CArchiveException::badSchema);
  ar >> m_nId >> m_strUser;
  ReadBytes(ar, m_salt);
  ReadBytes(ar, m_hash);
  m_models.assign(vostic::ReadCount(ar), CModel());
  for (CModel& model : m_models) model.Serialize(ar);
  m_types.assign(vostic::ReadCount(ar), CCnctType());
  for (CCnctType& type : m_types) type.Serialize(ar);
}

CBib::CBib(const char* path, int) : m_strPath(path ? path : ""), m_models(this), m_types(this) {}

CBib::~CBib() { Close(0); }

int CBib::Open(const char* user, const char* password, const char* owner, const char* path) {
  return OpenStore(user, password, owner, path, false);
}

int CBib::OpenInTransaction(const char* user, const char* password, const char* owner, const char* path) {
  return OpenStore(user, password, owner, path, true);
}

// With `begin`, the file the connection opened stays open as the
// transaction's, and the description checked is the one the lists take.
int CBib::OpenStore(const char* user, const char* password, const char* owner, const char* path, bool begin) {
  (void)owner;
  if (m_bOpen) Close(0);
  if (path) m_strPath = path;
  TagINFOCONNECT login{};
  if (m_strPath.IsEmpty() || std::size_t(m_strPath.GetLength()) >= sizeof login.szDatabaseFile) return 0;
  std::memcpy(login.szDatabaseFile, m_strPath.GetString(), std::size_t(m_strPath.GetLength()));
  UseFileMapping(1);
  const long connected = begin ? ConnectObjectStore(login.szDatabaseFile, true) : Connect(&login, nullptr);
  if (!connected || !GetFileSystem()) return 0;
  m_bOpen = TRUE;
  m_models.RemoveAll();
  m_types.RemoveAll();
  if (!GetFileSystem()->GetEngine()->FindTable("CBibInfo")) {
    // A new store: the description is written by CreateInternalStruct.
    m_strUser = user ? user : "";
    m_salt = NewSalt();
    m_hash = PasswordHash(m_salt, user, password);
    return 1;
  }
  CBibInfo info;
  info.SetDBUser(this, 0);
  const bool read = info.Load("Id", 1) != 0;
  if (!read || info.m_strUser != CString(user ? user : "") ||
      !SameBytes(info.m_hash, PasswordHash(info.m_salt, user, password))) {
    // Nothing was changed: the held use is given back without a revert.
    if (begin) GetFileSystem()->GetStorage()->Close();
    Close(0);
    return 0;
  }
  m_strUser = info.m_strUser;
  m_salt = info.m_salt;
  m_hash = info.m_hash;
  if (begin) TakeLists(info, true, true);
  return 1;
}

void CBib::Close(int) {
  if (!m_bOpen) return;
  Disconnect();
  m_bOpen = FALSE;
}

int CBib::CreateInternalStruct() {
  if (!m_bOpen) return 0;
  CDBFile* file = GetFileSystem();
  if (!file || !BeginTrans(nullptr)) return 0;
  CSym symbolProbe;
  CBibInfo infoProbe;
  CStoreEngine* engine = file->GetEngine();
  bool ok = (engine->FindTable("CSym") || file->AddObjectDefinition(&symbolProbe)) &&
            (engine->FindTable("CBibInfo") || file->AddObjectDefinition(&infoProbe));
  if (ok) {
    m_models.RemoveAll();
    m_types.RemoveAll();
    ok = WriteDescription() && Commit(1);
  }
  EndTrans(nullptr, ok ? 1 : 0);
  return ok ? 1 : 0;
}

int CBib::ReadDescription(bool models, bool types) {
  if (!m_bOpen || !GetFileSystem()->GetEngine()->FindTable("CBibInfo")) return 0;
  CBibInfo info;
  info.SetDBUser(this, 0);
  if (!info.Load("Id", 1)) return 0;
  TakeLists(info, models, types);
  return 1;
}

void CBib::TakeLists(const CBibInfo& info, bool models, bool types) {
  if (models) {
    m_models.RemoveAll();
    for (const CModel& model : info.m_models) m_models.Add(model);
  }
  if (types) {
    m_types.RemoveAll();
    for (const CCnctType& type : info.m_types) m_types.Add(type);
  }
}

int CBib::WriteDescription() {
  if (!m_bOpen) return 0;
  CBibInfo old;
  old.SetDBUser(this, 0);
  if (old.Load("Id", 1) && !old.Remove("Id", 0)) return 0;
  CBibInfo info;
  info.SetDBUser(this, 0);
  info.m_strUser = m_strUser;
  info.m_salt = m_salt;
  info.m_hash = m_hash;
  for (const auto& model : m_models.Items()) info.m_models.push_back(*model);
  for (const auto& type : m_types.Items()) {
    info.m_types.emplace_back();
    info.m_types.back().CopyFrom(*type);
  }
  return info.Store();
}
