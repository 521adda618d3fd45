// A functional group as one line of text ("2/A:1(B:2,C:1(D:1))", or with
// provider and catalogue after the count), read back into references; the
// group's completeness, comparison and panel names.
#include "framework/AfxModule.h"
#include "framework/SingleLock.h"
#include "kelvane/ExtendedReference.h"
#include "kelvane/FunctGrp.h"
#include "kelvane/KelBehav.h"
#include "kelvane/RefGrp.h"
#include "kelvane/SimpleReference.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Matched against the catalogue piece of an extended label. In a user-defined group, PlaceItem
// builds simple references instead of extended ones.
constexpr const char* kUserCatalogue = "User";
constexpr const char* kSeparators = "/,:() ";
constexpr UINT IDS_NEW_GROUP = 26249;
// The cast through int keeps these codes negative where long has 64 bits. They can be combined:
// 0xA0000001 | 0xA0000002 gives 0xA0000003 when a reading meets both kinds of failure.
constexpr long kUnavailable = static_cast<long>(static_cast<int>(0xA0000001));
constexpr long kRefused = static_cast<long>(static_cast<int>(0xA0000002));
constexpr long kNotLoaded = static_cast<long>(static_cast<int>(0xE0000000));
constexpr int kMinCount = 1, kMaxCount = 32000;
// Deeper nesting than this is a damaged composition (a reference among its
// own descendants), not a cabinet.
constexpr int kMaxDepth = 64;

// The null character is excluded because strchr also finds the terminator of the string it
// searches. The blank is itself a separator, which is how TrimLabel reduces runs of blanks.
bool IsSeparator(char c) { return c != '\0' && std::strchr(kSeparators, c) != nullptr; }

// A count of the text: its decimal value when within 1..32000, else 1.
int CountOf(const CString& text) {
  // Reading stops at the first character that is not a digit, so "12x" gives 12, while "abc" gives
  // 0 and hence 1.
  const long value = std::strtol(text, nullptr, 10);
  return value < kMinCount || value > kMaxCount ? kMinCount : static_cast<int>(value);
}

void AppendName(CString* list, const CString& name) {
  // The lists are optional: a caller that does not want the names passes null.
  if (!list) return;
  if (!list->IsEmpty()) *list += ',';
  *list += name;
}

// Counts the commas plus one, so "A,B" gives 2, but an empty list gives 0.
int PieceCount(const CString& list) {
  if (list.IsEmpty()) return 0;
  int n = 1;
  for (int i = 0; i < list.GetLength(); ++i) n += list[i] == ',';
  return n;
}

// The pieces of a text cut at every `at` (one empty piece for an empty text).
void SplitAt(const CString& text, char at, CStringArray& pieces) {
  int start = 0;
  for (;;) {
    // Empty pieces are kept, so "a//b" gives three. At least one piece is added in any case, which
    // lets SetLabelEx read pieces[0] untested.
    const int found = text.Find(at, start);
    pieces.Add(found < 0 ? text.Mid(start) : text.Mid(start, found - start));
    if (found < 0) break;
    start = found + 1;
  }
}

void AppendPieces(const CString& list, CStringArray& names) {
  // The test keeps SplitAt from adding one blank name for an empty list. Names already in the
  // array stay.
  if (!list.IsEmpty()) SplitAt(list, ',', names);
}

CString NewGroupLabel() {
  CString text;
  text.LoadString(IDS_NEW_GROUP);
  return text;
}

}  // namespace

// ---- Writing ----

