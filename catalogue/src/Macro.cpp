/*
 * Reads a macro's name and label from the Macro table, then builds one CMacroGrp for each MacroGrp
 * row that carries its id. Load runs these two steps in that order and skips the groups when the
 * macro's own row can't be read. The macro owns its groups through m_aGroups, and each group fills
 * in its own references as soon as it is created.
 */
#include "select/Macro.h"

#include "Rows.h"
#include "sqelta/Query.h"
#include "sqelta/Scan.h"

using namespace selectlib;

IMPLEMENT_DYNAMIC(CMacro, CObject)

CMacro::CMacro(CSqlUser* connection, short id) : m_pConnection(connection), m_nId(id) {}

CMacro::~CMacro() {
  // The array holds bare pointers, so the groups must be deleted before it is emptied.
  for (INT_PTR i = m_aGroups.GetSize() - 1; i >= 0; --i) delete static_cast<CMacroGrp*>(m_aGroups[i]);
  m_aGroups.RemoveAll();
}

CMacroGrp* CMacro::GetGroupAt(int index) const {
  if (index < 0 || index >= GetGroupCount()) return nullptr;
  return static_cast<CMacroGrp*>(m_aGroups[index]);
}

void CMacro::Load() {
  if (Get() == 1) LoadGroups();
}

int CMacro::Get() {
  if (!m_pConnection) return 0;
  TextBuf name, label;
  CQuery query(m_pConnection);
  if (query.SelectOne("SELECT szMacroName, szMacroLabel FROM Macro  WHERE nIdMacro = #SI", static_cast<int>(m_nId),
                      name.s, label.s) != 1)
    return 0;
  m_csName = Cut(name.s, 16), m_csLabel = Cut(label.s, 82);
  return 1;
}

int CMacro::LoadGroups() {
  if (!m_pConnection) return 0;
  CScan scan(m_pConnection, "Group");
  if (!OpenScan(scan, "SELECT nIdMacroGrp, nIdMacroComp, nIdMainRef, nQte FROM MacroGrp WHERE nIdMacro = #SI",
                static_cast<int>(m_nId)))
    return 0;
  short id = 0, composition = 0, mainRef = 0, quantity = 0;
  return WalkScan(
      scan,
      [&] {
        auto* group = new CMacroGrp(m_pConnection, id, composition, mainRef, quantity);
        m_aGroups.Add(group);
        group->LoadReferences();  // its row was just read
        return true;
      },
      &id, &composition, &mainRef, &quantity);
}
