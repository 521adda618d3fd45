// Message boxes answer from the test's queue, else their default button.
#include "win32/WinMessageBox.h"

#include <gtest/gtest.h>

namespace {

// The answer queue, the shown boxes and the presenter are reached through free functions, so they
// outlive a test. Clearing them on both sides keeps one test's answers from reaching the next.
class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override { tv::ResetMessageBoxes(); }
  void TearDown() override {
    tv::ResetMessageBoxes();
    // A presenter may capture a test's locals by reference, so it must not stay set once the test
    // body has returned.
    tv::SetMessageBoxPresenter(nullptr);
  }
};

TEST_F(MessageBoxes, UnansweredBoxesGiveTheirDefaultButton) {
  struct Case {
    UINT type;
    int answer;
  } const cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
      {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP | MB_SYSTEMMODAL, IDNO},
      {MB_RETRYCANCEL | MB_DEFBUTTON2 | MB_TASKMODAL | MB_SETFOREGROUND | MB_TOPMOST, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // past the last button: the first
      {MB_OK | MB_HELP | MB_DEFBUTTON2, IDHELP},
      {MB_OK | MB_DEFBUTTON4, IDOK},
  };
  // The button set fixes the order and MB_DEFBUTTONn picks the place in it: MB_ABORTRETRYIGNORE
  // with MB_DEFBUTTON3 gives IDIGNORE. MB_HELP adds Help after the set, so it is second after OK.
  for (const Case& c : cases) EXPECT_EQ(MessageBox(nullptr, "Spørsmål", "Tittel", c.type), c.answer) << c.type;
  EXPECT_EQ(tv::ShownMessageBoxes().size(), std::size(cases));
}

TEST_F(MessageBoxes, AnswersQueuedInOrderAreTakenInOrder) {
  tv::QueueMessageBoxAnswer(IDNO);
  tv::QueueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "first", "t", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "second", "t", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(nullptr, "third", "t", MB_YESNO), IDYES);  // queue empty
}

TEST_F(MessageBoxes, AnswersByTextWaitForTheirBox) {
  // A text answer matches a part of the box's text and holds up nothing queued behind it: the
  // first "Filen er låst" passes it over and takes IDRETRY. It serves one box, so the question
  // about «b» falls back to IDYES.
  tv::QueueMessageBoxAnswer("Lagre endringer", IDNO);
  tv::QueueMessageBoxAnswer(IDRETRY);
  EXPECT_EQ(MessageBox(nullptr, "Filen er låst", "t", MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(MessageBox(nullptr, "Filen er låst", "t", MB_RETRYCANCEL), IDRETRY);  // default, queue used up
  EXPECT_EQ(MessageBox(nullptr, "Vil du Lagre endringer i «a»?", "t", MB_YESNOCANCEL), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Vil du Lagre endringer i «b»?", "t", MB_YESNOCANCEL), IDYES);
}

TEST_F(MessageBoxes, ShownBoxesAreKeptWithCaptionTextTypeAndAnswer) {
  HWND owner = DwordToHandle<HWND>(0x1234);
  tv::QueueMessageBoxAnswer(IDNO);
  MessageBox(owner, "Ikke mulig å åpne\nfilen", "DLL SQLLINK", MB_YESNO | MB_ICONEXCLAMATION);
  // A null caption is recorded as "Error" and a null text as an empty string.
  MessageBox(nullptr, nullptr, nullptr, MB_OK);
  const auto shown = tv::ShownMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].owner, owner);
  EXPECT_EQ(shown[0].caption, "DLL SQLLINK");
  EXPECT_EQ(shown[0].text, "Ikke mulig å åpne\nfilen");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
  EXPECT_EQ(shown[0].answer, IDNO);
  EXPECT_EQ(shown[1].caption, "Error");
  EXPECT_EQ(shown[1].text, "");
  tv::ResetMessageBoxes();
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
}

TEST_F(MessageBoxes, APresenterAnswersWhatTheQueueDoesNot) {
  std::string seen;
  tv::SetMessageBoxPresenter([&](HWND, const std::string& text, const std::string& caption, UINT) {
    seen = caption + ":" + text;
    return IDCANCEL;
  });
  // The queue is asked before the presenter, so seen stays empty for this box. The presenter's
  // IDCANCEL differs from the default IDOK, which tells the two sources apart below.
  tv::QueueMessageBoxAnswer("queued", IDOK);
  EXPECT_EQ(MessageBox(nullptr, "queued", "c", MB_OKCANCEL), IDOK);
  EXPECT_EQ(seen, "");
  EXPECT_EQ(MessageBox(nullptr, "shown", "c", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(seen, "c:shown");
  tv::SetMessageBoxPresenter(nullptr);
  EXPECT_EQ(MessageBox(nullptr, "nobody", "c", MB_OKCANCEL), IDOK);
}

TEST_F(MessageBoxes, BeepsAreKept) {
  EXPECT_TRUE(MessageBeep(0));
  EXPECT_TRUE(MessageBeep(MB_ICONHAND));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(tv::MessageBeeps(), (std::vector<UINT>{0, MB_ICONHAND}));
}

}  // namespace