CString CFunctGrp::GetChildLabel(CReference* parent) {
  struct Writer {
    CFunctGrp& group;
    // The references from the top down to the one being written: one of
    // them met again as a child is not written again (a damaged
    // composition would otherwise be walked without end).
    std::vector<CReference*> path;
    CString Write(CReference* parent) {
      // The path holds the ancestors of the reference about to be expanded. Once there are more
      // than 64 of them, the branch ends without its children.
      if (path.size() > static_cast<std::size_t>(kMaxDepth)) return CString();
      CArray<CReference*, CReference*> found;
      group.GetChildReferences(parent, found);
      // Pushed before the children are filtered, so that the parent itself is left out too, and
      // popped below so that siblings do not see each other as ancestors. A reference may thus
      // appear in several branches.
      path.push_back(parent);
      std::vector<CReference*> children;
      for (INT_PTR i = 0; i < found.GetSize(); ++i)
        if (std::find(path.begin(), path.end(), found[i]) == path.end()) children.push_back(found[i]);
      CString text;
      for (CReference* child : children) {
        CString item;
        item.Format("%s:%d", child->GetName().GetString(), child->GetCount(parent));
        // The bracket opens with the first child and is closed on return, so a reference without
        // children adds nothing. Children B:2 and C:1, the latter with D:1, give "(B:2,C:1(D:1))".
        text += (text.IsEmpty() ? "(" : ",") + item + Write(child);
      }
      path.pop_back();
      return text.IsEmpty() ? text : text + ")";
    }
  };
  return Writer{*this, {}}.Write(parent);
}

CString CFunctGrp::GetLabel() {
  CString key;
  CReference* main = nullptr;
  // Without a main reference there is no composition to write, so a text from the resources is
  // returned instead.
  if (!GetMainRef(key, main)) return NewGroupLabel();
  CString label;
  label.Format("%u/%s:%d", GetCount(), main->GetName().GetString(), main->GetCount(nullptr));
  return label + GetChildLabel(main);
}

CString CFunctGrp::GetLabelEx() {
  CString key;
  CReference* main = nullptr;
  if (!GetMainRef(key, main)) return NewGroupLabel();
  CString label;
  label.Format("%u/%s/%s/%s:%d", GetCount(), GetProviderName().GetString(), GetCatalogName().GetString(),
               main->GetName().GetString(), main->GetCount(nullptr));
  return label + GetChildLabel(main);
}

BOOL CFunctGrp::IsLabelExUserDefined(CString label) {
  if (label.Left(1) == "#") return FALSE;
  CStringArray pieces;
  SplitAt(label, '/', pieces);
  // The catalogue is the third piece when the label starts with its count: "2/P/User/A:1" splits
  // into "2", "P", "User" and "A:1".
  return pieces.GetSize() >= 3 && pieces[2] == kUserCatalogue;
}

void CFunctGrp::TrimLabel(CString& label) {
  label.Trim(" ");
  // Runs backwards so that a deletion does not shift characters still to be examined. Blanks next
  // to a separator go and single blanks within a name stay: "2 / A B : 1" becomes "2/A B:1".
  for (int i = label.GetLength() - 1; i >= 0; --i) {
    if (label[i] != ' ') continue;
    const bool before = i > 0 && IsSeparator(label[i - 1]);
    const bool after = i + 1 < label.GetLength() && IsSeparator(label[i + 1]);
    if (before || after) label.Delete(i);
  }
}

// ---- Reading ----

long CFunctGrp::SetLabel(CString label, int goOn, CString* unavailable, CString* refused,
                         CArray<CReference*, CReference*>* unavailableParents) {
  TrimLabel(label);
  // A label starting with "#" carries no composition, so the group keeps its members and count.
  if (label.Left(1) == "#") return 0;
  const int slash = label.Find('/');
  CString composition = label;
  if (slash >= 0) {
    // A count outside 1..32000 (or none) is taken as 1, as SetCount would.
    SetCount(static_cast<UINT>(CountOf(label.Left(slash))));
    composition = label.Mid(slash + 1);
  } else {
    SetCount(1);
  }
  return SetReferences(composition, goOn, unavailable, refused, unavailableParents);
}

