// How references enter and leave a functional group, and how the group is
// read back: walks by role, behaviour counts, characteristics and the
// catalogue article equivalent to the whole group.
#include "Columns.h"
#include "Scans.h"
#include "framework/AfxMessageBox.h"
#include "framework/AfxModule.h"
#include "framework/SingleLock.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/FunctGrp.h"
#include "kelvane/RefGrp.h"
#include "kelvane/SimpleReference.h"
#include "sqelta/Scan.h"

using namespace kelvane;

namespace {

// Compared with the main reference's catalogue name when the group moves to another catalogue. A
// match sets m_bUserDefined, which in turn lets GetMainRef promote a component to main reference.
constexpr const char* kUserCatalogue = "User";
constexpr UINT IDS_NOT_AN_ACCESSORY = 26250;
constexpr UINT IDS_NOT_COMPATIBLE = 26235;
constexpr UINT IDS_REPLACE_MAIN = 26236;
constexpr UINT IDS_WITHDRAWN_SUBSTITUTE = 26237;
constexpr UINT IDS_WITHDRAWN_KEEP = 26238;
constexpr UINT IDS_NOT_IN_CATALOGUE = 26246;
constexpr UINT IDS_WITHDRAWN = 26247;
// Each mask lists the status bits a member may carry, tested through Within. A status of 0x12
// passes this mask, since 0x12 & 0x16 is 0x12, but fails kMaskComponents, since 0x12 & 0x14 is
// 0x10. Whatever passes 0x14 also passes 0x16, so the walk over accessories visits components too.
constexpr WORD kMaskAccesses = 0x16;
constexpr WORD kMaskComponents = 0x14;
constexpr WORD kMaskMain = 0x11;

// Whether a status lies within a mask (a status of 0 always does).
bool Within(WORD status, WORD mask) { return (status & mask) == status; }

int Ask(UINT id, const CString& one, UINT type) {
  CString text;
  AfxFormatString1(text, id, one);
  return AfxMessageBox(text, type);
}

int Ask(UINT id, const CString& one, const CString& two, UINT type) {
  CString text;
  AfxFormatString2(text, id, one, two);
  return AfxMessageBox(text, type);
}

// A copy of a component, so that the group owns what it holds and the
// composite keeps its own components.
CReference* CopyOfComponent(CReference* component) {
  // The dynamic type is tested first so that an extended reference keeps its extended part. Any
  // other kind becomes a plain CReference, built without a connection and then filled by
  // assignment.
  if (auto* extended = dynamic_cast<CExtendedReference*>(component)) return new CExtendedReference(*extended);
  auto* copy = new CReference(nullptr, static_cast<short>(-1));
  *copy = *component;
  return copy;
}

}  // namespace

// ---- Adding ----

