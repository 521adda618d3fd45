// The bill of materials dialog: the sheet's layout and filling, and the
// commands on the lines (select all, copy, delete, accessories, columns,
// print, e-mail).
#include "TovrenNomenclatureDlg.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../resources/TovrenIds.h"
#include "TovrenNomenclatureDoc.h"
#include "app/PrintedPdfNotice.h"
#include "app/TovrenApp.h"
#include "app/TovrenInstallation.h"
#include "pelmic/Registry.h"
#include "select/FunctionalGroup.h"
#include "select/SelectApi.h"
#include "view/DlgColonneVisible.h"

namespace {

// One entry per shown column, found at column number minus 1. The heading is a string table id,
// loaded only when the sheet is laid out, and the width is a short because SetColWidth takes one.
struct SColumn {
  UINT nHeading;
  short nWidth;
};

// Columns 1 to 10: heading string and width.
constexpr SColumn kColumns[] = {
    {IDS_TOVREN_BOM_PROVIDER, 820},   {IDS_TOVREN_BOM_PACKAGES, 450},   {IDS_TOVREN_BOM_UNIT, 900},
    {IDS_TOVREN_BOM_REFERENCE, 960},  {IDS_TOVREN_BOM_EAN, 870},        {IDS_TOVREN_BOM_EAN13, 1390},
    {IDS_TOVREN_BOM_LOCAL_REF, 1420}, {IDS_TOVREN_BOM_LABEL, 2250},     {IDS_TOVREN_BOM_UNIT_PRICE, 1070},
    {IDS_TOVREN_BOM_TOTAL_PRICE, 1070},
};
// Must equal the number of entries in kColumns, since the loops read kColumns[col - 1] up to it.
// Column 11, the category, lies beyond it and gets neither heading nor width.
constexpr LONG kLastShownColumn = 10;
constexpr LONG kWholeRange = -1;
constexpr LONG kClearAll = 3;
constexpr short kFontSize = 8;
constexpr LONG kFontColour = 0x800000;
constexpr LONG kAlignRight = 3;
constexpr const char* kPriceFormat = "#.00";
// The virtual key code VK_DELETE, compared with the code the sheet's KeyDown event delivers.
constexpr short kDeleteKey = 46;
constexpr UINT kMaxErrorText = 255;
// What column 7 shows: "ColReferenceLocale" 2 the local reference as a
// number format of its own, 1 as it is, any other value nothing.
constexpr DWORD kLocaleHidden = 0;
constexpr DWORD kLocaleAsIs = 1;
constexpr DWORD kLocaleFormatted = 2;

CString SettingsKey() { return CString(CTovrenInstallation::kMachineKey) + "\\Tovren"; }

// The status is dropped, so a value that GetDWord leaves unwritten reads as 0. For the settings
// read this way that means hidden prices and a hidden column 7.
DWORD ReadDWord(CRegistry& key, const char* name) {
  DWORD value = 0;
  key.GetDWord(name, value);
  return value;
}

// A value that cannot be read counts as shown.
DWORD ReadShown(CRegistry& key, const char* name) {
  // Here the status decides: a stored 0 hides the column, while a failed read gives 1.
  DWORD value = 0;
  return key.GetDWord(name, value) == ERROR_SUCCESS ? value : 1;
}

CString LoadText(UINT nID) {
  CString text;
  text.LoadString(nID);
  return text;
}

// The four unit names must keep consecutive string ids, because the unit is added to the first
// one: unit 2 loads IDS_TOVREN_UNIT_PIECE + 2. A unit outside 0 to 3 gives a blank cell.
CString UnitText(int nUnit) {
  if (nUnit < 0 || nUnit > 3) return "";
  return LoadText(IDS_TOVREN_UNIT_PIECE + nUnit);
}

// The number a text is the exact decimal form of ("123", "-7"; not
// "00123", "+5" or " 1").
bool ReadsAsNumber(const CString& text, long& number) {
  if (text.IsEmpty()) return false;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  number = std::strtol(text, &end, 10);
  // Rejects overflow and trailing characters: "12A" stops at the A. A long has 32 bits on Windows,
  // so a 13-digit code ends in ERANGE and stays text.
  if (errno == ERANGE || !end || *end) return false;
  // Writing the number back and comparing catches what strtol accepts too freely. "00123" gives
  // 123, which prints as "123" and differs, so the reference stays text and keeps its zeros.
  CString decimal;
  decimal.Format("%ld", number);
  return decimal == text;
}

// The buffer starts out empty and has one character more than the limit passed, so a null
// exception or one without a message gives an empty string.
CString ErrorText(CException* e) {
  char text[kMaxErrorText + 1] = "";
  if (e) e->GetErrorMessage(text, kMaxErrorText);
  return text;
}

}  // namespace

