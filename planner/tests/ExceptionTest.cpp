// The planner's exceptions carry their own copies of every text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/XException.h"

namespace {

// With a null message, GetMessage still returns a readable text, while the class name comes from
// the type.
TEST(ExceptionTest, WithoutMessageReportsDefaultException) {
  const XMount e(nullptr, "Mount.cpp", 12, "Tue Dec 15 10:00:00 2026");
  EXPECT_STREQ(e.GetMessage(), "Default Exception");
  EXPECT_STREQ(e.GetClass(), "XMount");
}

TEST(ExceptionTest, CopyKeepsItsTextsAfterTheOriginalIsGone) {
  std::string message = "CTovrenCatalog::CTovrenCatalog: File read error.";
  auto original = std::make_unique<XFile>(message.c_str(), ".\\TovrenCatalog", 56, __TIMESTAMP__);
  // Overwriting the buffer with the same number of characters exposes an exception that merely
  // kept the caller's pointer: it would now read x's.
  message.assign(message.size(), 'x');
  const XFile copy(*original);
  // The copy must own its texts too, since sharing them with the original would leave it pointing
  // at freed memory here.
  original.reset();
  EXPECT_STREQ(copy.GetMessage(), "CTovrenCatalog::CTovrenCatalog: File read error.");
  EXPECT_STREQ(copy.GetFile(), ".\\TovrenCatalog");
  EXPECT_EQ(copy.GetLine(), 56);
  EXPECT_STREQ(copy.GetTimeStamp(), __TIMESTAMP__);
  EXPECT_STREQ(copy.GetClass(), "XFile");
}

TEST(ExceptionTest, DerivedClassesAreCaughtByValueAsTheBase) {
  struct Case {
    void (*raise)();
    const char* klass;
  } cases[] = {
      {[] { throw XMemory("m", "f", 1, "t"); }, "XMemory"},
      {[] { throw XFile("m", "f", 1, "t"); }, "XFile"},
      {[] { throw XMount("m", "f", 1, "t"); }, "XMount"},
      {[] { throw XBibUse("m", "f", 1, "t"); }, "XBibUse"},
      {[] { throw XBibSymbolNotFound("QDISJ1M", "m", "f", 1, "t"); }, "XBibSymbolNotFound"},
  };
  for (const Case& c : cases) {
    try {
      c.raise();
      // Reached only when raise returns normally; the failure is non-fatal, so the remaining
      // classes are still tried.
      ADD_FAILURE() << c.klass << " not thrown";
    } catch (const XException& e) {
      // The handler takes a reference, so nothing is sliced; for XBibSymbolNotFound the message is
      // still "m", not the symbol name.
      EXPECT_STREQ(e.GetClass(), c.klass);
      EXPECT_STREQ(e.GetMessage(), "m");
    }
  }
}

}  // namespace
