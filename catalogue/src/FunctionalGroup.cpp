/*
 * Keeps the state of a functional group: which catalogue it belongs to, which behaviours are
 * requested of it, and how the whole is labelled, compared, copied and cleared. The constructors
 * that take texts go through Construct, which opens the catalogue, loads its data, fills the
 * behaviour list and then hands the composition text to SetReferences. References sit in a map
 * from name to pointer and behaviours in a pointer list whose entry 0 is treated as the main one;
 * the group owns both. Calls to gpdbAccess here are made under a SelectLock. An id of -1 stands
 * for a catalogue or family that is not known.
 */
#include "select/FunctionalGroup.h"

#include "FunctionalGroupPrivate.h"
#include "Rows.h"
#include "select/ExtendedReference.h"
#include "select/Reference.h"
#include "select/SimpleReference.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

#include <cstdlib>

using namespace selectlib;

IMPLEMENT_DYNAMIC(CFunctGrp, CObject)

namespace {

// The count is stored in a short but read back through WORD, so that values above 32767 survive:
// 40000 is held as -25536 and reads as 40000 again. bRequested keeps the entry in the list when
// its selected count falls to 0.
SGroupBehav* NewBehav(const CString& name, WORD requested) {
  auto* entry = new SGroupBehav;
  entry->csName = name;
  entry->nRequested = static_cast<short>(requested);
  entry->nSelected = 0;
  entry->bRequested = 1;
  entry->bActive = 1;
  return entry;
}

SGroupBehav* BehavAt(const CPtrArray& list, INT_PTR i) { return static_cast<SGroupBehav*>(list[i]); }

// The user-catalogue company of a short name (its id stands for the
// catalogue id); id changes only when the row is read. SelectOne's answer.
long ReadCompanyId(CSqlUser* admin, const CString& shortName, short& id) {
  TextBuf company;
  // Read into a local first, so that the caller's id stays as it was unless exactly the answer 1
  // comes back.
  short found = -1;
  CQuery query(admin);
  const long rc = query.SelectOne("SELECT nIdCompany, szCompanyName FROM Company WHERE szShortCompanyName = #ST",
                                  Arg(shortName), &found, company.s);
  if (rc == 1) id = found;
  return rc;
}

}  // namespace

// ------------------------------------------------------------ construction

CFunctGrp::CFunctGrp() { CreateRuleEngine(); }

CFunctGrp::CFunctGrp(const CString& provider, const CString& catalogue, const CString& behaviours,
                     const CString& references, BOOL enableRuleUpdates, short familyId) {
  Construct(provider, catalogue, behaviours, references, enableRuleUpdates, familyId);
}

// Splits at the first colon. "A:B" gives catalogue A and reference B, while "B" and ":B" both keep
// the default catalogue name of text 26190. The reference gets the count 1 through the ":1" added
// at the end, because ReadComposition drops an item without a count.
CFunctGrp::CFunctGrp(const CString& provider, const CString& catalogueAndReference, const CString& behaviours,
                     BOOL enableRuleUpdates, short familyId) {
  const int colon = catalogueAndReference.Find(':');
  CString catalogue = GroupText(26190), reference = catalogueAndReference;
  if (colon > 0) {
    catalogue = catalogueAndReference.Left(colon);
    reference = catalogueAndReference.Mid(colon + 1);
  } else if (colon == 0) {
    reference = catalogueAndReference.Mid(1);
  }
  Construct(provider, catalogue, behaviours, reference + ":1", enableRuleUpdates, familyId);
}

// Takes the catalogue data as given and reads nothing from a database; the default constructor has
// already made the rule engine.
CFunctGrp::CFunctGrp(short catalogueId, const CString& catalogueName, const CString& label, float version, long type,
                     const CString& paperCatalogue)
    : CFunctGrp() {
  m_nCatId = catalogueId;
  m_csCatName = catalogueName;
  m_csCatLabel = label;
  m_fCatVersion = version;
  m_lCatType = type;
  m_csPaperCat = paperCatalogue;
}

// The default constructor runs first so that the copy has its own rule engine and access list,
// which the assignment does not carry over.
CFunctGrp::CFunctGrp(const CFunctGrp& other) : CFunctGrp() { *this = other; }

