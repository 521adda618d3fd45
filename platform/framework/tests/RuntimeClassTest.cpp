/*
 * Checks the class information that the DECLARE and IMPLEMENT macros attach to a CObject class:
 * lookup by name, creation, kinship and schema. The three sample classes each use a different
 * macro pair, so the tests can tell what each level adds.
 */
#include <afx.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Known by name and kind only; with no way to create it, CreateObject gives null.
class CShape : public CObject {
  DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CBox : public CShape {
  DECLARE_SERIAL(CBox)
 public:
  int m_nWidth = 7;
};
// The flag is kept in the schema beside the number 2, so m_wSchema has to be compared with both.
IMPLEMENT_SERIAL(CBox, CShape, VERSIONABLE_SCHEMA | 2)

class CTag : public CObject {
  DECLARE_DYNCREATE(CTag)
};
IMPLEMENT_DYNCREATE(CTag, CObject)

}  // namespace

TEST(RuntimeClass, ClassesAreFoundByNameAndCreated) {
  EXPECT_EQ(CRuntimeClass::FromName("CBox"), RUNTIME_CLASS(CBox));
  EXPECT_EQ(CRuntimeClass::FromName("CTag"), RUNTIME_CLASS(CTag));
  EXPECT_EQ(CRuntimeClass::FromName("cbox"), nullptr);  // names are case-sensitive
  EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);

  // The object comes from the heap and belongs to the caller. A width of 7 shows that its
  // constructor ran.
  std::unique_ptr<CObject> box(CRuntimeClass::CreateObject("CBox"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetRuntimeClass(), RUNTIME_CLASS(CBox));
  EXPECT_EQ(static_cast<CBox*>(box.get())->m_nWidth, 7);
  // A class without dynamic creation makes nothing.
  EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CException)->CreateObject(), nullptr);
}

TEST(RuntimeClass, KindsSchemasAndNames) {
  std::unique_ptr<CObject> box(RUNTIME_CLASS(CBox)->CreateObject());
  EXPECT_TRUE(box->IsKindOf(RUNTIME_CLASS(CBox)));
  EXPECT_TRUE(box->IsKindOf(RUNTIME_CLASS(CShape)));
  EXPECT_TRUE(box->IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(box->IsKindOf(RUNTIME_CLASS(CTag)));
  EXPECT_TRUE(RUNTIME_CLASS(CBox)->IsDerivedFrom(RUNTIME_CLASS(CShape)));
  EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CBox)));
  EXPECT_STREQ(RUNTIME_CLASS(CBox)->m_lpszClassName, "CBox");
  EXPECT_EQ(RUNTIME_CLASS(CBox)->m_wSchema, VERSIONABLE_SCHEMA | 2);
  EXPECT_EQ(RUNTIME_CLASS(CBox)->m_nObjectSize, static_cast<int>(sizeof(CBox)));
  EXPECT_TRUE(box->IsSerializable());
  std::unique_ptr<CObject> tag(RUNTIME_CLASS(CTag)->CreateObject());
  // Dynamic creation alone gives a class no schema, so CTag can be made by name but not
  // serialized.
  EXPECT_FALSE(tag->IsSerializable());
  // The cast goes by runtime class: a CBox passes as a CShape, and an unrelated object gives null.
  EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, box.get()), box.get());
  EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, tag.get()), nullptr);
}
