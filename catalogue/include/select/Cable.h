/*
 * Answers questions about cables in steps. The list methods narrow a choice from type to material
 * to section, and the single-row methods then return one record for the chosen values. Lists go
 * into arrays supplied by the caller, while records come back as pointers to const, so callers
 * read them but do not change them.
 */
#pragma once
// CInterfaceCable: the cables of the catalogue (table Cable), read once into
// groups of style, type and material, each group's rows on first demand.
#include "framework/Array.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "sqelta/SqlUser.h"

#include <memory>
#include <vector>

class CCaracteristiquesDeCable {
 public:
  CString m_csName, m_csLabel, m_csType;
  // The zero default matches no style of CInterfaceCable, whose codes start at 1.
  short m_nStyle = 0;
  CString m_csMaterial, m_csInsulator, m_csSheath;
  int m_nNbrWire = 0;
  float m_fWireSection = 0, m_fNeutralWireSection = 0, m_fPEWireSection = 0;
  float m_fIbBuried = 0, m_fIb = 0;
  int m_nNumbering = 0;
};

// There are no data members, so the rows read belong to no single instance, and the static Reset
// affects users of other instances too.
class CInterfaceCable {
 public:
  // Styles of the Cable table.
  enum { SINGLE_WIRE = 1, MULTI_CORE = 2, SINGLE_CORE = 3, MULTI_CORE_REDUCED_NEUTRAL = 4 };

  int GetListeTypes(int style, CStringArray& types);
  int GetListeNatures(int style, const CString& type, CStringArray& materials);
  // Pass back a section exactly as listed: it is a float, and a decimal such as 0.1 has no exact
  // binary form.
  const CCaracteristiquesDeCable* GetFil(const CString& type, const CString& material, float section);
  // Mind the argument order: a section of 2.5 passed as wires would convert silently to 2.
  const CCaracteristiquesDeCable* GetCableMultipolaire(const CString& type, const CString& material, int wires,
                                                       float section, int withEarth);
  const CCaracteristiquesDeCable* GetCableMultipolaireANeutreReduit(const CString& type, const CString& material,
                                                                    float section);
  const CCaracteristiquesDeCable* GetCableUnipolaire(const CString& type, const CString& material, float section);
  int GetListeNombresConducteursMultipolaire(const CString& type, const CString& material, int minimum,
                                             int withEarth, CArray<int, const int&>& counts);
  int GetListeSectionsMultipolaire(const CString& type, const CString& material, int wires, int withEarth,
                                   CArray<float, const float&>& sections);
  int GetListeSectionsFil(const CString& type, const CString& material, CArray<float, const float&>& sections);
  int GetListeSectionsUnipolaire(const CString& type, const CString& material,
                                 CArray<float, const float&>& sections);
  int GetListeSectionsMultipolaireANeutreReduit(const CString& type, const CString& material,
                                                CArray<float, const float&>& sections);
  int GetListeSectionsNeutreReduit(const CString& type, const CString& material,
                                   CArray<float, const float&>& sections);

  // Forgets what was read (tests; the catalogue is read again on next use).
  static void Reset();
};
