// How references enter and leave a functional group, the walks over them
// and the views built from them (characteristics, panel names).
#include "FunctionalGroupPrivate.h"
#include "ReferenceParts.h"
#include "Settings.h"
#include "select/ExtendedReference.h"
#include "select/FunctionalGroup.h"
#include "select/RefGrp.h"
#include "select/Reference.h"
#include "select/SimpleReference.h"

using namespace selectlib;

namespace {

// The mask is an upper limit, not a demand: the status may have no bit outside it. Mask 0x12 lets
// 0x10 and 0x12 through but not 0x11, and 0xFFFF lets through whatever is not null.
bool Within(const CReference* ref, WORD mask) { return ref && (ref->GetStatus() & ~mask) == 0; }

// The status holds the role in its low three bits and the state above them. 17 is 0x10 with 0x01,
// an active main reference; 18 is 0x10 with 0x02, an active one under a parent; 33 is 0x20 with
// 0x01, a main one that is not selected.
bool Active(const CReference* ref) { return (ref->GetStatus() & 0x10) != 0; }

bool Initial(const CReference* ref) { return (ref->GetStatus() & 0x08) != 0; }

}  // namespace

// ------------------------------------------------------------ map helpers

std::vector<CFunctGrp::NamedRef> CFunctGrp::RefsWithin(WORD mask) const {
  // The result is a snapshot, so callers may change the map while they loop over it. Its pointers
  // can go stale when a removal takes children along, which is why the loops that remove look each
  // name up again with Held.
  std::vector<NamedRef> refs;
  for (POSITION pos = m_mapRefs.GetStartPosition(); pos;) {
    CString name;
    void* ref = nullptr;
    m_mapRefs.GetNextAssoc(pos, name, ref);
    if (Within(static_cast<CReference*>(ref), mask)) refs.push_back({name, static_cast<CReference*>(ref)});
  }
  return refs;
}

CReference* CFunctGrp::Held(const CString& name) const {
  // A name that is missing and a name whose entry is null both give nullptr.
  void* ref = nullptr;
  return m_mapRefs.Lookup(name, ref) ? static_cast<CReference*>(ref) : nullptr;
}

// Compares the pointer and not just the name, since another object may be held under that name.
// After AddReference this tells the caller whether the group took the object or whether it is
// still the caller's to delete.
bool CFunctGrp::Holds(const CReference* ref) const { return ref && Held(ref->GetName()) == ref; }

// The group owns ref from here on. Behaviour counts are not touched; that is left to the caller.
void CFunctGrp::PutRef(const CString& name, CReference* ref) {
  CReference* before = Held(name);
  if (before && before != ref) {
    // The characteristics view points into the references it was built from.
    m_mapCaracts.RemoveAll();
    delete before;
  }
  m_mapRefs.SetAt(name, ref);
}

void CFunctGrp::PurgeNullEntries() {
  // The names are collected first, because taking keys out during the walk could spoil its
  // position.
  std::vector<CString> empty;
  for (POSITION pos = m_mapRefs.GetStartPosition(); pos;) {
    CString name;
    void* ref = nullptr;
    m_mapRefs.GetNextAssoc(pos, name, ref);
    if (!ref) empty.push_back(name);
  }
  for (const CString& name : empty) m_mapRefs.RemoveKey(name);
}

// The caller owns the result. Get reads its data, but whether the article exists is not checked
// here; AddReference asks that.
CReference* CFunctGrp::NewReference(const CString& name, WORD count) {
  CReference* ref = nullptr;
  if (m_bUserDefined) {
    ref = new CSimpleReference(m_csProviderName, name, count, GetAdminConnection());
  } else {
    ref = new CExtendedReference(m_csProviderName, m_csCatName, name, count, GetConnection());
  }
  ref->Get();
  return ref;
}

// ------------------------------------------------------------------ adding