const char* const CTovrenNomenclatureDlg::kMailProgram = "\\Apps\\Mailvek.exe";
const char* const CTovrenNomenclatureDlg::kMailFile = "\\NomenclatureEmail.txt";

BEGIN_MESSAGE_MAP(CTovrenNomenclatureDlg, CDialog)
  ON_COMMAND(IDC_TOVREN_BOM_ACCESSORIES, OnAccessories)
  ON_COMMAND(IDC_TOVREN_BOM_PRINT, OnPrint)
  ON_COMMAND(IDC_TOVREN_BOM_DELETE, OnDelete)
  ON_COMMAND(IDC_TOVREN_BOM_COPY, OnCopy)
  ON_COMMAND(IDC_TOVREN_BOM_SELECT_ALL, OnSelectAll)
  ON_COMMAND(IDC_TOVREN_BOM_COLUMNS, OnColumns)
  ON_COMMAND(IDC_TOVREN_BOM_EMAIL, OnEmail)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTovrenNomenclatureDlg, CDialog)
  ON_EVENT(CTovrenNomenclatureDlg, IDC_TOVREN_BOM_SHEET, -602 /* KeyDown */, OnKeyDownSheet, VTS_PI2 VTS_I2)
END_EVENTSINK_MAP()

CTovrenNomenclatureDlg::CTovrenNomenclatureDlg(CTovrenNomenclatureDoc* pBill, const CString& title, BOOL bRestricted,
                                               CWnd* pParent)
    : CDialog(IDD_TOVREN_NOMENCLATURE, pParent), m_pBill(pBill), m_strTitle(title), m_bRestricted(bRestricted) {}

// ---- Initialisation ----

BOOL CTovrenNomenclatureDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The buttons are bound to their members before InitSheet runs, because it may disable them
  // through those members.
  m_btnDelete.SubclassDlgItem(IDC_TOVREN_BOM_DELETE, this);
  m_btnAccessories.SubclassDlgItem(IDC_TOVREN_BOM_ACCESSORIES, this);
  // Without the sheet there is nothing to lay out, so the dialog opens as it is. TRUE lets Windows
  // give the focus to the first control.
  if (!m_sheet.SubclassDlgItem(IDC_TOVREN_BOM_SHEET, this)) return TRUE;
  InitSheet();
  return TRUE;
}

// Runs when the dialog opens and again after the columns dialog, so each step must bear repeating.
// The settings come first because the widths, the hidden columns and the total row depend on them,
// and the lines come last because filling also fits the label column.
void CTovrenNomenclatureDlg::InitSheet() {
  ReadSettings();
  SetHeadingsAndFont();
  m_sheet.SetBackColor(static_cast<LONG>(GetSysColor(COLOR_WINDOW)));
  SetFormats();
  SetWidthsAndHiddenColumns();
  FillSheet();
  m_sheet.SetActiveCell(1, 1);
  m_sheet.Invalidate();
  // Disabling the buttons covers only the buttons. The Delete key reaches OnDelete through the
  // sheet's event, which is why the commands test m_bRestricted themselves.
  if (m_bRestricted) {
    m_btnAccessories.EnableWindow(FALSE);
    m_btnDelete.EnableWindow(FALSE);
  }
}

