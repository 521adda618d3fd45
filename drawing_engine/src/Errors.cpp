// The engine's messages.
#include "Window.h"
#include "grafex/SkErrors.h"

void SK_ShowError(WORD id) {
  // Both texts are cut to the 60 characters of the original buffers.
  char text[60] = {}, caption[60] = {};
  HMODULE module = GetModuleHandle("GRAFEX");
  LoadString(module, id, text, sizeof text);
  LoadString(module, SK_ERR_CAPTION, caption, sizeof caption);
  MessageBox(grafex::ActiveWindow(), text, caption, MB_ICONWARNING);
}
