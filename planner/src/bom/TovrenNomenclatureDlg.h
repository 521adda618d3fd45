#pragma once
// CTovrenNomenclatureDlg (27022, "Stykkliste"): the project's bill of
// materials laid out in the spreadsheet, sorted and totalled. The user
// copies lines, deletes them, adds or changes articles and their
// accessories through the catalogue's selection sheet, chooses the EAN
// columns, prints the sheet and hands it to the maker's mail program. Every
// change goes straight into the bill: Cancel restores nothing.
#include <afxdisp.h>
#include <afxwin.h>

#include "F1Book.h"
#include "framework/EventSinkMap.h"

class CTovrenNomenclatureDoc;
class CTovrenNomenclatureItem;

class CTovrenNomenclatureDlg : public CDialog {
 public:
  // The sheet's columns (11 is the category, a sort key only).
  enum : LONG {
    kColProvider = 1,
    kColPackages = 2,
    kColUnit = 3,
    kColReference = 4,
    kColEAN = 5,
    kColEAN13 = 6,
    kColLocalReference = 7,
    kColLabel = 8,
    kColUnitPrice = 9,
    kColTotalPrice = 10,
    kColCategory = 11,
  };

  CTovrenNomenclatureDlg(CTovrenNomenclatureDoc* pBill, const CString& title, BOOL bRestricted,
                         CWnd* pParent = nullptr);

  // Rows 1 to the last line, by provider, category and reference.
  virtual void SortLines();

  CF1Book& Sheet() { return m_sheet; }
  double GetTotalPrice() const { return m_dTotalPrice; }

  // The mail program's place below the installation folder.
  static const char* const kMailProgram;  // "\Apps\Mailvek.exe"
  static const char* const kMailFile;     // "\NomenclatureEmail.txt"

 protected:
  BOOL OnInitDialog() override;

  afx_msg void OnAccessories();
  afx_msg void OnPrint();
  afx_msg void OnDelete();
  afx_msg void OnCopy();
  afx_msg void OnSelectAll();
  afx_msg void OnColumns();
  afx_msg void OnEmail();
  void OnKeyDownSheet(short* pKeyCode, short shift);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

 private:
  // Settings, headings, font, colours, formats, widths and hidden columns,
  // then the lines.
  void InitSheet();
  void ReadSettings();
  void SetHeadingsAndFont();
  void SetFormats();
  void SetWidthsAndHiddenColumns();
  void FillSheet();
  void WriteLine(LONG row, const CTovrenNomenclatureItem& item);
  void WriteLocalReference(LONG row, const CString& local);
  void WriteTotal();
  // The first row whose reference column is empty, trying up to one row
  // past the last in use; 0 when none is.
  LONG FirstFreeRow();
  // The bill's line named by the first row of the first selected range.
  CTovrenNomenclatureItem* SelectedLine();
  void ChooseAccessories(CTovrenNomenclatureItem* pLine);
  void FitLabelsForPrint(LONG lastRow);
  // Where the bill's text was written for the mail program; empty when it
  // could not be.
  CString WriteMailText();
  void StartMailProgram(const CString& textPath);

  CButton m_btnDelete;
  CButton m_btnAccessories;
  CF1Book m_sheet;
  CTovrenNomenclatureDoc* m_pBill;
  CString m_strTitle;
  BOOL m_bRestricted;
  DWORD m_dwPricesVisible = 0;
  DWORD m_dwEanVisible = 1;
  DWORD m_dwEan13Visible = 1;
  double m_dTotalPrice = 0.0;
  DWORD m_dwReferenceLocale = 0;  // "ColReferenceLocale": how column 7 shows
};
