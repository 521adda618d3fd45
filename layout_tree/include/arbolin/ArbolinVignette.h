/*
 * Adds zone rules, rotations and a position to the placed symbol, so that a node below the root
 * can be fixed in its father's zones. The layout tree works through the base class's virtual
 * methods, so a plain vignette and one of given length pass through the same calls. The second
 * type differs by answering length, rotation, rectangle and drawing from its own stored length.
 */
#pragma once
// CArbolinVignette: a symbol placed under the sheet, with its zone rules
// and rotations; CArbolinDynamicVignette: one whose length is given.
#include "arbolin/ArbolinSymbol.h"

class CArbolinVignette : public CArbolinSymbol {
 public:
  CArbolinVignette();
  // The integers convert silently into one another, so keep their order: xPosition and yPosition
  // come before the rotations, while x and y after them match the base constructor's coordinates.
  CArbolinVignette(const char* symbolName, const char* functionName, const char* materialReference,
                   const T_Female_Zones_Rules& femaleRules, const T_Rectangular_Zones_Rules& rectangularRules,
                   const T_Axial_Zones_Rules& axialRules, int xPosition, int yPosition, T_Rotation_Value symbolRotation,
                   T_Rotation_Value descendantsRotation, int cumulatedRotation, int x, int y, bool notCalculated,
                   CArbolinSymbolDescriptionExtension* extension, BYTE calculated, bool displayed);

  void Reset() override;
  void Reset_Calculation() override;
  void Serialize(CArchive& ar) override;
  int Rotation() const override { return Cumulated_Rotation; }
  void Bounding_Rectangle(RECT* out, DWORD layerMask) const override;
  void Transform_Attribute_Point(POINT* point, const POINT* offset, float scale) const override;
  // The rectangle of the attribute texts "FUNCNAME" and "REFMAT" at scale
  // 1 in the symbol's frame; false when neither exists.
  virtual bool Attribute_Rectangle(RECT* out) const;
  void Insert_In_Draw_List(unsigned view, UINT fatherCategory, CArbolinDrawList& list) override;
  void Draw(C_Drawing_Context& context) override;
  bool Has_Attributes_On_Layer(DWORD mask) const override;

  // Turns the attributes "FUNCNAME" and "REFMAT"; false when one has no place.
  bool Set_Attribute_Angles(int rotation) const;
  // Whether the symbol turns about its fixing point.
  bool Turns_About_Fixing_Point() const;

  // Zeroed rules are valid choices: top down then left to right, from the first zone, with none
  // skipped.
  T_Female_Zones_Rules fixation_election_rule{};
  T_Rectangular_Zones_Rules rectangular_fixation_rule{};
  T_Axial_Zones_Rules axial_fixation_rule{};
  T_Rotation_Value symbol_rotation = E_Rotation_0;
  T_Rotation_Value a_symbol_and_descendants_rotation = E_Rotation_0;
  std::int32_t X_Position = 0;
  std::int32_t Y_Position = 0;
  std::int32_t Cumulated_Rotation = 0;

 protected:
  void Reset_Vignette_Fields();
  void Serialize_Vignette_Words(CArchive& ar);
};

class CArbolinDynamicVignette : public CArbolinVignette {
 public:
  CArbolinDynamicVignette();
  CArbolinDynamicVignette(const char* symbolName, const char* functionName, const char* materialReference,
                          const T_Female_Zones_Rules& femaleRules, const T_Rectangular_Zones_Rules& rectangularRules,
                          const T_Axial_Zones_Rules& axialRules, int xPosition, int yPosition, std::uint32_t length,
                          T_Rotation_Value symbolRotation, T_Rotation_Value descendantsRotation, int cumulatedRotation,
                          int x, int y, bool notCalculated, CArbolinSymbolDescriptionExtension* extension,
                          BYTE calculated, bool displayed);

  void Reset() override;
  void Serialize(CArchive& ar) override;
  // Yields just two values, whatever the accumulated angle: 0 or 360 gives 90, while 90, 180 or
  // 270 gives 0. Read Cumulated_Rotation when the real angle is needed.
  int Rotation() const override { return Cumulated_Rotation % 360 == 0 ? 90 : 0; }
  unsigned Length() const override { return length; }
  void Bounding_Rectangle(RECT* out, DWORD layerMask) const override;
  void Stretch_Rectangle(RECT* r) const;
  void Draw(C_Drawing_Context& context) override;
  bool Has_Attributes_On_Layer(DWORD mask) const override;

  // Stays 0 after default construction until a length is assigned; Length() returns it unchanged.
  std::uint32_t length = 0;
};
