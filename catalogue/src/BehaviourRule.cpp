/*
 * Holds the quantity rules of one behaviour family and works out which accessories are ruled out
 * or still needed. Init loads the accessories' behaviour ids and the rules through gpdbAccess and
 * keeps a pointer to the caller's group behaviours, whose selected quantities are summed afresh
 * for the tests. A rule has a first part of up to five behaviours with a relation and a quantity;
 * when nSi is set, that part is the condition for a second one. CheckRules turns the sums into
 * grey and mandatory lists, while IsComplete and CheckIfComplete look for rules not yet met.
 */
#include "select/BehaviourRule.h"

#include "FunctionalGroupPrivate.h"
#include "Settings.h"
#include "framework/Exception.h"
#include "framework/StringArray.h"

using namespace selectlib;

IMPLEMENT_DYNAMIC(CMounting, CObject)

namespace {

// A rule part as the five ids of its slots.
void PartOf(const short (&slots)[5], CWordArray& part) {
  // An empty slot is -1 and goes in as 65535; GetBehavsQte turns it back to -1 and skips it.
  part.RemoveAll();
  for (short id : slots) part.Add(static_cast<WORD>(id));
}

bool Holds(const CWordArray& ids, WORD id) {
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    if (ids[i] == id) return true;
  }
  return false;
}

void AddOnce(CWordArray& list, INT_PTR index) {
  if (!Holds(list, static_cast<WORD>(index))) list.Add(static_cast<WORD>(index));
}

// s compared with the quantity by a rule type.
bool Compares(int s, short type, int quantity) {
  switch (type) {
    case 0: return s < quantity;
    case 1: return s <= quantity;
    case 2: return s == quantity;
    case 3: return s >= quantity;
    case 4: return s > quantity;
    // An unknown type, such as the -1 that AddBehavRule gives the second part, holds for no sum,
    // so a condition of that type never brings a second part into play.
    default: return false;
  }
}

// The completeness test of one part: only "=", ">=" and ">" must hold.
bool Satisfies(int s, short type, int quantity) {
  // Going over an upper limit does not count as incomplete: with "<=" 2 and a sum of 3 the answer
  // is still true. CheckRules deals with those limits by greying accessories.
  if (type < 2 || type > 4) return true;
  return Compares(s, type, quantity);
}

}  // namespace

CMounting::CMounting() = default;

CMounting::~CMounting() {
  DeleteRules();
  DeleteAccessBehavs();
}

void CMounting::DeleteRules() {
  for (INT_PTR i = 0; i < m_aRules.GetSize(); ++i) delete static_cast<SBehavRuleRecord*>(m_aRules[i]);
  m_aRules.RemoveAll();
}

void CMounting::DeleteAccessBehavs() {
  for (POSITION pos = m_mapAccessBehavs.GetStartPosition(); pos;) {
    WORD id = 0;
    CObject* ids = nullptr;
    m_mapAccessBehavs.GetNextAssoc(pos, id, ids);
    delete ids;
  }
  m_mapAccessBehavs.RemoveAll();
}

const SBehavRuleRecord* CMounting::GetRuleAt(int index) const {
  if (index < 0 || index >= GetRuleCount()) return nullptr;
  return static_cast<const SBehavRuleRecord*>(m_aRules[index]);
}

const CWordArray* CMounting::GetAccessBehavIds(short accessoryId) const {
  CObject* ids = nullptr;
  if (!m_mapAccessBehavs.Lookup(static_cast<WORD>(accessoryId), ids)) return nullptr;
  return static_cast<const CWordArray*>(ids);
}

// The behaviour list stays the caller's: it is neither copied nor deleted here, so it must live as
// long as sums are taken. Without gpdbAccess there are no rules left, and the mounting then counts
// as complete.
void CMounting::Init(short, short familyId, CPtrArray* behaviours) {
  m_pBehavs = behaviours;
  m_behavInfo.clear();
  SetAccessBehavIds(familyId);
  DeleteRules();
  if (!gpdbAccess) return;
  SelectLock lock;
  gpdbAccess->GetBehavRules(familyId, m_aRules);
}

