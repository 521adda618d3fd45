#pragma once
// CWorksheetLogo: the firm's logo of a worksheet's title block, read from
// its file once and kept decoded until the file changes. A bitmap file
// (its name ends in "BMP") is painted fitted into each logo zone, keeping
// its proportions; any other file is taken for a metafile and played into
// the zone. A missing or unreadable file leaves the zones empty.
#include <afx.h>
#include <afxwin.h>

#include <memory>
#include <vector>

class CDib;
class CDMetafile;

class CWorksheetLogo {
 public:
  CWorksheetLogo();
  ~CWorksheetLogo();
  CWorksheetLogo(const CWorksheetLogo&) = delete;
  CWorksheetLogo& operator=(const CWorksheetLogo&) = delete;

  // Draws the picture of the file into each zone (y up: top above bottom).
  // The file is read and decoded again only when its path, size or
  // modification time differ from the last reading.
  void Draw(CDC* pDC, const CString& path, const std::vector<CRect>& zones);

  // How often a file was read and decoded (tests).
  long GetReadCount() const { return m_lReads; }

  // Where a bitmap of w x h pixels is painted in a zone: fitted into the
  // zone less 5 on each side, keeping its proportions, centred along the
  // side it does not fill.
  static CRect BitmapRect(const CRect& zone, long w, long h);
  // Where a metafile is played in a zone (y up): fitted keeping its
  // proportions and orientation, then shrunk by 10 on every side.
  static CRect MetafileRect(CDMetafile& metafile, const CRect& zone);

 private:
  // Reads the file when it is not the one read last; false when there is
  // nothing to draw.
  bool Refresh(const CString& path);
  void Read(const CString& path);

  CString m_strPath;
  ULONGLONG m_size = 0;
  CTime m_time;
  bool m_bRead = false;
  std::unique_ptr<CDib> m_pDib;
  std::unique_ptr<CDMetafile> m_pMetafile;
  long m_lReads = 0;
};
