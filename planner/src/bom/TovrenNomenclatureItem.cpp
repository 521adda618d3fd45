#include "TovrenNomenclatureItem.h"

#include <afx.h>

#include <charconv>
#include <climits>
#include <memory>

#include "../../resources/TovrenIds.h"
#include "app/DocVersion.h"
#include "app/TovrenInstallation.h"
#include "pelmic/NumberHelpers.h"
#include "pelmic/Registry.h"
#include "select/ExtendedReference.h"
#include "symbols/CatalogueArticles.h"

namespace {

// The leading decimal number of a price text as the catalogue stores it
// (C notation); 0 when the text does not start with one.
float ReadPrice(const CString& text) {
  const char* p = text;
  const char* end = p + text.GetLength();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p < end && *p == '+') ++p;
  float value = 0.0f;
  const auto result = std::from_chars(p, end, value, std::chars_format::fixed);
  return result.ec == std::errc() ? value : 0.0f;
}

// A field of the tab-separated text form must not break its line or its
// columns.
CString TextField(const CString& text, bool dashWhenEmpty) {
  if (text.IsEmpty()) return dashWhenEmpty ? CString("-") : text;
  CString field = text;
  field.Replace('\t', ' ');
  field.Replace('\r', ' ');
  field.Replace('\n', ' ');
  return field;
}

// "%.2f" in the C notation, whatever the process's locale.
CString FormatPrice(float price) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(price),
                                    std::chars_format::fixed, 2);
  return CString(buffer, static_cast<int>(result.ptr - buffer));
}

// The installation value that says a version -1 file kept the local
// reference in the EAN field.
DWORD ColReferenceLocale() {
  CRegistry key(HKEY_LOCAL_MACHINE, CString(CTovrenInstallation::kMachineKey) + "\\Tovren", "");
  DWORD value = 0;
  if (key.GetDWord("ColReferenceLocale", value) != 0) value = 0;
  return value;
}

// Pieces per package as a whole number; below 1 (or not a number) counts
// as 1 so that every line with pieces has packages.
int WholePerPackage(float perPackage) {
  if (!(perPackage >= 1.0f)) return 1;
  if (perPackage >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(perPackage);
}

}  // namespace

CTovrenNomenclatureItem::CTovrenNomenclatureItem(CReference& article, int count)
    : m_strProvider(article.GetProviderName()),
      m_nUnit(article.GetUnit()),
      m_strReference(article.GetName()),
      m_nEAN(static_cast<int>(article.GetEAN())),
      m_fPrice(ReadPrice(article.GetPrice())),
      m_nCount(count),
      m_fPerPackage(article.GetQtyInRef()) {
  if (m_nEAN == -1) {
    m_strLabel.LoadString(IDS_TOVREN_DELETED_ARTICLE);
    m_fPerPackage = 1.0f;
    m_nCount = 1;
    m_nPackages = 1;
  } else {
    m_strLabel = article.GetLabel();
  }
  m_strLocalReference = article.GetLocalReference();
  m_strCategory = article.GetProductCategName();
  if (m_nEAN != -1) m_strEAN13 = MakeEAN13(article.GetEANBase(), m_nEAN);
}

CString CTovrenNomenclatureItem::MakeEAN13(long lEANBase, long lEAN) {
  if (lEAN == -1) return CString();
  CString digits;
  digits.Format("%ld%ld", lEANBase, lEAN);
  CString code;
  code.Format("%s%d", static_cast<LPCTSTR>(digits), CalculCleEAN13(digits));
  return code;
}

void CTovrenNomenclatureItem::RecomputePackages() {
  const int perPackage = WholePerPackage(m_fPerPackage);
  m_nPackages = m_nCount / perPackage + (m_nCount % perPackage != 0 ? 1 : 0);
}

void CTovrenNomenclatureItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strProvider << m_nPackages << m_nUnit << m_strReference << m_nEAN << m_strLabel << m_fPrice << m_nCount
       << m_fPerPackage << m_strLocalReference << m_strCategory;
    return;
  }
  m_strLocalReference.Empty();
  m_strCategory.Empty();
  ar >> m_strProvider >> m_nPackages >> m_nUnit >> m_strReference >> m_nEAN >> m_strLabel >> m_fPrice >> m_nCount >>
      m_fPerPackage;
  const int version = CDocVersion::Get();
  if (version <= -2) ar >> m_strLocalReference >> m_strCategory;
  if (version == -1 && ColReferenceLocale() == 2) {
    m_strLocalReference.Format("%d", m_nEAN);
    m_nEAN = 0;
  }
  m_strEAN13.Empty();
  if (m_nEAN != -1) {
    const auto article = CCatalogueArticles::Find(m_strProvider, m_strReference);
    CExtendedReference& reference = article->GetReference();
    // An article gone from the catalogue has no EAN base to build from.
    if (reference.Get()) m_strEAN13 = MakeEAN13(reference.GetEANBase(), m_nEAN);
  }
}

CString CTovrenNomenclatureItem::FormatLine() const {
  CString line;
  line.Format("%d\t%d\t%s\t%ld\t%s\t%s\t%s\t", m_nPackages, m_nUnit,
              static_cast<LPCTSTR>(TextField(m_strReference, false)), static_cast<long>(m_nEAN),
              static_cast<LPCTSTR>(TextField(m_strLocalReference, true)),
              static_cast<LPCTSTR>(TextField(m_strLabel, true)), static_cast<LPCTSTR>(TextField(m_strProvider, false)));
  return line + FormatPrice(m_fPrice);
}

void CTovrenNomenclatureItem::WriteLine(CStdioFile& file) const { file.WriteString(FormatLine() + "\n"); }