// Clear frees what the group owns except the property sheet, which therefore goes here.
CFunctGrp::~CFunctGrp() {
  Clear();
  delete m_pPropertySheet;
}

// The catalogue has to be settled before the references, because NewReference builds them from the
// provider and catalogue names. If the catalogue cannot be opened, construction ends there with no
// behaviours and no references placed, though the composition text is already kept.
void CFunctGrp::Construct(const CString& provider, const CString& catalogue, const CString& behaviours,
                          const CString& references, BOOL enableRuleUpdates, short familyId) {
  m_csComposition = references;
  m_csBehFamIds.Empty();
  CreateRuleEngine();
  m_bEnableUpdateMounting = enableRuleUpdates;
  m_nMainRefId = -1, m_nBehFamId = -1;
  m_fCatVersion = -1.0f, m_lCatType = -1;
  m_nCount = 1;
  m_csProviderName = provider;
  m_bUserDefined = catalogue.Compare("User") == 0;
  m_nCatId = -1;
  // With neither provider nor catalogue named, the query layer is told that no catalogue is
  // current and the group stays at -1.
  if (provider.IsEmpty() && catalogue.IsEmpty()) {
    if (gpdbAccess) {
      SelectLock lock;
      gpdbAccess->SetCatId(-1);
    }
  } else if (m_bUserDefined) {
    m_csCatName = catalogue;
  } else if (!OpenCatalog(catalogue)) {
    return;
  }
  LoadProvider();
  // The requests go in before the references: SetBehaviors empties the list and would otherwise
  // wipe the selected counts that SetReferences adds to it.
  if (!behaviours.IsEmpty()) SetBehaviors(behaviours);
  SetReferences(references);
  // Comes last so that a family given by the caller wins over the one the main reference has
  // brought in.
  if (familyId != -1) SetBehavFamilyId(familyId);
  m_bAvecSymbole = m_bAvecVignette = m_bSansVignetteAccessoire = m_bFromMervlo = m_bSansJDB = FALSE;
}

// ---------------------------------------------------------------- catalogue

BOOL CFunctGrp::OpenDefaultCatalog() {
  // Two names are tried, the one of text 26190 and then "Zarnik". A false answer from GetCatalogId
  // ends the search at once; an answer that leaves id at -1 means the name was not found and leads
  // on to the next one.
  m_csCatName = GroupText(26190);
  if (!gpdbAccess) return FALSE;
  SelectLock lock;
  short id = -1;
  if (!gpdbAccess->GetCatalogId(m_csCatName, id)) return FALSE;
  if (id == -1 && !gpdbAccess->GetCatalogId("Zarnik", id)) return FALSE;
  // m_csCatName still holds the first name even when the second one was found; LoadProvider later
  // puts in the name stored under this id.
  m_nCatId = id;
  if (id == -1) return FALSE;
  gpdbAccess->SetCatId(id);
  return TRUE;
}

// An empty name and a name that is not found both lead to the default catalogue, whereas a failed
// query gives FALSE without trying it.
BOOL CFunctGrp::OpenCatalog(const CString& name) {
  if (name.IsEmpty()) return OpenDefaultCatalog();
  m_csCatName = name;
  if (!gpdbAccess) return FALSE;
  short id = -1;
  {
    // The inner scope releases this lock before OpenDefaultCatalog takes its own.
    SelectLock lock;
    if (!gpdbAccess->GetCatalogId(name, id)) return FALSE;
    m_nCatId = id;
    if (id != -1) {
      gpdbAccess->SetCatId(id);
      return TRUE;
    }
  }
  return OpenDefaultCatalog();
}

// Id 101 is a special case that sets just the id and a fixed label, with no database call.
// Otherwise the id must lie in 1 to 100. The current catalogue and m_nCatId are switched before
// GetCatalogInfos is asked, so a FALSE from that call does not mean that the group kept its former
// id.
BOOL CFunctGrp::SetCatalog(short id) {
  if (id == 101) {
    m_csCatLabel = GroupText(26202);
    m_nCatId = 101;
    return TRUE;
  }
  if (id < 1 || id > 100 || !gpdbAccess) return FALSE;
  SelectLock lock;
  gpdbAccess->SetCatId(id);
  m_nCatId = id;
  return gpdbAccess->GetCatalogInfos(id, m_csCatName, m_csCatLabel, m_fCatVersion, m_csPaperCat, m_lCatType,
                                     m_csProviderName)
             ? TRUE
             : FALSE;
}