WORD CFunctGrp::AddReference(CReference*& ref, WORD flags, CReference* parent) {
  // Gives 0 when nothing was added. Otherwise 0x01 means placed, 0x04 a change of behaviour family
  // and 0x08 a change of catalogue. Two early answers stand apart: 2 when the name is already held
  // as the main reference, and 3 when a held reference was counted up. ref may come back as
  // another object or as null, so callers must go on with what it holds afterwards.
  if (!ref) return 0;
  ref->SetContainerFunctGrp(this);
  if (!ref->Exist()) return 0;
  if (parent) {
    ref->SetStatus(18);
    ref->SetParentId(parent->GetRefId());
  }
  if (flags & ADDREF_CHECK_RETRIEVED) {
    CheckIfRetrieved(ref);
    if (!ref) return 0;
  }
  WORD result = 0;
  if (ref->GetProvider() == m_nCatId) {
    CReference* held = Held(ref->GetName());
    // A name already held is counted up instead of being placed twice. The exception is a new main
    // reference whose name is held with role 0x02: it goes on and takes that entry over.
    if (held && held != ref && (!(ref->GetStatus() & 0x01) || !(held->GetStatus() & 0x02))) {
      delete ref;
      // The caller's object is gone, and ref now leads to the one in the group.
      ref = held;
      CString mainName;
      CReference* main = nullptr;
      if (GetMainRef(mainName, main) && mainName.CompareNoCase(held->GetName()) == 0) return 2;
      // The reference and its behaviours both go up by one, whatever count the new object carried.
      held->IncrementReference();
      UpdateReferenceCounts(held, 1, TRUE);
      return 3;
    }
  } else {
    // A reference from another catalogue takes the whole group over there: the catalogue data are
    // loaded anew and the references held so far are removed.
    result |= 0x08;
    m_nCatId = ref->GetProvider();
    LoadProvider();
    RemoveAll();
  }
  if (ref->GetStatus() & 0x01) {
    const WORD main = AddMainReference(ref, flags, TRUE);
    // Taking 0x01 off says that nothing was placed, while the bits for a changed family or
    // catalogue still reach the caller.
    if (!(main & 0x01) || !ref) return static_cast<WORD>(main & ~0x01);
    result |= main;
  }
  ref->SetCatalogInformation(m_csProviderName, m_csCatName, m_csCatLabel, m_fCatVersion, m_csPaperCat);
  PutRef(ref->GetName(), ref);
  if (flags & ADDREF_LOAD) ref->Load();
  // Comes after the role and state are settled, because the status decides which behaviour entries
  // are counted.
  UpdateReferenceCounts(ref, ref->GetCount(), TRUE);
  return static_cast<WORD>(result | 0x01);
}

// Answers with the same bits as AddReference. A reference that is not active is accepted with 1 at
// once and changes neither the main reference nor the family. A result without 0x01 tells
// AddReference not to place it.
WORD CFunctGrp::AddMainReference(CReference*& ref, WORD flags, BOOL confirmSilently) {
  if (!(ref->GetStatus() & 0x10)) return 1;
  WORD result = 0;
  CString mainName;
  CReference* main = nullptr;
  if (GetMainRef(mainName, main) && main != ref) {
    if (flags & ADDREF_CONFIRM_MAIN) {
      const CString text = FormatGroupText(26206, mainName, ref->GetName());
      if (AskUser(text, MB_OKCANCEL | MB_ICONQUESTION, confirmSilently ? IDOK : IDCANCEL) == IDCANCEL) return 0;
    }
    // The former main reference leaves with its components, whereas accessories stay and are hung
    // under the new one below.
    for (const NamedRef& item : RefsWithin(MASK_MAIN_COMPONENTS)) {
      if (item.ref != ref) DeleteRef(item.name);
    }
  }
  for (const NamedRef& item : RefsWithin(MASK_ACCESSORIES)) {
    // Compares with the id of the former main reference, so m_nMainRefId may change only after
    // this loop.
    if (item.ref->GetParentId() == m_nMainRefId) item.ref->SetParentId(ref->GetRefId());
  }
  m_nMainRefId = ref->GetRefId();
  const short family = ref->GetProductBehavFamilyId();
  if (family != m_nBehFamId) {
    result |= 0x04;
    m_nBehFamId = family;
    if (flags & ADDREF_UPDATE_ACCESS) {
      if (!ReloadAccessIds(family)) return 0;
      // A group whose main reference has "-GrpFict" keeps no accessories, so those held are
      // removed.
      if (ref->IsBehavPresent("-GrpFict")) {
        m_bFictitious = TRUE;
        for (const NamedRef& item : RefsWithin(MASK_ACCESSORIES)) {
          // Removing one accessory also removes those under it, so a later name in the snapshot
          // may be gone already.
          if (CReference* held = Held(item.name)) RemoveReference(held, static_cast<short>(held->GetCount()), TRUE, TRUE);
        }
      } else {
        // Has to run before the flag is reset: UpdateAccess reads m_bFictitious and gives no
        // warning when the former main reference was a fictitious one.
        UpdateAccess();
        m_bFictitious = FALSE;
      }
    }
    if (m_bEnableUpdateMounting && m_pMounting) m_pMounting->Init(ref->GetRefId(), m_nBehFamId, &m_aBehavs);
  }
  if (ref->GetProvider() != m_nCatId) {
    result |= 0x08;
    m_nCatId = ref->GetProvider();
    LoadProvider();
  }
  // Kept just to compare addresses; CheckReleaseShape may delete the object behind it.
  const CReference* before = ref;
  if (!CheckReleaseShape(ref) || !ref) return result;
  // Replaced by its product component: that one is the main reference now.
  if (ref != before) m_nMainRefId = ref->GetRefId();
  return static_cast<WORD>(result | 0x01);
}

