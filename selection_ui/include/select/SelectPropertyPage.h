#pragma once
// CSelectPropertyPage: the base of every page of the selection sheet. It
// carries the page's group, the groups and the receiver window that all
// pages share, and the steps every validation and cancellation share.
#include <afxdlgs.h>

#include "select/SelectApi.h"

class CFrameSheet;
class CFunctGrp;
class CReference;

class CSelectPropertyPage : public CPropertyPage {
  DECLARE_DYNCREATE(CSelectPropertyPage)

 public:
  CSelectPropertyPage();
  CSelectPropertyPage(UINT templateId, UINT captionId);
  CSelectPropertyPage(const char* templateName, UINT captionId);
  ~CSelectPropertyPage() override;

  void SetFunctGrp(CFunctGrp* group) { m_pFunctGrp = group; }
  CFunctGrp* GetFunctGrp() const { return m_pFunctGrp; }
  static void SetStaticFunctGrp(CFunctGrp* group) { m_pStaticFunctGrp = group; }
  static CFunctGrp* GetStaticFunctGrp() { return m_pStaticFunctGrp; }
  static void SetStaticOutputFunctGrp(CFunctGrp* group) { m_pStaticOutputFunctGrp = group; }
  static CFunctGrp* GetStaticOutputFunctGrp() { return m_pStaticOutputFunctGrp; }
  // The main article of the shared input group; null without one.
  static CReference* GetStaticMainRef();

  // The group takes the article: its answer (AddReference). An article the
  // group did not keep is freed here, and `article` then names what the
  // group holds instead (an equal article whose count was raised), or null.
  static WORD AddToGroup(CFunctGrp& group, CReference*& article, WORD flags);

  // The sheet's count field, as "%d" / as a decimal number (0 without a sheet).
  void SetCount(WORD count);
  WORD GetCount();
  void SetSelectionOccuredPage(SelectPropertyPage page);
  // Apply enabled when modified; exactly 1 also makes it the default button.
  void SetModified(BOOL modified);

  BOOL OnApply() override;
  void OnCancel() override;
  // Refills the page's controls from its group; the base does nothing.
  virtual int UpdateDisplay() { return 0; }

  // Receives every selection notification when set; null in this system.
  static CWnd* m_pStaticWnd;

 protected:
  CFrameSheet* GetFrameSheet() const;
  // The catalogue pages' validation steps before the base's: the group
  // complete, the count field's number within 1..32000 (26359 otherwise),
  // the field back to 1, the group handed over. FALSE keeps the sheet open.
  BOOL HandOverGroup(CFunctGrp* group);
  // The count field as a number: its leading digits, saturated (never
  // wrapping into the valid range).
  UINT GetCountValue();
  // The sheet's characteristics, picture and technical-data options off
  // and locked while the page is active, their values kept; given back
  // once by the restore.
  void TurnOffDisplayOptions();
  void RestoreDisplayOptions();
  // The catalogue the shared group names, or "quenor" for a group that
  // names none (every page then refills), made the query layer's and
  // selected in the page's catalogue list: its row there, -1 when the list
  // does not hold it.
  int ChooseCatalogueOfGroup(CComboBox& catalogues);

  static CFunctGrp* m_pStaticFunctGrp;
  static CFunctGrp* m_pStaticOutputFunctGrp;

 private:
  CFunctGrp* m_pFunctGrp = nullptr;
  int m_bOption1 = 0;
  int m_bOption2 = 0;
  int m_bOption3 = 0;
  bool m_bOptionsSaved = false;
};