// Sets the descriptive values alone and leaves m_nCatId as it is; LoadCatalog can look the id up
// from the name afterwards.
void CFunctGrp::SetCatalog(const CString& provider, const CString& name, const CString& label, float version,
                           const CString& paper, long type) {
  m_csProviderName = provider, m_csCatName = name, m_csCatLabel = label;
  m_fCatVersion = version, m_csPaperCat = paper, m_lCatType = type;
}

int CFunctGrp::GetCatalog(CString& provider, CString& name, CString& label, float& version, CString& paper,
                          long& type) const {
  provider = m_csProviderName, name = m_csCatName, label = m_csCatLabel;
  version = m_fCatVersion, paper = m_csPaperCat, type = m_lCatType;
  return 0;
}

int CFunctGrp::LoadProvider() {
  // A stored catalogue is read by m_nCatId, with three outcomes. A failed scan empties the four
  // texts and gives 0; a scan without a row empties provider, label and paper catalogue, keeps the
  // name and gives 1; a row found replaces everything and gives 1.
  if (!m_bUserDefined) {
    TextBuf name, label, paper, provider;
    float version = 0;
    LONG type = 0;
    // Tells a scan that read a row from one that worked but matched nothing, since both get past
    // the failure branch.
    bool found = false;
    auto first = [&] {
      found = true;
      return false;
    };
    if (!ScanRows(GetConnection(), "Catalog",
                  "SELECT szCatName, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog   "
                  "WHERE nIdCat = #SI",
                  Bound(m_nCatId), first, name.s, label.s, &version, paper.s, &type, provider.s)) {
      m_csCatName.Empty(), m_csCatLabel.Empty(), m_csPaperCat.Empty(), m_csProviderName.Empty();
      return 0;
    }
    if (found) {
      // LoadCatalog cuts the label and the paper catalogue to the same 22 and 42, so these limits
      // have to change together.
      m_csCatName = Cut(name.s, 10), m_csCatLabel = Cut(label.s, 22), m_fCatVersion = version;
      m_csPaperCat = Cut(paper.s, 42), m_lCatType = type, m_csProviderName = Cut(provider.s, 16);
    } else {
      m_csProviderName.Empty(), m_csCatLabel.Empty(), m_csPaperCat.Empty();
    }
    return 1;
  }
  CSqlUser* admin = GetAdminConnection();
  if (!admin) return 0;
  long rc = 0;
  // In a user-defined group m_nCatId holds a company id. Without one, the provider's short name is
  // used to find it; with one, the id is used to find the short name.
  if (m_nCatId == -1) {
    rc = ReadCompanyId(admin, m_csProviderName, m_nCatId);
  } else {
    CQuery query(admin);
    TextBuf company, shortName;
    CString text;
    text.Format("SELECT szShortCompanyName, szCompanyName FROM Company  WHERE nIdCompany = %d",
                static_cast<int>(m_nCatId));
    rc = query.SelectOne(text, shortName.s, company.s);
    if (rc == 1) m_csProviderName = Cut(shortName.s, 42);
  }
  m_csCatName = "User";
  return rc == 1 ? 1 : 0;
}

int CFunctGrp::LoadCatalog() {
  // Works the other way round from LoadProvider, from the name to the id. The fields are reset
  // first, so that a name that is not found leaves -1 and empty texts rather than the data of the
  // former catalogue. The answer is 1 when the row was read.
  m_nCatId = -1;
  m_csCatLabel.Empty(), m_csPaperCat.Empty();
  m_fCatVersion = -1.0f, m_lCatType = -1;
  if (m_bUserDefined) {
    CSqlUser* admin = GetAdminConnection();
    return admin ? static_cast<int>(ReadCompanyId(admin, m_csProviderName, m_nCatId)) : 0;
  }
  TextBuf label, paper, provider;
  short id = -1;
  float version = 0;
  LONG type = 0;
  CQuery query(GetConnection());
  const long rc = query.SelectOne(
      "SELECT nIdCat, szCatLabel, fVersion, szPaperCat, lCatType, szProviderName FROM Catalog WHERE szCatName = #ST",
      Arg(m_csCatName), &id, label.s, &version, paper.s, &type, provider.s);
  if (rc == 1) {
    m_nCatId = id, m_csCatLabel = Cut(label.s, 22), m_fCatVersion = version;
    m_csPaperCat = Cut(paper.s, 42), m_lCatType = type;
  }
  return static_cast<int>(rc);
}

