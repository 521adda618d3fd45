// The reading of the tablet file: the section names, then each section's
// parameter and picture lines into its configuration.
#include "tabulon/TabulonFileReader.h"

#include <algorithm>

#include "tabulon/TabulonIds.h"

namespace {

// A profile list read whole: the buffer grows until the list fits, so no
// name or line is ever cut. Each entry ends with a zero, the list with another.
template <typename Read>
std::vector<CString> ReadWholeList(Read read) {
  std::vector<char> buffer(8192);
  for (;;) {
    const DWORD got = read(buffer.data(), DWORD(buffer.size()));
    if (got + 2 < buffer.size() || buffer.size() >= (1u << 26)) {
      std::vector<CString> entries;
      for (DWORD i = 0; i < got && buffer[i];) {
        CString entry(&buffer[i]);
        i += DWORD(entry.GetLength()) + 1;
        entries.push_back(entry);
      }
      return entries;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

CTabulonFileReader::CTabulonFileReader(const CString& csTabletFile, const CString& csDirectory)
    : m_csTabletFile(csTabletFile), m_csDirectory(csDirectory) {}

CTabulonFileReader::~CTabulonFileReader() = default;

BOOL CTabulonFileReader::Read() {
  m_configs.clear();
  if (m_csTabletFile.IsEmpty()) return FALSE;
  CFileStatus status;
  if (!CFile::GetStatus(m_csTabletFile, status)) return FALSE;
  if (!ReadNames()) return FALSE;
  CString param;
  param.LoadString(IDS_TABULON_PARAM);
  for (auto& entry : m_configs) ReadContent(*entry.second, param);
  return TRUE;
}

int CTabulonFileReader::Find(const CString& name) const {
  const auto found = std::find_if(m_configs.begin(), m_configs.end(),
                                  [&](const auto& entry) { return entry.first == name; });
  return found == m_configs.end() ? -1 : int(found - m_configs.begin());
}

CTabulonConfig* CTabulonFileReader::GetConfig(const CString& name) const {
  const int index = Find(name);
  return index < 0 ? nullptr : m_configs[size_t(index)].second.get();
}

CTabulonConfig* CTabulonFileReader::Detach(const CString& name) {
  const int index = Find(name);
  return index < 0 ? nullptr : m_configs[size_t(index)].second.release();
}

BOOL CTabulonFileReader::ReadNames() {
  const CString file = m_csTabletFile;
  const std::vector<CString> names = ReadWholeList(
      [&](LPSTR buffer, DWORD size) { return ::GetPrivateProfileSectionNames(buffer, size, file); });
  for (const CString& name : names) {
    // A name met twice is one configuration, read once.
    if (Find(name) >= 0) continue;
    auto config = std::make_unique<CTabulonConfig>();
    config->m_csName = name;
    config->m_bShown = TRUE;
    m_configs.emplace_back(name, std::move(config));
  }
  return !m_configs.empty();
}

void CTabulonFileReader::ReadContent(CTabulonConfig& config, const CString& param) const {
  const CString file = m_csTabletFile;
  const CString name = config.m_csName;
  const std::vector<CString> lines = ReadWholeList(
      [&](LPSTR buffer, DWORD size) { return ::GetPrivateProfileSection(name, buffer, size, file); });
  CString key;
  for (const CString& line : lines) {
    // A line without "=" is a value under the key of the line before.
    CString text = line;
    const int equals = line.Find('=');
    if (equals >= 0) {
      key = line.Left(equals);
      text = line.Mid(equals + 1);
    }
    if (key.CompareNoCase(param) == 0) config.ReadParam(text);
    else config.ReadPicture(text, m_csDirectory);
  }
  config.CheckCellSize();
}