long CFunctGrp::SetLabelEx(CString label, int goOn, CString* unavailable, CString* refused,
                           CArray<CReference*, CReference*>* unavailableParents) {
  {
    CSingleLock lock(&m_lock, TRUE);
    m_nCatalogId = -1, m_sCatalogLabel.Empty(), m_fCatalogVersion = -1.0f, m_lCatalogType = -1;
    m_sPaperCatalog.Empty();
  }
  TrimLabel(label);
  if (label.Left(1) == "#") return 0;
  CStringArray pieces;
  SplitAt(label, '/', pieces);
  int next = 0;
  int count = static_cast<int>(std::strtol(pieces[0], nullptr, 10));
  // No count: the first piece is the provider.
  if (count == 0)
    count = 1;
  else
    ++next;
  if (count < kMinCount || count > kMaxCount) count = kMinCount;
  // A missing piece reads as empty, so a short label needs no checks of its own.
  auto piece = [&](int i) { return i < pieces.GetSize() ? pieces[i] : CString(); };
  const CString provider = piece(next), catalogue = piece(next + 1), composition = piece(next + 2);
  SetCount(static_cast<UINT>(count));
  {
    CSingleLock lock(&m_lock, TRUE);
    m_sProviderName = provider, m_sCatalogName = catalogue;
    m_bUserDefined = catalogue == kUserCatalogue;
  }
  // The names are stored before the catalogue is loaded, and the composition is read last, since
  // PlaceItem builds references from the group's provider and catalogue. With either name missing,
  // nothing is loaded.
  if (!provider.IsEmpty() && !catalogue.IsEmpty() && LoadCatalog() != 1) return kNotLoaded;
  return SetReferences(composition, goOn, unavailable, refused, unavailableParents);
}

long CFunctGrp::SetLabel(int extended, CString label, int goOn, CString* unavailable, CString* refused,
                         CArray<CReference*, CReference*>* unavailableParents) {
  return extended ? SetLabelEx(label, goOn, unavailable, refused, unavailableParents)
                  : SetLabel(label, goOn, unavailable, refused, unavailableParents);
}

// Adds one item of a composition. A result of 0 with placed null means there was nothing to add.
// With a failure code, the new object has been deleted and, where the caller gave the lists, its
// name noted in one of them.
long CFunctGrp::PlaceItem(const CString& name, const CString& quantity, CReference* parent, CReference*& placed,
                          CString* unavailable, CString* refused,
                          CArray<CReference*, CReference*>* unavailableParents) {
  placed = nullptr;
  const long n = std::strtol(quantity.IsEmpty() ? CString("1") : quantity, nullptr, 10);
  // An item counted 0 (or out of range) adds no reference.
  if (name.IsEmpty() || n < kMinCount || n > kMaxCount) return 0;
  // A name met again adds its count to the member under this parent, so the group holds one object
  // for each name.
  if (CReference* existing = GetReference(name, nullptr)) {
    existing->IncrementReference(parent, static_cast<WORD>(n));
    placed = existing;
    return 0;
  }
  CReference* reference = nullptr;
  if (IsUserDefined())
    reference = new CSimpleReference(GetConnection(), GetProviderName(), name);
  else
    reference = new CExtendedReference(GetConnection(), GetProviderName(), GetCatalogName(), name);
  // The count is first kept under "no parent"; AddReference then moves it to the parent, or sets
  // it to 1 for a main reference.
  reference->SetCount(static_cast<short>(-1), static_cast<WORD>(n));
  // An accessory cannot stand at the top, so without a parent it is reported as unavailable even
  // if it exists.
  if (!reference->Exist() || (!parent && reference->GetType() == REF_ACCESSORY)) {
    AppendName(unavailable, name);
    if (unavailableParents) unavailableParents->Add(parent);
    delete reference;
    return kUnavailable;
  }
  if (!reference->Get()) {
    AppendName(refused, name);
    delete reference;
    return kNotLoaded;
  }
  // Flags of 0 make AddReference work without its questions about withdrawn articles or a new main
  // reference, and without the accessory checks. It may exchange the object, so placed is set from
  // the pointer it returns.
  const WORD added = AddReference(reference, 0, parent);
  if (!(added & 1)) {
    AppendName(refused, name);
    // The object is deleted only if the group does not hold it.
    if (reference && GetReference(name, nullptr) != reference) delete reference;
    return kRefused;
  }
  placed = reference;
  return 0;
}

