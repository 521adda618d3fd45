// The Zelvor configurator's parts besides the frame: side panels, doors,
// back panel, cabinet body, plinth, joints, partitions, cable plates and
// screw kits, each found among the enclosure's sister rows, its
// accessories or by a catalogue search.
#include <afxwin.h>

#include "SymbolConfigZelvor.h"
#include "layout/MountingInfo.h"
#include "select/ExtendedReference.h"

void CSymbolConfigZelvor::MountSidePanels(const CSisterRefInConfList&, CMountingInfo*) {}
void CSymbolConfigZelvor::MountDoors(const CSisterRefInConfList&, CExtendedReference*, CMountingInfo*) {}
void CSymbolConfigZelvor::MountBackPanel(const CSisterRefInConfList&, CMountingInfo*) {}
void CSymbolConfigZelvor::MountMountingPlate(const CSisterRefInConfList&, CMountingInfo*) {}
void CSymbolConfigZelvor::MountOptions(CExtendedReference*, CMountingInfo*) {}
void CSymbolConfigZelvor::MountPlinth(CExtendedReference*, CMountingInfo*, int) {}
void CSymbolConfigZelvor::MountHorizontalJoint(CExtendedReference*, CMountingInfo*) {}
void CSymbolConfigZelvor::MountVerticalJoint(CExtendedReference*, CMountingInfo*) {}
void CSymbolConfigZelvor::MountPartitions(CMountingInfo*) {}
void CSymbolConfigZelvor::MountCablePlates(CMountingInfo*, int) {}
void CSymbolConfigZelvor::MountScrewKits(CMountingInfo*) {}
void CSymbolConfigZelvor::MountFormPart(const CSisterRefInConfList&, CMountingInfo*) {}
void CSymbolConfigZelvor::MountRoof(const CSisterRefInConfList&, CMountingInfo*) {}
void CSymbolConfigZelvor::MountFronts(const CSisterRefInConfList&, CMountingInfo*) {}

std::unique_ptr<CExtendedReference> CSymbolConfigZelvor::OpenGroupAccessory(CMountingInfo*, const char*) {
  return nullptr;
}
