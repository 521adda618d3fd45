// The behaviours of a reference and their terminals.
#include "kelvane/Reference.h"

namespace {

// One cursor for every reference of the process, as the callers expect:
// they walk one behaviour's terminals at a time.
int g_nTerminalCursor = 0;

}  // namespace

// Called once per terminal: the first call for a name creates the record, and later ones append to
// it, keeping the first id and label. Calls for "A" with T1 and then T2 leave one record with two
// terminals. The reference keeps ownership of the returned record.
SBehTerm* CReference::AddBehav(short id, CString name, CString label, CString terminal) {
  CSingleLock lock(&m_lock, TRUE);
  void* found = nullptr;
  if (m_mapBehavsByName.Lookup(name, found)) {
    auto* record = static_cast<SBehTerm*>(found);
    record->aTerminals.Add(terminal);
    return record;
  }
  auto* record = new SBehTerm;
  record->nIdBehav = id, record->sName = name, record->sLabel = label;
  record->aTerminals.Add(terminal);
  m_mapBehavsByName.SetAt(name, record);
  m_mapBehavsById.SetAt(id, record);
  return record;
}

// The position fits only the map it came from: byName goes with the GetNextBehav overloads that
// give a name, the other with the one that gives an id. It is null when loading fails or there are
// no behaviours. The lock is not held between calls, so the maps must not change during a walk.
POSITION CReference::GetBehavStartPosition(BOOL byName) {
  if (!EnsureBehavs()) return nullptr;
  CSingleLock lock(&m_lock, TRUE);
  return byName ? m_mapBehavsByName.GetStartPosition() : m_mapBehavsById.GetStartPosition();
}

void CReference::GetNextBehav(POSITION& pos, CString& name, CString& label, WORD& count) {
  SBehTerm* record = nullptr;
  // The overload takes the lock itself and releases it before the record is read below.
  GetNextBehav(pos, name, record);
  CSingleLock lock(&m_lock, TRUE);
  label = record ? record->sLabel : CString();
  count = record ? static_cast<WORD>(record->aTerminals.GetSize()) : static_cast<WORD>(0);
}

void CReference::GetNextBehav(POSITION& pos, CString& name, SBehTerm*& record) {
  CSingleLock lock(&m_lock, TRUE);
  void* value = nullptr;
  m_mapBehavsByName.GetNextAssoc(pos, name, value);
  record = static_cast<SBehTerm*>(value);
}

void CReference::GetNextBehav(POSITION& pos, short& id, SBehTerm*& record) {
  CSingleLock lock(&m_lock, TRUE);
  m_mapBehavsById.GetNextAssoc(pos, id, record);
}

// A walk starts with next FALSE and goes on with TRUE. For two terminals the calls give the first,
// the second, then FALSE with an empty text. Nothing is loaded here, and an unknown behaviour
// returns FALSE without touching the cursor or the text.
BOOL CReference::GetTerminal(BOOL next, const CString& behaviour, CString& terminal) {
  CSingleLock lock(&m_lock, TRUE);
  void* found = nullptr;
  if (!m_mapBehavsByName.Lookup(behaviour, found)) return FALSE;
  const CStringArray& terminals = static_cast<SBehTerm*>(found)->aTerminals;
  if (!next) g_nTerminalCursor = 0;
  // The cursor may have been left by a longer list of another behaviour, so it is checked against
  // this one. Reaching the end also rewinds it.
  if (g_nTerminalCursor < 0 || g_nTerminalCursor >= terminals.GetSize()) {
    g_nTerminalCursor = 0;
    terminal.Empty();
    return FALSE;
  }
  terminal = terminals[g_nTerminalCursor++];
  return TRUE;
}

BOOL CReference::IsBehavPresent(const CString& behaviour) {
  if (!EnsureBehavs()) return FALSE;
  CSingleLock lock(&m_lock, TRUE);
  void* found = nullptr;
  return m_mapBehavsByName.Lookup(behaviour, found);
}

int CReference::GetBehavCount(const CString& behaviour) {
  if (!EnsureBehavs()) return 0;
  int terminals = 0;
  {
    CSingleLock lock(&m_lock, TRUE);
    void* found = nullptr;
    if (m_mapBehavsByName.Lookup(behaviour, found))
      terminals = static_cast<int>(static_cast<SBehTerm*>(found)->aTerminals.GetSize());
  }
  // Each unit of the reference brings its own terminals: 3 terminals and parent counts of 2 and 4
  // give 3 * 6 = 18. GetCount takes the lock itself, so the block above has already released it.
  return terminals * GetCount(nullptr);
}

int CReference::GetBehavCount(short id) {
  if (!EnsureBehavs()) return 0;
  int terminals = 0;
  {
    CSingleLock lock(&m_lock, TRUE);
    SBehTerm* record = nullptr;
    if (m_mapBehavsById.Lookup(id, record)) terminals = static_cast<int>(record->aTerminals.GetSize());
  }
  return terminals * GetCount(nullptr);
}
