#pragma once
// The busbar set of a cabinet, three kinds of symbol: the mechanical
// assembly (a parent holding the bars and their supports), the bar set
// itself (a variable-length symbol carrying the selection values of the
// catalogue's busbar model) and one support along the bars.
#include <cstdint>

#include "SymbolDynamic.h"
#include "SymbolParent.h"

class CReference;

class CSymbolBusBar : public CSymbolDynamic {
  DECLARE_SERIAL(CSymbolBusBar)

 public:
  // The bar set's values as the busbar model gives them; 16-bit values
  // are 0xFFFF and the others -1 until set.
  struct SValues {
    WORD wSystemType = 0xFFFF;
    WORD wHeight = 0xFFFF;  // tenths of a millimetre
    WORD wWidth = 0xFFFF;
    WORD wFirstReferenceLength = 0xFFFF;
    WORD wSecondReferenceLength = 0xFFFF;
    long lMounting[3] = {-1, -1, -1};
    WORD wPoles = 0xFFFF;
    WORD wBarsPerPole = 0xFFFF;
    WORD wCentreDistance = 0xFFFF;
    WORD wShortCircuitCurrent = 0xFFFF;
    WORD wSupportDistance = 0xFFFF;
    WORD wBarType = 0xFFFF;
    long lQuantity = -1;  // bars to order; -1 until the mount records are built
  };

  // Every number -1 (16-bit ones 0xFFFF), the names empty.
  CSymbolBusBar();
  CSymbolBusBar(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider,
                long lLength);
  ~CSymbolBusBar() override;

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CSymbol& source) override;
  // The record of the bars to order: the catalogue's bar article of the
  // set's section whose length fits, and how many. No record when the
  // catalogue has no such article.
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override;

  const SValues& GetValues() const { return m_values; }
  void SetValues(const SValues& values) { m_values = values; }

 private:
  void ReadValues(CArchive& ar, int nVersion);
  // The ids of the maker's bar articles of the set's system, bar type and
  // section, in catalogue order.
  void FindBarArticles(CWordArray& ids) const;
  // The article (reference name and provider) and the quantity, from the
  // articles' maximum lengths.
  void ChooseBarArticle(const CWordArray& ids);
  void TakeArticle(CReference& article);

  SValues m_values;
};

class CSymbolBusbarMecanique : public CSymbolParent {
  DECLARE_SERIAL(CSymbolBusbarMecanique)

 public:
  CSymbolBusbarMecanique();
  CSymbolBusbarMecanique(const CString& strSymbolName, const CString& strReferenceName,
                         const CString& strProvider, const CStringArray* pAccessories = nullptr);
  ~CSymbolBusbarMecanique() override;

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CSymbol& source) override;

  long GetEnvelopeDepth() const { return m_lEnvelopeDepth; }
  // The model's envelope depth text as a number, 0 when empty.
  void SetEnvelopeDepth(long lDepth) { m_lEnvelopeDepth = lDepth; }

 private:
  long m_lEnvelopeDepth = 0;
};

class CSymbolBusbarSupport : public CSymbol {
  DECLARE_SERIAL(CSymbolBusbarSupport)

 public:
  CSymbolBusbarSupport();
  CSymbolBusbarSupport(const CString& strSymbolName, const CString& strReferenceName, const CString& strProvider,
                       const CStringArray* pAccessories = nullptr);
  ~CSymbolBusbarSupport() override;

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CSymbol& source) override;
  // As any symbol's, but along the bars by its offset.
  void AddMountInfo(CMountingInfo* pParentNode, int nZone, int x, int y) override;

  // Its distance along the bars, tenths of a millimetre.
  long GetOffset() const { return m_lOffset; }
  void SetOffset(long lOffset) { m_lOffset = lOffset; }

 private:
  long m_lOffset = 0;
};
