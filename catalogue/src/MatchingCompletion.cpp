// A functional group meets the catalogue: filtering it by the group's
// behaviours and characteristic rules, fetching the matching references,
// checking candidates, and completing the group against its rules.
#include "FunctionalGroupPrivate.h"
#include "Settings.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/MatchingReference.h"
#include "select/Reference.h"
#include "sqelta/Query.h"
#include "Rows.h"

#include <cstdlib>
#include <vector>

using namespace selectlib;

namespace {

bool IsOneOf(short code, std::initializer_list<short> codes) {
  for (short c : codes) {
    if (c == code) return true;
  }
  return false;
}

// A catalogue reference for an id, read on the current connection object.
CReference* CatalogueReference(short id, unsigned short status) {
  // The new object belongs to the caller until a group takes it, so a caller must delete it when
  // AddReference leaves it out.
  auto* ref = new CExtendedReference(GetConnection(), id);
  ref->Get();
  ref->SetStatus(status);
  return ref;
}

// Both bits must be set: a type of 0x06 counts as withdrawn, 0x02 or 0x04 alone does not.
bool Withdrawn(short type) { return (type & 0x02) && (type & 0x04); }

}  // namespace

// ----------------------------------------------------------------- matching

short CFunctGrp::Filter() {
  // The result is 20 when the database can't be used, 2 when the requested behaviours lead to no
  // family, and otherwise whatever FilterCharact returns. GetMatchingRef goes on only with 0.
  m_csBehFamIds.Empty();
  if (!gpdbAccess) return 20;
  CWordArray families;
  {
    SelectLock lock;
    gpdbAccess->SetBehFamIds(m_csBehFamIds);
    if (!gpdbAccess->GetBehFamIds(m_aBehavs, families)) return 20;
  }
  // The first behaviour alone decides whether the family filter applies. If it isn't requested,
  // the family list stays empty and only the characteristic rules narrow the catalogue.
  if (!m_aBehavs.IsEmpty() && static_cast<SGroupBehav*>(m_aBehavs[0])->bRequested) {
    if (families.IsEmpty()) return 2;
    bool own = false;
    for (INT_PTR i = 0; i < families.GetSize(); ++i) {
      if (i) m_csBehFamIds += ",";
      // Ids are stored as WORD and cast back to short to keep their sign. Families 12 and 15 give
      // the text 12,15.
      m_csBehFamIds.AppendFormat("%d", static_cast<int>(static_cast<short>(families[i])));
      own = own || static_cast<short>(families[i]) == m_nBehFamId;
    }
    // Reached when the group's own family is not among those found, for example family 7 against
    // 12 and 15.
    if (!own) Empty();
    SelectLock lock;
    gpdbAccess->SetBehFamIds(m_csBehFamIds);
  }
  SelectLock lock;
  return gpdbAccess->FilterCharact(m_aCharactRules);
}

// When ref comes back non-null the group already holds it, so the caller must not delete it. One
// match and several matches both load a single reference, the id written by
// GetMatchingReferenceId, and only the returned code tells the two cases apart.
long CFunctGrp::GetMatchingRef(CString& name, CReference*& ref, CString* ids) {
  ref = nullptr;
  if (Filter() != 0) return MATCH_NONE;
  short id = -1;
  long found = MATCH_ERROR;
  {
    // The lock covers the database call alone and is released before the reference is read and
    // added.
    SelectLock lock;
    found = gpdbAccess->GetMatchingReferenceId(id, ids);
  }
  // A database error is its own answer, never taken for a match.
  if (found != MATCH_ONE && found != MATCH_MANY) {
    name.Empty();
    return found;
  }
  CReference* match = CatalogueReference(id, 17);
  name = match->GetName();
  AddReference(match, 15, nullptr);
  // Membership in the group decides ownership here: a match the group did not keep still belongs
  // to this method and is reported as no match.
  if (!Holds(match)) {
    delete match;
    name.Empty();
    return MATCH_NONE;
  }
  ref = match;
  return found;
}

