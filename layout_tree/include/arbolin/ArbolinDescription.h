#pragma once
// CArbolinDescription: the layout tree proper. Its root carries the sheet
// background, every other node a vignette; callers know nodes only by
// their identifiers. It lays the tree out (LayoutProcess.h) and keeps the
// layout rectangle, the texts attached to nodes and the sheet's texts.
#include "arbolin/ArbolinSymbol.h"
#include "arbolin/ArbolinTypes.h"
#include "arbolin/Tree.h"

#include <afx.h>
#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <vector>

class CArbolinBackground;
class CArbolinNodeText;
class CArbolinSymbol;
class CArbolinSymbolDescriptionExtension;
class CArbolinVignette;
class CFormatText;
class CSym;
class CArbolinDrawList;
class CArchive;
class CDC;

class CArbolinDescription {
 public:
  CArbolinDescription(char* label, char* location_name, CalqueOrientation orientation, char* logo,
                      char* local_library_path, char* second_text);
  CArbolinDescription(char* label, char* location_name, const char* background, char* logo,
                      char* local_library_path, char* second_text);
  // A tree read from a layout description file, or from an archive the
  // caller opened for loading (DescriptionFile.cpp).
  CArbolinDescription(const char* path, bool read_extensions);
  CArbolinDescription(CArchive& ar, bool read_extensions);
  virtual ~CArbolinDescription();
  CArbolinDescription(const CArbolinDescription&) = delete;
  CArbolinDescription& operator=(const CArbolinDescription&) = delete;

  // Nodes. The three rules are copied; the tree owns the extension from
  // the call on, also when the insertion is refused (it is deleted then).
  std::uint32_t Insert_Node(T_Insertion_Location location, std::uint32_t reference, const char* symbol,
                            const char* function_name, const char* material_reference,
                            const T_Female_Zones_Rules& female_rule, const T_Rectangular_Zones_Rules& rectangular_rule,
                            const T_Axial_Zones_Rules& axial_rule, int x, int y, unsigned length,
                            T_Rotation_Value rotation, T_Rotation_Value descendants_rotation, bool not_calculated,
                            CArbolinSymbolDescriptionExtension* extension, int implantation_x, int implantation_y,
                            bool calculated, bool displayed);
  void SubstituteSymbolNameForANode(std::uint32_t id, const char* symbol, const char* function_name,
                                    const char* material_reference);
  void DeleteNodeAndItsSons(std::uint32_t id);
  std::uint32_t root_identifier() const { return m_tree.identifier; }
  std::uint32_t first_child_identifier(std::uint32_t id);
  std::uint32_t next_sibling_identifier(std::uint32_t id);
  std::uint32_t father_identifier(std::uint32_t id);
  unsigned number_of_nodes();

  // Per-node queries.
  int X_Implantation(std::uint32_t id);
  int Y_Implantation(std::uint32_t id);
  unsigned Symbol_Length(std::uint32_t id);
  int Cumulated_Rotation(std::uint32_t id);
  CArbolinSymbolDescriptionExtension* Description_Extension(std::uint32_t id);
  int X_Position(std::uint32_t id);
  int Y_Position(std::uint32_t id);
  const CSym* Symbol(std::uint32_t id);
  const T_Female_Zones_Rules& fixation_election_rule(std::uint32_t id);
  const T_Rectangular_Zones_Rules& rectangular_fixation_rule(std::uint32_t id);
  const T_Axial_Zones_Rules& axial_fixation_rule(std::uint32_t id);
  T_Rotation_Value symbol_rotation(std::uint32_t id);
  T_Rotation_Value a_symbol_and_descendants_rotation(std::uint32_t id);
  CString Name_Of_Symbol(std::uint32_t id);
  CString material_reference(std::uint32_t id);
  bool must_not_been_calculated(std::uint32_t id);
  bool must_not_been_displayed(std::uint32_t id);
  void embedding_rectangle(std::uint32_t id, CRect& out);

  // The layout description file (version 7 written, 2 to 7 read).
  static constexpr std::uint32_t the_description_version = 7;
  virtual void Serialize(CArchive& ar, bool read_extensions);
  void Save();
  void Save(const char* path);