// State 2 is the one that leads to a question, and just with the message mode on. Without a
// substitute, answering No deletes the reference and sets ref to null. With one, Yes puts the
// substitute in its place and any other answer keeps the reference. The result is the state found
// at the start, even after a replacement.
int CFunctGrp::CheckIfRetrieved(CReference*& ref) {
  const int state = ref->GetState();
  if (state != 2 || MessageMode() == 0) return state;
  const short substitute = ref->GetSubstReferenceId();
  if (substitute <= 0) {
    if (MessageBox(nullptr, FormatGroupText(26216, ref->GetName()), "", MB_YESNO | MB_ICONQUESTION) == IDNO) {
      delete ref;
      ref = nullptr;
    }
    return state;
  }
  if (MessageBox(nullptr, FormatGroupText(26197, ref->GetName()), "", MB_YESNO | MB_ICONQUESTION) == IDYES) {
    auto* replacement = new CExtendedReference(GetConnection(), substitute);
    replacement->Get();
    // Role, state and parent go over to the substitute, so that it enters the group in the same
    // place.
    replacement->SetStatus(ref->GetStatus());
    replacement->SetParentId(ref->GetParentId());
    replacement->SetContainerFunctGrp(this);
    delete ref;
    ref = replacement;
  }
  return state;
}

// Bit 0x0800 and the pair 0xC000 give four cases: 0x4000 gives 1, 0x8800 gives 2, 0x0800 gives 3,
// and neither gives 0. The sign of the short does not matter, as the masks look at the low 16 bits
// alone.
short CFunctGrp::ReleaseShape(short bits) {
  const bool release = (bits & 0x0800) != 0;
  if (bits & 0xC000) return release ? 2 : 1;
  return release ? 3 : 0;
}

// Shape 1 keeps the composite and adds its components unselected. Shape 2 adds them as active and
// puts the first product component in the composite's place. Shape 3 adds nothing and just resets
// the parents of the components held. Other shapes change nothing. FALSE means that the component
// list could not be read.
BOOL CFunctGrp::CheckReleaseShape(CReference*& ref) {
  const int shape = ref->GetReleaseShape();
  if (shape != 1 && shape != 2 && shape != 3) return TRUE;
  short remembered = 0;
  if (shape != 3) {
    CWordArray ids, quantities;
    if (!gpdbAccess) return FALSE;
    {
      SelectLock lock;
      if (!gpdbAccess->GetRefComp(ref->GetRefId(), ids, quantities)) return FALSE;
    }
    CReference* replacement = nullptr;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
      CReference* component = new CExtendedReference(GetConnection(), static_cast<short>(ids[i]));
      component->Get();
      component->SetCount(quantities[i]);
      const bool product = component->GetType() == REF_PRODUCT;
      if (product) {
        // 33 and 17 are the main role, unselected and active; 36 and 20 below are role 0x04 in the
        // same two states.
        component->SetStatus(shape == 1 ? 33 : 17);
        component->SetParentId(0);
        remembered = component->GetRefId();
        if (shape == 2 && !replacement) {
          replacement = component;
          // This component is not added here, because the caller is still placing the main
          // reference and will place this one instead.
          continue;
        }
      } else {
        component->SetStatus(shape == 1 ? 36 : 20);
      }
      AddReference(component, 15, nullptr);
      // AddReference may have changed component to the held object or to null; what the group does
      // not hold is still owned here.
      if (!Holds(component)) delete component;
    }
    if (shape == 2) {
      // The composite goes; its product component takes its place.
      delete ref;
      // Null when the list had no product component; AddMainReference then ends without 0x01 and
      // nothing is placed.
      ref = replacement;
      if (ref) ref->SetContainerFunctGrp(this);
    }
  }
  // The parent is the last product component read, or 0 when there was none, as in shape 3.
  for (const NamedRef& item : RefsWithin(MASK_ALL_COMPONENTS)) item.ref->SetParentId(remembered);
  return TRUE;
}

// ------------------------------------------------------- behaviour counts

void CFunctGrp::UpdateBehaviors(short referenceId, WORD count, BOOL add, BOOL active) {
  if (!gpdbAccess) return;
  CWordArray ids;
  CStringArray names;
  {
    // The lock covers just the read; the counting below works on the group's own list.
    SelectLock lock;
    if (!gpdbAccess->GetBehavs(referenceId, ids, names)) return;
  }
  CountBehaviours(names, count, add, active);
}

