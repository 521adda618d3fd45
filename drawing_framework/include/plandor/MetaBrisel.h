#pragma once
// CMetaBrisel: an enhanced metafile (as another program puts it on the
// clipboard) converted into a drawing of the engine, one engine object per
// drawing record, and from there into an extended packed drawing centred
// at (0, 0). Records that set pens, brushes, fonts, colours, modes and the
// mapping set the drawing's defaults, so that the objects made next carry
// them. The metafile is only read: its handle stays with whoever gave it.
//
// Every record is another program's bytes: each is read field by field
// inside its own size, and a record that does not hold together is passed
// over while the conversion goes on.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "grafex/GrafexTypes.h"

// One entry of the metafile's object table: a copy of the description of a
// pen, a brush or a font, as the metafile created it.
class CLogObject {
 public:
  enum { PEN = 0, BRUSH = 1, FONT = 2 };

  explicit CLogObject(const LOGPEN& pen);
  explicit CLogObject(const LOGBRUSH& brush);
  explicit CLogObject(const LOGFONTW& font);

  int m_nKind;
  std::unique_ptr<LOGPEN> m_pPen;
  std::unique_ptr<LOGBRUSH> m_pBrush;
  std::unique_ptr<LOGFONTW> m_pFont;
};

class CMetaBrisel;

// What the enumeration hands to the record handler.
struct tagDataMfProc {
  HMGU hMGU;
  CMetaBrisel* pMetaBrisel;
};

class CMetaBrisel {
 public:
  // Converts the metafile at once when one is given.
  explicit CMetaBrisel(HENHMETAFILE hMetaFile = nullptr);
  ~CMetaBrisel();
  CMetaBrisel(const CMetaBrisel&) = delete;
  CMetaBrisel& operator=(const CMetaBrisel&) = delete;

  // Converts the metafile unless this converter already holds a drawing.
  void SetMetaFile(HENHMETAFILE hMetaFile);
  // A packed copy of the whole drawing centred at (0, 0), mirrored top to
  // bottom when the metafile's y ran downward; NULL for an empty drawing.
  // The caller owns it.
  HPACKED CreatePackedEx();
  // The conversion; the drawing, or NULL when the enumeration failed (the
  // drawing stays with the converter). A plain metafile (the second
  // argument, taken only without an enhanced one) is not converted.
  HMGU MetafileToMGU(HENHMETAFILE hEnhMetaFile, HMETAFILE hMetaFile);
  HMGU GetMGU() const { return m_hMGU; }

  // The common record handler of both enumerations; always goes on.
  static int EnumMFIndirect(HDC hDC, HANDLETABLE* pTable, METARECORD* pRecord, ENHMETARECORD* pEnhRecord,
                            int nObjects, LPARAM lData);

  // The middle point of an arc, chord or pie from its box, start
  // (points[0]) and end (points[2]), in y-up terms; 0 when there is none
  // (an empty box, an end at the centre).
  static int GetMiddlePoint(const RECT* pBox, POINT points[3]);

 protected:
  // One record, its bytes inside its own size.
  void DecodeEnhMetaFileRecord(HDC hDC, HANDLETABLE* pTable, std::span<const std::uint8_t> record, int nObjects,
                               tagDataMfProc* pData);
  // Plain metafile records are not converted.
  void DecodeMetaFileRecord(HDC, HANDLETABLE*, METARECORD*, int, tagDataMfProc*) {}
  // Window and viewport records after the first object: converting without
  // a device context, the points stay as they are.
  void SetDataToFirstMap(HDC hDC, int nCount, POINT* pPoints);

  HMGU m_hMGU = nullptr;
  POINT m_ptCurrent{0, 0};
  std::vector<std::unique_ptr<CLogObject>> m_objects;
  int m_nMapMode = MM_TEXT;
  BOOL m_bDrawn = FALSE;
  BOOL m_bLaterMapping = FALSE;
  tagORGEXT m_window{0, 0, 0, 0};
  tagORGEXT m_viewport{0, 0, 0, 0};
  // The table is sized once, by the first header record.
  bool m_bTableSized = false;

 private:
  friend class MetaRecordDecoder;

  // y runs downward in the metafile: MM_TEXT, or a positive window extent
  // height in the drawing. Serves the arcs and the mirroring alike.
  bool YRunsDown() const;
  void SetDefaults();
};
