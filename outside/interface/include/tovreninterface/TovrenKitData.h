#pragma once
// A system-module kit of the service-mode input: what the family side placed
// in the cabinet, and the parts it mounted in the kit.
#include <afx.h>

#include <vector>

// One part mounted in a kit: the front image number (0: none) and three
// texts (marking, reference number, description).
struct CTovrenKitPart {
  long m_nImage = 0;
  CString m_strLabel;
  CString m_strReference;
  CString m_strDescription;
};

class CTovrenKitData {
 public:
  CTovrenKitData();

  CString m_strConfigSymbol;     // configurator symbol name
  CString m_strReference;        // catalogue reference name
  CString m_strDesignation;      // the family side's own name of the kit
  CString m_strSymbolReference;  // reference name of the kit's symbol
  CString m_strSymbolName;       // library symbol name
  CString m_strLabel;            // marking
  long m_nId;                    // family-side id, ULVARN_ID_UNDEFINED for none
  long m_bLocked;                // non-zero: the planner may not move it
  std::vector<CTovrenKitPart> m_parts;

  const std::vector<CTovrenKitPart>& GetParts() const { return m_parts; }
};
