// The tablet configuration and the field rules of the tablet file.
#include "tabulon/TabulonConfig.h"

#include <algorithm>
#include <cstdlib>

#include "pelmic/LogFile.h"

namespace tabulon {

void SplitFields(const CString& value, CStringArray& fields) {
  fields.RemoveAll();
  const int length = value.GetLength();
  int start = 0;
  while (start < length) {
    // A run of separators counts as one, at the start too.
    while (start < length && value[start] == ';') ++start;
    if (start >= length) break;
    int end = value.Find(';', start);
    if (end < 0) end = length;
    fields.Add(value.Mid(start, end - start));
    start = end;
  }
}

int ReadNumber(const CString& field) { return std::atoi(field); }

CString TabletFileDirectory(const CString& path) {
  // The platform takes "/" as a separator too, so a Linux path has its
  // folder as well.
  const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return slash < 0 ? CString() : path.Left(slash);
}

}  // namespace tabulon

CTabulonConfig::CTabulonConfig() = default;

CTabulonConfig::~CTabulonConfig() {
  m_csaBitmapPath.RemoveAll();
  m_csaInfo.RemoveAll();
  m_csaToolTips.RemoveAll();
}

void CTabulonConfig::ReadParam(const CString& value) {
  CStringArray fields;
  tabulon::SplitFields(value, fields);
  const INT_PTR n = fields.GetSize();
  if (n > 0) m_wCellWidth = WORD(tabulon::ReadNumber(fields[0]));
  if (n > 1) m_wCellHeight = WORD(tabulon::ReadNumber(fields[1]));
  if (n > 2) m_nMenuKind = 1 - tabulon::ReadNumber(fields[2]);
  if (n > 3) m_bContextMenu = tabulon::ReadNumber(fields[3]) != 0;
}

BOOL CTabulonConfig::ReadPicture(const CString& value, const CString& directory) {
  CStringArray fields;
  tabulon::SplitFields(value, fields);
  if (fields.GetSize() == 0) return TRUE;
  if (m_csaBitmapPath.GetSize() >= kMaxPictures) {
    CString line;
    line.Format("Tablet %s: more than %d pictures, line \"%s\" left out", (LPCSTR)m_csName, kMaxPictures,
                (LPCSTR)value);
    CLogFile::LogLine(line, DWORD(-1));
    return FALSE;
  }
  m_csaBitmapPath.Add(directory + "\\Tablet\\" + fields[0]);
  // The info string needs all five of f2..f6; a shorter line has none, so
  // that its picture announces nothing rather than half a product.
  CString info;
  if (fields.GetSize() >= 6) {
    for (int i = 1; i <= 5; ++i) {
      if (i > 1) info += ",";
      if (!(i == 4 && fields[i].CompareNoCase("Null") == 0)) info += fields[i];
    }
  }
  m_csaInfo.Add(info);
  m_csaToolTips.Add(fields.GetSize() >= 7 ? fields[6] : CString());
  return TRUE;
}

void CTabulonConfig::CheckCellSize() {
  if (m_wCellWidth != 0 && m_wCellHeight != 0) return;
  CString line;
  line.Format("Tablet %s: no cell size (%u x %u), %u x %u taken", (LPCSTR)m_csName, m_wCellWidth, m_wCellHeight,
              kDefaultCell, kDefaultCell);
  CLogFile::LogLine(line, DWORD(-1));
  m_wCellWidth = kDefaultCell;
  m_wCellHeight = kDefaultCell;
}
