/*
 * Checks exceptions that are thrown as heap pointers: who frees them, how system error codes
 * become causes, and what text they give. Ownership is followed through g_alive, which
 * CCountedException raises and lowers; it must be back at 0 once a handler is done.
 */
#include <afx.h>

#include <gtest/gtest.h>

namespace {

int g_alive = 0;

// Counts live instances, so that tests see each exception freed once.
class CCountedException : public CUserException {
 public:
  CCountedException() { ++g_alive; }
  ~CCountedException() override { --g_alive; }
};

void ThrowCounted() { throw new CCountedException; }

}  // namespace

TEST(Exception, ThrownAsPointersAndDeleted) {
  try {
    AfxThrowFileException(CFileException::accessDenied, 5, "C:\\data\\plan.tvr");
  } catch (CException* e) {
    ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CFileException)));
    auto* fe = static_cast<CFileException*>(e);
    EXPECT_EQ(fe->m_cause, CFileException::accessDenied);
    EXPECT_EQ(fe->m_lOsError, 5);
    char text[128];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_STREQ(text, "Access to C:\\data\\plan.tvr was denied.");
    // Ten bytes hold the nine characters of "Access to" and the terminating zero.
    EXPECT_TRUE(e->GetErrorMessage(text, 10));  // truncated, terminated
    EXPECT_STREQ(text, "Access to");
    e->Delete();
  }
  try {
    ThrowCounted();
  } catch (CException* e) {
    EXPECT_EQ(g_alive, 1);
    e->Delete();
  }
  EXPECT_EQ(g_alive, 0);
}

TEST(Exception, CatchMacrosFreeTheExceptionOnce) {
  // The macros pick a handler by runtime class. CCountedException declares none of its own and so
  // counts as a CUserException: the first handler is passed over, the second runs, and END_CATCH
  // frees the object.
  TRY { ThrowCounted(); }
  CATCH(CFileException, e) { ADD_FAILURE() << "wrong handler"; }
  AND_CATCH(CUserException, e) { EXPECT_EQ(g_alive, 1); }
  END_CATCH
  EXPECT_EQ(g_alive, 0);

  // A handler that deletes the exception itself is not deleted twice.
  TRY { ThrowCounted(); }
  CATCH_ALL(e) { e->Delete(); }
  END_CATCH_ALL
  EXPECT_EQ(g_alive, 0);

  // THROW_LAST hands the same exception on.
  try {
    TRY { ThrowCounted(); }
    // Rethrowing must not free the object, as the outer handler still reads it and is the one to
    // delete it.
    CATCH(CException, e) { THROW_LAST(); }
    END_CATCH
  } catch (CException* e) {
    EXPECT_EQ(g_alive, 1);
    e->Delete();
  }
  EXPECT_EQ(g_alive, 0);
}

TEST(Exception, CausesAndMessages) {
  EXPECT_EQ(CFileException::endOfFile, 14);
  EXPECT_EQ(CArchiveException::badSchema, 7);
  struct Case {
    LONG error;
    int cause;
  } cases[] = {{0, CFileException::none},          {2, CFileException::fileNotFound},
               {3, CFileException::badPath},       {5, CFileException::accessDenied},
               {32, CFileException::sharingViolation}, {38, CFileException::endOfFile},
               {112, CFileException::diskFull},    {12345, CFileException::genericException}};
  // A code without a cause of its own, such as 12345, falls back to genericException.
  for (const Case& c : cases) EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause);

  char text[128];
  // With an empty file name the message speaks of "an unnamed file".
  CArchiveException archive(CArchiveException::endOfFile, "");
  archive.GetErrorMessage(text, sizeof text);
  EXPECT_STREQ(text, "An attempt was made to read an unnamed file past its end.");
  // FALSE turns automatic deletion off, as the object lives on the stack.
  CMemoryException memory(FALSE);
  memory.GetErrorMessage(text, sizeof text);
  EXPECT_STREQ(text, "Out of memory.");
  CUserException user(FALSE);
  // A plain user exception has no text: the call fails and also clears the buffer, which still
  // held "Out of memory."
  EXPECT_FALSE(user.GetErrorMessage(text, sizeof text));
  EXPECT_STREQ(text, "");
}

TEST(Exception, ReportErrorShowsTheMessageInABox) {
  // The answer is queued first because ReportError opens the box and returns the button within the
  // same call.
  tv::QueueMessageBoxAnswer(IDRETRY);
  CFileException notFound(CFileException::fileNotFound, 2, "plan.tvr");
  EXPECT_EQ(notFound.ReportError(MB_RETRYCANCEL), IDRETRY);
  CUserException silent(FALSE);
  silent.ReportError();
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "plan.tvr was not found.");
  // The low four bits of the type hold the set of buttons; the mask leaves out the icon and other
  // flags.
  EXPECT_EQ(shown[0].type & 0x0F, static_cast<UINT>(MB_RETRYCANCEL));
  EXPECT_EQ(shown[1].text, "No error message is available.");
}
