/*
 * Loads the articles that go with one enclosure article and searches them by their catalogue
 * behaviours and characteristics. The records hold ids only, so a search opens the articles one
 * after another and asks each in turn. FindFirst frees the articles it passes over and hands the
 * match to its caller. The first row has a special part: its group id marks the first group and
 * its article is the main reference of a built group, so the order of the rows must be kept.
 */
#include "SisterRefInConfList.h"

#include <memory>

#include "ConfigRecordArchive.h"
#include "select/Connection.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "sqelta/Scan.h"

namespace {

constexpr const char* kSisterStatement =
    " SELECT nOrder, nIdRef, nIdGroup  FROM SisterRefInConf WHERE nIdRefC=%d ORDER BY nOrder";
constexpr const char* kProvider = "Quenor";

// An article the search looked at and did not keep.
using Article = std::unique_ptr<CExtendedReference>;

bool HasBehaviour(CExtendedReference& article, const char* name) { return article.IsBehavPresent(name) != 0; }

}  // namespace

CExtendedReference* OpenConfigArticle(std::uint16_t nRefId) {
  // The catalogue's ids are signed 16-bit values, so 40000 goes back to -25536 here, and likewise
  // in the statement of Load.
  auto* article = new CExtendedReference(GetConnection(), static_cast<short>(nRefId));
  // An article the catalogue cannot read answers no behaviour and no
  // characteristic: the searches pass over it.
  article->Load();
  // Not null even when loading failed, which is why the searches use the article without a test.
  return article;
}

// Three 16-bit fields without gaps make the 6 bytes of kArchiveSize; Read takes them in the same
// order.
void CSisterRefInConfRecord::Write(tv::ByteWriter& out) const { out.U16(nOrder), out.U16(nRefId), out.U16(nGroupId); }

void CSisterRefInConfRecord::Read(tv::ByteReader& in) { nOrder = in.U16(), nRefId = in.U16(), nGroupId = in.U16(); }

void CSisterRefInConfList::Load(std::uint16_t nEnclosureRefId) {
  CString statement;
  statement.Format(kSisterStatement, static_cast<int>(static_cast<short>(nEnclosureRefId)));
  CScan scan(GetConnection(), "scanSingleCab");
  if (scan.Init(statement)) {
    short order = 0, ref = 0, group = 0;
    while (scan.Get(GET_NEXT, &order, &ref, &group) == 1)
      AddTail({static_cast<std::uint16_t>(order), static_cast<std::uint16_t>(ref), static_cast<std::uint16_t>(group)});
  }
  scan.Free();
}

CExtendedReference* CSisterRefInConfList::GetFirstReference() const {
  return IsEmpty() ? nullptr : OpenConfigArticle(GetHead().nRefId);
}

// The 0xFFFF of an empty list meets no record, since the loops that compare with it then have no
// rows.
std::uint16_t CSisterRefInConfList::FirstGroupId() const { return IsEmpty() ? 0xFFFF : GetHead().nGroupId; }

// The smart pointer owns the article during the test, so a rejected one is deleted at the end of
// its round; release() passes the match on undeleted.
template <class Qualifies>
CExtendedReference* CSisterRefInConfList::FindFirst(Qualifies qualifies) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSisterRefInConfRecord& record = GetNext(pos);
    Article article(OpenConfigArticle(record.nRefId));
    if (qualifies(*article, record)) return article.release();
  }
  return nullptr;
}

bool CSisterRefInConfList::FindMontDV() const {
  // Only the yes or no is wanted, so the article found is held here and deleted on return.
  const Article found(FindFirst([](CExtendedReference& a, const CSisterRefInConfRecord&) {
    return HasBehaviour(a, "MontDV");
  }));
  return found != nullptr;
}

CExtendedReference* CSisterRefInConfList::FindForm() const {
  return FindFirst([](CExtendedReference& a, const CSisterRefInConfRecord&) { return a.GetShortCharact("-Form") >= 1; });
}

