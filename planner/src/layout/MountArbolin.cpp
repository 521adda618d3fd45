/*
 * Turns a tree of mounting records into a new layout tree. Build gathers the texts, the logo path
 * and the fixed zone rules, creates the tree, and lets the root record insert itself and its
 * children under the tree's root node.
 */
#include "MountArbolin.h"

#include <string>

#include "../../resources/TovrenIds.h"
#include "MountFacts.h"
#include "MountingInfo.h"
#include "app/TovrenInstallation.h"
#include "arbolin/Arbolin.h"
#include "pelmic/Registry.h"

CString CMountArbolin::LogoPath() {
  CRegistry machine(HKEY_LOCAL_MACHINE, CTovrenInstallation::kMachineKey, "");
  CString dataPath;
  machine.GetString("DataPath", dataPath);
  return TovrenJoinPath(dataPath, "Logo.bmp");
}

// The record's getters add to the value they are given, so all three must start at 0. The format
// resource has to take them in the order height, width, depth.
CString CMountArbolin::DimensionsText(CMountingInfo* pRoot, BOOL bDimensions, CMountFacts& facts) {
  int nHeight = 0, nWidth = 0, nDepth = 0;
  if (pRoot && bDimensions) {
    pRoot->GetHeight(&nHeight, facts);
    pRoot->GetWidth(&nWidth, facts);
    pRoot->GetDepth(&nDepth, facts);
  }
  CString format, text;
  format.LoadString(IDS_TOVREN_DIMENSIONS);
  text.Format(format, nHeight, nWidth, nDepth);
  return text;
}

CArbolin* CMountArbolin::Build(CMountingInfo* pRoot, const CString& strProject, const CString& strLocation,
                               CalqueOrientation orientation, BOOL bDimensions) {
  if (!pRoot) return nullptr;
  // Shared by the three measurements, so an article looked up for one is not loaded again for the
  // next.
  CMountFacts facts;
  // The engine's constructor takes writable texts.
  std::string project(strProject.GetString()), location(strLocation.GetString());
  std::string logo(LogoPath().GetString()), library, dimensions(DimensionsText(pRoot, bDimensions, facts).GetString());
  const T_Female_Zones_Rules female{E_Top_Down_Left_To_Right, E_From_First_Zone, 0, true};
  const T_Rectangular_Zones_Rules rectangular{0, E_Verticaly_Centered};
  const T_Axial_Zones_Rules axial{E_Juxtaposition, 0};
  auto* pArbolin = new CArbolin(project.data(), location.data(), female, rectangular, axial, orientation, logo.data(),
                                library.data(), dimensions.data());
  try {
    pRoot->InsertIntoTree(pArbolin, pArbolin->Root_Identifier());
  } catch (...) {
    // Until it is returned the tree has no other owner, so it is deleted here before the exception
    // goes on to the caller.
    delete pArbolin;
    throw;
  }
  return pArbolin;
}