BOOL CMounting::SetAccessBehavIds(short familyId) {
  DeleteAccessBehavs();
  if (!gpdbAccess) return FALSE;
  CWordArray accessories;
  {
    SelectLock lock;
    if (!gpdbAccess->GetBehFamAccessIDs(familyId, accessories)) return FALSE;
  }
  for (INT_PTR i = accessories.GetSize() - 1; i >= 0; --i) {
    auto* ids = new CWordArray;
    // The list enters the map before it is filled, so the map already owns it if GetBehavs fails
    // and the method returns early.
    m_mapAccessBehavs.SetAt(accessories[i], ids);
    CStringArray names;
    SelectLock lock;
    if (!gpdbAccess->GetBehavs(static_cast<short>(accessories[i]), *ids, names)) return FALSE;
  }
  return TRUE;
}

// Adds a rule with a first part only and returns its index. The quantity is kept in a short and
// read back through WORD, so 40000 is stored as -25536 and still compares as 40000.
int CMounting::AddBehavRule(short type, WORD quantity, short b1, short b2, short b3, short b4, short b5) {
  auto* rule = new SBehavRuleRecord{};
  rule->nRuleType = type;
  const short slots[5] = {b1, b2, b3, b4, b5};
  for (int i = 0; i < 5; ++i) rule->nIdBehav[i] = slots[i], rule->nSiIdBehav[i] = -1;
  rule->nQte = static_cast<short>(quantity);
  rule->nSi = 0;
  rule->nSiRuleType = -1;
  rule->nSiQte = -1;
  return static_cast<int>(m_aRules.Add(rule));
}

// A bad index throws here, whereas GetRuleAt answers it with null. The rules behind the removed
// one move down by one index.
void CMounting::RemoveBehavRuleAt(int index) {
  if (index < 0 || index >= GetRuleCount()) AfxThrowInvalidArgException();
  delete static_cast<SBehavRuleRecord*>(m_aRules[index]);
  m_aRules.RemoveAt(index);
}

// ------------------------------------------------------------------- sums

BOOL CMounting::BehavInfo(short behaviourId, CString& name, CString& label) {
  // Only behaviours that were found are cached, until the next Init; a failed lookup is tried
  // again the next time.
  const auto known = m_behavInfo.find(behaviourId);
  if (known != m_behavInfo.end()) {
    name = known->second.first, label = known->second.second;
    return TRUE;
  }
  if (!gpdbAccess) return FALSE;
  {
    SelectLock lock;
    if (!gpdbAccess->GetBehavInfo(behaviourId, name, label)) return FALSE;
  }
  m_behavInfo.emplace(behaviourId, std::make_pair(name, label));
  return TRUE;
}

// Adds to sum instead of setting it. Rules name a behaviour by id but the group by name, so the id
// is resolved first and the first active entry of that name, ignoring case, gives the quantity. A
// known behaviour that the group lacks is a success that adds nothing.
BOOL CMounting::GetBehavSelQte(short behaviourId, WORD& sum) {
  CString name, label;
  if (!BehavInfo(behaviourId, name, label)) return FALSE;
  if (name.IsEmpty() || !m_pBehavs) return TRUE;
  for (INT_PTR i = 0; i < m_pBehavs->GetSize(); ++i) {
    const auto* entry = static_cast<const SGroupBehav*>(m_pBehavs->GetAt(i));
    if (entry && entry->bActive && entry->csName.CompareNoCase(name) == 0) {
      sum = static_cast<WORD>(sum + static_cast<WORD>(entry->nSelected));
      break;
    }
  }
  return TRUE;
}

BOOL CMounting::GetBehavsQte(const CWordArray& ids, WORD& sum) {
  sum = 0;
  BOOL ok = TRUE;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    const short id = static_cast<short>(ids[i]);
    if (id == -1) continue;
    WORD one = 0;
    if (GetBehavSelQte(id, one)) {
      sum = static_cast<WORD>(sum + one);
    } else {
      // The remaining ids are still summed, so sum holds what could be resolved even when the
      // result is FALSE.
      ok = FALSE;
    }
  }
  return ok;
}

