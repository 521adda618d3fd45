#pragma once
// CBusbarSetInsertion: what a busbar set confirmed in the busbar-set dialog
// puts on the worksheet. From the dialog's busbar it makes the mechanical
// assembly (when the busbar's mechanism is a fictitious group) with the
// names of its accessories, the bar set itself, and the intermediate
// supports that the short-circuit distance asks for, hung on the assembly.
// The symbols stay the operation's until the caller takes them.
#include <afx.h>
#include <afxcoll.h>

class CBusBar;
class CFunctGrp;
class CReference;
class CSymbolBusBar;
class CSymbolBusbarMecanique;

class CBusbarSetInsertion {
 public:
  // Where the mechanism's accessory walk leaves the supports and profiles.
  struct SAccessories {
    CStringArray names;
    int nExtraSupports = 0;
    bool bProfilePresent = false;
  };

  explicit CBusbarSetInsertion(const CBusBar& busBar);
  ~CBusbarSetInsertion();
  CBusbarSetInsertion(const CBusbarSetInsertion&) = delete;
  CBusbarSetInsertion& operator=(const CBusbarSetInsertion&) = delete;

  // The assembly with its supports, then the bar set; the catalogue is
  // read on the current connection, the drawings from the symbol library.
  void Build();

  // None without a mechanism that is a fictitious group.
  CSymbolBusbarMecanique* GetAssembly() const { return m_pAssembly; }
  CSymbolBusBar* GetBusBar() const { return m_pBusBar; }
  // The centre of the bar set's extent over all layers, in its own
  // coordinates: where the pointer holds the bar set and the assembly.
  CPoint GetGrabPoint() const;
  // The bars' length the supports are spread over (millimetres): the
  // mechanism's bar length plus 50, 0 when it was not needed.
  int GetSupportLength() const { return m_nSupportLength; }
  // End supports of the mechanism's group beyond the two ends.
  int GetExtraSupports() const { return m_nExtraSupports; }
  // The caller owns what it takes.
  CSymbolBusbarMecanique* TakeAssembly();
  CSymbolBusBar* TakeBusBar();

  // A busbar model's orientation as the bar set's quarter turns: the
  // remainder keeps the dividend's sign, as the model's values are kept.
  static long RotationOf(int nOrientation) { return (nOrientation + 1) % 2; }
  // Supports between the ends over a length at a support distance: the
  // number of sections minus one, plus the group's extra supports.
  static int SupportCount(int nLength, int nDistance, int nExtraSupports);
  // The accessory names of a fictitious group's accessories, each as many
  // times as the group counts it.
  static void CollectGroupAccessories(CFunctGrp& group, CStringArray& names);

 private:
  void BuildAssembly();
  void BuildBusBar();
  void BuildSupports();
  // The mechanism's profile rule when supports are needed and no profile
  // came with the group; the panel name is taken again.
  void AddProfile(CFunctGrp& group, CReference& mechanism, SAccessories& accessories, CString& panel);
  static void WalkAccessories(CFunctGrp& group, SAccessories& accessories);
  static CString FirstProfileOf(CReference& reference);
  static CString FirstPanelOf(CFunctGrp& group);

  const CBusBar& m_busBar;
  CSymbolBusbarMecanique* m_pAssembly = nullptr;
  CSymbolBusBar* m_pBusBar = nullptr;
  int m_nSupportLength = 0;
  int m_nExtraSupports = 0;
};
