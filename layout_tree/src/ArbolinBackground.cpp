// The sheet background payload.
#include "arbolin/ArbolinBackground.h"

#include "PayloadRecords.h"
#include "arbolin/Exceptions.h"

#include "vostic/BkGnd.h"
#include "vostic/Sym.h"

#include <numbra/Numbra.h>

#include <cstring>

using namespace arbolin;

CArbolinBackground::CArbolinBackground() {
  // A zero in the first character is enough to make each field a valid empty string.
  label[0] = location_name[0] = info_text[0] = logo_file[0] = '\0';
}

CArbolinBackground::CArbolinBackground(const char* locationName, const char* labelText, const char* backgroundSymbol,
                                       CalqueOrientation calqueOrientation, const char* logoFile, const char* infoText)
    : CArbolinSymbol(backgroundSymbol, "", "", 0, 0, true, nullptr, 1, true) {
  label[0] = location_name[0] = info_text[0] = logo_file[0] = '\0';
  // The base class accepts symbols of other types, so the sheet type is checked once the symbol is
  // loaded.
  if (!(symbol->GetType() & SYM_TYPE_BACKGROUND)) {
    // The name is copied before Reset, because the message is built afterwards and must not depend
    // on what Reset clears.
    const std::string name = Symbol_Name();
    Reset();
    ARBOLIN_THROW(X_Bib_Use, "CArbolinBackground::CArbolinBackground - %s is not a background", name.c_str());
  }
  // A text too long for its field is refused whole, never cut.
  if (!Fits(label, labelText) || !Fits(location_name, locationName) || !Fits(logo_file, logoFile) ||
      !Fits(info_text, infoText)) {
    const std::string name = Symbol_Name();
    Reset();
    ARBOLIN_THROW(X_Memory_Use, "CArbolinBackground::CArbolinBackground - label or name for %s is too long",
                  name.c_str());
  }
  CopyField(label, labelText);
  CopyField(location_name, locationName);
  CopyField(logo_file, logoFile);
  CopyField(info_text, infoText);
  orientation = calqueOrientation;
  // A second pointer to the same symbol, read by Page_Rectangle; Reset and loading have to keep it
  // in step with symbol.
  sheet_symbol = symbol;
}

void CArbolinBackground::Reset() {
  CArbolinSymbol::Reset();
  sheet_symbol = nullptr;
}

void CArbolinBackground::ChangeLocationNameAndLabel(const char* locationName, const char* labelText) {
  // Both texts are checked before either is copied, so a refusal leaves the old pair complete.
  if (!Fits(location_name, locationName) || !Fits(label, labelText))
    ARBOLIN_THROW(X_Memory_Use, "CArbolinBackground::CArbolinBackground - label or name is too long");
  CopyField(location_name, locationName);
  CopyField(label, labelText);
}

void CArbolinBackground::Page_Rectangle(RECT* out) const {
  if (!out) return;
  // Both start at 0, so the rectangle holds defined values even if no size is written to them.
  long w = 0, h = 0;
  CBkGnd(sheet_symbol).GetPageSize(&w, &h, 1);
  *out = RECT{X_Implantation, Y_Implantation, LONG(w), LONG(h)};
}

void CArbolinBackground::Transform_Attribute_Point(POINT* point, const POINT* offset, float scale) const {
  CArbolinSymbol::Transform_Attribute_Point(point, offset, scale);
}

void CArbolinBackground::Serialize(CArchive& ar) {
  // The symbol record comes first in both directions, ahead of this class's own fields.
  Serialize_Symbol_Record(ar);
  if (ar.IsStoring()) {
    // Both lengths are written before both texts, and reading follows the same order. A length
    // includes the closing zero: the label "A1" is written as 3.
    WriteWord(ar, std::uint32_t(std::strlen(label) + 1));
    WriteWord(ar, std::uint32_t(std::strlen(location_name) + 1));
    WriteText(ar, label);
    WriteText(ar, location_name);
    return;
  }
  // The record has just replaced symbol, so the copy must be renewed before the page size is asked
  // for.
  sheet_symbol = symbol;
  // The lengths count the closing zero: a field's 255 characters are 256.
  const std::uint32_t labelLength = ReadWord(ar), nameLength = ReadWord(ar);
  // Tested before any text is read, so a wrong length in the file does not decide how much is read
  // or copied.
  if (labelLength > sizeof label || nameLength > sizeof location_name)
    ARBOLIN_THROW(X_File_Use, "CArbolinBackground::Serialize - label or name is too long");
  CopyField(label, ReadText(ar, labelLength).c_str());
  CopyField(location_name, ReadText(ar, nameLength).c_str());
}
