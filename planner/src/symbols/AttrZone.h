#pragma once
// The attraction zones of a parent symbol: rectangles taken from the
// parent's library connections into which child symbols snap, anywhere in
// a plain zone, on a step grid in a segmented one. Whether a child fits a
// zone is the zone library's business (its zone types).
#include <afx.h>
#include <afxtempl.h>
#include <afxwin.h>

class CCnct;

typedef CArray<CPoint, CPoint> CPointArray;

class CAttrZone : public CObject {
  DECLARE_DYNCREATE(CAttrZone)

 public:
  CAttrZone() = default;
  // The connection's rectangle at angle 0, normalised and doubled.
  explicit CAttrZone(CCnct* pCnct);

  virtual void CopyFrom(const CAttrZone& source);
  // Appends the snap points the zone offers a hook at `point` (absolute),
  // the zone being moved by `offset` (the parent's absolute origin).
  virtual void CollectCandidates(CPointArray& out, POINT point, POINT offset, CCnct* pSymbolCnct, int nTolerance);
  // Whether the zone holds the point (parent coordinates); a and b are the
  // zone's answers (the point, or the segment).
  virtual bool Contains(POINT point, int* pA, int* pB);

  // The zone a library connection makes, by its type's zone kind: a
  // segmented zone for 0x40000, a plain one for 0x10000, 0x20000 and
  // 0x80000, none (null) for any other. A segmented kind without a step
  // makes a plain zone, logged once per library symbol (`owner`).
  static CAttrZone* FromConnection(CCnct* pCnct, const char* pszOwner);

  // Whether a symbol's hook connection fits this zone.
  bool Accepts(const CCnct* pSymbolCnct) const;
  // Zone order: the higher bottom first, then the smaller left.
  static bool ComesBefore(const CAttrZone& a, const CAttrZone& b);

  const CRect& GetRect() const { return m_rect; }
  void SetRect(const RECT& rect) { m_rect = rect; }
  CCnct* GetConnection() const { return m_pCnct; }

 protected:
  CRect m_rect;
  CCnct* m_pCnct = nullptr;  // the library symbol's
};

class CAttrZoneSegmented : public CAttrZone {
  DECLARE_DYNCREATE(CAttrZoneSegmented)

 public:
  CAttrZoneSegmented() = default;
  // The step is the low word of the type's behaviour (millimetres) x 10.
  explicit CAttrZoneSegmented(CCnct* pCnct);

  void CopyFrom(const CAttrZone& source) override;
  void CollectCandidates(CPointArray& out, POINT point, POINT offset, CCnct* pSymbolCnct, int nTolerance) override;
  bool Contains(POINT point, int* pA, int* pB) override;

  long GetStep() const { return m_lStep; }
  void SetStep(long lStep) { m_lStep = lStep; }

 private:
  long m_lStep = 0;
};

typedef CTypedPtrArray<CPtrArray, CAttrZone*> CAttrZoneArray;

// Appends a copy of each zone of `from` (of its own class) to `to`.
void CopyZones(CAttrZoneArray& to, const CAttrZoneArray& from);
// Deletes every zone of the array and empties it.
void DeleteZones(CAttrZoneArray& zones);
