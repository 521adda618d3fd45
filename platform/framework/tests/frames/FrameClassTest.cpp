// The window class a frame loaded from a resource is made with: the
// resource's icon, and one class for every frame of that resource.
#include <gtest/gtest.h>

#include <string>

#include "FramesTestSupport.h"

namespace frame_class_test {
namespace {

std::string ClassOf(HWND hWnd) {
  char name[128] = {};
  GetClassName(hWnd, name, static_cast<int>(sizeof name));
  return name;
}

// Two frames of one resource, the second made after the first has gone, as
// a program that starts twice in a process or opens its projects one after
// another: one class, with the resource's icon, so the second frame
// registers no class (and takes no new name of the session) of its own.
TEST(FrameClass, FramesOfOneResourceShareOneClassWithItsIcon) {
  auto* first = new CFrameWnd;
  ASSERT_TRUE(first->LoadFrame(IDR_ICON_FRAME, WS_OVERLAPPEDWINDOW));
  const std::string firstClass = ClassOf(first->m_hWnd);
  const auto firstIcon = GetClassLongPtr(first->m_hWnd, GCLP_HICON);
  EXPECT_NE(firstIcon, 0);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(reinterpret_cast<HICON>(firstIcon), &info));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  first->DestroyWindow();

  auto* second = new CFrameWnd;
  ASSERT_TRUE(second->LoadFrame(IDR_ICON_FRAME, WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(ClassOf(second->m_hWnd), firstClass);
  EXPECT_EQ(GetClassLongPtr(second->m_hWnd, GCLP_HICON), firstIcon);
  auto* third = new CFrameWnd;  // beside the second
  ASSERT_TRUE(third->LoadFrame(IDR_ICON_FRAME, WS_OVERLAPPEDWINDOW));
  EXPECT_EQ(ClassOf(third->m_hWnd), firstClass);
  third->DestroyWindow();
  second->DestroyWindow();
}

}  // namespace
}  // namespace frame_class_test
