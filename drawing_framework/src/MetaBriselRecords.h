#pragma once
// The handling of one enhanced-metafile record by CMetaBrisel: its fields
// read in the published layout inside the record's own size, checked before
// use, and turned into one engine object or one setting of the drawing.
#include "win32/ByteIO.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plandor/MetaBrisel.h"

namespace plandor {

// Engine codes the converter and the records both set or read.
inline constexpr BYTE kDefaultAlignment = 33;  // SK_SetDefault: the text alignment
inline constexpr BYTE kWindowMap = 46;         // SK_GetMap, SK_SetMap: the window

}  // namespace plandor

class MetaRecordDecoder {
 public:
  MetaRecordDecoder(CMetaBrisel& converter, HMGU hMGU, HDC hDC, std::span<const std::uint8_t> record);
  void Decode();

 private:
  // ---- figures ----
  void Figure(BYTE nType, bool bWide);
  void Figures(BYTE nType, bool bWide);
  void Box(BYTE nType);
  void RoundRect();
  void ArcLike(BYTE nType, bool bMoves);
  void LineTo();
  void Text(bool bWide);
  bool Create(BYTE nType, std::vector<POINT> points, char* pszText = nullptr, BYTE nTextGiven = 0);

  // ---- settings ----
  void Header();
  void Mapping(BYTE nCode, tagORGEXT& last, bool bOrigin, bool bWindow);
  void ControlByte(BYTE nCode);
  void MapMode();
  void BkMode();
  void TextAlign();
  void TextColour();
  void BkColour();
  void BrushOrigin();
  void MoveTo();

  // ---- objects ----
  void CreatePen();
  void CreateBrush();
  void CreateFont();
  void DeleteObject();
  void SelectObject();
  void SelectStock(DWORD nIndex);
  void Store(DWORD nIndex, std::unique_ptr<CLogObject> object);
  void ApplyPen(const LOGPEN& pen);
  void ApplyBrush(const LOGBRUSH& brush);
  void ApplyFont(const LOGFONTW& font);

  // ---- fields ----
  // The reader placed at a field offset, failed when the record is shorter
  // than `need` bytes in all.
  tv::ByteReader& At(std::size_t offset, std::size_t need);
  POINT ReadPoint();
  RECT ReadRect();
  // `count` points of 8 (wide) or 4 bytes from the reader's place; none
  // when they do not fit in the record.
  std::optional<std::vector<POINT>> ReadPoints(std::uint64_t count, bool bWide);
  void MapLater(std::vector<POINT>& points);

  CMetaBrisel& m_converter;
  HMGU m_hMGU;
  HDC m_hDC;
  std::span<const std::uint8_t> m_record;
  tv::ByteReader m_reader;
  DWORD m_nType = 0;
};