long CFunctGrp::GetMatchingRef(CString& name, CExtendedReference*& ref, CString* ids) {
  CReference* found = nullptr;
  const long result = GetMatchingRef(name, found, ids);
  // CatalogueReference builds a CExtendedReference, so a match survives the cast and a null stays
  // null.
  ref = dynamic_cast<CExtendedReference*>(found);
  return result;
}

// Uses a separate finder on the group's behaviours and rules, without calling Filter or adding a
// reference. The result is 1 whatever ids receives.
long CFunctGrp::GetMatchingRefEx(CWordArray* ids) {
  CFindMatchingRef finder(&m_aBehavs, &m_aCharactRules);
  finder.GetMatchingRefIds(ids);
  return 1;
}

// -------------------------------------------------------------- rule engine

short CFunctGrp::CheckRules(short accessoryId, CWordArray& grey, CWordArray& mandatory) {
  // Without a mounting there are no rules to refuse the accessory, so the answer is 1 and both
  // lists are left as they came. AddAccessRef reads 0 as a refusal.
  if (!m_pMounting) return 1;
  return m_pMounting->CheckRules(accessoryId, grey, mandatory);
}

void CFunctGrp::SetCheckAccessPtr(CWordArray* ids) {
  if (m_pMounting) m_pMounting->SetCheckAccessPtr(ids);
}

void CFunctGrp::ResetCheckAccessPtr() {
  // Points the rules back at the group's own accessory list after SetCheckAccessPtr gave them
  // another.
  if (m_pMounting) m_pMounting->SetCheckAccessPtr(m_pAccessIds);
}

void CFunctGrp::InitMounting(short referenceId) { InitMounting(referenceId, m_nBehFamId); }

void CFunctGrp::InitMounting(short referenceId, short familyId) {
  if (m_pMounting) m_pMounting->Init(referenceId, familyId, &m_aBehavs);
}

void CFunctGrp::InitMounting() {
  CString name;
  CReference* main = nullptr;
  if (GetMainRef(name, main) && main) InitMounting(main->GetRefId(), m_nBehFamId);
}

int CFunctGrp::AddBehavRule(short type, WORD quantity, short b1, short b2, short b3, short b4, short b5) {
  if (!m_pMounting) return -1;
  return m_pMounting->AddBehavRule(type, quantity, b1, b2, b3, b4, b5);
}

// A slot can be left empty: GetBehavId turns an empty or unknown name into -1, and that value is
// passed on for the slot.
int CFunctGrp::AddBehavRule(short type, WORD quantity, const CString& name1, const CString& name2,
                            const CString& name3, const CString& name4, const CString& name5) {
  return AddBehavRule(type, quantity, GetBehavId(name1), GetBehavId(name2), GetBehavId(name3), GetBehavId(name4),
                      GetBehavId(name5));
}

// The result is SelectOne's own code. id is set only when that code is 1, so after any other
// result it is -1.
long CFunctGrp::GetBehavId(const CString& name, short& id) {
  id = -1;
  short found = -1;
  CQuery query(GetConnection());
  const long rc = query.SelectOne("SELECT nIdBehav FROM Behav WHERE szBehavName = #ST", Arg(name), &found);
  if (rc == 1) id = found;
  return rc;
}

short CFunctGrp::GetBehavId(const CString& name) {
  if (name.IsEmpty()) return -1;
  short id = -1;
  GetBehavId(name, id);
  return id;
}

void CFunctGrp::RemoveBehavRuleAt(int index) {
  if (m_pMounting) m_pMounting->RemoveBehavRuleAt(index);
}

// A group without a mounting counts as complete here, whereas CheckIfComplete answers FALSE for
// it.
BOOL CFunctGrp::IsComplete() { return m_pMounting ? m_pMounting->IsComplete() : TRUE; }