// An entry is matched by name and by state, so one behaviour can have an active and an inactive
// entry side by side. Adding creates a missing entry as not requested; taking away ignores a
// missing one.
void CFunctGrp::CountBehaviours(const CStringArray& names, WORD count, BOOL add, BOOL active) {
  const int activeFlag = active ? 1 : 0;
  for (INT_PTR n = 0; n < names.GetSize(); ++n) {
    SGroupBehav* found = nullptr;
    INT_PTR at = -1;
    for (INT_PTR i = 0; i < m_aBehavs.GetSize() && !found; ++i) {
      auto* entry = static_cast<SGroupBehav*>(m_aBehavs[i]);
      if (entry->bActive == activeFlag && entry->csName.CompareNoCase(names[n]) == 0) found = entry, at = i;
    }
    if (add) {
      if (found) {
        found->nSelected = static_cast<short>(static_cast<WORD>(found->nSelected) + count);
      } else {
        auto* entry = new SGroupBehav;
        entry->csName = names[n];
        entry->nRequested = 0;
        entry->nSelected = static_cast<short>(count);
        entry->bRequested = 0;
        entry->bActive = activeFlag;
        m_aBehavs.Add(entry);
      }
      continue;
    }
    if (!found) continue;
    const WORD selected = static_cast<WORD>(found->nSelected);
    // Stops at 0: taking 5 from 3 would otherwise store -2, which reads back as 65534.
    found->nSelected = static_cast<short>(selected > count ? selected - count : 0);
    // Entries that came in with a reference go when nothing counts for them any more; requested
    // ones stay with 0.
    if (found->nSelected == 0 && !found->bRequested) {
      delete found;
      m_aBehavs.RemoveAt(at);
    }
  }
}

// The name is looked up within the group's current catalogue, m_nCatId.
void CFunctGrp::UpdateBehaviors(const CString& referenceName, WORD count, BOOL add, BOOL active) {
  if (!gpdbAccess) return;
  short id = 0;
  {
    SelectLock lock;
    if (!gpdbAccess->ConvertToId(m_nCatId, referenceName, id)) return;
  }
  UpdateBehaviors(id, count, add, active);
}

// A reference counts its behaviours in when it enters the group and out
// when it leaves, in the entries of its state: an initial reference brings
// none, an unselected one the inactive entries. A catalogue article's
// behaviours are read by its id; an article of the user catalogue (whose id
// is one of the admin database) names its own.
void CFunctGrp::UpdateReferenceCounts(CReference* ref, WORD count, BOOL add) {
  if (Initial(ref)) return;
  if (!m_bUserDefined) {
    UpdateBehaviors(ref->GetRefId(), count, add, Active(ref));
    return;
  }
  CStringArray names;
  for (POSITION pos = ref->GetBehavStartPosition(); pos;) {
    CString name;
    SBehTerm* term = nullptr;
    ref->GetNextBehav(pos, name, term);
    names.Add(name);
  }
  CountBehaviours(names, count, add, Active(ref));
}

void CFunctGrp::UpdateAccess() {
  // Removes the accessories that do not belong to the current behaviour family; AddMainReference
  // reloads the access list for that family just before. The names are collected first because
  // each removal changes the map and can take children along. One warning stands for all of them.
  std::vector<CString> foreign;
  for (const NamedRef& item : RefsWithin(MASK_ACCESSORIES)) {
    if (!IsAccessInFam(item.ref->GetRefId())) foreign.push_back(item.name);
  }
  for (const CString& name : foreign) {
    if (CReference* held = Held(name)) RemoveReference(held, static_cast<short>(held->GetCount()), TRUE, TRUE);
  }
  if (!foreign.empty() && !m_bFictitious) WarnUser(GroupText(26215), MB_OK | MB_ICONEXCLAMATION);
  PurgeNullEntries();
}

void CFunctGrp::SetReferences(const CString& composition) {
  CArray<SCompositionItem, const SCompositionItem&> items;
  ReadComposition(composition, items);
  // Runs parallel to items, so that a child finds its parent's object by index. An entry stays
  // null when its reference could not be placed.
  std::vector<CReference*> placed(static_cast<std::size_t>(items.GetSize()), nullptr);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    const SCompositionItem& item = items[i];
    CReference* parent = item.nParent >= 0 ? placed[static_cast<std::size_t>(item.nParent)] : nullptr;
    // The items under a reference that could not be placed have no place.
    if (item.nParent >= 0 && !parent) continue;
    // An article already held under this parent just takes the written count. One held under
    // another parent is not found here and goes on to AddReference.
    if (CReference* held = GetReference(item.csName, parent)) {
      held->SetCount(item.wCount);
      placed[static_cast<std::size_t>(i)] = held;
      continue;
    }
    CReference* ref = NewReference(item.csName, item.wCount);
    if (!parent) {
      // An item at the top level enters as an active main reference; for one with a parent,
      // AddReference sets status 18 and the parent id itself.
      ref->SetStatus(17);
      ref->SetParentId(0);
    }
    AddReference(ref, m_bUserDefined ? 14 : 15, parent);
    // Not taken up by the group, so it is still owned here; it may also be null, which delete
    // allows.
    if (!Holds(ref)) {
      delete ref;
      continue;
    }
    // ref may by now be the held object or the product component of a composite, and the items
    // below are hung under that one.
    placed[static_cast<std::size_t>(i)] = ref;
  }
}

