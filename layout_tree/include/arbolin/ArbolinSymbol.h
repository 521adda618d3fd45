#pragma once
// CArbolinSymbol: the payload of a layout tree node, the placed instance of
// a library symbol, with the texts the program attaches, the computed
// position and its marks. The root carries a background, every other node
// a vignette (ArbolinVignette.h).
#include "arbolin/ArbolinTypes.h"

#include <afx.h>

#include <cstdint>
#include <memory>

class CSym;
class CAtt;
class CDC;
class CFormatText;
class CArbolinDrawList;
class CArbolinFemaleZonesList;
class CArbolinSymbolDescriptionExtension;

class CArbolinSymbol {
 public:
  // What one drawing pass is given (the draw list fills it).
  struct C_Drawing_Context {
    CDC* dc = nullptr;
    void* container = nullptr;  // the drawing container for the packed drawings
    DWORD layer_mask = 0;
    int part = 2;  // 0 attribute texts only, 1 symbols only, 2 both
    float scale = 1.0f;
    RECT* clip = nullptr;
    POINT* origin = nullptr;
    int quality = 2;  // 1 full drawing, 0 printing, 2 screen
  };

  // An empty payload, to be read from a layout file.
  CArbolinSymbol();
  CArbolinSymbol(const char* symbolName, const char* functionName, const char* materialReference, int x, int y,
                 bool notCalculated, CArbolinSymbolDescriptionExtension* extension, BYTE calculated, bool displayed);
  virtual ~CArbolinSymbol();
  CArbolinSymbol(const CArbolinSymbol&) = delete;
  CArbolinSymbol& operator=(const CArbolinSymbol&) = delete;

  virtual void Reset();
  virtual void Reset_Calculation();
  virtual void Serialize(CArchive& ar);
  virtual void Serialize_Extension(CArchive& ar);
  virtual int Rotation() const { return 0; }
  virtual unsigned Length() const;
  virtual void Bounding_Rectangle(RECT* out, DWORD layerMask) const;
  virtual UINT Category() const;
  virtual void Transform_Attribute_Point(POINT* point, const POINT* offset, float scale) const;
  // Drawing (PayloadDrawing.cpp): the passes a payload wants, and one pass.
  virtual void Insert_In_Draw_List(unsigned view, UINT fatherCategory, CArbolinDrawList& list);
  virtual void Draw(C_Drawing_Context& context);
  virtual bool Has_Attributes_On_Layer(DWORD mask) const;

  void SubstituteSymbolName(const char* symbolName, const char* functionName, const char* materialReference);
  void Reload_Symbol();
  CArbolinFemaleZonesList* Create_Female_Female_Zone_List(std::uint32_t nodeIdentifier, int rotation) const;

  // The symbol's name, "???" without symbol.
  const char* Symbol_Name() const;
  const CSym* Symbol() const { return symbol; }
  POINT Fixing_Point() const;
  CArbolinSymbolDescriptionExtension* Extension() const { return extension; }
  // From now on the payload deletes its extension.
  void Adopt_Extension() { owns_extension = true; }

  // Library helpers of the tree description.
  static bool Is_Dynamic_Symbol(const char* name);
  static long Largeur_Vignette(const char* name);
  static bool Is_Plate_On_Frame_Or_Upright(const char* name);
  static bool Is_Cabinet_Door(const char* name);

  char material_reference[256];
  char function_name[256];
  std::int32_t X_Implantation = 0;
  std::int32_t Y_Implantation = 0;
  bool must_not_been_calculated = false;
  bool must_not_been_displayed = false;
  bool calculated = false;
  std::uint32_t zone_serial = 0;

 protected:
  void Drop_Extension();
  // The text of the symbol's attribute of the model `name` showing `text`,
  // at its anchor mapped by Transform_Attribute_Point; null without such an
  // attribute. `att` receives the attribute.
  std::unique_ptr<CFormatText> Attribute_Text(const char* name, const char* text, const POINT* offset, float scale,
                                              CAtt** att = nullptr) const;
  // The attribute text of the model `name` with `text`, painted (or
  // exported) when it meets the clip rectangle.
  void Draw_Attribute(const char* name, const char* text, CDC* dc, const RECT* clip, float scale,
                      const POINT* offset) const;
  // Reads the symbol record; a missing symbol shows the 22205 box.
  void Serialize_Symbol_Record(CArchive& ar);

  CArbolinSymbolDescriptionExtension* extension = nullptr;
  bool owns_extension = false;
  const CSym* symbol = nullptr;
};