long CFunctGrp::ReadComposition(const CString& composition, int goOn, CString* unavailable, CString* refused,
                                CArray<CReference*, CReference*>* unavailableParents) {
  // The parents of the items being read; a failed item's entry is null, and
  // its children are skipped with it.
  std::vector<std::pair<CReference*, bool>> parents;
  CString name, quantity;
  bool inQuantity = false;
  long result = 0;
  // A member the item names that stands above it: a reference cannot be
  // its own descendant.
  auto isAncestor = [&](const CString& item) {
    CReference* member = item.IsEmpty() ? nullptr : GetReference(item, nullptr);
    for (const auto& entry : parents)
      if (member && entry.first == member) return true;
    return false;
  };
  auto place = [&](char end) -> bool {
    // Set for anything below an item that failed. Its text is still read, so the brackets keep
    // matching, but nothing is added.
    const bool skipped = !parents.empty() && !parents.back().second;
    CReference* parent = parents.empty() ? nullptr : parents.back().first;
    CReference* placed = nullptr;
    long code = 0;
    if (!skipped && isAncestor(name)) {
      AppendName(refused, name);
      code = kRefused;
    } else if (!skipped) {
      code = PlaceItem(name, quantity, parent, placed, unavailable, refused, unavailableParents);
    }
    // Noted before the name is cleared, as the bracket handling below still needs it.
    const bool hadName = !name.IsEmpty();
    name.Empty(), quantity.Empty(), inQuantity = false;
    if (code != 0) {
      // Without goOn the first failure ends the reading. A failed item with no parent ends it in
      // either case, as nothing could hang beneath it.
      if (!goOn || !parent) {
        result = code;
        return false;
      }
      result |= code;
    }
    // The opening bracket makes the item just placed the parent of what follows. A failed item is
    // entered as well, so that its closing bracket removes its own entry and not that of an
    // ancestor.
    if (end == '(' && hadName) parents.emplace_back(placed, !skipped && placed != nullptr);
    if (end == ')' && !parents.empty()) parents.pop_back();
    return true;
  };
  // For "A:1(B:2,C:1(D:1))", the first bracket places A and makes it the parent, the comma places
  // B under A, and the second bracket places C and makes it the parent. The first closing bracket
  // places D under C and drops C; the last has no name to place and just drops A.
  for (int i = 0; i < composition.GetLength(); ++i) {
    const char c = composition[i];
    if (c == ':') {
      inQuantity = true;
    } else if (c == ',' || c == '(' || c == ')') {
      if (!place(c)) return result;
    } else {
      (inQuantity ? quantity : name) += c;
    }
  }
  // Items are placed when their closing character is met. A text such as "A:1" ends without one,
  // so its last item is placed here.
  if (!composition.IsEmpty() && composition[composition.GetLength() - 1] != ')') place('\0');
  return result;
}

long CFunctGrp::SetReferences(CString composition, int goOn, CString* unavailable, CString* refused,
                              CArray<CReference*, CReference*>* unavailableParents) {
  if (unavailable) unavailable->Empty();
  if (refused) refused->Empty();
  if (unavailableParents) unavailableParents->RemoveAll();
  const CString label = GetLabel();
  CString current = label;
  // Only the part after the count is compared: "2/A:1(B:2)" is reduced to "A:1(B:2)". If it
  // matches the new text, apart from upper and lower case, the members are kept and nothing is
  // read from the catalogue.
  const int slash = label.Find('/', 1);
  if (label.Left(1) != "#" && slash > 0) current = label.Mid(slash + 1);
  if (composition.CompareNoCase(current) == 0) return 0;
  // Must come after the comparison, which is written from the members removed here.
  Empty();
  if (composition.IsEmpty()) return 0;
  return ReadComposition(composition, goOn, unavailable, refused, unavailableParents);
}