// ---------------------------------------------------------------- removing

WORD CFunctGrp::RemoveReference(CReference* ref, short count, BOOL updateBehaviours, BOOL purge) {
  // Gives the count that is left, 0 when the reference is gone. Callers pass a count through short
  // to remove everything, and the cast back to WORD restores values above 32767.
  if (!ref) return 0;
  const WORD n = static_cast<WORD>(count);
  if (n < ref->GetCount()) {
    ref->SetCount(static_cast<unsigned short>(ref->GetCount() - n));
    if (updateBehaviours) UpdateReferenceCounts(ref, n, FALSE);
    return ref->GetCount();
  }
  // Accessories under a removed reference go first, at any depth through the recursion. Those
  // under a main reference stay, so that a new one can take them over.
  if (!(ref->GetStatus() & 0x01)) {
    for (const NamedRef& item : RefsWithin(MASK_ACCESSORIES)) {
      CReference* child = Held(item.name);
      if (child && child != ref && child->GetParentId() == ref->GetRefId())
        RemoveReference(child, static_cast<short>(child->GetCount()), TRUE, FALSE);
    }
  }
  const CString name = ref->GetName();
  // The entry is set to null instead of being removed, so that the map keeps its keys until
  // PurgeNullEntries or RemoveAll clears them. The test keeps another object held under the same
  // name from being unhooked.
  if (Held(name) == ref) m_mapRefs.SetAt(name, nullptr);
  if (purge) PurgeNullEntries();
  // Needs the reference alive, as its id and status are read, so it comes before the delete.
  if (updateBehaviours) UpdateReferenceCounts(ref, n, FALSE);
  m_mapCaracts.RemoveAll();
  delete ref;
  return 0;
}

// Takes away one unit. Gives 0 when the name is not held, 1 when the count went down, and -1 when
// the last unit went; ref is set to null in that last case alone. Accessories under the reference
// are left where they are.
short CFunctGrp::RemoveRef(const CString& name, CReference*& ref) {
  CReference* held = Held(name);
  if (!held) return 0;
  if (held->GetCount() >= 2) {
    held->DecrementReference();
    UpdateReferenceCounts(held, 1, FALSE);
    return 1;
  }
  UpdateReferenceCounts(held, 1, FALSE);
  m_mapRefs.RemoveKey(name);
  m_mapCaracts.RemoveAll();
  delete held;
  ref = nullptr;
  return -1;
}

// Removes the reference with its full count in one step and, unlike RemoveReference, leaves the
// accessories under it in the group.
BOOL CFunctGrp::DeleteRef(const CString& name) {
  CReference* held = Held(name);
  if (!held) return FALSE;
  m_mapRefs.RemoveKey(name);
  m_mapCaracts.RemoveAll();
  UpdateReferenceCounts(held, held->GetCount(), FALSE);
  delete held;
  return TRUE;
}

void CFunctGrp::RemoveAll() {
  for (const NamedRef& item : RefsWithin(0xFFFF)) {
    // The purge is left out because the whole map is emptied after the loop. Names whose reference
    // went with its parent give null here and are passed over.
    if (CReference* held = Held(item.name)) RemoveReference(held, static_cast<short>(held->GetCount()), TRUE, FALSE);
  }
  m_mapRefs.RemoveAll();
  m_mapCaracts.RemoveAll();
  m_nRefCursor = 0;
}

void CFunctGrp::Empty() {
  // DeleteRef takes the behaviour counts back one reference at a time, so requested behaviours
  // remain in the list with what is left of their selected count.
  for (const NamedRef& item : RefsWithin(0xFFFF)) DeleteRef(item.name);
  PurgeNullEntries();
}

// ------------------------------------------------------------------- walks

template <class Accept>
POSITION CFunctGrp::Seek(POSITION pos, Accept accept) const {
  // GetNextAssoc moves pos on, so the position from before the read is returned and the caller
  // reads the accepted entry itself. Null entries are passed over, and nullptr means that no
  // further entry fits.
  while (pos) {
    const POSITION here = pos;
    CString name;
    void* ref = nullptr;
    m_mapRefs.GetNextAssoc(pos, name, ref);
    if (ref && accept(static_cast<CReference*>(ref))) return here;
  }
  return nullptr;
}

