#pragma once
// CUtPreferences: the order in which the user prefers to compose a terminal
// post (0 functions first, 1 range first, 2 support first), kept per user as
// "UtChoixPar" and written back when the object goes.
#include <afx.h>

class CUtPreferences {
 public:
  CUtPreferences() = default;
  virtual ~CUtPreferences();

  // The choice, read from the registry on first use.
  int GetChoixPar();
  // Stores the choice; it is written back by Save.
  void SetChoixPar(int choice) { m_nChoixPar = choice; }
  // TRUE when the value could be read; a missing or invalid value keeps the
  // choice in force.
  BOOL Load();
  BOOL Save();

 private:
  int m_nLoaded = 0;
  int m_nChoixPar = 0;
};
