#pragma once
// CTovrenNomenclatureItem: one line of the bill of materials: a catalogue
// article, how many pieces and packages, its price, EAN numbers, local
// reference, label and product category. A plain record copied by value;
// its archive record is a line of the ".dat", its text line one of the
// ".txt".
#include <afx.h>

class CReference;

class CTovrenNomenclatureItem {
 public:
  // A new line: empty texts, no EAN (-1), price 0, no pieces, 1.0 per package.
  CTovrenNomenclatureItem() = default;
  // The line of a catalogue article with `count` pieces; an article without
  // EAN counts as deleted from the catalogue: "Slettet artikkel", one piece.
  CTovrenNomenclatureItem(CReference& article, int count);
  CTovrenNomenclatureItem(const CTovrenNomenclatureItem&) = default;
  CTovrenNomenclatureItem& operator=(const CTovrenNomenclatureItem&) = default;
  virtual ~CTovrenNomenclatureItem() = default;

  // Writes the eleven fields; reads them by the project-file version in
  // force (CDocVersion): files of -1 and older have no local reference and
  // category, -1 with "ColReferenceLocale" 2 stored the local reference in
  // the EAN field. Reading rebuilds the EAN-13 text from the catalogue.
  // Throws the framework's archive and file exceptions.
  virtual void Serialize(CArchive& ar);

  // "%d\t%d\t%s\t%ld\t%s\t%s\t%s\t%.2f": packages, unit, reference, EAN,
  // local reference, label, provider, price (C locale); an empty local
  // reference or label is "-"; TAB, CR and LF inside a text are blanks.
  CString FormatLine() const;
  // The text line and a line end (the text-mode file writes CR LF).
  void WriteLine(CStdioFile& file) const;
  // Packages from count and the whole number of pieces per package; a
  // per-package quantity below 1 counts as 1.
  void RecomputePackages();

  // The EAN-13 code of an EAN base and an EAN: both in decimal, then the
  // check digit; empty when the EAN is -1.
  static CString MakeEAN13(long lEANBase, long lEAN);

  CString m_strProvider;
  int m_nPackages = 0;
  int m_nUnit = 0;  // 0 "Stykk", 1 "Måler", 2 "Par", 3 "Spill"
  CString m_strReference;  // the key of the line (exact comparison)
  int m_nEAN = -1;
  CString m_strEAN13;  // computed, never stored
  CString m_strLocalReference;
  CString m_strLabel;
  float m_fPrice = 0.0f;
  CString m_strCategory;
  int m_nCount = 0;
  float m_fPerPackage = 1.0f;
};
