#pragma once
// CAniCursorCtrl: a static control that plays a CAniImageList by switching
// its icon on a timer. Attached to a static whose style has any of the bits
// 0x03, it loads the library's hourglass (16007) by itself.
#include "ostrel/AniImageList.h"

class CAniCursorCtrl : public CStatic {
  DECLARE_DYNAMIC(CAniCursorCtrl)

 public:
  CAniCursorCtrl();
  ~CAniCursorCtrl() override;

  // Loads the named animation and restarts it at step 0; 0 on failure.
  BOOL SetImageList(const char* lpszName);
  // Loads the animation and shows the current step; 0 on failure.
  BOOL SetImageList(UINT nID);
  const CAniImageList& GetImageList() const { return m_list; }
  UINT GetNextStep() const { return m_nStep; }

 protected:
  void PreSubclassWindow() override;
  void NextFrame();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  CAniImageList m_list;
  UINT m_nStep;
  UINT_PTR m_nTimer;

 private:
  void StopTimer();
};
