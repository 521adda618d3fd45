#pragma once
// CArbolin: the layout tree engine's one door for the rest of the system. It
// owns a tree description and adds the zone rules given to every inserted
// node, the layout settings, laying out and saving before any use that needs
// it, and the outside viewer program (ArbolinViewer) that shows, prints or
// exports a saved tree. Nothing changes a tree while the viewer shows it.
#include "arbolin/ArbolinTypes.h"

#include <afx.h>
#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <string>

class CArbolinDescription;
class CArbolinSymbolDescriptionExtension;
class CBib;
class CFormatText;
class CSym;

class CArbolin {
 public:
  using T_View_Type = unsigned;
  using T_Pavesa_View_Type = unsigned;
  enum T_Bib_To_Use : std::int32_t { E_Use_Main_Bib = 0, E_Use_Symbols_Loaded_From_File = 1 };
  enum T_File_Format : std::int32_t { E_Emf = 1, E_Dxf = 2, E_Dwg = 3 };

  CArbolin(char* label, char* location_name, const T_Female_Zones_Rules& female,
           const T_Rectangular_Zones_Rules& rectangular, const T_Axial_Zones_Rules& axial,
           CalqueOrientation orientation, char* logo, char* local_library_path, char* second_text);
  CArbolin(char* label, char* location_name, const char* background, const T_Female_Zones_Rules& female,
           const T_Rectangular_Zones_Rules& rectangular, const T_Axial_Zones_Rules& axial, char* logo,
           char* local_library_path, char* second_text);
  CArbolin(char* path, bool read_extensions, const T_Female_Zones_Rules& female,
           const T_Rectangular_Zones_Rules& rectangular, const T_Axial_Zones_Rules& axial);
  // Gives no zone rules: they start at 0 and must be set before inserting.
  CArbolin(CArchive& ar, bool read_extensions);
  virtual ~CArbolin();
  // The facade owns its description: never shared by a copy.
  CArbolin(const CArbolin&) = delete;
  CArbolin& operator=(const CArbolin&) = delete;

  virtual void Serialize(CArchive& ar, bool unused);

  // Process-wide library and background settings.
  static void Set_BibDBPath_Key_Path(const char* key);
  // The main library the program uses, taken before "BibDBPath".
  static void Set_Main_Bib_Path(const char* path);
  static void Open_Bib();
  static void Close_Bib();
  static void Lock_Bib(CBib* bib);
  static void Unlock_Bib();
  static const char* Get_Default_Landscape_Background();
  static const char* Get_Default_Portrait_Background();
  static void Set_Default_Landscape_Background(const char* name);
  static void Set_Default_Portrait_Background(const char* name);

  // Changing the tree (refused while the viewer runs).
  std::uint32_t Insert_Node(T_Insertion_Location location, std::uint32_t reference, const char* symbol,
                            const char* function_name, const char* material_reference, int x, int y,
                            unsigned length, T_Rotation_Value rotation, T_Rotation_Value descendants_rotation,
                            bool hidden, CArbolinSymbolDescriptionExtension* extension, bool position_imposed);
  std::uint32_t Insert_Node(T_Insertion_Location location, std::uint32_t reference, const char* symbol,
                            const char* function_name, const char* material_reference,
                            const T_Rectangular_Zones_Rules& rectangular, int x, int y, unsigned length,
                            T_Rotation_Value rotation, T_Rotation_Value descendants_rotation, bool hidden,
                            CArbolinSymbolDescriptionExtension* extension, bool position_imposed);
  std::uint32_t Insert_Node(T_Insertion_Location location, std::uint32_t reference, const char* symbol,
                            const char* function_name, const char* material_reference,
                            const T_Axial_Zones_Rules& axial, int x, int y, unsigned length,
                            T_Rotation_Value rotation, T_Rotation_Value descendants_rotation, bool hidden,
                            CArbolinSymbolDescriptionExtension* extension, bool position_imposed);
  void SubstituteSymbolNameForANode(std::uint32_t id, const char* symbol, const char* function_name,
                                    const char* material_reference);
  void DeleteNodeAndItsSons(std::uint32_t id);
  void Set_Female_Zones_Use_Rules(const T_Female_Zones_Rules& rule);
  void Set_Rectangular_Female_Zones_Use_Rules(const T_Rectangular_Zones_Rules& rule);
  void Set_Axial_Female_Zones_Use_Rules(const T_Axial_Zones_Rules& rule);
  void Set_Module_Width(unsigned width);
  void Set_Grid_Size_For_Door(unsigned x, unsigned y);
  void Define_Bib_To_Use(T_Bib_To_Use choice);

  // Allowed while the viewer runs.
  void AddTextInArbolin(std::uint32_t id, CFormatText* text, double x, double y);
  void ChangeLocationNameAndLabel(const char* location_name, const char* label);
  void Lock_Description_File(bool locked) { m_fileLocked = locked; }
  void Reset_All_Nodes_As_Not_Calculated();
  void UseSymbolLoadedFromFile(bool use);