// The character set, the price columns and the form of column 7 are read from the machine's key,
// the two EAN columns from the user's. OnColumns relies on this being read again after it has
// stored the user's choice.
void CTovrenNomenclatureDlg::ReadSettings() {
  CRegistry machine(HKEY_LOCAL_MACHINE, SettingsKey(), "");
  m_sheet.SetCharSet(static_cast<LONG>(ReadDWord(machine, "dwCharSet")));
  m_sheet.SetSelectionMode(1);
  m_dwReferenceLocale = ReadDWord(machine, "ColReferenceLocale");
  m_dwPricesVisible = ReadDWord(machine, "ColonnePrixVisible");
  CRegistry user(HKEY_CURRENT_USER, CTovrenInstallation::kUserKey, "");
  m_dwEanVisible = ReadShown(user, "ColonneEanVisible");
  m_dwEan13Visible = ReadShown(user, "ColonneEan13Visible");
}

void CTovrenNomenclatureDlg::SetHeadingsAndFont() {
  for (LONG col = 1; col <= kLastShownColumn; ++col) m_sheet.SetColText(col, LoadText(kColumns[col - 1].nHeading));
  // SetFont does not say which part it applies to, so the sheet alone is made the target first and
  // all targets are switched off afterwards.
  m_sheet.SetFontTarget(FALSE, FALSE, TRUE);
  m_sheet.SetFont("Arial", kFontSize, FALSE, FALSE, FALSE, FALSE, kFontColour, FALSE, FALSE);
  m_sheet.SetFontTarget(FALSE, FALSE, FALSE);
}

// Alignment, locking and number format act on the selection, so each group of setters follows the
// SetSelection it belongs to. Moving a setter across one of these calls would format other cells.
void CTovrenNomenclatureDlg::SetFormats() {
  m_sheet.SetSelection(kWholeRange, kWholeRange, kWholeRange, kWholeRange);
  m_sheet.SetVAlign(1);
  m_sheet.SetLocked(TRUE);
  m_sheet.SetSelection(kWholeRange, kColPackages, kWholeRange, kColPackages);
  m_sheet.SetHAlign(kAlignRight);
  // Shrinks the selection to the first cell, so that a later setter does not touch the whole
  // column by accident.
  m_sheet.SetSelection(1, 1, 1, 1);
  for (LONG col : {kColUnitPrice, kColTotalPrice}) {
    m_sheet.SetSelection(kWholeRange, col, kWholeRange, col);
    m_sheet.SetNumberFormat(kPriceFormat);
    m_sheet.SetSelection(1, 1, 1, 1);
  }
}

// Column 8 takes the width of every column hidden beside it, except a
// column 7 hidden by an unknown "ColReferenceLocale". A column shown again
// after the columns dialog is unhidden.
void CTovrenNomenclatureDlg::SetWidthsAndHiddenColumns() {
  // All widths are set back to the table first, because an earlier pass may have widened column 8.
  for (LONG col = 1; col <= kLastShownColumn; ++col) m_sheet.SetColWidth(col, kColumns[col - 1].nWidth);
  if (m_dwReferenceLocale == kLocaleFormatted) {
    m_sheet.SetSelection(kWholeRange, kColLocalReference, kWholeRange, kColLocalReference);
    m_sheet.ClearFormats();
  } else if (m_dwReferenceLocale != kLocaleAsIs) {
    m_sheet.SetColHidden(kColLocalReference, TRUE);
  }
  // The flags say shown and the control wants hidden, hence the negation. Every pass sets both
  // states, which is how a column comes back once it is chosen again.
  m_sheet.SetColHidden(kColEAN, !m_dwEanVisible);
  m_sheet.SetColHidden(kColEAN13, !m_dwEan13Visible);
  m_sheet.SetColHidden(kColUnitPrice, !m_dwPricesVisible);
  m_sheet.SetColHidden(kColTotalPrice, !m_dwPricesVisible);
  // Added up as an int and narrowed at the end. With only the prices hidden the label gets 2250 +
  // 1070 + 1070 = 4390; with the EAN columns and column 7 hidden too it gets 8070, still well
  // within a short.
  int nWidth = kColumns[kColLabel - 1].nWidth;
  if (!m_dwPricesVisible) nWidth += kColumns[kColUnitPrice - 1].nWidth + kColumns[kColTotalPrice - 1].nWidth;
  if (!m_dwEanVisible) nWidth += kColumns[kColEAN - 1].nWidth;
  if (!m_dwEan13Visible) nWidth += kColumns[kColEAN13 - 1].nWidth;
  if (m_dwReferenceLocale == kLocaleHidden) nWidth += kColumns[kColLocalReference - 1].nWidth;
  m_sheet.SetColWidth(kColLabel, static_cast<short>(nWidth));
}

