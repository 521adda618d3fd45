#pragma once
// CBehaviorListCtrl: the behaviours a functional group requires, with how
// many it requires and how many are selected (the accessory page).
#include <afxcmn.h>

class CFunctGrp;
struct SGroupBehav;

class CBehaviorListCtrl : public CListCtrl {
 public:
  CBehaviorListCtrl();
  ~CBehaviorListCtrl() override = default;

  BOOL InsertBehavior(SGroupBehav* behaviour);
  BOOL InsertFunctGrp(CFunctGrp* group, BOOL append);

 protected:
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT create);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void InsertColumns();
  CImageList m_images;
};
