// Modal dialogs: the owner disabled while the dialog runs, the loop shared
// by every modal window of the layer, and EndDialog.
#include "DialogState.h"

#include "controls/DialogDriver.h"

namespace {

thread_local std::function<BOOL()> pumpHook;

// One message the loop's own way; false on WM_QUIT (reposted).
bool PumpOne(HWND window, bool dialogMessages) {
  if (pumpHook) return pumpHook();
  // Peeked, not waited for: a message that the queue reported may be
  // dropped on the way (input for a window that is gone); the loop then
  // goes idle again instead of blocking.
  MSG msg{};
  if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
  if (msg.message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  if (dialogMessages && IsWindow(window) && IsDialogMessage(window, &msg)) return true;
  TranslateMessage(&msg);
  DispatchMessage(&msg);
  return true;
}

bool QueueEmpty() {
  MSG msg{};
  return !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
}


}  // namespace

namespace tv::dlg {

namespace {

// The pump hook of an outer loop, put aside for the life of the object.
class OuterPumpSuspended {
 public:
  OuterPumpSuspended() : outer_(tv::SetModalPumpHook(nullptr)) {}
  ~OuterPumpSuspended() { tv::SetModalPumpHook(std::move(outer_)); }
  OuterPumpSuspended(const OuterPumpSuspended&) = delete;
  OuterPumpSuspended& operator=(const OuterPumpSuspended&) = delete;

 private:
  std::function<BOOL()> outer_;
};

}  // namespace

HWND OwnerOf(HWND parent) {
  if (!parent) return nullptr;
  HWND root = GetAncestor(parent, GA_ROOT);
  return root ? root : parent;
}

INT_PTR RunModalDialog(HWND hDlg, HWND owner, UINT filter) {
  auto state = tv::dlg::FindDialog(hDlg);
  if (!state) return -1;
  if (owner && IsWindowEnabled(owner) && !state->ended) {
    EnableWindow(owner, FALSE);
    state->disabledOwner = owner;
  }
  tv::ModalLoop loop;
  loop.window = hDlg;
  loop.owner = owner;
  loop.filter = filter;
  loop.running = [hDlg, state] { return IsWindow(hDlg) && !state->ended; };
  {
    // The layer's own dialogs (DialogBox, the common dialogs, message boxes)
    // pump as the system's dialog loop does, through their own dialog
    // manager, also when they run inside a framework window's modal loop:
    // that loop's pump would hand their keys to its window's dialog
    // manager instead (Enter and Esc went to the framework dialog).
    const OuterPumpSuspended suspended;
    if (!state->ended) tv::RunModalLoop(loop);
  }
  const INT_PTR result = state->result;
  if (state->disabledOwner) EnableWindow(state->disabledOwner, TRUE);
  if (owner && IsWindow(owner) && GetActiveWindow() == hDlg) SetActiveWindow(owner);
  tv::ModalLoopEnded(hDlg, result);
  if (IsWindow(hDlg)) DestroyWindow(hDlg);
  return result;
}

}  // namespace tv::dlg

namespace tv {

std::function<BOOL()> SetModalPumpHook(std::function<BOOL()> hook) {
  std::swap(pumpHook, hook);
  return hook;
}

bool RunModalLoop(const ModalLoop& loop) {
  bool shown = false;
  auto running = [&] { return !loop.running || loop.running(); };
  while (running()) {
    while (QueueEmpty()) {
      if (!shown && loop.showWhenIdle && IsWindow(loop.window) && !IsWindowVisible(loop.window)) {
        shown = true;
        ShowWindow(loop.window, SW_SHOWNORMAL);
        continue;
      }
      shown = true;
      if (loop.owner && IsWindow(loop.owner))
        SendMessage(loop.owner, WM_ENTERIDLE, loop.filter, reinterpret_cast<LPARAM>(loop.window));
      if (loop.idle) loop.idle();
      if (!running()) return true;
      if (ModalLoopIdle(loop.window)) continue;
      if (!running()) return true;
      if (QueueEmpty()) WaitMessage();
    }
    if (!PumpOne(loop.window, loop.dialogMessages)) return false;
  }
  return true;
}

}  // namespace tv

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                       LPARAM dwInitParam) {
  HRSRC res = FindResource(hInstance, lpTemplateName, RT_DIALOG);
  const void* bytes = res ? LockResource(LoadResource(hInstance, res)) : nullptr;
  if (!bytes) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return -1;
  }
  const int id = IS_INTRESOURCE(lpTemplateName) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(lpTemplateName)) : 0;
  HWND owner = tv::dlg::OwnerOf(hWndParent);
  HWND hDlg = tv::dlg::CreateFromBytes(hInstance, {static_cast<const uint8_t*>(bytes), SizeofResource(hInstance, res)},
                                       owner, lpDialogFunc, dwInitParam, true, id);
  return hDlg ? tv::dlg::RunModalDialog(hDlg, owner, MSGF_DIALOGBOX) : -1;
}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  HWND owner = tv::dlg::OwnerOf(hWndParent);
  HWND hDlg = nullptr;
  if (hDialogTemplate) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(hDialogTemplate);
    hDlg = tv::dlg::CreateFromBytes(hInstance, {bytes, tv::dlg::IndirectTemplateSize(hDialogTemplate)}, owner,
                                    lpDialogFunc, dwInitParam, true, 0);
  }
  return hDlg ? tv::dlg::RunModalDialog(hDlg, owner, MSGF_DIALOGBOX) : -1;
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
  auto state = tv::dlg::FindDialog(hDlg);
  if (!state) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  state->ended = true;
  state->result = nResult;
  // The owner comes back before the dialog goes, so that it is the one
  // activated when the dialog hides.
  if (state->disabledOwner) {
    EnableWindow(state->disabledOwner, TRUE);
    state->disabledOwner = nullptr;
  }
  // A modeless dialog ended (its Lukk, Esc or the close box through the
  // framework's OnOK and OnCancel) is hidden as well: it can be shown again.
  ShowWindow(hDlg, SW_HIDE);
  PostMessage(hDlg, WM_NULL, 0, 0);
  return TRUE;
}