BOOL CFunctGrp::CheckIfComplete() {
  if (!m_pMounting) return FALSE;
  if (!IsBehavsSatisfy(1, 0, 1)) return FALSE;
  return m_pMounting->CheckIfComplete(1);
}

// A behaviour falls short when it is requested and active but has fewer selected than requested,
// such as 1 of 2. With ask off, the first shortfall ends the check whatever stop says. With ask on
// and messages shown, No moves on to the next entry, and another answer ends the check only if
// stop is set. With messages off, stop alone decides.
BOOL CFunctGrp::IsBehavsSatisfy(BOOL warn, BOOL ask, BOOL stop) {
  const bool shown = MessageMode() != 0;
  bool stopped = false;
  for (INT_PTR i = 0; i < m_aBehavs.GetSize() && !stopped; ++i) {
    const auto* entry = static_cast<const SGroupBehav*>(m_aBehavs[i]);
    const bool unsatisfied = entry->bRequested && entry->bActive &&
                             static_cast<WORD>(entry->nSelected) < static_cast<WORD>(entry->nRequested);
    if (!unsatisfied) continue;
    if (!ask) {
      stopped = true;
    } else if (shown) {
      const int answer = MessageBox(nullptr, GroupText(26346), "", MB_YESNO | MB_ICONQUESTION);
      stopped = answer != IDNO && stop;
    } else {
      stopped = stop != 0;
    }
  }
  if (!stopped) return TRUE;
  if (warn && !ask) WarnUser(GroupText(26347), MB_OK | MB_ICONSTOP);
  return FALSE;
}

// Adds at most one mandatory accessory per round and then asks the rules again, since each
// addition can change what they demand. The limit of 20 rounds keeps rules that never settle from
// looping for ever, so the group may still be incomplete on return.
void CFunctGrp::Complete() {
  if (!m_pMounting || !m_pAccessIds) return;
  m_pMounting->SetCheckAccessPtr(m_pAccessIds);
  if (IsComplete()) return;
  for (int round = 0; round < 20; ++round) {
    CWordArray grey, mandatory;
    m_pMounting->CheckRules(-1, grey, mandatory);
    INT_PTR pick = -1;
    for (INT_PTR i = 0; i < mandatory.GetSize() && pick < 0; ++i) {
      bool isGrey = false;
      for (INT_PTR g = 0; g < grey.GetSize(); ++g) isGrey = isGrey || grey[g] == mandatory[i];
      // The rules answer with positions in m_pAccessIds, not with ids: a value of 3 means the id
      // stored at index 3. Greyed positions are passed over, and the size test keeps GetAt within
      // the list.
      if (!isGrey && mandatory[i] < m_pAccessIds->GetSize()) pick = mandatory[i];
    }
    if (pick >= 0) {
      CReference* accessory = CatalogueReference(static_cast<short>(m_pAccessIds->GetAt(pick)), 18);
      // An accessory the rules ask for belongs to the main reference.
      accessory->SetParentId(m_nMainRefId);
      if (!AddReference(accessory, 9, nullptr)) delete accessory;
    }
    if (IsComplete()) break;
  }
}

// -------------------------------------------------------- checked additions

BOOL CFunctGrp::IsAccessInFam(short referenceId) const {
  if (!m_pAccessIds) return FALSE;
  for (INT_PTR i = 0; i < m_pAccessIds->GetSize(); ++i) {
    if (static_cast<short>(m_pAccessIds->GetAt(i)) == referenceId) return TRUE;
  }
  return FALSE;
}