// ---- Checks and comparison ----

namespace {

// Copies the member pointers, so that a caller can change the map while it goes through them. The
// objects are not copied and still belong to the group.
std::vector<CReference*> Members(CFunctGrp& group) {
  std::vector<CReference*> members;
  POSITION pos = group.GetReferenceStartPosition();
  while (pos) {
    CString key;
    CReference* reference = nullptr;
    group.GetNextReference(pos, key, reference);
    members.push_back(reference);
  }
  return members;
}

}  // namespace

BOOL CFunctGrp::AreRulesVerified() {
  // A group without members passes, which is why IsComplete tests for an empty group first.
  for (CReference* member : Members(*this)) {
    if (!member->AreRulesVerified()) return FALSE;
  }
  return TRUE;
}

BOOL CFunctGrp::Complete() {
  BOOL all = TRUE;
  // Completing adds members: the walk runs over the members there were.
  for (CReference* member : Members(*this)) {
    if (!member) {
      all = FALSE;
      continue;
    }
    if (GetReference(member->GetName(), nullptr) == member && !member->Complete()) all = FALSE;
  }
  return all;
}

BOOL CFunctGrp::IsComplete() {
  if (IsEmpty()) return FALSE;
  const CString label = GetLabel();
  if (label.IsEmpty() || label.Left(1) == "#") return FALSE;
  for (int i = 0; i < GetRequestedBehavsCount(); ++i) {
    CKelBehav* behaviour = GetRequestedBehavAt(i);
    // The count is summed over the whole group, so several members can meet a request together.
    // With 3 requested and 2 found, the group is not complete.
    if (GetBehavCount(behaviour->GetId()) < behaviour->GetCount()) return FALSE;
  }
  return AreRulesVerified();
}

BOOL CFunctGrp::HasCompositionChanged() {
  CSingleLock lock(&m_lock, TRUE);
  if (m_sComposition.IsEmpty()) return !m_mapReferences.IsEmpty();
  return TRUE;
}

// Matches members by catalogue id and requires the same status. Quantities and parents are not
// looked at; operator== covers those by comparing the extended labels.
FunctGrpDiff CFunctGrp::Compare(CFunctGrp* other) {
  if (!other || GetCatId() != other->GetCatId()) return FG_OTHER_CATALOGUE;
  const std::vector<CReference*> mine = Members(*this), theirs = Members(*other);
  if (mine.size() != theirs.size()) return FG_OTHER_COMPOSITION;
  for (CReference* reference : mine) {
    CReference* match = nullptr;
    for (CReference* candidate : theirs) {
      if (candidate->GetRefId() == reference->GetRefId()) {
        match = candidate;
        break;
      }
    }
    if (!match || match->GetStatus() != reference->GetStatus()) return FG_OTHER_COMPOSITION;
  }
  return FG_SAME;
}

BOOL CFunctGrp::operator==(CFunctGrp& other) { return GetLabelEx().CompareNoCase(other.GetLabelEx()) == 0; }

// ---- Panel names ----

BOOL CFunctGrp::HasIndividualPanels(CReference* main) {
  // Panels are individual when the main reference has the behaviour "-Enclosu" and none of the
  // four listed below. This decides whether names are looked up member by member or for the group
  // as a whole.
  if (!main->IsBehavPresent("-Enclosu")) return FALSE;
  for (const char* other : {"-Trunk", "-Rail", "-Upright", "-BusBar"}) {
    if (main->IsBehavPresent(other)) return FALSE;
  }
  return TRUE;
}

short CFunctGrp::SingleRefPanels(CReference* reference, CString& names) {
  names.Empty();
  const short group = FindRefGrp(GetConnection(), reference->GetName(), 1, 0, 0);
  if (group == -1) return 0;
  const short count = GetRefGrpPanels(GetConnection(), group, names);
  // A negative count is turned into 0, so that IndividualPanels can add up the results.
  return count < 0 ? static_cast<short>(0) : count;
}