WORD CMounting::GetBehavsQte(int index) {
  const SBehavRuleRecord* rule = GetRuleAt(index);
  WORD sum = 0;
  if (!rule) return sum;
  CWordArray part;
  PartOf(rule->nIdBehav, part);
  GetBehavsQte(part, sum);
  return sum;
}

BOOL CMounting::GetRuleBehavLabels(int index, CString& labels, short& count, BOOL secondPart) {
  labels.Empty();
  count = 0;
  const SBehavRuleRecord* rule = GetRuleAt(index);
  if (!rule || !gpdbAccess) return FALSE;
  const short* slots = secondPart ? rule->nSiIdBehav : rule->nIdBehav;
  for (int i = 0; i < 5; ++i) {
    if (slots[i] == -1) continue;
    CString name, label;
    if (!BehavInfo(slots[i], name, label)) return FALSE;
    if (count > 0) labels += ", ";
    labels += label;
    ++count;
  }
  return TRUE;
}

// --------------------------------------------------------- grey, mandatory

void CMounting::GetGrayIndexes(const CWordArray& part, int room, CWordArray& grey) {
  if (!m_pCheckAccess) return;
  for (INT_PTR i = 0; i < m_pCheckAccess->GetSize(); ++i) {
    const CWordArray* brings = GetAccessBehavIds(static_cast<short>(m_pCheckAccess->GetAt(i)));
    if (!brings) continue;
    int hits = 0;
    for (INT_PTR b = 0; b < brings->GetSize(); ++b) {
      for (INT_PTR p = 0; p < part.GetSize(); ++p) {
        if (part[p] == brings->GetAt(b)) ++hits;
      }
    }
    // room is how many more selections the rule allows. With "<=" 3 and a sum of 2 it is 1, so an
    // accessory bringing two of the part's behaviours is greyed and one bringing a single one is
    // not. The test for hits above 0 keeps unrelated accessories out when room is negative. What
    // is recorded is the position in m_pCheckAccess, not the accessory id.
    if (hits > 0 && hits > room) AddOnce(grey, i);
  }
}

void CMounting::GetMandatoryIndexes(const CWordArray& part, CWordArray& mandatory) {
  if (!m_pCheckAccess) return;
  for (INT_PTR i = 0; i < m_pCheckAccess->GetSize(); ++i) {
    const CWordArray* brings = GetAccessBehavIds(static_cast<short>(m_pCheckAccess->GetAt(i)));
    if (!brings) continue;
    for (INT_PTR b = 0; b < brings->GetSize(); ++b) {
      if (Holds(part, brings->GetAt(b))) {
        AddOnce(mandatory, i);
        break;
      }
    }
  }
}