// --------------------------------------------------------------- behaviours

void CFunctGrp::DeleteBehavs() {
  // The list holds bare pointers, so the entries have to be deleted before RemoveAll forgets them.
  for (INT_PTR i = 0; i < m_aBehavs.GetSize(); ++i) delete BehavAt(m_aBehavs, i);
  m_aBehavs.RemoveAll();
  // The cursor is an index into the list and would point past its end.
  m_nBehavCursor = 0;
}

// The first named item becomes the main behaviour with a count of 1, whatever count is written,
// and later ones keep theirs. "A:0,B:2,C" gives A with 1, B with 2 and C with 1. An item without a
// name, such as ":3", is passed over and does not use up the main place.
void CFunctGrp::SetBehaviors(const CString& behaviours) {
  DeleteBehavs();
  // Items are "name:count" separated by ','; the count belongs to its own
  // name, so a zero count drops that request and no other.
  int start = 0;
  bool main = true;
  for (CString item = behaviours.Tokenize(",", start); start >= 0; item = behaviours.Tokenize(",", start)) {
    const int colon = item.Find(':');
    const CString name = colon >= 0 ? item.Left(colon) : item;
    if (name.IsEmpty()) continue;
    // Text that is not a number reads as 0, so a secondary "B:x" is dropped in the same way as
    // "B:0".
    const long count = colon >= 0 ? std::strtol(item.Mid(colon + 1), nullptr, 10) : 1;
    if (main) {
      m_aBehavs.Add(NewBehav(name, 1));
      main = false;
    } else if (count > 0) {
      m_aBehavs.Add(NewBehav(name, static_cast<WORD>(count)));
    }
  }
}

// The same name, compared without regard to case, raises the count of the main entry. Another name
// replaces the entry outright, and its selected count goes with it.
void CFunctGrp::SetMainBehav(const CString& name, DWORD count) {
  if (!m_aBehavs.IsEmpty() && BehavAt(m_aBehavs, 0)->csName.CompareNoCase(name) == 0) {
    SGroupBehav* main = BehavAt(m_aBehavs, 0);
    // The sum is cut to 16 bits: 65535 plus 2 is stored as 1.
    main->nRequested = static_cast<short>(static_cast<WORD>(main->nRequested) + count);
    return;
  }
  SGroupBehav* entry = NewBehav(name, static_cast<WORD>(count));
  if (m_aBehavs.IsEmpty()) {
    m_aBehavs.Add(entry);
  } else {
    delete BehavAt(m_aBehavs, 0);
    m_aBehavs[0] = entry;
  }
}

// Needs a main behaviour first and gives 0 without one. The search starts at index 1, so a
// secondary behaviour named like the main one gets its own entry instead of raising the main
// count.
int CFunctGrp::AddSecondaryBehav(const CString& name, DWORD count) {
  if (m_aBehavs.IsEmpty()) return 0;
  for (INT_PTR i = 1; i < m_aBehavs.GetSize(); ++i) {
    SGroupBehav* entry = BehavAt(m_aBehavs, i);
    if (entry->csName.CompareNoCase(name) == 0) {
      entry->nRequested = static_cast<short>(static_cast<WORD>(entry->nRequested) + count);
      return 1;
    }
  }
  m_aBehavs.Add(NewBehav(name, static_cast<WORD>(count)));
  return 1;
}

// CountBehaviours keeps active and inactive entries apart, so one name can occur twice; the first
// in the list answers here, whatever its state.
int CFunctGrp::GetBehavCount(const CString& name, WORD& requested, WORD& selected) const {
  for (INT_PTR i = 0; i < m_aBehavs.GetSize(); ++i) {
    const SGroupBehav* entry = BehavAt(m_aBehavs, i);
    if (entry->csName.CompareNoCase(name) == 0) {
      requested = static_cast<WORD>(entry->nRequested), selected = static_cast<WORD>(entry->nSelected);
      return 1;
    }
  }
  requested = selected = 0;
  return 0;
}