POSITION CFunctGrp::GetRefStartPosition(WORD mask) {
  return Seek(m_mapRefs.GetStartPosition(), [mask](CReference* ref) { return Within(ref, mask); });
}

// Delivers the entry at pos and at once looks for the next one that fits, so a null pos afterwards
// means that this was the last. pos must not be null, and the mask should be the one given to
// GetRefStartPosition.
void CFunctGrp::GetNextRef(WORD mask, POSITION& pos, CString& name, CReference*& ref) {
  void* value = nullptr;
  m_mapRefs.GetNextAssoc(pos, name, value);
  ref = static_cast<CReference*>(value);
  pos = Seek(pos, [mask](CReference* r) { return Within(r, mask); });
}

// Goes by the parent id alone, so the status of a child does not matter here.
POSITION CFunctGrp::GetAccessStartPosition(CReference* parent) {
  if (!parent) return nullptr;
  const short id = parent->GetRefId();
  return Seek(m_mapRefs.GetStartPosition(), [id](CReference* ref) { return ref->GetParentId() == id; });
}

void CFunctGrp::GetNextAccess(CReference* parent, POSITION& pos, CString& name, CReference*& ref) {
  void* value = nullptr;
  m_mapRefs.GetNextAssoc(pos, name, value);
  ref = static_cast<CReference*>(value);
  const short id = parent ? parent->GetRefId() : -1;
  // Without a parent the walk ends after the entry just read.
  pos = parent ? Seek(pos, [id](CReference* r) { return r->GetParentId() == id; }) : nullptr;
}

// In a user-defined group without a main reference the first component is made the main one, so
// this call can change a status. If there is no component either, name and ref are left untouched,
// so callers should set ref to null beforehand.
BOOL CFunctGrp::GetMainRef(CString& name, CReference*& ref) {
  const std::vector<NamedRef> mains = RefsWithin(MASK_MAIN);
  if (!mains.empty()) {
    name = mains.front().name, ref = mains.front().ref;
    return TRUE;
  }
  if (m_bUserDefined) {
    const std::vector<NamedRef> components = RefsWithin(MASK_COMPONENTS);
    if (components.empty()) return FALSE;
    components.front().ref->SetStatus(17);
    name = components.front().name, ref = components.front().ref;
    return TRUE;
  }
  name.Empty();
  ref = nullptr;
  return FALSE;
}

// 31 is the value that switches the class filter off.
BOOL CFunctGrp::GetRef(BOOL next, CString& name, CReference*& ref) { return GetRef(next, 31, name, ref); }

BOOL CFunctGrp::GetRef(BOOL next, short classMask, CString& name, CReference*& ref) {
  if (!next) m_nRefCursor = 0;
  // The list is built anew for each call and the cursor is an index into it, so adding or removing
  // references between calls can skip or repeat one.
  const std::vector<NamedRef> refs = RefsWithin(0xFFFF);
  while (m_nRefCursor < static_cast<INT_PTR>(refs.size())) {
    const NamedRef& item = refs[static_cast<std::size_t>(m_nRefCursor++)];
    // One class bit in common with the mask is enough.
    if (classMask != 31 && (item.ref->GetClass() & classMask) == 0) continue;
    name = item.name, ref = item.ref;
    return TRUE;
  }
  m_nRefCursor = 0;
  name.Empty();
  ref = nullptr;
  return FALSE;
}

// ref keeps its former value when the name is not held; the return value tells the two cases
// apart.
CReference* CFunctGrp::GetRefPtr(const CString& name, CReference*& ref) {
  CReference* held = Held(name);
  if (held) ref = held;
  return held;
}

CReference* CFunctGrp::GetReference(CString name, CReference* parent) {
  CReference* held = Held(name);
  // With a parent given, a reference held under another one counts as not found; without a parent
  // the name alone decides.
  if (held && parent && held->GetParentId() != parent->GetRefId()) return nullptr;
  return held;
}

// Adds to out without emptying it first.
void CFunctGrp::GetChildReferences(CReference* parent, CArray<CReference*, CReference*>& out) {
  if (!parent) return;
  for (const NamedRef& item : RefsWithin(0xFFFF)) {
    if (item.ref->GetParentId() == parent->GetRefId()) out.Add(item.ref);
  }
}

