// The terminal-block selector's order of choice under the user's own key
// Quenor\TovrenPlan\Select (directly under HKEY_CURRENT_USER).
#include "select/UtPreferences.h"
#include "UtRows.h"

#include "pelmic/Registry.h"

namespace {

// Keeps one small number between sessions as a registry DWORD. The value is read at the first
// GetChoixPar, held in m_nChoixPar and written back when the object is destroyed. Load and Save
// reach the key through the same helper, so they agree on its place.
constexpr const char* kProgramPath = "Quenor\\TovrenPlan";
constexpr const char* kValueName = "UtChoixPar";

CRegistry PreferenceKey() {
  CString subKey;
  subKey.Format("%s\\Select", kProgramPath);
  return CRegistry(HKEY_CURRENT_USER, subKey, "");
}

}  // namespace

using selectui::UtLog;

CUtPreferences::~CUtPreferences() { Save(); }

int CUtPreferences::GetChoixPar() {
  if (!m_nLoaded) Load();
  return m_nChoixPar;
}

// The result tells whether a value was read, not whether it was accepted: a stored 7 leaves
// m_nChoixPar as it was and still returns TRUE.
BOOL CUtPreferences::Load() {
  UtLog(2, "Préférences ultra terminal : Début du chargement des données");
  DWORD value = 0;
  CRegistry key = PreferenceKey();
  const bool read = key.GetDWord(kValueName, value) == 0;
  if (!read)
    UtLog(1, "Préférences ultra terminal : UtChoixPar non trouvé dans la registry, valeur par défaut utilisée");
  else if (value <= 2)
    m_nChoixPar = static_cast<int>(value);
  else
    UtLog(1, "Préférences ultra terminal : UtChoixPar non valide dans la registry, valeur par défaut utilisée");
  // Set on each path, so GetChoixPar does not look up a missing or rejected value again.
  m_nLoaded = 1;
  UtLog(2, "Préférences ultra terminal : Fin du chargement des données");
  return read;
}

BOOL CUtPreferences::Save() {
  UtLog(2, "Préférences ultra terminal : Début de la sauvegarde des données");
  PreferenceKey().SetDWord(kValueName, static_cast<DWORD>(m_nChoixPar));
  UtLog(2, "Préférences ultra terminal : Fin de la sauvegarde des données");
  return TRUE;
}