// ---- Filling ----

void CTovrenNomenclatureDlg::FillSheet() {
  // The old extent is measured before anything is written, so that the previous total row is
  // cleared along with the lines. An empty sheet reports no rows or columns and is left alone.
  const LONG lastRow = m_sheet.GetLastRow();
  const LONG lastCol = m_sheet.GetLastCol();
  if (lastRow > 0 && lastCol > 0) m_sheet.ClearRange(1, 1, lastRow, lastCol, kClearAll);
  // The loop works on a copy of the bill's lines; without a bill the list stays empty and so does
  // the sheet.
  CTovrenNomenclatureList lines;
  if (m_pBill) m_pBill->CopyItemsTo(lines);
  m_dTotalPrice = 0.0;
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const CTovrenNomenclatureItem& item = lines.GetNext(pos);
    // A row counts as taken once its reference cell is filled, so each line must be written before
    // the next free row is looked for.
    const LONG row = FirstFreeRow();
    if (row <= 0) break;
    WriteLine(row, item);
    m_dTotalPrice += item.m_nPackages * static_cast<double>(item.m_fPrice);
  }
  // Sorting comes before the total, which would otherwise be a row of the sheet while the lines
  // are being rearranged. The label column is fitted before it as well, over the lines alone.
  SortLines();
  if (m_sheet.GetLastCol() != 0) m_sheet.SetColWidthAuto(1, kColLabel, m_sheet.GetLastRow(), kColLabel, TRUE);
  if (m_dwPricesVisible) WriteTotal();
}

void CTovrenNomenclatureDlg::WriteLine(LONG row, const CTovrenNomenclatureItem& item) {
  CString text;
  m_sheet.SetTextRC(row, kColProvider, item.m_strProvider);
  // A count, so that a spreadsheet the sheet is exported to can add it up;
  // it shows as "%d" does.
  m_sheet.SetNumberRC(row, kColPackages, static_cast<double>(item.m_nPackages));
  m_sheet.SetTextRC(row, kColUnit, UnitText(item.m_nUnit));
  m_sheet.SetTextRC(row, kColReference, item.m_strReference);
  // An EAN of 0 leaves the cell empty instead of showing "0".
  if (item.m_nEAN != 0) {
    text.Format("%d", item.m_nEAN);
    m_sheet.SetTextRC(row, kColEAN, text);
  }
  m_sheet.SetTextRC(row, kColEAN13, item.m_strEAN13);
  WriteLocalReference(row, item.m_strLocalReference);
  m_sheet.SetTextRC(row, kColLabel, item.m_strLabel);
  m_sheet.SetNumberRC(row, kColUnitPrice, item.m_fPrice);
  // The same product that FillSheet adds to the total: 3 packages at 2.50 give 7.50. It is
  // computed in double although the price is a float.
  m_sheet.SetNumberRC(row, kColTotalPrice, item.m_nPackages * static_cast<double>(item.m_fPrice));
  // Written beyond the shown columns, because SortLines needs the category in the sheet as a key.
  m_sheet.SetTextRC(row, kColCategory, item.m_strCategory);
}

// A local reference that is a plain number is written as one, so that the
// sheet sorts and exports it as a number; "0" means none.
void CTovrenNomenclatureDlg::WriteLocalReference(LONG row, const CString& local) {
  long number = 0;
  // "4711" becomes a number, "00123" stays text, and "0" reads as a number but is not written,
  // which leaves the cell empty.
  if (!ReadsAsNumber(local, number)) {
    m_sheet.SetTextRC(row, kColLocalReference, local);
  } else if (number != 0) {
    m_sheet.SetNumberRC(row, kColLocalReference, static_cast<double>(number));
  }
}

