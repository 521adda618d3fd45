#pragma once
// CDlgFont: the platform's font dialog on our own templates, editing a
// whole CFormatText: face, style, size and colour as usual, plus an opaque
// background with its colour (1042, 1140), the lines' alignment (2235 to
// 2237) and a preview painted by the text itself in the sample 1092.
// Modes: 2 editable, 4 and 8 view-only (every input control, OK and Apply
// disabled), any other editable.
#include <afxdlgs.h>

#include "ostrel/FormatText.h"

class CDlgFont : public CFontDialog {
  DECLARE_DYNAMIC(CDlgFont)

 public:
  // Without a font description the dialog's comes from its copy of the
  // text (the default text when none is given).
  explicit CDlgFont(long lMode = 4, CFormatText* pText = nullptr, LOGFONTA* pLogFont = nullptr,
                    CWnd* pParentWnd = nullptr);

  void GetDataText(CFormatText* pText);

 protected:
  CDlgFont(long lMode, CFormatText* pText, LOGFONTA* pLogFont, CWnd* pParentWnd, UINT nTemplate);

  static bool IsViewOnly(long lMode) { return lMode == 4 || lMode == 8; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Disables what a view-only dialog must not let change.
  virtual void DisableInputs();
  // Ticks the radio of the format's bits (first of the group that matches).
  void CheckFormatRadio(const UINT* pIds, const long* pBits, int nCount);
  void SetFormatBits(long lSet, long lClearMask);

  afx_msg void OnPaint();
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg LRESULT OnOwnerItem(WPARAM wParam, LPARAM lParam);
  afx_msg void OnOpaque();
  afx_msg void OnBackgroundColor();
  afx_msg void OnAlignment(UINT nID);
  DECLARE_MESSAGE_MAP()

  CFormatText m_Text;  // the copy being edited
  CButton m_Opaque;    // 1042
  long m_lMode;

 private:
  void CloneColorList();
  void SelectSize();
  void RepaintSample();
};

// CDlgFontEx: CDlgFont with the block's place against its anchor, the
// groups "Horisontal posisjon" (162 to 164) and "Vertikal posisjon" (159
// to 161); with positions hidden the three radio groups are not shown.
class CDlgFontEx : public CDlgFont {
  DECLARE_DYNAMIC(CDlgFontEx)

 public:
  explicit CDlgFontEx(long lMode = 4, CFormatText* pText = nullptr, LOGFONTA* pLogFont = nullptr,
                      int bShowPositions = 1, CWnd* pParentWnd = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void DisableInputs() override;
  afx_msg void OnPosition(UINT nID);
  DECLARE_MESSAGE_MAP()

  CButton m_Top;   // 159
  CButton m_Left;  // 162
};
