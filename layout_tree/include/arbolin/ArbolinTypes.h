#pragma once
// Rules, rotations and orientations of the layout tree.
#include <cstdint>

// Zone election rules of a node (four 32-bit words).
struct T_Female_Zones_Rules {
  std::int32_t zones_order;     // T_Female_Zones_Order; other values act as 0
  std::int32_t start_mode;      // T_Start_Mode; other values act as 0
  std::uint32_t zones_to_skip;  // compatible zones passed over before one is elected
  std::int32_t count_already_used_zones_when_skipping;  // only its low byte is read
};

enum T_Female_Zones_Order : std::int32_t {
  E_Top_Down_Left_To_Right = 0,
  E_Left_To_Right_Top_Down = 1,
  E_Top_Down_Right_To_Left = 2,
  E_Right_To_Left_Top_Down = 3,
  E_Left_To_Right_Bottom_Up = 4,
  E_Bottom_Up_Left_To_Right = 5,
  E_Right_To_Left_Bottom_Up = 6,
  E_Bottom_Up_Right_To_Left = 7,
};

enum T_Start_Mode : std::int32_t {
  E_From_First_Zone = 0,
  E_From_Last_Position_Included = 1,
  E_From_Last_Position_Excluded = 2,
};

// Packing in rectangular zones: horizontal 0 from the left, 1 from the
// right, 2 centred; vertical 0 from the top, 1 from the bottom, 2 centred.
struct T_Rectangular_Zones_Rules {
  std::int32_t horizontal_rule;
  std::int32_t vertical_rule;
};

// Axial zones: unit 0 drawing units, 1 half modules, 2 juxtaposition;
// direction 0 from the start (left or top), 1 from the end, 2 centred.
struct T_Axial_Zones_Rules {
  std::int32_t axial_unit;
  std::int32_t axial_direction;
};

enum T_Rectangular_Rule : std::int32_t { E_Horizontaly_Centered = 2, E_Verticaly_Centered = 2 };
enum T_Axial_Rule : std::int32_t { E_Right_To_Left = 1, E_Juxtaposition = 2 };

enum T_Insertion_Location : std::int32_t {
  E_First_In_Childs = 0,
  E_Last_In_Childs = 1,
  E_After_Node_In_Childs = 2,
};

enum T_Rotation_Value : std::int32_t {
  E_Rotation_0 = 0,
  E_Rotation_90 = 90,
  E_Rotation_180 = 180,
  E_Rotation_270 = 270,
};

// 1 portrait, 2 landscape, any other value: the layout chooses.
enum CalqueOrientation : std::int32_t {
  E_Undefined_Orientation = 0,
  E_Portrait = 1,
  E_Landscape = 2,
};
