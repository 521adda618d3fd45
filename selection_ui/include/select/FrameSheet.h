#pragma once
// CFrameSheet: the product selection sheet. It holds the selection pages,
// the catalogue list the pages offer, a row of extra controls beside the
// standard buttons (picture, characteristics and technical-document buttons,
// unit label, count field), the options that say which companion windows
// are shown, and the outcome of a selection. One per process (SelectApi).
#include <afxcmn.h>
#include <afxdlgs.h>
#include <afxtempl.h>

#include "framework/ImageList.h"
#include "select/NumericInputEdit.h"
#include "select/SelectApi.h"

class CReference;
class CSelectPropertyPage;

// Ids of the sheet's extra controls.
enum : UINT {
  IDC_SELECT_PICTURE = 26205,
  IDC_SELECT_CHARACT = 26083,
  IDC_SELECT_TECHDOC = 26207,
  IDC_SELECT_UNIT = 26486,
  IDC_SELECT_COUNT = 26094,
  IDC_SELECT_COUNT_LABEL = 26092,
};

// Options word: the companions shown, and the same three fixed by a page.
enum : WORD {
  OPTION_CHARACT = 0x1,
  OPTION_TECHDATA = 0x2,
  OPTION_PICTURE = 0x4,
  OPTION_CHARACT_FIXED = 0x100,
  OPTION_TECHDATA_FIXED = 0x200,
  OPTION_PICTURE_FIXED = 0x400,
};

class CFrameSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CFrameSheet)

 public:
  CFrameSheet(const char* caption, CWnd* parent, UINT startPage);
  ~CFrameSheet() override;

  DWORD RebuildPages(DWORD mask, CPropertyPage* callerPage);
  void SetOkText(const CString& text);
  void SetCancelText(const CString& text);
  void MarkPagesChanged(int kind);
  int GetPageChange(int page) const;
  void ClearPageChange(int page);
  void SetCurrentReference(CReference* reference);
  CReference* GetCurrentReference() const { return m_pCurrentReference; }
  void CheckCountField(CReference* reference);
  void SetUnitText(int unit);
  void SetCountText(WORD count);
  CString GetCountText() const;
  int ShowCharacteristics(int on, int fixed);
  int ShowPicture(int on, int fixed);
  int SetTechnicalData(int on, int fixed);
  void SetDefaultButton(int id);

  void SetSingleValidation(int single) { m_nSingleValidation = single; }
  int GetSingleValidation() const { return m_nSingleValidation; }
  void SetStartTab(int tab) { m_nStartTab = tab; }
  int GetStartTab() const { return m_nStartTab; }
  void SetOutcome(SelectPropertyPage page) { m_eOutcome = page; }
  SelectPropertyPage GetOutcome() const { return m_eOutcome; }
  void SetCountAlwaysEditable(int on) { m_nCountAlwaysEditable = on; }
  void SetModal(BOOL modal) { m_bModal = modal; }
  // The window a modal run is owned by: each run names its own, since the
  // sheet outlives the windows that called it.
  void SetOwner(CWnd* owner) { m_pParentWnd = owner; }
  BOOL IsModal() const { return m_bModal; }
  DWORD GetPageMask() const { return m_dwPageMask; }
  DWORD GetProfilePages() const { return m_dwProfilePages; }
  WORD GetOptions() const { return m_wOptions; }
  // The page object of a profile bit that the sheet made (null without).
  CSelectPropertyPage* GetPageOfBit(DWORD bit) const;
  // The kind (0..5, -1) of a page of the sheet.
  int KindOfPage(CPropertyPage* page) const;

  // The catalogue list, in the sheet's order.
  CWordArray m_catalogIds;
  CStringArray m_catalogNames;
  CStringArray m_catalogLabels;
  CStringArray m_providerNames;
  CArray<CTime, CTime> m_catalogDates;
  CWordArray m_enabled;
  int m_nCatalogueChoice = 1;
  int m_nAccessPagePresent = 0;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  afx_msg void OnDestroy();
  afx_msg LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
  afx_msg void OnHelpButton();
  afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
  afx_msg void OnCountFocus();
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadCatalogList();
  void PlaceCatalogue(WORD id, const CString& name, const CString& label, const CString& provider,
                      const CTime& date);
  void ReadOptions();
  void BuildTabImages();
  void CreateExtraControls();
  void FitButtonRow();
  void ApplyToActivePage();
  void ToggleOption(UINT command);

  CString m_csOkText;
  CString m_csCancelText;
  int m_nStartTab = 0;
  int m_nClosing = 0;
  CReference* m_pCurrentReference = nullptr;
  DWORD m_dwPageMask = 0;
  DWORD m_dwProfilePages = 0;
  DWORD m_refresh[5] = {0xF, 0xF, 0xF, 0xF, 0xF};
  WORD m_wOptions = 0;
  SelectPropertyPage m_eOutcome = SELECT_NONE;
  int m_nCountAlwaysEditable = 0;
  int m_nSingleValidation = 0;
  BOOL m_bModal = FALSE;
  CButton* m_pPictureButton = nullptr;
  CButton* m_pCharactButton = nullptr;
  CButton* m_pTechDocButton = nullptr;
  CStatic* m_pUnitLabel = nullptr;
  CNumericInputEdit* m_pCountField = nullptr;
  CStatic* m_pCountLabel = nullptr;
  // Page objects by kind: tree, direct, accessories, user, macros, terminal.
  CSelectPropertyPage* m_pages[6] = {};
  CPropertyPage* m_pCallerPage = nullptr;
  CImageList m_tabImages;
};

// The one sheet of the process; null before first use and after Disconnect.
CFrameSheet* GetFrameSheet();
// Creates the sheet when there is none.
CFrameSheet* EnsureFrameSheet(const char* caption, CWnd* owner);
// Deletes the sheet (the catalogue connections are released).
void DeleteFrameSheet();