  // Reading.
  std::uint32_t Root_Identifier();
  unsigned Number_Of_Nodes_In_Tree();
  std::uint32_t First_Child_Identifier(std::uint32_t id);
  std::uint32_t Next_Sibling_Identifier(std::uint32_t id);
  std::uint32_t Father_Identifier(std::uint32_t id);
  CString Name_Of_Symbol(std::uint32_t id);
  int X_Implantation(std::uint32_t id);
  int Y_Implantation(std::uint32_t id);
  unsigned Symbol_Length(std::uint32_t id);
  int Cumulated_Rotation(std::uint32_t id);
  int X_Position(std::uint32_t id);
  int Y_Position(std::uint32_t id);
  const CSym* Symbol(std::uint32_t id);
  CString material_reference(std::uint32_t id);
  CArbolinSymbolDescriptionExtension* Description_Extension(std::uint32_t id);
  const T_Female_Zones_Rules& fixation_election_rule(std::uint32_t id);
  const T_Rectangular_Zones_Rules& rectangular_fixation_rule(std::uint32_t id);
  const T_Axial_Zones_Rules& axial_fixation_rule(std::uint32_t id);
  T_Rotation_Value symbol_rotation(std::uint32_t id);
  T_Rotation_Value a_symbol_and_descendants_rotation(std::uint32_t id);
  void embedding_rectangle(std::uint32_t id, CRect& out);
  bool View_Is_Valid_For_Tree(unsigned view);
  const T_Female_Zones_Rules& female_Zones_Use_Rules() const { return m_female; }
  const T_Rectangular_Zones_Rules& rectangular_Female_Zones_Use_Rules() const { return m_rectangular; }
  const T_Axial_Zones_Rules& axial_Female_Zones_Use_Rules() const { return m_axial; }
  long EmbeddingRectTop(std::uint32_t id);
  long EmbeddingRectBottom(std::uint32_t id);
  long EmbeddingRectLeft(std::uint32_t id);
  long EmbeddingRectRight(std::uint32_t id);
  long PointMontageX(std::uint32_t id);
  long PointMontageY(std::uint32_t id);
  long GetLargeurVignette(const char* symbol);
  bool IsPlatineSurOssatureOuMontant(const char* symbol);
  bool IsPorteArmoire(const char* symbol);

  // Using the tree.
  CRect layout_rectangle();
  void Save(const char* path, bool unused);
  void Save(bool unused);
  void Draw(CDC* dc, void* handle, const CPoint& origin, float zoom, T_Pavesa_View_Type view, const CRect& clip,
            const CRect& unused);

  // The viewer (ArbolinViewer.cpp). With a parent the call returns once the
  // viewer runs, which posts "ARBOLINVIEWER_QUIT_MESSAGE" to the parent when
  // it ends; the caller then calls Release_Viewer. Without one the call
  // returns when the viewer has ended.
  void Display(HWND parent, T_View_Type view, bool screen);
  void Print(HWND parent, T_View_Type view);
  void Export(HWND parent, T_File_Format format, const char* file, int number);
  void Release_Viewer();

  // The viewer's command line: program, " /from H ", the operation, the
  // quoted layout file, a blank and the arguments.
  static std::string Viewer_Command_Line(std::uintptr_t window, const char* operation, const char* file,
                                         const std::string& arguments);
  static std::string Display_Arguments(T_View_Type view, bool screen);
  static std::string Print_Arguments(T_View_Type view);
  static std::string Export_Arguments(T_File_Format format, const char* file, int number);

  // State, for tests.
  CArbolinDescription* Description() const { return m_description.get(); }
  bool Viewer_Running() const { return m_viewerRunning; }
  bool Relayout_Needed() const { return m_relayout; }
  unsigned Module_Width() const { return m_moduleWidth; }
  unsigned Door_Grid_X() const { return m_doorGridX; }
  unsigned Door_Grid_Y() const { return m_doorGridY; }
  T_Bib_To_Use Bib_To_Use() const { return m_bibToUse; }

 private:
  void Prepare_Tree_For_User_Action(const char* caller, const char* path, bool save);
  void Layout();
  void Refuse_While_Viewer(const char* message) const;
  std::uint32_t Insert(int variant, T_Insertion_Location location, std::uint32_t reference, const char* symbol,
                       const char* function_name, const char* material_reference,
                       const T_Rectangular_Zones_Rules& rectangular, const T_Axial_Zones_Rules& axial, int x, int y,
                       unsigned length, T_Rotation_Value rotation, T_Rotation_Value descendants_rotation,
                       bool hidden, CArbolinSymbolDescriptionExtension* extension, bool position_imposed);
  void Invoke_Viewer(HWND parent, const char* operation, const std::string& arguments, const char* caller,
                     const char* exportFile);
  void Invoke_Viewer(const char* operation, const std::string& arguments, UINT failure, const char* caller,
                     const char* exportFile);
  void Begin_Viewer_Start(bool& guard, const char* caller);

  std::unique_ptr<CArbolinDescription> m_description;
  bool m_viewerRunning = false;
  bool m_relayout = false;
  bool m_fileLocked = false;
  T_Female_Zones_Rules m_female{};
  T_Rectangular_Zones_Rules m_rectangular{};
  T_Axial_Zones_Rules m_axial{};
  unsigned m_moduleWidth = 175;
  unsigned m_doorGridX = 500;
  unsigned m_doorGridY = 750;
  T_Bib_To_Use m_bibToUse = E_Use_Main_Bib;
};
