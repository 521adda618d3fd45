#pragma once
// The configuration rows of the cabinet configurators: the candidate
// enclosure articles of the catalogue's single-position configurations
// for one enclosure size, and the searches the configurators run on them.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <cstdint>

namespace tv {
class ByteReader;
class ByteWriter;
}  // namespace tv

// The name of a catalogue behaviour (at most 10 characters); empty when the
// catalogue has no behaviour of that id or cannot be read.
CString GetBehavName(short nIdBehav);

// What a configuration row needs for its highest protection degree: 1 a
// horizontal cable plate ("PlaCablH"), 2 a bottom plate ("PanBTF"), 0
// neither. The ids are looked at in order and -1 is skipped; the first one
// that names either behaviour decides.
int GetIPMaxMounting(short nId1, short nId2, short nId3);

struct CRefInConfDescriptor {
  std::uint16_t nIPBase = 0xFFFF;
  std::uint16_t nIP1 = 0xFFFF;
  std::uint16_t nIPMax = 0xFFFF;
  std::int32_t lDepth = -1;
  std::int32_t lVariant = -1;   // 0 class I, 1 class II
  std::int32_t lDoorKind = -1;  // 0 "sp", 1 "pp", 2 "pt"
  std::uint16_t nRefId = 0xFFFF;

  // The archive form: 24 bytes, the fields at their places in the record
  // with zeros where the record has gaps.
  static constexpr std::size_t kArchiveSize = 24;
  void Write(tv::ByteWriter& out) const;
  void Read(tv::ByteReader& in);

  bool operator==(const CRefInConfDescriptor&) const = default;
};

class CRefInConfList : public CList<CRefInConfDescriptor, const CRefInConfDescriptor&> {
 public:
  typedef CRefInConfDescriptor CConfigDescriptor;
  static constexpr std::uint16_t kNoRef = 0xFFFF;

  CRefInConfList() : CList(10) {}

  // Empties the list and reads the configurations of one position for the
  // family of that system type and highest protection degree, at that size
  // and label-plate mounting type. Answers the cable code (GetIPMaxMounting)
  // of the last row read, 0 when the statement fails or gives no row.
  int Load(int nTypeSys, int nIPMax, int nRows, int nStepsByRow, int nMountingType);

  // The first descriptor of that variant and door kind at that depth (any
  // depth for -1), or 0xFFFF when there is none.
  std::uint16_t GetIPBase(long lDepth, long lVariant, long lDoorKind) const;
  std::uint16_t GetIP1(long lDepth, long lVariant, long lDoorKind) const;
  std::uint16_t GetIPMax(long lDepth, long lVariant, long lDoorKind) const;
  std::uint16_t GetRefId(long lDepth, long lVariant, long lDoorKind) const;

  // The descriptor nearest the wanted one (depth first, then reference,
  // door kind and variant); the first of equals; all -1 for an empty list.
  CConfigDescriptor FindBest(const CConfigDescriptor& wanted) const;

  // The depths the list offers, each once, in list order.
  void GetDepths(CArray<long, long>& depths) const;

  // Keeps the descriptors that suit the duct side: with an empty text those
  // whose sister articles hold no door mounting ("MontDV"), else only those
  // whose do. Descriptors without an article stay.
  void FilterMontDV(const CString& mode);

  // The framework's archive form: the count, then each descriptor's bytes.
  // Loading appends, as the framework's lists do.
  void Serialize(CArchive& ar) override;

 private:
  const CConfigDescriptor* FindFirst(long lDepth, long lVariant, long lDoorKind) const;
  std::uint16_t FieldOfFirst(long lDepth, long lVariant, long lDoorKind,
                             std::uint16_t CConfigDescriptor::*field) const;
};
