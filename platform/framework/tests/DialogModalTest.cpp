// Modal framework dialogs driven headless: values typed into a template
// dialog and OK pressed, a refused value keeping the dialog open, an
// unattended dialog cancelled, the owner disabled while it runs, the idle
// messages, the thread's own pump, and the dialog's operations.
#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include "controls/CommonDialogs.h"
#include "display/Headless.h"
#include "win32/PathMap.h"
#include "support/HelpRecorder.h"

#include <cstdlib>
#include <cstring>

#include <vector>

namespace {

using namespace dlgtest;

// Types text into control id as a person would: focus, all selected, keys.
tv::DialogAction TypeInto(int id, std::string text) {
  // Captures by value, because the action runs later, inside DoModal, when the arguments of this
  // call are gone.
  return [id, text](HWND hDlg) {
    HWND ctl = tv::FindDialogControl(hDlg, id);
    // A fatal failure leaves just this action; the dialog and the test go on.
    ASSERT_NE(ctl, nullptr) << id;
    ::SetFocus(ctl);
    ::SendMessage(ctl, EM_SETSEL, 0, -1);
    // The keys go to the window with the focus, and the first one replaces the selected text.
    tv::headless::TypeKeys(text);
  };
}

// Queued actions, recorded boxes and windows outlive a single test, so they are cleared on both
// sides. Otherwise an unused action could run in a later dialog with the same caption.
class DialogModal : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::ResetMessageBoxes();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    tv::ResetMessageBoxes();
    tv::ResetWindowManager();
  }
};

// DoModal does not return until the dialog ends, so the whole session is queued beforehand. The
// actions are matched by caption and run in the order they were queued.
TEST_F(DialogModal, ValuesTypedAndOkPressedReachTheMembers) {
  CExchangeDlg dlg;
  const std::vector<std::pair<int, std::string>> typed = {
      {kByte, "200"}, {kShort, "-300"}, {kInt, "007"}, {kUInt, "40000"}, {kLong, "-123456"},
      {kDWord, "99"}, {kInt64, "-5000000000"}, {kUInt64, "6000000000"}, {kFloat, "2.25"},
      {kDouble, "-0.125"}, {kName, "Tavle æø"}};
  for (const auto& [id, text] : typed) tv::QueueDialogAction("Dataeksempel", TypeInto(id, text));
  tv::QueueDialogAction("Dataeksempel", [](HWND hDlg) {
    ::SendDlgItemMessage(hDlg, kCBIndex, CB_SETCURSEL, 0, 0);
    // The first button of the group gives 0 in m_radio, and the click on the checked box clears
    // it.
    tv::ClickControl(hDlg, kRadio);
    tv::ClickControl(hDlg, kCheck);
  });
  tv::QueueDialogAction("Dataeksempel", [](HWND hDlg) { SavePng(hDlg, "exchange-dialog.png"); });
  // Comes last, since OK reads the controls into the members and closes the dialog.
  tv::QueueDialogAction("Dataeksempel", [](HWND hDlg) { tv::ClickControl(hDlg, IDOK); });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The window is gone by now, while the members keep their values.
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_TRUE(tv::ShownMessageBoxes().empty());
  EXPECT_EQ(dlg.m_byte, 200);
  EXPECT_EQ(dlg.m_short, -300);
  EXPECT_EQ(dlg.m_int, 7);
  EXPECT_EQ(dlg.m_uint, 40000u);
  EXPECT_EQ(dlg.m_long, -123456);
  EXPECT_EQ(dlg.m_dword, 99u);
  EXPECT_EQ(dlg.m_int64, -5000000000LL);
  EXPECT_EQ(dlg.m_uint64, 6000000000ULL);
  EXPECT_FLOAT_EQ(dlg.m_float, 2.25f);
  EXPECT_DOUBLE_EQ(dlg.m_double, -0.125);
  EXPECT_EQ(std::string(dlg.m_name), "Tavle æø");
  EXPECT_EQ(dlg.m_cbIndex, 0);
  EXPECT_EQ(dlg.m_radio, 0);
  EXPECT_EQ(dlg.m_check, 0);
  EXPECT_TRUE(dlg.m_attachedAtInit);
  const auto shown = tv::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Dataeksempel");
  EXPECT_FALSE(shown[0].unattended);
  EXPECT_EQ(shown[0].result, IDOK);
}