CExtendedReference* CSisterRefInConfList::FindRoofType() const {
  return FindFirst(
      [](CExtendedReference& a, const CSisterRefInConfRecord&) { return a.GetShortCharact("-TypToit") >= 1; });
}

// Here 0 is the value looked for, so the ">= 1" test of the two searches above does not fit.
CExtendedReference* CSisterRefInConfList::FindFrontType() const {
  return FindFirst(
      [](CExtendedReference& a, const CSisterRefInConfRecord&) { return a.GetShortCharact("-TypFron") == 0; });
}

CExtendedReference* CSisterRefInConfList::FindDoor() const {
  return FindFirst([](CExtendedReference& a, const CSisterRefInConfRecord&) {
    return HasBehaviour(a, "Door") && !HasBehaviour(a, "-Cabinet");
  });
}

// With group ids 5, 5, 8 only the third row can qualify: a back panel among the enclosure's own
// set is passed over even though it comes earlier.
CExtendedReference* CSisterRefInConfList::FindBackPanel() const {
  const std::uint16_t first = FirstGroupId();
  return FindFirst([first](CExtendedReference& a, const CSisterRefInConfRecord& r) {
    return HasBehaviour(a, "PanFond") && r.nGroupId != first;
  });
}

CExtendedReference* CSisterRefInConfList::FindMountingPlate() const {
  const std::uint16_t first = FirstGroupId();
  return FindFirst([first](CExtendedReference& a, const CSisterRefInConfRecord& r) {
    return HasBehaviour(a, "PlaqMont") && r.nGroupId != first;
  });
}

CExtendedReference* CSisterRefInConfList::FindSidePanel() const {
  return FindFirst([](CExtendedReference& a, const CSisterRefInConfRecord&) { return HasBehaviour(a, "Pano_Lat"); });
}

void CSisterRefInConfList::GetSidePanels(CExtendedReferenceList& panels) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    Article article(OpenConfigArticle(GetNext(pos).nRefId));
    // The list takes plain pointers, so release() leaves each panel to the caller; the others are
    // deleted at once.
    if (HasBehaviour(*article, "Pano_Lat")) panels.AddTail(article.release());
  }
}

void CSisterRefInConfList::GetFirstGroupArticles(CExtendedReferenceList& articles) const {
  const std::uint16_t first = FirstGroupId();
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSisterRefInConfRecord& record = GetNext(pos);
    // Every row is compared, so the first group's rows need not stand together; the first row's
    // article is among the answers.
    if (record.nGroupId == first) articles.AddTail(OpenConfigArticle(record.nRefId));
  }
}

CFunctGrp* CSisterRefInConfList::BuildGroup(std::uint16_t nGroupId) const {
  if (IsEmpty()) return nullptr;
  POSITION pos = GetHeadPosition();
  // GetNext moves pos past the first row, so the main article is not added again as an accessory
  // below.
  const Article main(OpenConfigArticle(GetNext(pos).nRefId));
  auto* group = new CFunctGrp(kProvider, kProvider, "", main->GetName() + ":1", TRUE, -1);
  while (pos) {
    const CSisterRefInConfRecord& record = GetNext(pos);
    if (record.nGroupId != nGroupId) continue;
    // Opened just for its name and deleted at the end of the round.
    const Article accessory(OpenConfigArticle(record.nRefId));
    CString name = accessory->GetName();
    group->AddAccessRef(name, 1);
  }
  return group;
}

CString CSisterRefInConfList::GetFirstGroupPanelName() const {
  if (IsEmpty()) return CString();
  // BuildGroup answers null only for an empty list, ruled out above; the group is needed only
  // until its names are read.
  const std::unique_ptr<CFunctGrp> group(BuildGroup(FirstGroupId()));
  CStringArray names;
  group->GetPanelNames(names);
  return names.GetSize() > 0 ? names[0] : CString();
}

void CSisterRefInConfList::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  SerializeConfigRecords(*this, ar);
}