// FALSE starts a walk and TRUE goes on with it, passing over inactive entries. The cursor is left
// behind the entry delivered and returns to 0 at the end, so a further TRUE call starts again from
// the front.
int CFunctGrp::GetBehav(BOOL next, CString& name, CString& label, WORD& selected) {
  if (!next) m_nBehavCursor = 0;
  for (; m_nBehavCursor < m_aBehavs.GetSize(); ++m_nBehavCursor) {
    const SGroupBehav* entry = BehavAt(m_aBehavs, m_nBehavCursor);
    if (!entry->bActive) continue;
    name = entry->csName;
    label = "Not supported!";
    selected = static_cast<WORD>(entry->nSelected);
    ++m_nBehavCursor;
    return 1;
  }
  m_nBehavCursor = 0;
  return 0;
}

// The mounting holds a pointer to this same array, given to it in CreateRuleEngine, so the array
// is refilled in place and must not be swapped for a new one.
BOOL CFunctGrp::ReloadAccessIds(short familyId) {
  if (!gpdbAccess || !m_pAccessIds) return FALSE;
  SelectLock lock;
  return gpdbAccess->GetBehFamAccessIDs(familyId, m_pAccessIds) ? TRUE : FALSE;
}

// Gives the former family id, or 0 when the access list could not be reloaded. The new id is
// stored even then, but the mounting is not initialised for it.
short CFunctGrp::SetBehavFamilyId(short id) {
  const short previous = m_nBehFamId;
  m_nBehFamId = id;
  if (!ReloadAccessIds(id)) return 0;
  InitMounting();
  return previous;
}

// Accepts 1 to 32000 and gives the former count; anything else gives -1 and changes nothing.
int CFunctGrp::SetCount(UINT n) {
  if (n == 0 || n > 32000) return -1;
  const UINT previous = m_nCount;
  m_nCount = n;
  return static_cast<int>(previous);
}

// ------------------------------------------------------------------- labels

CString CFunctGrp::GetLabel() {
  // Builds text in the form that ReadComposition reads, such as "A:1(B:2(C:1),D:3)". Children
  // appear in the order in which the map walks them, so equal groups need not give equal texts.
  CString name;
  CReference* main = nullptr;
  if (!GetMainRef(name, main) || !main) return "Nouveau groupe fonctionnel";
  CString label;
  label.Format("%s:%d", main->GetName().GetString(), static_cast<int>(main->GetCount()));
  return label + GetChildLabel(main);
}

// Each child is followed at once by its own children through the recursion. The opening
// parenthesis is written with the first child found, so a reference without children adds nothing.
// References outside MASK_ACCESS_ITER do not appear in the text.
CString CFunctGrp::GetChildLabel(CReference* parent, int depth) {
  // A reference named as its own ancestor would never end the text.
  if (!parent || depth > 32) return CString();
  CString label;
  bool first = true;
  for (const NamedRef& item : RefsWithin(MASK_ACCESS_ITER)) {
    if (item.ref == parent || item.ref->GetParentId() != parent->GetRefId()) continue;
    label += first ? "(" : ",";
    first = false;
    label.AppendFormat("%s:%d", item.ref->GetName().GetString(), static_cast<int>(item.ref->GetCount()));
    label += GetChildLabel(item.ref, depth + 1);
  }
  if (!first) label += ")";
  return label;
}

// Puts the group count, provider and catalogue before the label, as in "2/P/K/A:1(B:2)".
CString CFunctGrp::GetLabel2() {
  CString label;
  label.Format("%d/", static_cast<int>(m_nCount));
  return label + m_csProviderName + "/" + m_csCatName + "/" + GetLabel();
}

// ------------------------------------------------------ compare and copy

