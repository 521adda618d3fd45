#pragma once
// CInterfaceSources: the power sources of the catalogue (table Source), read
// per source type on first use and answered from memory afterwards.
#include "framework/Array.h"

struct CSourceCatalogue {
  int nTypeSource = 0;
  int nRegimeNeutre = 0;
  int nReseau = 0;
  int nTension = 0;
  float fPuissance = 0;
  int nUnitePuissance = 0;
  float fIntensite = 0;
};

class CInterfaceSources {
 public:
  static void GetRegimesDeNeutre(CArray<int, int>& out, int type);
  static void GetNaturesDuReseau(CArray<int, int>& out, int type, int regime);
  static void GetTensions(CArray<int, int>& out, int type, int regime, int network);
  static void GetPuissances(CArray<float, float>& out, int type, int regime, int network, int voltage);
  static int GetUniteDePuissance(int type, int regime, int network, int voltage, float power);
  static float GetIntensite(int type, int regime, int network, int voltage, float power);
  // Forgets the rows read (tests).
  static void Reset();
};
