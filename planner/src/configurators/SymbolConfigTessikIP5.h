#pragma once
// The Tessik IP5 (system type 772) and Tessik Plus (8) configurators, both
// on the Zelvor board: a span is one unit of width, a step 25 mm. A Tessik
// enclosure has a single span whose width the vignette gives and no frame
// of uprights: its devices hang on the enclosure itself, crossbars are
// added where a device asks for one.
#include <vector>

#include "SymbolConfigZelvor.h"

class CSymbolBusbarMecanique;

class CSymbolConfigTessikIP5 : public CSymbolConfigZelvor {
  DECLARE_SERIAL(CSymbolConfigTessikIP5)

 public:
  // Where a crossbar is wanted: the step, and the device that asked for it
  // at its first step (null for the one it asks for near its top).
  struct CTravInfo {
    long lStep = 0;
    CSymbol* pDevice = nullptr;
  };
  typedef std::vector<CTravInfo> CTravInfoArray;

  CSymbolConfigTessikIP5();
  CSymbolConfigTessikIP5(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  ~CSymbolConfigTessikIP5() override;

  // The library attribute "Largeur".
  int GetWidth() override;
  // The right edge is the enclosure's width, whatever the devices reach.
  void GetContentExtent(int* pRight, int* pBottom) override;
  // The vignette's "Profond"; -1 (any depth) when it gives none.
  int GetFixedDepth() override;
  // One size per own zone: the width, and the zone's height in steps.
  void GetCandidateSizes(CEnvelopeSizeArray& sizes) override;
  // The configuration rows of a Tessik enclosure count its width.
  int GetConfigRowCount() override;
  // The vignette's "Gaine": the rows are kept by their door mounting.
  CString GetDuctSide() override;

  // The devices and busbar supports on the enclosure's record, then the
  // crossbars the devices ask for.
  void MountFrame(const CSisterRefInConfList& rows, CMountingInfo* pNode) override;
  void MountMountingPlate(const CSisterRefInConfList& rows, CMountingInfo* pNode) override;
  // The joint of the Zelvor enclosures, then the enclosure's "JointAcc".
  void MountHorizontalJoint(CExtendedReference* pEnclosure, CMountingInfo* pNode) override;
  // A Tessik enclosure has no partitions.
  void MountPartitions(CMountingInfo* pNode) override;
  // Two crossbar records (front and back) per position kept, in packs of
  // the article's quantity sharing an identifier. A missing crossbar
  // article is told to the user; the enclosure then gets none.
  virtual void MountCrossbars(const CSisterRefInConfList& rows, CMountingInfo* pNode, CTravInfoArray& positions);

  // The step of each position once devices close to each other share
  // their crossbars; -1 for a position that gets none.
  static std::vector<long> AdjustedSteps(const CTravInfoArray& positions);

  // A device hangs in the layout tree on the column of the plate's grid its
  // hook is in (the board base's GetPlateColumns and ColumnOf).
  // Where a busbar support hangs in the panel, so that the preview draws
  // it where its hook is on the board: on the plate's grid the column and
  // step of its hook, as a device; on another rail of the board (the plain
  // top rail, the wall rail of Tessik Plus) that rail's own zone in the
  // panel, which follows the columns (the rails along the height first),
  // at its step down a rail along the height or its column across a rail
  // along the width.
  struct SPanelPlace {
    int nZone = 0;
    int nPosition = 0;
  };
  SPanelPlace PanelPlaceOf(CSymbol& support, const CAttrZone& zone);

 protected:
  // A node of the enclosure's accessory with that product behaviour, counted
  // by its quantity per article, in no zone; nothing without one.
  static void MountCountedAccessory(CExtendedReference* pEnclosure, CMountingInfo* pNode, const char* pszBehaviour);
  // Ends the mounting with that text, from this class.
  [[noreturn]] static void ThrowTessikMount(const CString& message, int nLine);
  [[noreturn]] static void ThrowTessikMount(UINT nMessageId, int nLine);

 private:
  // The step of a child, counted from the top of the enclosure.
  long StepOf(CSymbol& child);
  void MountDevice(CSymbol& device, CMountingInfo* pNode, CTravInfoArray& positions);
  void MountSupport(CSymbolBusbarMecanique& support, CMountingInfo* pNode);
};

class CSymbolConfigTessikPlus : public CSymbolConfigTessikIP5 {
  DECLARE_SERIAL(CSymbolConfigTessikPlus)

 public:
  CSymbolConfigTessikPlus();
  CSymbolConfigTessikPlus(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider);
  ~CSymbolConfigTessikPlus() override;

  // 1 when a busbar support holds a bar set lying flat in depth, which
  // the rows of label-plate mounting type 1 are made for; else -1.
  int GetVignetteMountingType() override;
  // The Tessik IP5 joints, then the enclosure's "PlaqCouv".
  void MountHorizontalJoint(CExtendedReference* pEnclosure, CMountingInfo* pNode) override;
  // Choice 2 the "PanBTF" plate of the enclosure, 3 the "PanBTA" one, any
  // other none.
  void MountCablePlates(CMountingInfo* pNode, int nCablePlateChoice) override;
};