short CFunctGrp::IndividualPanels(CReference* main, CString& names, BOOL store) {
  short count = SingleRefPanels(main, names);
  // Stored before the accessories' names are appended, so the main reference gets just its own
  // panels while the caller receives the joined list.
  if (store) main->SetPanelNames(names);
  CString key;
  POSITION pos = GetAccessStartPosition();
  while (pos) {
    CReference* member = nullptr;
    GetNextAccess(pos, key, member);
    CString own;
    const short more = SingleRefPanels(member, own);
    if (own.IsEmpty()) continue;
    if (store) member->SetPanelNames(own);
    if (!names.IsEmpty()) names += ',';
    names += own;
    count = static_cast<short>(count + more);
  }
  return count;
}

short CFunctGrp::GroupPanels(CReference* main, CString& names, BOOL byCount) {
  CArray<CString, CString&> keys;
  CString mainName = main->GetName();
  keys.Add(mainName);
  CString key;
  POSITION pos = GetAccessStartPosition();
  while (pos) {
    CReference* member = nullptr;
    GetNextAccess(pos, key, member);
    CString memberName = member->GetName();
    // With byCount a name is entered once for each unit, so an accessory counted 3 appears three
    // times in the key looked up. The main reference is entered once either way.
    for (WORD n = byCount ? member->GetCount(nullptr) : 1; n > 0; --n) keys.Add(memberName);
  }
  const short group = FindRefGrp(GetConnection(), keys);
  if (group == -1) return 0;
  const short count = GetRefGrpPanels(GetConnection(), group, names);
  return count < 0 ? static_cast<short>(0) : count;
}

short CFunctGrp::GetPanelNames(CString& names) {
  {
    CSingleLock lock(&m_lock, TRUE);
    // An empty string means "not known yet". The names are therefore worked out again after
    // AddReference or RemoveReference has cleared them, and also on each call for a group that has
    // no panels.
    if (!m_sPanelNames.IsEmpty()) {
      names = m_sPanelNames;
      return static_cast<short>(PieceCount(names));
    }
  }
  names.Empty();
  CString key;
  CReference* main = nullptr;
  // -1 tells a group without a main reference from one without panels, which gives 0.
  if (!GetMainRef(key, main)) return -1;
  const short result =
      HasIndividualPanels(main) ? IndividualPanels(main, names, FALSE) : GroupPanels(main, names, TRUE);
  CSingleLock lock(&m_lock, TRUE);
  m_sPanelNames = names;
  return result;
}

short CFunctGrp::GetPanelNames(CStringArray& names) {
  CString text;
  const short result = GetPanelNames(text);
  AppendPieces(text, names);
  return result;
}

BOOL CFunctGrp::IsPanelIndividuel(CString& names) {
  CString key;
  CReference* main = nullptr;
  if (!GetMainRef(key, main)) return FALSE;
  const BOOL individual = HasIndividualPanels(main);
  {
    CSingleLock lock(&m_lock, TRUE);
    // The cache is shared with GetPanelNames. When it is already filled, its text is returned and
    // no names are stored in the members.
    if (!m_sPanelNames.IsEmpty()) {
      names = m_sPanelNames;
      return individual;
    }
  }
  names.Empty();
  if (individual) {
    // Unlike GetPanelNames, this also writes the names into the references: each member's own ones
    // here, or the whole group's into the main reference below, where accessories are matched by
    // name without their counts.
    IndividualPanels(main, names, TRUE);
  } else {
    GroupPanels(main, names, FALSE);
    main->SetPanelNames(names);
  }
  CSingleLock lock(&m_lock, TRUE);
  m_sPanelNames = names;
  return individual;
}

BOOL CFunctGrp::IsPanelIndividuel(CStringArray& names) {
  CString text;
  const BOOL result = IsPanelIndividuel(text);
  AppendPieces(text, names);
  return result;
}
