#pragma once
// CArbolinBackground: the sheet at the root of a layout tree.
#include "arbolin/ArbolinSymbol.h"

class CArbolinBackground : public CArbolinSymbol {
 public:
  CArbolinBackground();
  CArbolinBackground(const char* locationName, const char* label, const char* backgroundSymbol,
                     CalqueOrientation orientation, const char* logoFile, const char* infoText);

  void Reset() override;
  void Serialize(CArchive& ar) override;
  int Rotation() const override { return 0; }
  UINT Category() const override { return 32; }
  void Transform_Attribute_Point(POINT* point, const POINT* offset, float scale) const override;

  void Insert_In_Draw_List(unsigned view, UINT fatherCategory, CArbolinDrawList& list) override;
  void Draw(C_Drawing_Context& context) override;
  // The logo in every "ZONELOGO" zone of the sheet (EMF/WMF or BMP).
  void Draw_Logo(CDC* dc, const char* logoFile) const;

  void ChangeLocationNameAndLabel(const char* locationName, const char* label);
  CalqueOrientation Orientation() const { return orientation; }
  // (X_Implantation, Y_Implantation, page width, page height).
  void Page_Rectangle(RECT* out) const;

  char label[256];
  char location_name[256];
  char info_text[256];
  CalqueOrientation orientation = E_Undefined_Orientation;
  char logo_file[256];
  const CSym* sheet_symbol = nullptr;
};