TEST_F(DialogModal, ARefusedValueKeepsTheDialogOpenWithTheFocusOnIt) {
  CExchangeDlg dlg;
  int refusedFocusId = 0;
  // Starting values that differ from the expected 0 and 4, so a selection that was not fetched
  // would show.
  DWORD selStart = 1, selEnd = 0;
  bool openAfterRefusal = false;
  tv::QueueDialogAction("Dataeksempel", TypeInto(kDouble, "12,5"));
  tv::QueueDialogAction("Dataeksempel", [](HWND hDlg) { tv::ClickControl(hDlg, IDOK); });
  // Runs with the dialog still open after the refusal and records its state before typing over it.
  tv::QueueDialogAction("Dataeksempel", [&](HWND hDlg) {
    openAfterRefusal = ::IsWindowVisible(hDlg) != FALSE;
    HWND refusedFocus = ::GetFocus();
    refusedFocusId = ::GetDlgCtrlID(refusedFocus);
    ::SendMessage(refusedFocus, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    // Called at once instead of queued, so the new text is in place before Enter is pressed.
    TypeInto(kDouble, "12.5")(hDlg);
  });
  // Enter triggers the default button, so OK gets its second try this way.
  tv::QueueDialogAction("Dataeksempel", [](HWND hDlg) { tv::PressDialogKey(VK_RETURN); (void)hDlg; });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const auto boxes = tv::ShownMessageBoxes();
  // The first try showed a box and the second did not.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Skriv inn et tall.");
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(refusedFocusId, kDouble);
  EXPECT_EQ(selStart, 0u);
  // "12,5" has four characters, all selected.
  EXPECT_EQ(selEnd, 4u);
  EXPECT_DOUBLE_EQ(dlg.m_double, 12.5);
}

// A common dialog opened from a framework dialog's control, as a hosted
// control's context menu opens one, takes Enter itself: the framework
// dialog's loop is not the one that runs while it is up.
TEST_F(DialogModal, AFileDialogOverAFrameworkDialogTakesEnterItself) {
  CExchangeDlg dlg;
  const std::string folder = tvtest::Folder("export");
  BOOL saved = FALSE;
  char path[MAX_PATH] = {};
  // GetSaveFileName runs its own loop inside this action, so the action returns only when the file
  // dialog has closed. The references stay valid because DoModal runs within this test.
  tv::QueueDialogAction("Dataeksempel", [&](HWND hDlg) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    // The owner is the edit control and not the dialog itself.
    ofn.hwndOwner = ::GetDlgItem(hDlg, kName);
    // Pairs of description and pattern, each ended by a zero. The literal's own terminator adds
    // the second zero that ends the list.
    ofn.lpstrFilter = "Regneark (*.xlsx)\0*.xlsx\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrDefExt = "xlsx";
    ofn.lpstrTitle = "Eksporter til regneark";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    saved = ::GetSaveFileName(&ofn);
  });
  tv::QueueDialogAction("Eksporter til regneark", TypeInto(1152, folder + "/tabell.xlsx"));
  // If the framework dialog's loop took this key, it would close that dialog and leave the file
  // dialog unanswered.
  tv::QueueDialogAction("Eksporter til regneark", [](HWND) { tv::PressDialogKey(VK_RETURN); });
  tv::QueueDialogAction("Dataeksempel", [](HWND hDlg) { tv::ClickControl(hDlg, IDOK); });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(saved);
  // The path comes back in Windows form and is translated before it is compared.
  EXPECT_EQ(tv::LinuxPath(path), folder + "/tabell.xlsx");
  bool answered = false;
  for (const auto& dialog : tv::ShownDialogs())
    if (dialog.caption == "Eksporter til regneark") answered = !dialog.unattended && dialog.result == IDOK;
  EXPECT_TRUE(answered) << "the file dialog was answered by its own Enter";
}

// Nothing is queued for the dialog, so the driver cancels it and marks it as unattended; DoModal
// would otherwise wait for input that does not come.
TEST_F(DialogModal, AnUnattendedDialogEndsAsByEscape) {
  CExchangeDlg dlg;
  dlg.m_int = 42;
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  const auto shown = tv::ShownDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].unattended);
  EXPECT_EQ(shown[0].result, IDCANCEL);
  EXPECT_EQ(dlg.m_int, 42);  // Cancel reads nothing back
}