WORD CFunctGrp::AddReference(CReference*& reference, WORD flags, CReference* parent) {
  // The pointer is passed by reference because the object may be swapped on the way: for a
  // catalogue substitute, for the member that already has its name, or for null when a withdrawn
  // article is declined. Callers must go on with the pointer they get back. Bit 1 of the result
  // means the group now holds the reference, 3 that it was merged into a member, 2 that it equals
  // the current main reference, 4 that the behaviour family changed, 8 that the catalogue changed,
  // and 0 that it was refused.
  if (!reference) return 0;
  {
    CSingleLock lock(&m_lock, TRUE);
    // The cached panel names describe the old composition, so they are dropped before anything can
    // fail. An empty string makes GetPanelNames work them out again.
    m_sPanelNames.Empty();
  }
  reference->SetContainerFunctGrp(this);
  if (!reference->Exist()) {
    // The literals are split after \xe9 because a hexadecimal escape takes in all the hex digits
    // that follow it: the f or e of the next letter would otherwise become part of the character
    // code.
    AfxMessageBox("La r\xe9" "f\xe9rence n'est pas disponible dans la base de donn\xe9" "e!", MB_OK);
    return 0;
  }
  // A composite is not entered itself. Copies of its components are added one by one through this
  // same method, the first in the composite's place and the others beneath that first one.
  if (reference->GetReleaseShape() == RELEASE_2) {
    CArray<CString, CString&> names;
    CString name = reference->GetName();
    names.Add(name);
    CString panels;
    // The panels are looked up under the composite's own name, as a group of one reference. With
    // no such group (-1) the text stays empty.
    const short group = FindRefGrp(GetConnection(), names);
    if (group != -1) GetRefGrpPanels(GetConnection(), group, panels);
    WORD first = 0;
    CReference* head = nullptr;
    const int count = reference->GetComponentCount();
    for (int i = 0; i < count; ++i) {
      CReference* original = reference->GetComponentAt(i);
      if (!original) continue;
      CReference* component = CopyOfComponent(original);
      if (i == 0) {
        component->SetPanelNames(panels);
      } else {
        // The role is set before the recursive call, which leaves a component status alone but
        // would turn any other into an accessory.
        component->SetStatus(STATUS_COMPONENT | STATUS_ACTIVE);
        component->SetPanelNames("Invalid");
        component->SetCount(static_cast<short>(-1), 1);
      }
      // Flags 3 ask about withdrawn articles (0x01) and about replacing a main reference (0x02),
      // but skip the accessory and compatibility checks of 0x10 and 0x20.
      const WORD added = AddReference(component, 3, i == 0 ? parent : head);
      // A copy the group did not take still belongs to this loop. The pointer may already be null
      // after a declined withdrawn article, and the lookup by name makes sure that no member of
      // the group is deleted.
      if (!(added & 1) && added != 3 && component && GetReference(component->GetName(), nullptr) != component)
        delete component, component = nullptr;
      if (i == 0) first = added, head = component;
    }
    // This has to follow the loop, because each nested AddReference empties m_sPanelNames on
    // entry.
    CSingleLock lock(&m_lock, TRUE);
    m_sPanelNames = panels;
    return first;
  }
  // No parent means the reference is to be the main one. It then counts 1 under the id -1, the key
  // for "no parent", whatever count it came with.
  if (!parent) {
    reference->SetStatus(STATUS_MAIN | STATUS_ACTIVE);
    reference->SetCount(static_cast<short>(-1), 1);
  } else {
    // The two checks run only when their flags ask for them and only for a reference with a
    // parent. A refusal returns 0 without deleting the reference, which stays with the caller.
    if ((flags & 0x10) && !parent->IsAccess(reference)) {
      Ask(IDS_NOT_AN_ACCESSORY, reference->GetName(), parent->GetName(), MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
    if ((flags & 0x20) && !parent->IsAccessEnabled(reference)) {
      Ask(IDS_NOT_COMPATIBLE, reference->GetName(), MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
    // A component keeps its role under the first component of its composite.
    if (!(reference->GetStatus() & STATUS_COMPONENT)) reference->SetStatus(STATUS_ACCESSORY | STATUS_ACTIVE);
    // Callers such as PlaceItem record the count under "no parent" before the call. This moves
    // that link to the real parent.
    reference->ReplaceParent(static_cast<CReference*>(nullptr), parent);
  }
  {
    CSingleLock lock(&m_lock, TRUE);
    m_pConnection = reference->GetConnection();
  }
  // This may replace the object or set the pointer to null, so it comes before the name, provider
  // and status are used to place the reference.
  if (flags & 0x01) {
    CheckIfRetrieved(reference);
    if (!reference) return 0;
  }
  WORD result = 0;
  // A group holds references of one catalogue. One from elsewhere empties the group first, and for
  // a main reference AddMainReference then repeats the test and moves the group to the new
  // catalogue.
  if (reference->GetProvider() != GetCatId()) {
    Empty();
    result = 8;
  } else {
    CSingleLock lock(&m_lock, TRUE);
    CReference* existing = GetReference(reference->GetName(), nullptr);
    if (existing && existing != reference && parent) {
      // The count is read before the object is deleted, then added to the existing member under
      // this parent. With B held twice under A, adding B three times under A leaves one B counted
      // 5. The result 3 tells the caller that its pointer now names the older member.
      const WORD n = reference->GetCount(nullptr);
      delete reference;
      reference = existing;
      existing->IncrementReference(parent, n);
      return 3;
    }
  }
  // AddMainReference settles the matter with the current main reference but does not enter the new
  // one in the map, which happens further down. A result without bit 1 means nothing was replaced,
  // so the method stops before the map is touched.
  if (reference->GetStatus() & STATUS_MAIN) {
    result = AddMainReference(reference, flags);
    if (!(result & 1)) return result;
  }
  CString provider, catalogue, label, paper;
  float version = -1.0f;
  {
    // Read only now because AddMainReference may just have switched the group to another
    // catalogue. The values are copied under the lock and handed over after it is released.
    CSingleLock lock(&m_lock, TRUE);
    provider = m_sProviderName, catalogue = m_sCatalogName, label = m_sCatalogLabel;
    version = m_fCatalogVersion, paper = m_sPaperCatalog;
  }
  reference->SetCatalogInformation(provider, catalogue, label, version, paper);
  CSingleLock lock(&m_lock, TRUE);
  const CString name = reference->GetName();
  void* old = nullptr;
  // A duplicate that came with a parent has already returned 3 above. This handles one that came
  // without, such as an accessory of the group now added as its main reference.
  if (m_mapReferences.Lookup(name, old) && old != reference) {
    // A member of that name stays, with the new reference's counts and role
    // merged into it: its children keep a live parent.
    auto* existing = static_cast<CReference*>(old);
    POSITION pos = reference->GetParentStartPosition();
    while (pos) {
      short parentId = -1;
      WORD count = 0;
      reference->GetNextParent(pos, parentId, count);
      // Parents are recorded by id, so each is turned back into a member here, with -1 standing
      // for no parent.
      existing->IncrementReference(parentId == -1 ? nullptr : GetReferenceById(parentId), count);
    }
    // The surviving member takes the role of the new reference, so an accessory becomes the main
    // reference here.
    existing->SetStatus(reference->GetStatus());
    delete reference;
    reference = existing;
    return static_cast<WORD>(result | 1);
  }
  m_mapReferences.SetAt(name, reference);
  return static_cast<WORD>(result | 1);
}

// A CExtendedReference* cannot bind to a CReference*&, hence the local pointer. The cast back
// holds as long as the other overload never points main at a different object.
WORD CFunctGrp::AddMainReference(CExtendedReference*& main, WORD flags) {
  CReference* reference = main;
  const WORD result = AddMainReference(reference, flags);
  main = static_cast<CExtendedReference*>(reference);
  return result;
}

// Makes room for a new main reference: the old one's children are handed over, the old one is
// deleted, and the group moves to the new catalogue if it differs. It returns 2 if the current
// main reference is equal and 0 if the user cancels, both with the group unchanged. Otherwise bit
// 1 is set, and the caller still has to enter the new reference in the map.
WORD CFunctGrp::AddMainReference(CReference*& main, WORD flags) {
  WORD result = 0;
  CString key;
  CReference* current = nullptr;
  if (GetMainRef(key, current) && current != main) {
    if (*current == *main) return 2;
    // Without flag 0x02 the replacement goes ahead unasked.
    if ((flags & 0x02) &&
        Ask(IDS_REPLACE_MAIN, current->GetKey(), main->GetName(), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
      return 0;
    result = 1;
    CArray<CReference*, CReference*> children;
    if (current->GetProductBehavFamilyId() != main->GetProductBehavFamilyId()) {
      // 5 is bit 1 for success plus bit 4 for the change of behaviour family.
      result = 5;
      // The accessories of the old main reference that the new one does not
      // take leave with their sub-trees.
      GetChildReferences(current, children);
      // The array is a snapshot, so members can leave the map during the loop. A child that also
      // hangs under another member loses just its link to the old main reference.
      for (INT_PTR i = 0; i < children.GetSize(); ++i) {
        if (!main->IsAccess(children[i])) RemoveReference(current, children[i], 0, FALSE, TRUE);
      }
      // Some of the listed children may have been deleted by now, and GetChildReferences appends
      // to the array without clearing it. The list is therefore emptied and read afresh.
      children.RemoveAll();
    }
    GetChildReferences(current, children);
    const CString name = main->GetName();
    for (INT_PTR i = 0; i < children.GetSize(); ++i) {
      // The member that the new main reference merges into is no child of
      // itself.
      if (children[i]->GetName() == name)
        children[i]->RemoveReference(current);
      else
        children[i]->ReplaceParent(current, main);
    }
    CSingleLock lock(&m_lock, TRUE);
    // Comes after the children have been moved, since moving them needs the old parent. The key
    // leaves the map before the object is deleted, so the map never holds a dead pointer.
    m_mapReferences.RemoveKey(key);
    delete current;
  }
  if (main->GetProvider() != GetCatId()) {
    result |= 8;
    // The catalogue name decides below whether the group is user defined, so it is loaded first
    // when missing.
    if (main->GetCatalogName().IsEmpty()) main->LoadProvider();
    {
      CSingleLock lock(&m_lock, TRUE);
      // The id is switched before the group's LoadProvider call below, and AddReference reads the
      // provider and catalogue names after that.
      m_nCatalogId = main->GetProvider();
      m_bUserDefined = main->GetCatalogName() == kUserCatalogue;
    }
    LoadProvider();
  }
  return static_cast<WORD>(result | 1);
}

// ---- Removing ----

WORD CFunctGrp::RemoveReference(CReference* parent, CReference* reference, short count, BOOL whole,
                                BOOL destroy) {
  {
    // A count of 0 removes the whole link to the parent, and any other count lowers it by that
    // much. With destroy false the object leaves the map but stays alive for the caller, while its
    // sub-tree is still destroyed.
    CSingleLock lock(&m_lock, TRUE);
    m_sPanelNames.Empty();
  }
  if (!reference) return 0;
  CReference* member = nullptr;
  // Only a member of the group is removed from it.
  if (!GetRefPtr(reference->GetName(), member)) return 0;
  // The lookup is by name, so a caller may pass another object of the same name. From here on the
  // group's own object is the one worked on.
  reference = member;
  // With no parent named, a single parent is taken as meant, and with several the
  // m_static_pfnChooseParent callback has to choose. A reference without a parent, such as the
  // main one, is left in place unless whole is set.
  if (!parent && !whole) {
    CArray<CReference*, CReference*> parents;
    POSITION pos = reference->GetParentStartPosition();
    while (pos) {
      CReference* one = nullptr;
      WORD n = 0;
      reference->GetNextParent(pos, one, n);
      // A count kept under "no parent" yields a null pointer here and is not offered as a choice.
      if (one) parents.Add(one);
    }
    if (reference->GetParentCount() > 1) {
      if (!m_static_pfnChooseParent || !m_static_pfnChooseParent(*this, reference, parents, parent) || !parent)
        return 0;
    } else if (parents.GetSize() == 1) {
      parent = parents[0];
    } else {
      return 0;
    }
  }
  if (parent) {
    if (count == 0)
      reference->RemoveReference(parent);
    else
      reference->DecrementReference(parent, static_cast<WORD>(count));
    // While any count is left, the member stays. With 3 under A, removing 1 returns 2. The result
    // can be 0 for a member that lives on under another parent, so 0 does not prove that it has
    // gone.
    if (reference->GetCount(nullptr) != 0) return reference->GetCount(parent);
  }
  RemoveSubtree(reference, destroy);
  return 0;
}

// Works hand in hand with RemoveReference, which calls back here for each child whose last count
// has gone. The children go first, while the parent they refer to still exists, and a child shared
// with another member survives.
void CFunctGrp::RemoveSubtree(CReference* reference, BOOL destroy) {
  CArray<CReference*, CReference*> children;
  GetChildReferences(reference, children);
  for (INT_PTR i = 0; i < children.GetSize(); ++i) RemoveReference(reference, children[i], 0, FALSE, TRUE);
  const CString name = reference->GetName();
  CSingleLock lock(&m_lock, TRUE);
  void* stored = nullptr;
  // The entry is removed only if it holds this very object, not another one of the same name.
  if (m_mapReferences.Lookup(name, stored) && stored == reference) m_mapReferences.RemoveKey(name);
  if (destroy) delete reference;
}

// ---- Withdrawn references ----

void CFunctGrp::CheckIfRetrieved(CReference*& reference) {
  // Nothing happens unless the state is STATE_2. Otherwise there are three outcomes: the pointer
  // names a substitute and the old object is deleted, the old object is kept, or it is deleted and
  // the pointer is null.
  if (!reference || reference->GetState() != STATE_2) return;
  // No substitute is named by 65535 (and by 0, as an empty column reads).
  const WORD substitute = static_cast<WORD>(reference->GetSubstReferenceId());
  CExtendedReference* replacement = nullptr;
  if (substitute != 0 && substitute < 65535 &&
      Ask(IDS_WITHDRAWN_SUBSTITUTE, reference->GetName(), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    replacement = new CExtendedReference(GetConnection(), static_cast<short>(substitute));
    // A substitute the catalogue does not hold replaces nothing.
    if (!replacement->Get()) {
      delete replacement;
      replacement = nullptr;
    }
  }
  if (replacement) {
    replacement->SetStatus(reference->GetStatus());
    // The substitute stands where the withdrawn article stood, with its counts.
    POSITION pos = reference->GetParentStartPosition();
    while (pos) {
      short parentId = -1;
      WORD n = 0;
      reference->GetNextParent(pos, parentId, n);
      // Counts are copied by parent id, so the parents need not be looked up. This must be done
      // before the withdrawn object is deleted below.
      replacement->SetCount(parentId, n);
    }
    replacement->SetContainerFunctGrp(this);
    delete reference;
    reference = replacement;
    return;
  }
  // Also reached when a substitute was offered but declined, or accepted but not found in the
  // catalogue. Only an explicit No drops the reference.
  if (Ask(IDS_WITHDRAWN_KEEP, reference->GetName(), MB_YESNO | MB_ICONQUESTION) == IDNO) {
    delete reference;
    reference = nullptr;
  }
}

// Reports on a reference without changing it: a substitute the user accepts is signalled by
// 0x60000001 and left for the caller to fetch. 0 means nothing to report. Codes starting with 0xE
// are negative and those starting with 0x6 positive, and the cast through int keeps that sign
// where long has 64 bits.
long CFunctGrp::VerifyReference(CReference* reference, ReferenceType expected) {
  if (!reference) return static_cast<long>(static_cast<int>(0xE0000000));
  // An id of 65535, which is -1 read as a WORD, marks an article the catalogue does not hold. The
  // user's answer decides between the negative and the positive code.
  if (static_cast<WORD>(reference->GetRefId()) == 65535) {
    const int answer = Ask(IDS_NOT_IN_CATALOGUE, reference->GetName(), MB_YESNO | MB_ICONSTOP);
    return answer == IDYES ? static_cast<long>(static_cast<int>(0xE0000001)) : 0x60000002L;
  }
  if (reference->GetType() != expected) {
    if (expected == REF_PRODUCT) return static_cast<long>(static_cast<int>(0xE0000002));
    if (expected == REF_ACCESSORY) return static_cast<long>(static_cast<int>(0xE0000003));
    return static_cast<long>(static_cast<int>(0xE0000000));
  }
  if (reference->GetState() != STATE_2) return 0;
  Ask(IDS_WITHDRAWN, reference->GetName(), MB_OK | MB_ICONINFORMATION);
  const WORD substitute = static_cast<WORD>(reference->GetSubstReferenceId());
  if (substitute != 0 && substitute < 65535 &&
      Ask(IDS_WITHDRAWN_SUBSTITUTE, reference->GetName(), MB_YESNO | MB_ICONSTOP) == IDYES)
    return 0x60000001L;
  return 0x60000000L;
}

long CFunctGrp::GetMatchingRef(CString& key, CReference*& reference) {
  short id = -1;
  GetMatchingReferenceId(id);
  key.Empty();
  reference = nullptr;
  return CReference::kNoCharact;
}

// ---- Reading the members ----

int CFunctGrp::GetRefCount() {
  CSingleLock lock(&m_lock, TRUE);
  return static_cast<int>(m_mapReferences.GetCount());
}

int CFunctGrp::GetReferenceCount(BOOL active) {
  CSingleLock lock(&m_lock, TRUE);
  // Active and inactive are separate bits, so a member with neither is counted by neither call,
  // and the two counts need not add up to GetRefCount.
  const WORD bit = active ? STATUS_ACTIVE : STATUS_INACTIVE;
  int n = 0;
  POSITION pos = m_mapReferences.GetStartPosition();
  while (pos) {
    CString key;
    void* value = nullptr;
    m_mapReferences.GetNextAssoc(pos, key, value);
    if (static_cast<CReference*>(value)->GetStatus() & bit) ++n;
  }
  return n;
}

// The lock is held only within each call, not across the walk. Code that adds or removes members
// on the way must walk a copy of the list instead, as Complete does.
POSITION CFunctGrp::GetReferenceStartPosition() {
  CSingleLock lock(&m_lock, TRUE);
  return m_mapReferences.GetStartPosition();
}

void CFunctGrp::GetNextReference(POSITION& pos, CString& key, CReference*& reference) {
  CSingleLock lock(&m_lock, TRUE);
  void* value = nullptr;
  m_mapReferences.GetNextAssoc(pos, key, value);
  reference = static_cast<CReference*>(value);
}

// The position of the first member from `pos` on whose status lies within
// the mask; null when none is left.
POSITION CFunctGrp::SeekQualifying(WORD mask, POSITION pos) {
  while (pos) {
    // GetNextAssoc moves pos on before the status is known, so the position of the entry under
    // test is kept to be returned.
    const POSITION here = pos;
    CString key;
    void* value = nullptr;
    m_mapReferences.GetNextAssoc(pos, key, value);
    if (Within(static_cast<CReference*>(value)->GetStatus(), mask)) return here;
  }
  return nullptr;
}

POSITION CFunctGrp::GetRefStartPosition(WORD mask) {
  CSingleLock lock(&m_lock, TRUE);
  return SeekQualifying(mask, m_mapReferences.GetStartPosition());
}

// Returns the member at pos, then moves pos to the next one that qualifies, so a loop on pos ends
// right after the last match. It needs a non-null pos obtained with the same mask.
void CFunctGrp::GetNextRef(WORD mask, POSITION& pos, CString& key, CReference*& reference) {
  CSingleLock lock(&m_lock, TRUE);
  void* value = nullptr;
  m_mapReferences.GetNextAssoc(pos, key, value);
  reference = static_cast<CReference*>(value);
  pos = SeekQualifying(mask, pos);
}

POSITION CFunctGrp::GetAccessStartPosition() { return GetRefStartPosition(kMaskAccesses); }
void CFunctGrp::GetNextAccess(POSITION& pos, CString& key, CReference*& reference) {
  GetNextRef(kMaskAccesses, pos, key, reference);
}
POSITION CFunctGrp::GetComponentStartPosition() { return GetRefStartPosition(kMaskComponents); }
void CFunctGrp::GetNextComponent(POSITION& pos, CString& key, CReference*& reference) {
  GetNextRef(kMaskComponents, pos, key, reference);
}

POSITION CFunctGrp::SeekChild(CReference* parent, POSITION pos) {
  while (pos) {
    const POSITION here = pos;
    CString key;
    void* value = nullptr;
    m_mapReferences.GetNextAssoc(pos, key, value);
    if (static_cast<CReference*>(value)->IsChildOf(parent)) return here;
  }
  return nullptr;
}

// This walk selects by parent, not by status, so its positions belong with the GetNextAccess
// overload that takes the same parent.
POSITION CFunctGrp::GetAccessStartPosition(CReference* parent) {
  CSingleLock lock(&m_lock, TRUE);
  return SeekChild(parent, m_mapReferences.GetStartPosition());
}

void CFunctGrp::GetNextAccess(CReference* parent, POSITION& pos, CString& key, CReference*& reference) {
  CSingleLock lock(&m_lock, TRUE);
  void* value = nullptr;
  m_mapReferences.GetNextAssoc(pos, key, value);
  reference = static_cast<CReference*>(value);
  pos = SeekChild(parent, pos);
}

BOOL CFunctGrp::GetRef(short restart, CString& key, CReference*& reference) {
  CSingleLock lock(&m_lock, TRUE);
  // The position is kept in the group itself, so there is one such walk at a time. A restart of 0
  // begins it anew, and any other value continues it.
  if (restart == 0) m_posRefWalk = m_mapReferences.GetStartPosition();
  if (!m_posRefWalk) {
    key.Empty(), reference = nullptr;
    return FALSE;
  }
  void* value = nullptr;
  m_mapReferences.GetNextAssoc(m_posRefWalk, key, value);
  reference = static_cast<CReference*>(value);
  return TRUE;
}

BOOL CFunctGrp::GetRef(short restart, short classMask, CString& key, CReference*& reference) {
  // The caller's restart value applies to the first step, and the loop then passes 1 so as not to
  // begin again. A mask of 31 switches the filter off, which lets through even a class of 0.
  BOOL found = GetRef(restart, key, reference);
  while (found && classMask != 31 && !(classMask & reference->GetClass())) found = GetRef(1, key, reference);
  return found;
}

BOOL CFunctGrp::GetMainRef(CString& key, CReference*& reference) {
  // The methods called below take the same lock again, so it has to be one that a thread can enter
  // repeatedly.
  CSingleLock lock(&m_lock, TRUE);
  POSITION pos = GetRefStartPosition(kMaskMain);
  if (pos) {
    GetNextRef(kMaskMain, pos, key, reference);
    return TRUE;
  }
  // In a user-defined group without a main reference, the first component found is promoted. This
  // lookup can therefore change a member's status, after which the first branch finds that member.
  if (m_bUserDefined) {
    pos = GetRefStartPosition(kMaskComponents);
    if (pos) {
      GetNextRef(kMaskComponents, pos, key, reference);
      reference->SetStatus(STATUS_MAIN | STATUS_ACTIVE);
      return TRUE;
    }
  }
  key.Empty();
  reference = nullptr;
  return FALSE;
}

CReference* CFunctGrp::GetReference(CString key, CReference* parent) {
  CSingleLock lock(&m_lock, TRUE);
  void* value = nullptr;
  if (!m_mapReferences.Lookup(key, value)) return nullptr;
  auto* reference = static_cast<CReference*>(value);
  // With a parent given, a member that is not its child is reported as not found.
  return parent && !reference->IsChildOf(parent) ? nullptr : reference;
}

CReference* CFunctGrp::GetRefPtr(CString key, CReference*& reference) {
  CReference* found = GetReference(key, nullptr);
  // On failure the caller's pointer keeps its old value, unlike GetMainRef, which sets it to null.
  if (found) reference = found;
  return found;
}

// The map is keyed by name, so finding an id takes a walk through the members, and the first match
// is returned.
CReference* CFunctGrp::GetReferenceById(short id) {
  CSingleLock lock(&m_lock, TRUE);
  POSITION pos = m_mapReferences.GetStartPosition();
  while (pos) {
    CString key;
    void* value = nullptr;
    m_mapReferences.GetNextAssoc(pos, key, value);
    if (static_cast<CReference*>(value)->GetRefId() == id) return static_cast<CReference*>(value);
  }
  return nullptr;
}

// Appends to the array without clearing it, so a caller that reuses an array must empty it first.
// The parent is never listed as its own child.
void CFunctGrp::GetChildReferences(CReference* parent, CArray<CReference*, CReference*>& children) {
  CSingleLock lock(&m_lock, TRUE);
  POSITION pos = m_mapReferences.GetStartPosition();
  while (pos) {
    CString key;
    void* value = nullptr;
    m_mapReferences.GetNextAssoc(pos, key, value);
    auto* reference = static_cast<CReference*>(value);
    if (reference != parent && reference->IsChildOf(parent)) children.Add(reference);
  }
}

BOOL CFunctGrp::IsAccessEnabled(CReference* parent, CReference* access) {
  if (!parent || !access) return FALSE;
  return parent->IsAccessEnabled(access);
}

void CFunctGrp::IsAccessEnabled(CReference* parent, CArray<CReference*, CReference*>& accesses) {
  if (parent) parent->IsAccessEnabled(accesses);
}

namespace {

// A behaviour's count over the group: the main reference's and every
// accessory's and component's, summed in 16 bits.
template <class Behaviour>
WORD GroupBehavCount(CFunctGrp& group, Behaviour behaviour) {
  CString key;
  CReference* main = nullptr;
  if (!group.GetMainRef(key, main)) return 0;
  WORD sum = static_cast<WORD>(main->GetBehavCount(behaviour));
  // The main reference was counted above and is not met again, because bit 0x01 of kMaskMain lies
  // outside the accessory mask.
  POSITION pos = group.GetAccessStartPosition();
  while (pos) {
    CReference* member = nullptr;
    group.GetNextAccess(pos, key, member);
    // The cast makes the sum wrap at 65536: 65530 plus 10 gives 4.
    sum = static_cast<WORD>(sum + member->GetBehavCount(behaviour));
  }
  return sum;
}

}  // namespace

WORD CFunctGrp::GetBehavCount(const CString& behaviour) { return GroupBehavCount(*this, behaviour); }
WORD CFunctGrp::GetBehavCount(short behaviourId) { return GroupBehavCount(*this, behaviourId); }

CExtendedReference* CFunctGrp::GetEquivalentReference() {
  CString key;
  CReference* main = nullptr;
  if (!GetMainRef(key, main)) return nullptr;
  // The two arrays run in parallel, with the main reference first. An accessory is entered with
  // its count under the main reference, not its total count.
  CArray<short, short> ids, quantities;
  ids.Add(main->GetRefId()), quantities.Add(static_cast<short>(main->GetCount(nullptr)));
  POSITION pos = GetAccessStartPosition();
  while (pos) {
    CReference* member = nullptr;
    GetNextAccess(pos, key, member);
    ids.Add(member->GetRefId()), quantities.Add(static_cast<short>(member->GetCount(main)));
  }
  return CExtendedReference::GetUnicReference(GetConnection(), ids, quantities);
}

// ---- Characteristics of the members ----

int CFunctGrp::SetCharacts() {
  CSingleLock lock(&m_lock, TRUE);
  m_mapCaracts.RemoveAll();
  CString key;
  CReference* main = nullptr;
  if (!GetMainRef(key, main)) return 0;
  auto enter = [this](CReference* reference) {
    POSITION pos = reference->GetCaractStartPosition();
    while (pos) {
      CString name;
      _SCaract* record = nullptr;
      reference->GetNextCaract(pos, name, record);
      void* present = nullptr;
      // The first record of a name wins. As the main reference is entered first, its value takes
      // precedence over an accessory's.
      if (!m_mapCaracts.Lookup(name, present)) m_mapCaracts.SetAt(name, record);
    }
  };
  enter(main);
  POSITION pos = GetAccessStartPosition();
  while (pos) {
    CReference* member = nullptr;
    GetNextAccess(pos, key, member);
    enter(member);
  }
  return static_cast<int>(m_mapCaracts.GetCount());
}

POSITION CFunctGrp::GetCharactStartPosition() {
  CSingleLock lock(&m_lock, TRUE);
  // The map is rebuilt at the start of each walk. GetCharact rebuilds it as well, so it must not
  // be called during a walk, whose position would no longer be valid.
  SetCharacts();
  return m_mapCaracts.GetStartPosition();
}

void CFunctGrp::GetNextCharact(POSITION& pos, CString& name, _SCaract*& record) {
  CSingleLock lock(&m_lock, TRUE);
  void* value = nullptr;
  m_mapCaracts.GetNextAssoc(pos, name, value);
  record = static_cast<_SCaract*>(value);
}

namespace {

void CopyOut(const _SCaract* record, CString& label, CString& unit, short& typeCode, long& type, short& specialType,
             CString& format, _UValue& value) {
  label = record->sLabel, unit = record->sUnit, typeCode = record->nType, type = record->lModelType;
  specialType = record->nModelSpecialType, format = record->sFormat, value = record->uValue;
}

}  // namespace

void CFunctGrp::GetNextCharact(POSITION& pos, CString& name, CString& label, CString& unit, short& typeCode,
                               long& type, short& specialType, CString& format, _UValue& value) {
  _SCaract* record = nullptr;
  GetNextCharact(pos, name, record);
  // Without a record the output arguments keep the values they had.
  if (record) CopyOut(record, label, unit, typeCode, type, specialType, format, value);
}

BOOL CFunctGrp::GetCharact(const CString& name, _SCaract*& record) {
  CSingleLock lock(&m_lock, TRUE);
  SetCharacts();
  void* value = nullptr;
  if (!m_mapCaracts.Lookup(name, value)) return FALSE;
  record = static_cast<_SCaract*>(value);
  return TRUE;
}

BOOL CFunctGrp::GetCharact(const CString& name, CString& label, CString& unit, short& typeCode, long& type,
                           short& specialType, CString& format, _UValue& value) {
  _SCaract* record = nullptr;
  if (!GetCharact(name, record) || !record) return FALSE;
  CopyOut(record, label, unit, typeCode, type, specialType, format, value);
  return TRUE;
}

BOOL CFunctGrp::GetRefComp(short referenceId, CWordArray& ids, CWordArray& quantities) {
  // Reads the components from the catalogue tables, not from the members of this group. The #SI
  // mark takes referenceId, and ids and quantities are filled as parallel arrays.
  return ReadShortPairs(GetConnection(), "Compound Reference",
                        "SELECT RefComp.nIdRef, RefComp.nQte \tFROM Ref, RefComp \t WHERE Ref.nIdRef = "
                        "RefComp.nIdRefParent \t  AND Ref.nIdRef = #SI",
                        referenceId, ids, quantities);
}