int CFunctGrp::GetReferenceCount(BOOL selected) {
  // A reference with neither 0x10 nor 0x20 is counted in neither case.
  const WORD bit = selected ? 0x10 : 0x20;
  int n = 0;
  for (const NamedRef& item : RefsWithin(0xFFFF)) n += (item.ref->GetStatus() & bit) ? 1 : 0;
  return n;
}

BOOL CFunctGrp::GetCompound(const CString& name, CStringArray& names) {
  for (const NamedRef& item : RefsWithin(MASK_MAIN_COMPONENTS)) {
    if (item.name.CompareNoCase(name) == 0) continue;
    if (item.ref->GetClass() & 0x01) {
      // Components with class bit 0x01 go to the front, the latest found first; the others follow
      // in walking order.
      names.InsertAt(0, item.name);
    } else {
      names.Add(item.name);
    }
  }
  return !names.IsEmpty();
}

CExtendedReference* CFunctGrp::GetEquivalentReference() {
  CString name;
  CReference* main = nullptr;
  if (!GetMainRef(name, main)) return nullptr;
  CArray<short, short> ids, counts;
  // The two arrays run in parallel, with the main reference at index 0 and the accessories after
  // it.
  ids.Add(main->GetRefId()), counts.Add(static_cast<short>(main->GetCount()));
  for (const NamedRef& item : RefsWithin(MASK_ACCESS_ITER)) {
    ids.Add(item.ref->GetRefId()), counts.Add(static_cast<short>(item.ref->GetCount()));
  }
  return CExtendedReference::GetUnicReference(ids, counts);
}

BOOL CFunctGrp::InvertStatus() {
  for (const NamedRef& item : RefsWithin(0xFFFF)) {
    const WORD status = item.ref->GetStatus(), role = status & 0x07;
    // Keeps the role and swaps the state: 17 becomes 33 and 36 becomes 20. Bit 0x08 is lost, so an
    // initial reference becomes an ordinary one.
    item.ref->SetStatus(static_cast<unsigned short>((status & 0x10) ? role | 0x20 : role | 0x10));
  }
  for (INT_PTR i = 0; i < m_aBehavs.GetSize(); ++i) {
    auto* entry = static_cast<SGroupBehav*>(m_aBehavs[i]);
    // The behaviour entries change sides together with the references, so that later removals find
    // their counts under the right state.
    entry->bActive = entry->bActive ? 0 : 1;
  }
  CString name;
  CReference* main = nullptr;
  // Another reference may be the main one after the swap, so its family is read again below;
  // without a main reference the former family stays.
  if (!GetMainRef(name, main)) return TRUE;
  if (!gpdbAccess) return FALSE;
  CString refName, label;
  short type = 0, family = 0;
  {
    SelectLock lock;
    if (!gpdbAccess->GetRefInfos(main->GetRefId(), refName, label, type, family)) return FALSE;
  }
  if (family != m_nBehFamId) {
    m_nBehFamId = family;
    if (!ReloadAccessIds(family)) return FALSE;
    if (m_bEnableUpdateMounting && m_pMounting) m_pMounting->Init(main->GetRefId(), family, &m_aBehavs);
  }
  return TRUE;
}

// --------------------------------------------------------- characteristics

int CFunctGrp::SetCharacts() {
  m_mapCaracts.RemoveAll();
  CString name;
  CReference* main = nullptr;
  auto enter = [this](CReference* ref, bool replace) {
    for (POSITION pos = ref->GetCaractStartPosition(); pos;) {
      CString key;
      _SCaract* caract = nullptr;
      ref->GetNextCaract(pos, key, caract);
      void* held = nullptr;
      // The main reference enters first and overwrites, and the accessories just fill in keys that
      // are still missing. The map stores pointers into the references, so it must be emptied
      // whenever one of them is deleted.
      if (replace || !m_mapCaracts.Lookup(key, held)) m_mapCaracts.SetAt(key, caract);
    }
  };
  if (GetMainRef(name, main)) enter(main, true);
  for (const NamedRef& item : RefsWithin(MASK_ACCESS_ITER)) enter(item.ref, false);
  return static_cast<int>(m_mapCaracts.GetCount());
}

POSITION CFunctGrp::GetCharactStartPosition() {
  // The view is rebuilt for each walk, so positions from an earlier walk are no longer valid.
  SetCharacts();
  return m_mapCaracts.GetStartPosition();
}

void CFunctGrp::GetNextCharact(POSITION& pos, CString& name, _SCaract*& caract) {
  void* value = nullptr;
  m_mapCaracts.GetNextAssoc(pos, name, value);
  // The characteristic belongs to its reference and lives no longer than that does.
  caract = static_cast<_SCaract*>(value);
}