void CTovrenNomenclatureDlg::WriteTotal() {
  // Leaves one blank row below the lines: with five lines the total lands on row 7. Its reference
  // cell stays empty, so FirstFreeRow still answers 6 and the total is kept out of sorting and of
  // Select all.
  const LONG row = m_sheet.GetLastRow() + 2;
  m_sheet.SetTextRC(row, kColUnitPrice, LoadText(IDS_TOVREN_BOM_TOTAL));
  m_sheet.SetNumberRC(row, kColTotalPrice, m_dTotalPrice);
}

LONG CTovrenNomenclatureDlg::FirstFreeRow() {
  // Looking one row past the last in use lets a sheet without gaps still offer a row; on an empty
  // sheet that is row 1.
  const LONG last = m_sheet.GetLastRow() + 1;
  for (LONG row = 1; row <= last; ++row) {
    if (m_sheet.GetTextRC(row, kColReference).IsEmpty()) return row;
  }
  return 0;
}

// A single line is left as it is: sorting one row changes nothing.
void CTovrenNomenclatureDlg::SortLines() {
  // The first free row is one past the last line: 6 means rows 1 to 5 are sorted. The range runs
  // to column 11 so that each category moves with its line.
  const LONG next = FirstFreeRow();
  if (next <= 2) return;
  m_sheet.Sort3(1, 1, next - 1, kColCategory, TRUE, kColProvider, kColCategory, kColReference);
}

// ---- Commands ----

void CTovrenNomenclatureDlg::OnSelectAll() {
  const LONG next = FirstFreeRow();
  // Stops at the label when the prices are hidden, and at the last line in either case, so the
  // total row is left out.
  if (next > 1) m_sheet.SetSelection(1, 1, next - 1, m_dwPricesVisible ? kColTotalPrice : kColLabel);
  m_sheet.SetFocus();
}

void CTovrenNomenclatureDlg::OnCopy() {
  // The focus goes back to the sheet afterwards, since the button that was clicked has taken it.
  m_sheet.EditCopy();
  m_sheet.SetFocus();
}

// The rows are read before the sheet changes: it is filled again only
// after every selected line is gone. A whole-column range means every row.
void CTovrenNomenclatureDlg::OnDelete() {
  // Needed although the button is disabled, because the Delete key arrives here too.
  if (m_bRestricted) return;
  const short count = m_sheet.GetSelectionCount();
  const LONG lastRow = m_sheet.GetLastRow();
  std::vector<CString> references;
  for (short index = 0; index < count; ++index) {
    LONG row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    m_sheet.GetSelection(index, &row1, &col1, &row2, &col2);
    // Whole-column bounds of -1 become real rows. With five lines and a total on row 7, a selected
    // column gives rows 1 to 7; rows 6 and 7 have no reference and are skipped below.
    if (row1 == kWholeRange || row1 < 1) row1 = 1;
    if (row2 == kWholeRange || row2 > lastRow) row2 = lastRow;
    for (LONG row = row1; row <= row2; ++row) references.push_back(m_sheet.GetTextRC(row, kColReference));
  }
  // Overlapping ranges can list a reference twice. The second removal finds no such line and
  // changes nothing.
  for (const CString& reference : references) {
    if (!reference.IsEmpty() && m_pBill) m_pBill->RemoveItem(reference);
  }
  // The selection shrinks to the active cell before the refill, so that the ranges just deleted do
  // not stay selected over other lines.
  LONG row = 1, col = 1;
  m_sheet.GetActiveCell(&row, &col);
  m_sheet.SetSelection(row, col, row, col);
  m_sheet.SetFocus();
  FillSheet();
}

// The control passes the key code by address, so the pointer is tested before it is read. The
// shift state plays no part.
void CTovrenNomenclatureDlg::OnKeyDownSheet(short* pKeyCode, short) {
  if (pKeyCode && *pKeyCode == kDeleteKey) OnDelete();
}