  // Drawing (DescriptionDrawing.cpp): at an origin and zoom; a whole sheet
  // into an area, optionally fitted into a target.
  static const float the_ratio_to_apply_for_scheme_insertion;
  virtual void Draw(CDC* dc, void* handle, const CPoint& origin, float zoom, unsigned view, const CRect& clip,
                    const CRect& unused);
  virtual void Draw(CDC* dc, void* handle, unsigned view, const CRect& area, bool fit, const CRect& target,
                    bool mode_one);
  bool is_valid_for_view(unsigned view);
  // The current draw list (tests); null when none is built.
  const CArbolinDrawList* Draw_List() const { return m_drawList.get(); }

  bool Layout(unsigned module_width, unsigned door_grid_x, unsigned door_grid_y, bool use_loaded_symbols);
  void Reset_All_Nodes_As_Not_Calculated();
  void AddTextInArbolin(std::uint32_t node, const CFormatText* text, double x, double y, int anchor_x,
                        int anchor_y);
  void get_page_rectangle(CRect& out);
  bool Orientation_Is_Landscape();
  void ChangeLocationNameAndLabel(const char* location_name, const char* label);
  void UseSymbolLoadedFromFile(bool use);

  bool BackgroundSymbolIsImposed() const { return m_backgroundImposed; }
  const CRect& layout_rectangle() const { return m_layoutRectangle; }
  const CString& full_file_name() const { return m_fileName; }
  bool is_saved() const { return m_saved; }
  bool is_layouted() const { return m_laidOut; }
  CalqueOrientation orientation() const { return m_orientation; }
  const CString& logo() const { return m_logo; }
  const CString& second_text() const { return m_secondText; }
  const CString& local_library_path() const { return m_localLibraryPath; }

  long GetLargeurVignette(const CString& symbol);
  bool IsPlatineSurOssatureOuMontant(const char* symbol);
  bool IsPorteArmoire(const char* symbol);

  // The process-wide default sheets, kept as copies.
  static void Set_Default_Portrait_Background(const char* name);
  static void Set_Default_Landscape_Background(const char* name);
  static const char* Get_Default_Portrait_Background();
  static const char* Get_Default_Landscape_Background();

  // The tree, for the layout process and the file.
  C_Tree& Tree() { return m_tree; }
  CArbolinBackground* Background() const;
  C_Node* Find_Node(std::uint32_t id);
  const std::vector<std::unique_ptr<CArbolinNodeText>>& Texts() const { return m_texts; }

 protected:
  std::uint32_t Insert_Root(const char* location_name, const char* label, const char* symbol, int x, int y,
                            CalqueOrientation orientation, const char* logo, const char* second_text);

 private:
  void Clear(CalqueOrientation orientation, const char* logo, const char* local_library_path,
             const char* second_text);
  std::uint32_t Insert_Not_A_Root(T_Insertion_Location location, const char* symbol, const char* function_name,
                                  std::uint32_t reference, bool not_calculated, CArbolinVignette* payload);
  C_Node* Existing_Node(std::uint32_t id, const char* operation);
  CArbolinVignette* Vignette_Of(std::uint32_t id, const char* operation);
  CArbolinSymbol* Payload_Of(std::uint32_t id, const char* operation);
  void AddTextToLayoutRectangle(CRect* rect);
  void Read(CArchive& ar, bool read_extensions);
  void Write(CArchive& ar);
  void Read_Library_Fields(CArchive& ar, std::uint32_t version);
  void Read_Nodes(CArchive& ar);
  void Write_File(const CString& path);
  CString Local_Library_Target() const;
  bool Build_Draw_List(unsigned view);
  void Draw_List_And_Texts(CArbolinSymbol::C_Drawing_Context& context);
  void DrawAllText(CArbolinSymbol::C_Drawing_Context& context);
  void Release_Libraries_After_Failed_Read(bool archive);

  CString m_fileName;
  bool m_saved = false;
  bool m_backgroundImposed = false;
  bool m_laidOut = false;
  CRect m_layoutRectangle;
  CalqueOrientation m_orientation = E_Undefined_Orientation;
  CString m_logo;
  CString m_secondText;
  CString m_localLibraryPath;
  C_Tree m_tree;
  // A local library path read from a file: used for reading only; a save
  // writes the library beside the new layout file.
  bool m_localLibraryFromFile = false;
  std::uint32_t m_version = the_description_version;  // of the file being read
  std::unique_ptr<CArbolinDrawList> m_drawList;  // none until a drawing builds it
  std::vector<std::unique_ptr<CArbolinNodeText>> m_texts;
};