void CFunctGrp::ReadComposition(const CString& text, CArray<SCompositionItem, const SCompositionItem&>& items) {
  // One pass without recursion, where parents holds the indexes of the items whose parenthesis is
  // open. "A:1(B:2(C:1),D:3)" gives A with parent -1, B with 0, C with 1 and D with 0. An item is
  // appended before those inside it, so a parent's index is lower than its children's;
  // SetReferences relies on that order.
  items.RemoveAll();
  CString name, count;
  bool inCount = false;
  std::vector<int> parents;
  int dropped = 0;  // depth of parentheses under an item that was dropped
  // An item with a count of 0 (or none) is dropped with what it holds; the
  // text goes on with the next item.
  auto complete = [&]() {
    // The number is cut to 16 bits, so 65536 becomes 0 and drops the item.
    const WORD n = static_cast<WORD>(std::strtol(count, nullptr, 10));
    const bool named = !name.IsEmpty() || !count.IsEmpty();
    if (n != 0 && dropped == 0) {
      SCompositionItem item;
      item.csName = name;
      item.wCount = n;
      item.nParent = parents.empty() ? -1 : parents.back();
      items.Add(item);
    }
    name.Empty(), count.Empty();
    inCount = false;
    return named && n != 0;
  };
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == ':') {
      inCount = true;
    } else if (c == ',' || c == '(' || c == ')') {
      // complete() has to stand first in the condition, because it also clears the collected name
      // and count and must run while a dropped item is being skipped.
      const bool placed = complete() && dropped == 0;
      if (c == '(') {
        if (placed) {
          parents.push_back(static_cast<int>(items.GetSize() - 1));
        } else {
          // With "A:0(B:1),C:1" the parenthesis of A raises dropped to 1, B is left out, the
          // closing one brings dropped back to 0, and C is added with parent -1.
          ++dropped;
        }
      }
      // Every ")" closes its "(", also after an item already completed by
      // an inner ")", so that later items do not land under it.
      if (c == ')') {
        if (dropped > 0) {
          --dropped;
        } else if (!parents.empty()) {
          parents.pop_back();
        }
      }
    } else {
      (inCount ? count : name) += c;
    }
  }
  // The last item may have no separator behind it to complete it.
  complete();
}

// Compares the text kept from construction with the references now held, by name and count; who
// stands under whom is not compared. If just one side is empty that is a change, and if both are
// it is none.
BOOL CFunctGrp::HasCompositionChanged() {
  const std::vector<NamedRef> refs = RefsWithin(0xFFFF);
  const bool noSnapshot = m_csComposition.IsEmpty(), noRefs = refs.empty();
  if (noSnapshot || noRefs) return noSnapshot != noRefs;
  CArray<SCompositionItem, const SCompositionItem&> items;
  ReadComposition(m_csComposition, items);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    CReference* ref = Held(items[i].csName);
    if (!ref || ref->GetCount() != items[i].wCount) return TRUE;
  }
  // The loop finds what is missing or has another count; the sizes show what has been added since.
  return static_cast<std::size_t>(items.GetSize()) != refs.size();
}

// Gives the first difference found, from catalogue to composition. References are matched by id
// and must agree in status; their counts play no part. other must not be null.
FunctGrpDiff CFunctGrp::Compare(CFunctGrp* other) {
  if (m_nCatId != other->m_nCatId) return DIFF_CATALOG;
  if (m_nBehFamId != other->m_nBehFamId) return DIFF_BEHFAM;
  if (m_nMainRefId != other->m_nMainRefId) return DIFF_MAINREF;
  const std::vector<NamedRef> mine = RefsWithin(0xFFFF), theirs = other->RefsWithin(0xFFFF);
  if (mine.size() != theirs.size()) return DIFF_COMPOSITION;
  for (const NamedRef& item : mine) {
    bool same = false;
    for (const NamedRef& their : theirs) {
      if (their.ref->GetRefId() == item.ref->GetRefId()) {
        same = their.ref->GetStatus() == item.ref->GetStatus();
        break;
      }
    }
    if (!same) return DIFF_COMPOSITION;
  }
  return DIFF_NONE;
}

