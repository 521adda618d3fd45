// The common control classes exist from the start.
#include "CommonTestSupport.h"

namespace {

TEST(CommonControlsTest, ClassesAreRegisteredWithOrWithoutInit) {
  for (const char* cls : {WC_TREEVIEW, WC_TABCONTROL, TOOLTIPS_CLASS, PROGRESS_CLASS, ANIMATE_CLASS}) {
    WNDCLASS wc{};
    EXPECT_TRUE(GetClassInfo(nullptr, cls, &wc)) << cls;
  }
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&icc));
  icc.dwSize = 4;  // any size of the record is taken
  EXPECT_TRUE(InitCommonControlsEx(&icc));
  EXPECT_FALSE(InitCommonControlsEx(nullptr));
  InitCommonControls();
}

}  // namespace
