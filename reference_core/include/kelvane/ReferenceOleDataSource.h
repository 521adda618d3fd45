#pragma once
// CReferenceOleDataSource: the formats of one reference rendered when a
// program asks for them. It renders from what it was given when the
// reference was copied (its record, key and text), never from the
// reference itself, which may be gone by then.
#include "framework/OleDataSource.h"
#include "framework/String.h"

#include <cstdint>
#include <vector>

class CReference;

class CReferenceOleDataSource : public COleDataSource {
  DECLARE_DYNAMIC(CReferenceOleDataSource)

 public:
  // A null reference renders nothing.
  explicit CReferenceOleDataSource(CReference* reference);

  BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override;

  // The text put under CF_TEXT: 0 the displayed properties, 1 the key.
  static int m_static_nClipboardText;

 private:
  bool m_bHasReference = false;
  WORD m_cfNatif = 0;
  std::vector<std::uint8_t> m_record;
  DWORD m_dwKey = 0;
  bool m_bHasKey = false;
  CString m_sKey;
  CString m_sText;
};
