/*
 * Gives indexed access to zones of differing kinds behind one base class. The list is itself a
 * CPtrArray; the inline forwarders reach a zone through Zone(index) and then call it virtually, so
 * a caller need not know the kind. The rectangular zone overrides the area and centring methods,
 * while the axial, segmented and ponctual zones keep the base behaviour for these. Occupied areas
 * and the free flag are stored in the zone itself, so what one call records is there for later
 * calls on the same list.
 */
#pragma once
// CArbolinFemaleZonesList: the female zones of one placed symbol, built
// from its female connections in its own rotated frame relative to its
// fixing point, each with the areas its children occupy. Rectangles are
// y-up (top >= bottom); halving truncates toward zero.
#include "arbolin/ArbolinTypes.h"

#include <afx.h>
#include <afxcoll.h>

#include <cstdint>
#include <vector>

class CSym;
class CCnct;

class CArbolinFemaleZonesList : public CPtrArray {
 public:
  // The four values are separate bits, so several kinds can be combined in one DWORD mask and
  // tested with a bitwise and.
  enum Kind : DWORD { E_Rectangular = 0x10000, E_Axial = 0x20000, E_Segmented = 0x40000, E_Ponctual = 0x80000 };

  class CFemaleZone {
   public:
    CFemaleZone(const CCnct* connection, const RECT& rect);
    // Virtual because the array stores untyped pointers: a zone has to be deleted through
    // CFemaleZone*, and the vectors of a derived zone are freed only if its own destructor runs.
    virtual ~CFemaleZone() = default;
    virtual DWORD Kind() const = 0;
    virtual int Step() const { return 1; }
    virtual void Clear_Areas();
    virtual int Insert_Area(const RECT& area);
    virtual void Set_Centring_Off(bool) {}
    // The base ignores the setter and answers true, so a kind without centring reads as centring
    // off whatever was set.
    virtual bool Centring_Off() const { return true; }
    virtual int Resolve_Area(int index, RECT* out) const;
    virtual void Redirect_Area(int, int) {}

    void Mark_Used() { free = false; }

    const CCnct* connection;
    RECT rect;
    std::uint32_t serial;
    bool free = true;
    std::vector<RECT> areas;
  };

  class CRectangularFemaleZone : public CFemaleZone {
   public:
    using CFemaleZone::CFemaleZone;
    DWORD Kind() const override { return E_Rectangular; }
    void Clear_Areas() override;
    int Insert_Area(const RECT& area) override;
    void Set_Centring_Off(bool off) override { centring_off = off; }
    bool Centring_Off() const override { return centring_off; }
    int Resolve_Area(int index, RECT* out) const override;
    void Redirect_Area(int index, int target) override;

    // Starts false, the opposite of the base answer: a new rectangular zone has centring on until
    // it is switched off.
    bool centring_off = false;
    std::vector<int> area_map;
  };

  class CAxialFemaleZone : public CFemaleZone {
   public:
    using CFemaleZone::CFemaleZone;
    DWORD Kind() const override { return E_Axial; }
  };

  class CSegmentedAxialFemaleZone : public CFemaleZone {
   public:
    // In step(step) the outer name is the member and the inner one the parameter.
    CSegmentedAxialFemaleZone(const CCnct* connection, const RECT& rect, int step)
        : CFemaleZone(connection, rect), step(step) {}
    DWORD Kind() const override { return E_Segmented; }
    int Step() const override { return step; }
    int step;
  };

  class CPonctualFemaleZone : public CFemaleZone {
   public:
    using CFemaleZone::CFemaleZone;
    DWORD Kind() const override { return E_Ponctual; }
  };

  CArbolinFemaleZonesList(const CSym* symbol, std::uint32_t nodeIdentifier, int rotation, const POINT* fixingPoint,
                          const RECT* boundingRectangle);
  ~CArbolinFemaleZonesList() override;

  int Get_Compatible_Female_Zone(const CSym* child, T_Female_Zones_Rules rules);
  int Find_Start_Area(int zone, int direction, RECT* out);
  int Place_Area(int zone, int area, RECT* r, bool horizontal, bool check);
  int Select_Extreme_Area(int zone, int direction, POINT centre, RECT* out) const;

  // Per-index forwarders; an index outside the list is an invalid argument.
  CFemaleZone* Zone(int index) const;
  DWORD Kind(int index) const { return Zone(index)->Kind(); }
  RECT Rect(int index) const { return Zone(index)->rect; }
  std::uint32_t Serial(int index) const { return Zone(index)->serial; }
  int Step(int index) const { return Zone(index)->Step(); }
  void Set_Centring_Off(int index, bool off) { Zone(index)->Set_Centring_Off(off); }
  bool Centring_Off(int index) const { return Zone(index)->Centring_Off(); }
  void Redirect_Area(int index, int area, int target) { Zone(index)->Redirect_Area(area, target); }
  int Insert_Area(int index, const RECT& area) { return Zone(index)->Insert_Area(area); }
  void Mark_Used(int index) { Zone(index)->Mark_Used(); }

  std::uint32_t Node_Identifier() const { return node_identifier; }
  const CSym* Owner_Symbol() const { return symbol; }
  int Last_Position() const { return last_position; }

 private:
  void Insert(const CCnct* connection, const RECT& rect);
  // CPtrArray does not free the objects its pointers refer to, so emptying the array alone would
  // leak the zones.
  void Delete_Zones();
  bool Is_Compatible(const CFemaleZone* zone, const CCnct* hook) const;
  void Sort(int order);

  const CSym* symbol;
  std::uint32_t node_identifier;
  // Starts at -1, which is no valid array index, so it cannot be taken for the first zone.
  int last_position = -1;
};
