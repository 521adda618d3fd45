#pragma once
// CTabulonFileReader: the reading of the tablet file (an ini file), one
// configuration per section, without any window. The chooser reads its file
// through it and takes the configurations over; the tests and the fuzz
// target read files with it alone.
#include <memory>
#include <utility>
#include <vector>

#include "tabulon/TabulonConfig.h"

class CTabulonFileReader {
 public:
  // Picture paths are put under "<csDirectory>\Tablet\".
  CTabulonFileReader(const CString& csTabletFile, const CString& csDirectory);
  ~CTabulonFileReader();
  CTabulonFileReader(const CTabulonFileReader&) = delete;
  CTabulonFileReader& operator=(const CTabulonFileReader&) = delete;

  // Reads every section of the file; FALSE, with no configuration, when the
  // path is empty, the file is missing or it holds no section.
  BOOL Read();

  // The section names in the file's order, each once.
  int GetCount() const { return int(m_configs.size()); }
  const CString& GetName(int nIndex) const { return m_configs[size_t(nIndex)].first; }
  // The configuration of a section; null when there is none or it was taken.
  CTabulonConfig* GetConfig(const CString& name) const;
  // The configuration of a section, now the caller's to delete; null when
  // there is none or it was taken already.
  CTabulonConfig* Detach(const CString& name);

  // The two steps of Read: a fresh configuration for every section name
  // (FALSE when there is none), and one section's lines read into a
  // configuration of that name; `param` is the parameter line's key.
  BOOL ReadNames();
  void ReadContent(CTabulonConfig& config, const CString& param) const;

 private:
  // The index of a section's name, -1 when none.
  int Find(const CString& name) const;

  CString m_csTabletFile;
  CString m_csDirectory;
  std::vector<std::pair<CString, std::unique_ptr<CTabulonConfig>>> m_configs;
};