// Returns 20 for a failed database call, 11 or 12 for an unknown name, 21 when the type lacks bit
// 0x4000, 10 for a reference that is not withdrawn, 13 when a substitute was taken and 14 when the
// withdrawn one stays. SetMainRef accepts 10, 13 and 14. After 13, name, id and family describe
// the substitute.
short CFunctGrp::VerifyProdRef(CString& name, short& id, short& family, BOOL takeSubstitute, BOOL keepMissing) {
  if (!gpdbAccess) return 20;
  {
    SelectLock lock;
    if (!gpdbAccess->ConvertToId(m_nCatId, name, id)) return 20;
  }
  family = 0;
  if (id == 0) {
    const int answer = AskUser(FormatGroupText(26193, name), MB_YESNO | MB_ICONSTOP, IDNO);
    // Yes gives 11 whatever keepMissing says; another answer gives 12 only when keepMissing is
    // set.
    if (answer == IDYES) return 11;
    return keepMissing ? 12 : 11;
  }
  CString refName, label;
  short type = 0, fam = 0;
  {
    SelectLock lock;
    if (!gpdbAccess->GetRefInfos(id, refName, label, type, fam)) return 20;
  }
  family = fam;
  if (!(type & 0x4000)) return 21;
  if (!Withdrawn(type)) return 10;
  const short code = TakeSubstitute(name, id, family, takeSubstitute);
  // A refused substitute comes back as 0 and is reported like a missing one: the withdrawn
  // reference stays.
  return code == 0 ? 14 : code;
}

// Returns 13 when the substitute is taken, 0 when it is refused, 14 when there is none and 20 for
// a failed database call. name, id and family are overwritten together and only for 13, so after
// other results the caller still has the withdrawn reference.
short CFunctGrp::TakeSubstitute(CString& name, short& id, short& family, BOOL takeSubstitute) {
  WarnUser(FormatGroupText(26195, name), MB_OK | MB_ICONINFORMATION);
  short substitute = -1;
  {
    SelectLock lock;
    if (!gpdbAccess->GetSubstRefId(id, substitute)) return 20;
  }
  if (substitute == 0 || substitute == -1) return 14;
  // The question is asked first in either case; takeSubstitute then accepts the substitute
  // whatever the answer.
  const bool take = AskUser(FormatGroupText(26197, name), MB_YESNO | MB_ICONSTOP, IDNO) == IDYES || takeSubstitute;
  if (!take) return 0;
  CString refName, label;
  short type = 0, fam = 0;
  {
    SelectLock lock;
    if (!gpdbAccess->GetRefInfos(substitute, refName, label, type, fam)) return 20;
  }
  name = refName, id = substitute, family = fam;
  return 13;
}

short CFunctGrp::VerifyAccessRef(CString& name, short& id, BOOL takeSubstitute, BOOL keepMissing) {
  if (!gpdbAccess) return 20;
  {
    SelectLock lock;
    if (!gpdbAccess->ConvertToId(m_nCatId, name, id)) return 20;
  }
  if (id == 0) {
    const int answer = AskUser(FormatGroupText(26193, name), MB_YESNO | MB_ICONSTOP, IDNO);
    // Neither code is accepted by AddAccessRef, so an unknown name never reaches the rules.
    return answer == IDYES || keepMissing ? 15 : 12;
  }
  CString refName, label;
  short type = 0, fam = 0;
  {
    SelectLock lock;
    if (!gpdbAccess->GetRefInfos(id, refName, label, type, fam)) return 20;
  }
  // Captures name by reference, so after a substitution the warning names the substitute.
  auto familyCode = [&](short accessory) -> short {
    if (IsAccessInFam(accessory)) return 10;
    WarnUser(FormatGroupText(26199, name), MB_OK | MB_ICONSTOP);
    return 15;
  };
  if (!Withdrawn(type)) return familyCode(id);
  const short withdrawn = id;
  short family = 0;
  switch (TakeSubstitute(name, id, family, takeSubstitute)) {
    // A substitute must be in the group's accessory list too; otherwise 13 turns into 15.
    case 13: return familyCode(id) == 10 ? 13 : 15;
    case 14: return 14;
    case 20: return 20;
    default: return familyCode(withdrawn) == 10 ? 14 : 15;  // the substitute refused
  }
}