namespace {

void CopyCaract(const _SCaract& c, CString& label, CString& unit, short& kind, long& valueType, short& valueShape,
                CString& format, _UValue& value) {
  label = c.csLabel, unit = c.csUnit, kind = c.nKind, valueType = c.lValueType;
  valueShape = c.nValueShape, format = c.csFormat, value = c.uValue;
}

}  // namespace

void CFunctGrp::GetNextCharact(POSITION& pos, CString& name, CString& label, CString& unit, short& kind,
                               long& valueType, short& valueShape, CString& format, _UValue& value) {
  _SCaract* caract = nullptr;
  GetNextCharact(pos, name, caract);
  if (caract) CopyCaract(*caract, label, unit, kind, valueType, valueShape, format, value);
}

BOOL CFunctGrp::GetCharact(const CString& name, _SCaract*& caract) {
  // Rebuilds the view as well, so this must not be called in the middle of a walk with
  // GetNextCharact.
  SetCharacts();
  void* value = nullptr;
  if (!m_mapCaracts.Lookup(name, value)) return FALSE;
  caract = static_cast<_SCaract*>(value);
  return TRUE;
}

BOOL CFunctGrp::GetCharact(const CString& name, CString& label, CString& unit, short& kind, long& valueType,
                           short& valueShape, CString& format, _UValue& value) {
  _SCaract* caract = nullptr;
  if (!GetCharact(name, caract) || !caract) return FALSE;
  CopyCaract(*caract, label, unit, kind, valueType, valueShape, format, value);
  return TRUE;
}

// ------------------------------------------------------------------ panels

short CFunctGrp::PanelNames(CString& names, bool store, BOOL& individual) {
  // There are two ways to the panels. For an individual group each reference is looked up by its
  // own name and the panels are joined with commas; otherwise the whole composition is looked up
  // as one. The result is the number of panels, 0 when none are found.
  names.Empty();
  individual = FALSE;
  CString mainName;
  CReference* main = nullptr;
  // A group without main reference has no panels.
  if (!GetMainRef(mainName, main)) return 0;
  // Individual means that the main reference has "-Enclosu" and none of the five other behaviours.
  individual = main->IsBehavPresent("-Enclosu") && !main->IsBehavPresent("-Groupe") &&
               !main->IsBehavPresent("-Trunk") && !main->IsBehavPresent("-Rail") &&
               !main->IsBehavPresent("-Upright") && !main->IsBehavPresent("-BusBar");
  short total = 0;
  if (individual) {
    auto append = [&](CReference* ref, const CString& name) {
      const short group = FindRefGrp(name, 1, 0, 0);
      // A reference without a group or without panels is left out and does not stop the others.
      if (group < 0) return;
      CString panels;
      const short n = GetRefGrpPanels(group, panels);
      if (n <= 0) return;
      if (!names.IsEmpty()) names += ",";
      names += panels;
      total = static_cast<short>(total + n);
      if (store) ref->SetPanelNames(panels);
    };
    append(main, mainName);
    for (const NamedRef& item : RefsWithin(MASK_ACCESS_ITER)) append(item.ref, item.name);
    return total;
  }
  CArray<CString, CString> list;
  CString item;
  item.Format("%s:%d", mainName.GetString(), static_cast<int>(main->GetCount()));
  list.Add(item);
  for (const NamedRef& access : RefsWithin(MASK_ACCESS_ITER)) {
    item.Format("%s:%d", access.name.GetString(), static_cast<int>(access.ref->GetCount()));
    list.Add(item);
  }
  // The list holds the main reference first and then the accessories as "name:count", for example
  // "A:1" and "B:2", and is looked up as one group.
  const short group = FindRefGrp(list);
  if (group >= 0) {
    const short n = GetRefGrpPanels(group, names);
    total = n > 0 ? n : 0;
    if (n <= 0) names.Empty();
  }
  // The main reference stands for the whole group here and is given the empty text too when
  // nothing was found.
  if (store) main->SetPanelNames(names);
  return total;
}

short CFunctGrp::GetPanelNames(CString& names) {
  BOOL individual = FALSE;
  // Asks without storing, so the references keep the panel names they have.
  return PanelNames(names, false, individual);
}

short CFunctGrp::GetPanelNames(CStringArray& names) {
  CString text;
  const short total = GetPanelNames(text);
  CutPanelNames(text, names);
  return total;
}

BOOL CFunctGrp::IsPanelIndividuel(CString& names) {
  BOOL individual = FALSE;
  // Unlike GetPanelNames this also stores the panel names in the references, so the call changes
  // the group.
  PanelNames(names, true, individual);
  return individual;
}

BOOL CFunctGrp::IsPanelIndividuel(CStringArray& names) {
  CString text;
  const BOOL individual = IsPanelIndividuel(text);
  CutPanelNames(text, names);
  return individual;
}