// The references are copied as new objects that belong to this group. The rule engine and the
// access list are not taken over, so this group goes on with its own.
CFunctGrp& CFunctGrp::operator=(const CFunctGrp& source) {
  if (this == &source) return *this;
  m_csProviderName = source.m_csProviderName;
  m_csUserProvider = source.m_csUserProvider;
  m_nCatId = source.m_nCatId;
  m_csCatName = source.m_csCatName;
  m_csCatLabel = source.m_csCatLabel;
  m_fCatVersion = source.m_fCatVersion;
  m_csPaperCat = source.m_csPaperCat;
  m_lCatType = source.m_lCatType;
  m_nCount = source.m_nCount;
  m_bUserDefined = source.m_bUserDefined;
  m_bEnableUpdateMounting = source.m_bEnableUpdateMounting;
  m_nMainRefId = source.m_nMainRefId;
  m_nBehFamId = source.m_nBehFamId;
  m_csBehFamIds = source.m_csBehFamIds;
  for (const NamedRef& item : source.RefsWithin(0xFFFF)) {
    CReference* copy = nullptr;
    // The real class decides which constructor makes the copy, since copying through CReference
    // would lose the derived part.
    if (auto* ext = dynamic_cast<CExtendedReference*>(item.ref)) {
      copy = new CExtendedReference(*ext);
    } else if (auto* simple = dynamic_cast<CSimpleReference*>(item.ref)) {
      copy = new CSimpleReference(*simple);
    } else {
      copy = new CReference;
      *copy = *item.ref;
    }
    copy->SetContainerFunctGrp(this);
    // PutRef takes ownership of the copy and deletes a reference already held under the same name.
    PutRef(item.name, copy);
  }
  m_csComposition = source.m_csComposition;
  return *this;
}

// ------------------------------------------------------------------ clearing

void CFunctGrp::DeleteReferences() {
  // Deletes without correcting the behaviour counts, unlike RemoveAll; Clear has already thrown
  // the behaviour list away by then.
  for (POSITION pos = m_mapRefs.GetStartPosition(); pos;) {
    CString name;
    void* ref = nullptr;
    m_mapRefs.GetNextAssoc(pos, name, ref);
    delete static_cast<CReference*>(ref);
  }
  m_mapRefs.RemoveAll();
  // These values point into the references just deleted and are not owned by the map.
  m_mapCaracts.RemoveAll();
  m_nRefCursor = 0;
}

// Leaves the group without rule engine and access list, so ReloadAccessIds fails until
// CreateRuleEngine has run again; Initialize does both steps. The catalogue id becomes -2 here,
// not the -1 that stands for a catalogue not found.
void CFunctGrp::Clear() {
  DeleteBehavs();
  delete m_pAccessIds;
  m_pAccessIds = nullptr;
  delete m_pMounting;
  m_pMounting = nullptr;
  DeleteReferences();
  m_csProviderName.Empty(), m_csUserProvider.Empty(), m_csCatName.Empty(), m_csCatLabel.Empty();
  m_csPaperCat.Empty();
  m_nCatId = -2;
  m_fCatVersion = 0.0f, m_lCatType = 0;
  m_nCount = 1;
  m_bUserDefined = FALSE, m_bEnableUpdateMounting = FALSE;
  m_nMainRefId = -1, m_nBehFamId = -1;
  m_csBehFamIds.Empty();
  m_aCaractNames.RemoveAll();
  RemoveAllCharactRules();
}

void CFunctGrp::Initialize() {
  Clear();
  CreateRuleEngine();
}

// Can be called for the first time or again, as deleting a null pointer does nothing. The old
// mounting goes before the array it points to. The new array is empty until ReloadAccessIds fills
// it.
void CFunctGrp::CreateRuleEngine() {
  delete m_pMounting;
  delete m_pAccessIds;
  m_pAccessIds = new CWordArray;
  m_pMounting = new CMounting;
  m_pMounting->SetCheckAccessPtr(m_pAccessIds);
}

// ---------------------------------------------------- characteristic rules

void CFunctGrp::AddCharactRule(const CString& name, short op, float value) {
  // The group owns the rule until RemoveAllCharactRules. Rules are appended without a look for an
  // earlier one of the same name, and this overload leaves csValue empty where the other fills it.
  auto* rule = new SCharactRule;
  rule->csName = name, rule->nOperator = op, rule->fValue = value;
  m_aCharactRules.Add(rule);
}

void CFunctGrp::AddCharactRule(const CString& name, short op, const CString& text) {
  auto* rule = new SCharactRule;
  rule->csName = name, rule->nOperator = op, rule->csValue = text;
  m_aCharactRules.Add(rule);
}

void CFunctGrp::RemoveAllCharactRules() {
  // The cast is needed because the array stores untyped pointers, and the strings inside the rule
  // are released through its destructor.
  for (INT_PTR i = 0; i < m_aCharactRules.GetSize(); ++i) delete static_cast<SCharactRule*>(m_aCharactRules[i]);
  m_aCharactRules.RemoveAll();
}