// Returns a pointer into the bill's own list, not a copy, so changes made through it change the
// bill. It is valid only until that line is removed. A blank or total row gives null, which
// OnAccessories treats as a request for a new group.
CTovrenNomenclatureItem* CTovrenNomenclatureDlg::SelectedLine() {
  if (!m_pBill || m_sheet.GetSelectionCount() < 1) return nullptr;
  LONG row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  m_sheet.GetSelection(0, &row1, &col1, &row2, &col2);
  if (row1 < 1) row1 = 1;
  const CString reference = m_sheet.GetTextRC(row1, kColReference);
  return reference.IsEmpty() ? nullptr : m_pBill->FindItem(reference);
}

void CTovrenNomenclatureDlg::OnAccessories() {
  if (m_bRestricted) return;
  CTovrenNomenclatureItem* pLine = SelectedLine();
  if (auto* app = dynamic_cast<CTovrenApp*>(AfxGetApp())) app->SetStatusText(IDS_TOVREN_OPEN_CATALOGUE);
  ChooseAccessories(pLine);
  // The sheet is refilled whatever the answer was, so it shows the bill as it now stands.
  FillSheet();
  m_sheet.RedrawWindow();
  m_sheet.SetFocus();
}

// The sheet may hand back another group than the one it was given, or
// none; whatever the reference holds afterwards is deleted, once.
void CTovrenNomenclatureDlg::ChooseAccessories(CTovrenNomenclatureItem* pLine) {
  constexpr unsigned long kLinePages = 4;
  constexpr unsigned long kNewGroupPages = 7;
  CFunctGrp* pGroup = nullptr;
  if (pLine) {
    pGroup = new CFunctGrp("Quenor", "Quenor", "", pLine->m_strReference + ":1", TRUE, -1);
    // The line's packages become the group's count, so the selection starts from the quantity
    // already in the bill.
    pGroup->SetCount(static_cast<unsigned>(pLine->m_nPackages));
  } else {
    pGroup = new CFunctGrp("Quenor", "Quenor", "", "", TRUE, -1);
  }
  const unsigned long answer =
      Select(pLine ? kLinePages : kNewGroupPages, 0, nullptr, pGroup, this, 1, nullptr, nullptr, nullptr, 1, 1, 0);
  // Setting the pointer to null after deleting keeps the rest of the method common to both
  // outcomes: the bill's methods return at once on null, and deleting null does nothing.
  if (answer != SELECT_OK) {
    delete pGroup;
    pGroup = nullptr;
  }
  if (m_pBill) {
    if (pLine) {
      // An existing line has its count replaced by the group's main article, while a new group is
      // merged into the bill. Accessories are merged in both cases.
      m_pBill->SetItemFromFunctGrp(pGroup, *pLine);
    } else {
      m_pBill->AddFunctGrp(pGroup);
    }
  }
  delete pGroup;
}

void CTovrenNomenclatureDlg::OnColumns() {
  CDlgColonneVisible dialog(m_dwEanVisible, m_dwEan13Visible, this);
  if (dialog.DoModal() != IDOK) return;
  m_dwEanVisible = dialog.m_bEanVisible ? 1 : 0;
  m_dwEan13Visible = dialog.m_bEan13Visible ? 1 : 0;
  // The choice is stored before InitSheet, which reads the flags back from the registry.
  CRegistry user(HKEY_CURRENT_USER, CTovrenInstallation::kUserKey, "");
  user.SetDWord("ColonneEanVisible", m_dwEanVisible);
  user.SetDWord("ColonneEan13Visible", m_dwEan13Visible);
  InitSheet();
}

// ---- Print ----