// Records what the owner is told while a dialog runs over it.
std::vector<std::pair<UINT, WPARAM>> gOwnerLog;
// Logs two messages and passes them on like the rest. For WM_ENABLE w is the new state, for
// WM_ENTERIDLE the kind of modal loop.
LRESULT CALLBACK OwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ENTERIDLE || m == WM_ENABLE) gOwnerLog.emplace_back(m, w);
  return DefWindowProc(h, m, w, l);
}

// A framework thread whose own pump is counted.
class CountingThread : public CWinThread {
 public:
  // Counts the call and leaves the work to the base class. A count above zero shows that the modal
  // loop goes through the virtual function of the current thread.
  BOOL PumpMessage() override {
    ++m_pumped;
    return CWinThread::PumpMessage();
  }
  int m_pumped = 0;
};

TEST_F(DialogModal, OwnerIsDisabledWhileTheLoopRunsThroughTheThreadsPump) {
  WNDCLASS wc{};
  wc.lpfnWndProc = OwnerProc;
  wc.lpszClassName = "DialogOwner";
  RegisterClass(&wc);
  HWND owner = CreateWindowEx(0, "DialogOwner", "Eier", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 500, nullptr,
                              nullptr, nullptr, nullptr);
  CountingThread thread;
  // Must be in place before DoModal starts its loop, and is cleared afterwards because the thread
  // object is local.
  tv::SetCurrentThread(&thread);
  // Drops what creating the owner logged, so that the first entry belongs to DoModal.
  gOwnerLog.clear();
  CExchangeDlg dlg(CWnd::FromHandle(owner));
  BOOL enabledMeanwhile = TRUE;
  HWND ownerOfDialog = nullptr;
  RECT dialogRect{};
  // These states exist only while the loop runs, so they are captured here and checked after
  // DoModal.
  tv::QueueDialogAction("Dataeksempel", [&](HWND hDlg) {
    enabledMeanwhile = ::IsWindowEnabled(owner);
    ownerOfDialog = ::GetWindow(hDlg, GW_OWNER);
    ::GetWindowRect(hDlg, &dialogRect);
    tv::EndDialogWith(hDlg, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  tv::SetCurrentThread(nullptr);
  EXPECT_FALSE(enabledMeanwhile);
  EXPECT_TRUE(::IsWindowEnabled(owner));
  EXPECT_EQ(ownerOfDialog, owner);
  EXPECT_GT(thread.m_pumped, 0);
  EXPECT_GT(dlg.m_kicks, 0);  // WM_KICKIDLE to the dialog when idle
  // Disabling, at least one idle message and enabling make three. The assertion also guards the
  // reads below.
  ASSERT_GE(gOwnerLog.size(), 3u);
  EXPECT_EQ(gOwnerLog.front(), std::make_pair(static_cast<UINT>(WM_ENABLE), static_cast<WPARAM>(FALSE)));
  EXPECT_EQ(gOwnerLog[1], std::make_pair(static_cast<UINT>(WM_ENTERIDLE), static_cast<WPARAM>(MSGF_DIALOGBOX)));
  // Enabling comes last, after the idle messages have ended.
  EXPECT_EQ(gOwnerLog.back(), std::make_pair(static_cast<UINT>(WM_ENABLE), static_cast<WPARAM>(TRUE)));
  // A template at (0, 0) is centred on its owner.
  RECT ownerRect{};
  ::GetWindowRect(owner, &ownerRect);
  // Halving whole pixels can round, hence the tolerance of one.
  EXPECT_NEAR((dialogRect.left + dialogRect.right) / 2, (ownerRect.left + ownerRect.right) / 2, 1);
  EXPECT_NEAR((dialogRect.top + dialogRect.bottom) / 2, (ownerRect.top + ownerRect.bottom) / 2, 1);
}

// Makes the inherited OnCancel public, so the test can call it directly.
class CPlainDlg : public CDialog {
 public:
  CPlainDlg() : CDialog(8200) {}
  using CDialog::OnCancel;
};

TEST_F(DialogModal, ModelessOperationsAndTheDefaultButton) {
  CPlainDlg dlg;
  ASSERT_TRUE(dlg.Create(8200));
  EXPECT_EQ(dlg.m_nIDHelp, 8200u);
  // The low word is the default button's id, and the high word says that there is one.
  EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
  dlg.SetDefID(8202);
  EXPECT_EQ(LOWORD(dlg.GetDefID()), 8202);
  // Four horizontal and eight vertical dialog units equal one base unit of the font, so the result
  // is the base unit itself: 6 by 13 pixels.
  RECT r{0, 0, 4, 8};
  dlg.MapDialogRect(&r);
  EXPECT_EQ(r.right, 6);
  EXPECT_EQ(r.bottom, 13);
  dlg.GotoDlgCtrl(dlg.GetDlgItem(8202));
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, 8202));
  // The next control after 8202 in the tab order is OK, and stepping back returns to where it
  // began.
  dlg.NextDlgCtrl();
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, IDOK));
  dlg.PrevDlgCtrl();
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, 8202));
  // Modeless: a template away from (0, 0) stays where it says.
  RECT wr{};
  dlg.GetWindowRect(&wr);
  // The template's position in dialog units; at 6 pixels to 4 units, 20 becomes 30 pixels.
  RECT expected{20, 30, 0, 0};
  ::MapDialogRect(dlg.m_hWnd, &expected);
  EXPECT_EQ(wr.left, expected.left);
  EXPECT_EQ(wr.top, expected.top);
  // Without an owner the dialog is centred on the screen.
  dlg.CenterWindow();
  dlg.GetWindowRect(&wr);
  EXPECT_NEAR((wr.left + wr.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  dlg.ShowWindow(SW_SHOW);
  SavePng(dlg.m_hWnd, "plain-dialog.png");
  dlg.OnCancel();  // a modeless dialog is only hidden by EndDialog
  EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
  // Cancelling left the window alive, so it has to be destroyed explicitly.
  EXPECT_TRUE(dlg.DestroyWindow());
}

TEST_F(DialogModal, F1InADialogOpensTheDialogsHelpTopic) {
  CWinApp app("DialogHelp");
  app.EnableHtmlHelp();
  // The app keeps this path in malloc memory, so the old string is freed and the new one comes
  // from strdup.
  std::free(const_cast<char*>(app.m_pszHelpFilePath));
  app.m_pszHelpFilePath = strdup("C:\\Tovren\\Tovren.chm");
  // The recorded requests are shared between tests and must start out empty.
  tvtest::HelpRequests().clear();
  // Sends the request to a recorder instead of a help viewer, and is taken away again before the
  // results are checked.
  tv::SetHtmlHelpProc(&tvtest::RecordHelpRequest);
  CPlainDlg dlg;
  ASSERT_TRUE(dlg.Create(8200));
  ::SetFocus(::GetDlgItem(dlg.m_hWnd, 8202));
  // The search starts at the control with the focus and reaches the dialog, whose help id is its
  // template number, 8200.
  app.OnHelp();
  // A context given with the request wins over the dialog's own.
  EXPECT_EQ(dlg.SendMessage(WM_COMMANDHELP, 0, 0x30123), TRUE);
  // Without either there is nothing to open and the owner may answer.
  dlg.SetHelpID(0);
  EXPECT_EQ(dlg.SendMessage(WM_COMMANDHELP, 0, 0), FALSE);
  tv::SetHtmlHelpProc(nullptr);
  const auto& requests = tvtest::HelpRequests();
  // Three attempts give two requests, because the one without a context opened nothing.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].file, "C:\\Tovren\\Tovren.chm");
  EXPECT_EQ(requests[0].command, 15u);  // HH_HELP_CONTEXT
  // The base offset keeps the topics of dialogs apart from those of other kinds of object.
  EXPECT_EQ(requests[0].data, DWORD_PTR(HID_BASE_RESOURCE + 8200));
  EXPECT_EQ(requests[1].data, DWORD_PTR(0x30123));
  dlg.DestroyWindow();
}

TEST_F(DialogModal, AMissingTemplateGivesMinusOne) {
  CDialog dlg(8999u);
  // The template is looked up when DoModal runs, not in the constructor. -1 differs from both IDOK
  // and IDCANCEL, so a caller can tell a failed start from an answer.
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(tv::ShownDialogs().empty());
}

}  // namespace