BOOL CFunctGrp::SetMainRef(CString& name) {
  short id = 0, family = 0;
  if (!IsOneOf(VerifyProdRef(name, id, family, FALSE, FALSE), {10, 13, 14})) return FALSE;
  CReference* ref = CatalogueReference(id, 17);
  // A main reference has no parent, while accessories carry the id of the reference they belong
  // to.
  ref->SetParentId(0);
  const WORD result = AddReference(ref, 15, nullptr);
  if (!Holds(ref)) delete ref;
  return (result & 0x01) ? TRUE : FALSE;
}

BOOL CFunctGrp::AddAccessRef(CString& name, WORD count) {
  if (m_mapRefs.IsEmpty() || !m_pMounting) return FALSE;
  short id = 0;
  if (!IsOneOf(VerifyAccessRef(name, id, FALSE, TRUE), {10, 13, 14})) return FALSE;
  CWordArray one, grey, mandatory;
  one.Add(static_cast<WORD>(id));
  // The rules look at this one accessory for the length of the check. The group's own list must be
  // set again before any return, because one is a local array.
  m_pMounting->SetCheckAccessPtr(&one);
  const short checked = m_pMounting->CheckRules(id, grey, mandatory);
  m_pMounting->SetCheckAccessPtr(m_pAccessIds);
  if (checked == 0) {
    WarnUser(FormatGroupText(26200, name), MB_OK | MB_ICONSTOP);
    return FALSE;
  }
  CReference* ref = CatalogueReference(id, 18);
  ref->SetCount(count);
  ref->SetParentId(m_nMainRefId);
  const WORD result = AddReference(ref, 15, nullptr);
  if (!result) delete ref;
  return (result & 0x01) ? TRUE : FALSE;
}

// names and counts run in parallel: names[i] is a mandatory behaviour and counts[i] its quantity
// as text. An accessory qualifies when one of its behaviours is in names. With names A and B and
// counts 1 and 2, an accessory that has only B gets a count of 2.
void CFunctGrp::AddAccessoireObligatoire(CReference* product) {
  if (!product || !gpdbAccess) return;
  CWordArray accessories;
  if (!product->GetAccessIds(accessories) || accessories.IsEmpty()) return;
  CStringArray names, counts;
  {
    SelectLock lock;
    gpdbAccess->GetComportementObligatoire(product->GetProductBehavFamilyId(), names, counts);
  }
  for (INT_PTR a = 0; a < accessories.GetSize(); ++a) {
    CReference* accessory = new CExtendedReference(GetConnection(), static_cast<short>(accessories[a]));
    std::vector<CString> behaviours;
    for (POSITION pos = accessory->GetBehavStartPosition(); pos;) {
      CString behaviour;
      SBehTerm* term = nullptr;
      accessory->GetNextBehav(pos, behaviour, term);
      behaviours.push_back(behaviour);
    }
    // Whether the group already holds it changes only when it is added here.
    bool held = false;
    for (const NamedRef& item : RefsWithin(MASK_ACCESS_ITER)) held = held || item.name.Compare(accessory->GetName()) == 0;
    bool added = false;
    for (const CString& behaviour : behaviours) {
      INT_PTR mandatory = -1;
      for (INT_PTR m = 0; m < names.GetSize() && mandatory < 0; ++m) {
        if (names[m].Compare(behaviour) == 0) mandatory = m;
      }
      if (mandatory < 0) continue;
      accessory->SetCount(static_cast<unsigned short>(std::atoi(counts[mandatory])));
      // The count is set before this test, so each later matching behaviour still rewrites it,
      // even after the addition. Matches with counts 1 and then 3 end at 3.
      if (added || held) continue;
      accessory->SetStatus(18);
      accessory->SetParentId(product->GetRefId());
      added = AddReference(accessory, 9, nullptr) != 0;
      if (!accessory) break;
    }
    // Covers an accessory with no mandatory behaviour as well as one whose name the group already
    // holds; both objects still belong to this method.
    if (!added) delete accessory;
  }
}
