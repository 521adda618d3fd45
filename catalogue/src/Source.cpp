/*
 * Answers step-by-step questions on table Source: each list getter takes the choices made so far
 * and gives the distinct values left for the next one, down to the unit and intensity of one row.
 * They all share one static cache. The method Each loads a source type on its first use, then
 * filters the rows in memory; Reset drops the cache, so the next question reads the table again.
 */
#include "select/Source.h"

#include "Rows.h"
#include "select/Connection.h"

#include <algorithm>
#include <vector>

using namespace selectlib;

namespace {

struct CSources {
  std::vector<CSourceCatalogue> rows;
  std::vector<int> loadedTypes;

  int Load(int type) {
    if (std::find(loadedTypes.begin(), loadedTypes.end(), type) != loadedTypes.end()) return 1;
    CString text;
    text.Format("SELECT RegimeNeutre, Reseau, Tension, Puissance, UnitePuissance, Intensite FROM Source WHERE "
                "TypeSource = %i ORDER BY UnitePuissance, Puissance",
                type);
    CScan scan(GetConnection(), "Source");
    if (!OpenScan(scan, text)) return 0;
    CSourceCatalogue s;
    // The type is not selected but taken from the argument; Each needs it, as rows of all types
    // share one vector.
    s.nTypeSource = type;
    LONG regime = 0, network = 0, voltage = 0, unit = 0;
    if (!WalkScan(
            scan,
            [&] {
              // The integer columns arrive in LONG variables and are copied here; the two floats
              // are read straight into s.
              s.nRegimeNeutre = regime, s.nReseau = network, s.nTension = voltage, s.nUnitePuissance = unit;
              rows.push_back(s);
              return true;
            },
            &regime, &network, &voltage, &s.fPuissance, &unit, &s.fIntensite))
      return 0;
    loadedTypes.push_back(type);
    return 1;
  }

  // Each row of the type that passes the test, in row order.
  template <class Test, class Visit>
  void Each(int type, Test test, Visit visit) {
    Load(type);
    for (const CSourceCatalogue& s : rows) {
      if (s.nTypeSource == type && test(s)) visit(s);
    }
  }
};

CSources& Sources() {
  static CSources sources;
  return sources;
}

template <class T, class A>
void AddOnce(CArray<T, A>& out, T value) {
  // 400, 230, 400 gives 400, 230: order of first appearance, behind anything the caller's list
  // already holds.
  for (INT_PTR i = 0; i < out.GetSize(); ++i) {
    if (out[i] == value) return;
  }
  out.Add(value);
}

}  // namespace

// Rows and noted types go together; keeping the types alone would leave them empty for good.
void CInterfaceSources::Reset() { Sources() = CSources(); }

void CInterfaceSources::GetRegimesDeNeutre(CArray<int, int>& out, int type) {
  Sources().Each(type, [](const CSourceCatalogue&) { return true; },
                 [&](const CSourceCatalogue& s) { AddOnce(out, s.nRegimeNeutre); });
}

void CInterfaceSources::GetNaturesDuReseau(CArray<int, int>& out, int type, int regime) {
  Sources().Each(type, [&](const CSourceCatalogue& s) { return s.nRegimeNeutre == regime; },
                 [&](const CSourceCatalogue& s) { AddOnce(out, s.nReseau); });
}

void CInterfaceSources::GetTensions(CArray<int, int>& out, int type, int regime, int network) {
  Sources().Each(type, [&](const CSourceCatalogue& s) { return s.nRegimeNeutre == regime && s.nReseau == network; },
                 [&](const CSourceCatalogue& s) { AddOnce(out, s.nTension); });
}

void CInterfaceSources::GetPuissances(CArray<float, float>& out, int type, int regime, int network, int voltage) {
  Sources().Each(
      type,
      [&](const CSourceCatalogue& s) {
        return s.nRegimeNeutre == regime && s.nReseau == network && s.nTension == voltage;
      },
      [&](const CSourceCatalogue& s) { AddOnce(out, s.fPuissance); });
}

namespace {

const CSourceCatalogue* FirstMatch(int type, int regime, int network, int voltage, float power) {
  const CSourceCatalogue* found = nullptr;
  Sources().Each(
      type,
      [&](const CSourceCatalogue& s) {
        // Each cannot be stopped, so !found makes the later rows fail. Power is compared exactly:
        // pass a value that GetPuissances gave.
        return !found && s.nRegimeNeutre == regime && s.nReseau == network && s.nTension == voltage &&
               s.fPuissance == power;
      },
      [&](const CSourceCatalogue& s) { found = &s; });
  // Points into the shared vector, so it must be used before another load or Reset.
  return found;
}

}  // namespace

int CInterfaceSources::GetUniteDePuissance(int type, int regime, int network, int voltage, float power) {
  const CSourceCatalogue* s = FirstMatch(type, regime, network, voltage, power);
  return s ? s->nUnitePuissance : 0;
}

float CInterfaceSources::GetIntensite(int type, int regime, int network, int voltage, float power) {
  const CSourceCatalogue* s = FirstMatch(type, regime, network, voltage, power);
  return s ? s->fIntensite : 0.0f;
}
