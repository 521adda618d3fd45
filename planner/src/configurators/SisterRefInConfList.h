#pragma once
// The articles that go with one enclosure article of a configuration, in
// the catalogue's order and grouped (the first group is the enclosure's own
// set), and the searches the configurators run over them. Every article a
// search answers is the caller's to delete.
#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include <cstdint>

class CExtendedReference;
class CFunctGrp;

namespace tv {
class ByteReader;
class ByteWriter;
}  // namespace tv

typedef CTypedPtrList<CPtrList, CExtendedReference*> CExtendedReferenceList;

struct CSisterRefInConfRecord {
  std::uint16_t nOrder = 0xFFFF;
  std::uint16_t nRefId = 0xFFFF;
  std::uint16_t nGroupId = 0xFFFF;

  static constexpr std::size_t kArchiveSize = 6;
  void Write(tv::ByteWriter& out) const;
  void Read(tv::ByteReader& in);

  bool operator==(const CSisterRefInConfRecord&) const = default;
};

class CSisterRefInConfList : public CList<CSisterRefInConfRecord, const CSisterRefInConfRecord&> {
 public:
  CSisterRefInConfList() : CList(10) {}

  // Appends the sister rows of that enclosure article in their order; a
  // failing statement leaves the list as it was.
  void Load(std::uint16_t nEnclosureRefId);

  // The article of the first row; null for an empty list.
  CExtendedReference* GetFirstReference() const;

  // Whether some article carries the door mounting "MontDV".
  bool FindMontDV() const;
  // The first article with "-Form" >= 1, "-TypToit" >= 1, "-TypFron" == 0;
  // null when none.
  CExtendedReference* FindForm() const;
  CExtendedReference* FindRoofType() const;
  CExtendedReference* FindFrontType() const;
  // The first door that is not a cabinet's own ("Door" without "-Cabinet").
  CExtendedReference* FindDoor() const;
  // The first back panel / mounting plate outside the first group.
  CExtendedReference* FindBackPanel() const;
  CExtendedReference* FindMountingPlate() const;
  CExtendedReference* FindSidePanel() const;

  // Appends every side panel ("Pano_Lat"), in list order.
  void GetSidePanels(CExtendedReferenceList& panels) const;
  // Appends the articles of the first group, in list order.
  void GetFirstGroupArticles(CExtendedReferenceList& articles) const;

  // The functional group of the rows of that group id: the first row's
  // article as main reference, the later rows of the group as accessories.
  // Null for an empty list. Called with the first row's group id.
  CFunctGrp* BuildGroup(std::uint16_t nGroupId) const;
  // The first panel name of the first group's functional group; empty when
  // there is none.
  CString GetFirstGroupPanelName() const;

  void Serialize(CArchive& ar) override;

 private:
  template <class Qualifies>
  CExtendedReference* FindFirst(Qualifies qualifies) const;
  std::uint16_t FirstGroupId() const;
};

// Opens a catalogue article of the current connection by its id.
CExtendedReference* OpenConfigArticle(std::uint16_t nRefId);