void CTovrenNomenclatureDlg::OnPrint() {
  CWaitCursor wait;
  CPrintedPdfNotice notice;
  notice.Begin();
  // Every sheet call can throw, so one handler covers the whole preparation. MFC exceptions caught
  // by pointer have to be released with Delete.
  try {
    CString title = m_strTitle;
    title.Replace("\t", "-");
    CString header;
    header.Format("&C &B %s : %s", static_cast<LPCSTR>(LoadText(IDS_TOVREN_BOM_PRINT_TITLE)),
                  static_cast<LPCSTR>(title));
    m_sheet.SetPrintHeader(header);
    m_sheet.SetPrintFooter("&C&P");
    m_sheet.SetPrintGridLines(TRUE);
    m_sheet.SetPrintColHeadings(TRUE);
    m_sheet.SetPrintRowNumbers(FALSE);
    const LONG lastRow = m_sheet.GetLastRow();
    FitLabelsForPrint(lastRow);
    CString area;
    // J is column 10, so the category in column 11 is not printed. With five lines and a total the
    // area is A1:J7.
    area.Format("A1:J%ld", static_cast<long>(lastRow));
    m_sheet.SetPrintArea(area);
    m_sheet.SetPrintFitToWidth(TRUE);
    m_sheet.FilePrint(FALSE);
    // Reached only when FilePrint has not thrown.
    notice.Tell();
  } catch (CException* e) {
    e->Delete();
    AfxMessageBox(IDS_TOVREN_PRINT_ERROR, MB_ICONEXCLAMATION);
  }
  m_sheet.SetFocus();
}

// Each label row is fitted with two characters more, so that the printed
// label keeps a margin; the texts are given back afterwards.
void CTovrenNomenclatureDlg::FitLabelsForPrint(LONG lastRow) {
  // Every row gets the two characters, blank and total rows included, because the last loop cuts
  // two from every row: "Bolt" becomes "BoltMM" and then "Bolt" again. Both loops must cover the
  // same rows.
  for (LONG row = 1; row <= lastRow; ++row) m_sheet.SetTextRC(row, kColLabel, m_sheet.GetTextRC(row, kColLabel) + "MM");
  for (LONG row = 1; row <= lastRow; ++row) {
    // SetAlignment works on the selection, so each label cell is selected in turn, while
    // SetColWidthAuto is given its cell directly.
    m_sheet.SetSelection(row, kColLabel, row, kColLabel);
    m_sheet.SetAlignment(1, TRUE, 1, 0);
    m_sheet.SetColWidthAuto(row, kColLabel, row, kColLabel, TRUE);
  }
  LONG activeRow = 1, activeCol = 1;
  m_sheet.GetActiveCell(&activeRow, &activeCol);
  m_sheet.SetSelection(activeRow, activeCol, activeRow, activeCol);
  m_sheet.SetActiveCell(activeRow, activeCol);
  for (LONG row = 1; row <= lastRow; ++row) {
    const CString text = m_sheet.GetTextRC(row, kColLabel);
    m_sheet.SetTextRC(row, kColLabel, text.Left(text.GetLength() - 2));
  }
}

// ---- E-mail ----

void CTovrenNomenclatureDlg::OnEmail() {
  const CString path = WriteMailText();
  // An empty path means the file was not written and the user has already been told, so nothing is
  // started.
  if (!path.IsEmpty()) StartMailProgram(path);
}

CString CTovrenNomenclatureDlg::WriteMailText() {
  CTovrenInstallation install;
  install.Read();
  const CString path = TovrenJoinPath(install.WorkingFolder(false), kMailFile);
  try {
    CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    if (m_pBill) m_pBill->WriteText(file);
    // Closed inside the try block so that an error while flushing the last data is reported too.
    file.Close();
  } catch (CFileException* e) {
    AfxMessageBox(LoadText(IDS_TOVREN_SAVE_ERROR) + ErrorText(e), MB_ICONEXCLAMATION, IDS_TOVREN_SAVE_ERROR);
    e->Delete();
    // The empty path tells OnEmail to stop.
    return "";
  }
  return path;
}

// One argument, never a command line: blanks and quotes in the folders
// cannot split the path or add arguments of their own.
void CTovrenNomenclatureDlg::StartMailProgram(const CString& textPath) {
  CString mainPath;
  CRegistry machine(HKEY_LOCAL_MACHINE, CTovrenInstallation::kMachineKey, "");
  machine.GetString("MainPath", mainPath);
  const CString program = TovrenJoinPath(mainPath, kMailProgram);
  PROCESS_INFORMATION process{};
  if (tv::CreateProcessWithArguments(program, {std::string(static_cast<LPCSTR>(textPath))}, nullptr, &process)) {
    // The caller owns both handles. Closing them does not end the program that was started; it
    // only gives up this side's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}