// Answers 1 when nothing is grey, 0 when something is, and -1 when the second part of an
// applicable rule is already past its limit. The -1 ends the loop at once, so the lists are then
// unfinished.
short CMounting::CheckRules(short accessoryId, CWordArray& grey, CWordArray& mandatory) {
  grey.RemoveAll();
  const CWordArray* only = nullptr;
  const CWordArray none;
  if (accessoryId != -1) {
    only = GetAccessBehavIds(accessoryId);
    // An accessory without a behaviour list matches no rule, so all are skipped; only the id -1
    // asks for every rule.
    if (!only) only = &none;
  }
  short result = 1;
  for (int r = GetRuleCount() - 1; r >= 0 && result != -1; --r) {
    const SBehavRuleRecord& rule = *GetRuleAt(r);
    CWordArray a, b;
    PartOf(rule.nIdBehav, a);
    PartOf(rule.nSiIdBehav, b);
    if (only) {
      bool named = false;
      for (INT_PTR i = 0; i < only->GetSize() && !named; ++i) named = Holds(a, only->GetAt(i)) || Holds(b, only->GetAt(i));
      if (!named) continue;
    }
    WORD s = 0;
    GetBehavsQte(a, s);
    const int quantity = static_cast<WORD>(rule.nQte);
    if (rule.nSi == 0) {
      switch (rule.nRuleType) {
        case 0: GetGrayIndexes(a, quantity - s - 1, grey); break;
        case 1: GetGrayIndexes(a, quantity - s, grey); break;
        case 2:
          GetGrayIndexes(a, quantity - s, grey);
          GetMandatoryIndexes(a, mandatory);
          break;
        case 3:
        case 4: GetMandatoryIndexes(a, mandatory); break;
        default: break;
      }
      continue;
    }
    if (!Compares(s, rule.nRuleType, quantity)) continue;
    WORD t = 0;
    GetBehavsQte(b, t);
    const int siQuantity = static_cast<WORD>(rule.nSiQte);
    switch (rule.nSiRuleType) {
      case 0:
      case 1:
      case 2: {
        // "<" leaves one place less than "<=" or "=". With a limit of 2 and a sum of 2, "<=" has
        // room 0 and goes on to greying, while "<" has room -1 and ends the check.
        const int room = siQuantity - t - (rule.nSiRuleType == 0 ? 1 : 0);
        if (room < 0) {
          result = -1;
          break;
        }
        GetGrayIndexes(b, room, grey);
        if (rule.nSiRuleType == 2) GetMandatoryIndexes(b, mandatory);
        break;
      }
      case 3:
        if (t < siQuantity) GetMandatoryIndexes(b, mandatory);
        break;
      case 4:
        if (t <= siQuantity) GetMandatoryIndexes(b, mandatory);
        break;
      default: break;
    }
  }
  if (result == -1) return -1;
  // Grey wins over mandatory. For "=" 1 with a sum of 1, an accessory bringing one of the part's
  // behaviours was put in both lists and leaves the mandatory one here. Going backwards keeps the
  // indexes still to be visited valid after RemoveAt.
  for (INT_PTR i = mandatory.GetSize() - 1; i >= 0; --i) {
    if (Holds(grey, mandatory[i])) mandatory.RemoveAt(i);
  }
  return grey.IsEmpty() ? 1 : 0;
}

// ------------------------------------------------------------ completeness

int CMounting::FirstFailingRule(int from, bool& secondPart) {
  // secondPart is written only when a rule fails and tells which of its parts did. A rule whose
  // condition does not hold is passed over.
  for (int r = from; r >= 0; --r) {
    const SBehavRuleRecord& rule = *GetRuleAt(r);
    const WORD q = GetBehavsQte(r);
    const int quantity = static_cast<WORD>(rule.nQte);
    if (rule.nSi == 0) {
      if (!Satisfies(q, rule.nRuleType, quantity)) {
        secondPart = false;
        return r;
      }
      continue;
    }
    if (!Compares(q, rule.nRuleType, quantity)) continue;
    CWordArray b;
    PartOf(rule.nSiIdBehav, b);
    WORD t = 0;
    GetBehavsQte(b, t);
    if (!Satisfies(t, rule.nSiRuleType, static_cast<WORD>(rule.nSiQte))) {
      secondPart = true;
      return r;
    }
  }
  return -1;
}

BOOL CMounting::IsComplete() {
  bool second = false;
  return FirstFailingRule(GetRuleCount() - 1, second) == -1;
}

BOOL CMounting::CheckIfComplete(BOOL stopWhenSilent) {
  const bool ask = MessageMode() != 0;
  bool second = false;
  // The search resumes below the rule last found, so none comes up twice. Yes ends with FALSE, No
  // moves on to the next failing rule, and TRUE comes back once none is left.
  for (int r = FirstFailingRule(GetRuleCount() - 1, second); r >= 0; r = FirstFailingRule(r - 1, second)) {
    if (!ask) {
      if (stopWhenSilent) return FALSE;
      continue;
    }
    const SBehavRuleRecord& rule = *GetRuleAt(r);
    CString labels;
    short count = 0;
    GetRuleBehavLabels(r, labels, count, second);
    const short type = second ? rule.nSiRuleType : rule.nRuleType;
    const unsigned relationId = type == 2 ? 26462 : type == 3 ? 26220 : 26222;
    const CString body = FormatGroupText(count > 1 ? 26214 : 26224, labels, GroupText(relationId));
    CString text;
    text.Format("%s %d", body.GetString(), static_cast<int>(static_cast<WORD>(second ? rule.nSiQte : rule.nQte)));
    text += GroupText(26212);
    if (MessageBox(nullptr, text, "", MB_YESNO | MB_ICONSTOP) == IDYES) return FALSE;
  }
  return TRUE;
}
