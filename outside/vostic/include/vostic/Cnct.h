#pragma once
// Connections of a library symbol and the library's connection types.
//
// A connection type carries the behaviour word the layout reads (0xF0000
// the zone kind, 0xFFFF the segment step in millimetres, 0x01000000 with
// 0x10000000 a hook, 0x20000000 a female zone), its colour, and the facts
// the zone library reads: the hook types a zone of this type accepts and its
// support-family flags.
#include <afx.h>

#include <memory>
#include <string>
#include <vector>

class CBib;

#define CNCT_BEHAVIOR_KIND 0x000F0000
#define CNCT_BEHAVIOR_STEP 0x0000FFFF
#define CNCT_BEHAVIOR_RECTANGULAR 0x00010000
#define CNCT_BEHAVIOR_AXIAL 0x00020000
#define CNCT_BEHAVIOR_SEGMENTED 0x00040000
#define CNCT_BEHAVIOR_PONCTUAL 0x00080000
#define CNCT_BEHAVIOR_HOOK_A 0x01000000
#define CNCT_BEHAVIOR_PROJECTION 0x02000000
#define CNCT_BEHAVIOR_HOOK_B 0x10000000
#define CNCT_BEHAVIOR_FEMALE 0x20000000
#define CNCT_BEHAVIOR_HOOK (CNCT_BEHAVIOR_HOOK_A | CNCT_BEHAVIOR_HOOK_B)

class CCnctType {
 public:
  CCnctType() = default;
  CCnctType(const char* name, DWORD behavior, DWORD color = 0, DWORD supportFlags = 0);

  const char* GetType() const { return m_strName; }
  DWORD GetBehavior() const { return m_dwBehavior; }
  DWORD GetColor() const { return m_dwColor; }

  // What the zone library reads.
  const std::vector<CString>& GetAcceptedHooks() const { return m_acceptedHooks; }
  void AddAcceptedHook(const char* hookType) { m_acceptedHooks.emplace_back(hookType); }
  DWORD GetSupportFlags() const { return m_dwSupportFlags; }

  void CopyFrom(const CCnctType& other);
  void Serialize(CArchive& ar);

 private:
  CString m_strName;
  DWORD m_dwBehavior = 0;
  DWORD m_dwColor = 0;
  DWORD m_dwSupportFlags = 0;
  std::vector<CString> m_acceptedHooks;
};

// One connection: its type's name, a rectangle and a point in the symbol's
// frame (y up).
class CCnct {
 public:
  CCnct() = default;
  CCnct(const char* typeName, const RECT& rect, const POINT& point);

  // The type; never null once the symbol is loaded (an unknown name gets a
  // type of that name with no behaviour).
  const CCnctType* GetType() const { return m_pType; }
  const char* GetTypeName() const { return m_strType; }
  // The rectangle / point turned by a multiple of 90 degrees about the
  // symbol's frame origin; other angles give them unturned.
  void GetRect(RECT* rect, int angle, void* reserved) const;
  void GetPoint(POINT* point, int angle, void* reserved) const;

  void Bind(const CCnctType* type) { m_pType = type; }
  void Serialize(CArchive& ar);

 private:
  CString m_strType;
  RECT m_rect{};
  POINT m_point{};
  const CCnctType* m_pType = nullptr;
};

// A symbol's connections in library order. Positions are 1-based indexes.
class CListCnct {
 public:
  POSITION GetHead() const;
  // Delivers the connection at pos and moves pos on (null after the
  // last); with filters, passes over connections of another type name or
  // whose rectangle does not meet the filter rectangle. 0 when none is left.
  int GetNextCnct(POSITION& pos, CCnct** cnct, const char* typeFilter = nullptr,
                  const RECT* rectFilter = nullptr) const;
  int GetCount() const { return int(m_items.size()); }

  std::vector<std::unique_ptr<CCnct>>& Items() { return m_items; }
  const std::vector<std::unique_ptr<CCnct>>& Items() const { return m_items; }

 private:
  std::vector<std::unique_ptr<CCnct>> m_items;
};

// The connection types of a library, read from and saved into its
// description record.
class CListCnctType {
 public:
  explicit CListCnctType(CBib* bib = nullptr) : m_pBib(bib) {}
  // Reads the library's types again; the argument is kept for the callers'
  // form (-1: all). Non-zero on success.
  int DBInit(long count);
  // Writes the library's description record; non-zero on success.
  int DBSave();

  const CCnctType* Find(const char* name) const;
  // Adds a copy (authoring, or a type a copied symbol brings); an existing
  // name is kept. Returns the list's type of that name.
  const CCnctType* Add(const CCnctType& type);
  int GetCount() const { return int(m_items.size()); }
  const std::vector<std::unique_ptr<CCnctType>>& Items() const { return m_items; }
  void RemoveAll() { m_items.clear(); }

 private:
  CBib* m_pBib;
  std::vector<std::unique_ptr<CCnctType>> m_items;
};
