// The fixed header of a dialog template, read field by field.
#include "controls/WinDialog.h"

#include "win32/ByteIO.h"

namespace tv::dlg {

std::optional<DialogTemplateHeader> ReadDialogTemplateHeader(const void* pTemplate, size_t cb) {
  if (!pTemplate) return std::nullopt;
  tv::ByteReader in(pTemplate, cb);
  DialogTemplateHeader header;
  const WORD version = in.U16();
  const WORD signature = in.U16();
  header.extended = version == 1 && signature == 0xFFFF;
  if (header.extended) {
    in.U32();  // help id
    in.U32();  // extended style
    header.styleOffset = 12;
    header.style = in.U32();
  } else {
    in.Seek(0);
    header.style = in.U32();
    in.U32();  // extended style
  }
  in.U16();  // items
  header.x = in.I16();
  header.y = in.I16();
  in.I16();  // cx
  in.I16();  // cy
  if (!in.ok()) return std::nullopt;
  return header;
}

}  // namespace tv::dlg
