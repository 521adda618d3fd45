#pragma once
// Project files made by hand for the document's tests: the drawing part of
// a fresh document, records of the root and its children by format
// version, and a document on the sample library with a small tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "ArchiveBytes.h"
#include "PlannerTestSupport.h"
#include "SymbolTestSupport.h"
#include "app/DocVersion.h"
#include "app/TovrenCatalog.h"
#include "arbolin/BibInterfaceVisu.h"
#include "configurators/TovrenEnvelopeDlg1.h"
#include "controls/DialogDriver.h"
#include "arbolin/Arbolin.h"
#include "arbolin/ArbolinDescription.h"
#include "pavesa/Pavesa.h"
#include "bom/TovrenNomenclatureDoc.h"
#include "document/TovrenDoc.h"
#include "layout/TovrenLayout.h"
#include "symbols/BibInterface.h"
#include "symbols/SymbolWorksheet.h"
#include "tovreninterface/TovrenInterface.h"

namespace plannertest {

// A CSymbol record as a file of `version` holds it: the provider from -2
// on, the id and the accessories too.
inline Bytes SymbolRecordOf(int version, const std::string& name, const std::string& reference,
                            const std::string& label, long x, long y) {
  Bytes b;
  Append(b, name), Append(b, reference);
  if (version <= -2) Append(b, std::string("Quenor"));
  Append(b, label), Append(b, x), Append(b, y), Append(b, 0L);
  if (version <= -2) Append(b, long(ULVARN_ID_UNDEFINED)), Append(b, 0L);
  return b;
}

// The root worksheet as an object (its class new to the archive) on the
// page `page` at scale 0.1, without attributes, holding one device
// QDISJ1M labelled `label` at (100, 200).
inline Bytes RootObject(int version, const std::string& page, const std::string& label) {
  Bytes b;
  AppendNewClass(b, "CSymbolWorksheet", 2);
  Append(b, SymbolRecordOf(version, page, "Root", "", 0, 0));
  Append(b, 1L);
  AppendNewClass(b, "CSymbol", 2);
  Append(b, SymbolRecordOf(version, "QDISJ1M", "", label, 100, 200));
  AppendFloat(b, 0.1f);
  if (version <= -3) Append(b, 0L);
  return b;
}

// The header of a symbol-tree file: version, family, system type and, from
// -6 on, the Zelvor HS flag.
inline Bytes TreeHeader(int version, long family, long systemType, long hs) {
  Bytes b;
  Append(b, long(version)), Append(b, family), Append(b, systemType);
  if (version <= -6) Append(b, hs);
  return b;
}

// A document whose drawing was made as a new project's is; none of its
// frames or views exist.
class ProjectDoc : public CTovrenDoc {
 public:
  ProjectDoc() {
    m_bAutoDelete = FALSE;
    CBriselDoc::OnNewDocument();
  }
  // The drawing part alone, as the project file starts.
  Bytes DrawingPart() {
    return ArchiveBytes([this](CArchive& ar) { CBriselDoc::Serialize(ar); });
  }
  // A worksheet on `page` (attributes dropped, so that the records stay
  // small) with one device QDISJ1M labelled Q1 at (100, 200).
  void MakeTree(const char* page = "PgTovTaH") {
    auto* root = new CSymbolWorksheet(page, "Root", "");
    CAttributList& attributes = root->GetAttributes();
    for (POSITION pos = attributes.GetHeadPosition(); pos;) delete attributes.GetNext(pos);
    attributes.RemoveAll();
    GetLayout()->SetRoot(root);
    root->LoadFromLibrary();
    auto* device = new CSymbol("QDISJ1M", "", "Quenor", nullptr);
    device->SetLabel("Q1");
    GetLayout()->AddSymbol(root, device, 100, 200);
    device->LoadFromLibrary();
  }
  // The worksheet of MakeTree without its device, as a new project's
  // stands before anything is placed.
  void MakeEmptyTree() {
    MakeTree();
    CSymbolList& children = GetLayout()->GetRoot()->GetChildren();
    while (!children.IsEmpty()) delete children.RemoveHead();
  }
};

// The sample library and catalogue, a project folder, the message boxes
// forgotten and the version in force the current one.
class ProjectFiles : public SampleSymbols {
 protected:
  void SetUp() override {
    SampleSymbols::SetUp();
    OpenSample();
    CSymbolWorksheet::ResetAttributeCounter();
    folder = tvtest::Folder("projects");
  }
  void TearDown() override {
    CDocVersion::Set(CDocVersion::kCurrent);
    SampleSymbols::TearDown();
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  // A file of the drawing part and `rest`.
  std::string WriteProject(const std::string& name, const Bytes& rest) {
    ProjectDoc doc;
    Bytes bytes = doc.DrawingPart();
    Append(bytes, rest);
    WriteBytes(Path(name), bytes);
    return Path(name);
  }
  // The installation a mounting reads: the sample library, a data folder
  // and the catalogue tables of the text given, loaded into `catalog`.
  void InstallTables(const char* tables, CTovrenCatalog& catalog) {
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "BibDBPath", libraryPath_);
    SetString(HKEY_LOCAL_MACHINE, kMachineKey, "DataPath", tvtest::Folder("data"));
    const std::string path = tvtest::Folder("tables") + "/tables.ini";
    WriteFile(path, tables);
    catalog.Load(path.c_str());
  }
  std::string folder;
};

// Projects mounted on the sample library and catalogue: the envelope
// dialogs count their enclosures from 1 and find no answer another test
// left queued; the layout engine lets go of the library afterwards.
class MountedProjects : public ProjectFiles {
 protected:
  void SetUp() override {
    ProjectFiles::SetUp();
    CTovrenEnvelopeDlg1::ResetCounter();
    tv::ResetDialogDriver();
  }
  void TearDown() override {
    tv::ResetDialogDriver();
    CBib_InterfaceVisu::ResetState();
    ProjectFiles::TearDown();
  }
  // The catalogue tables of the project's families, read into catalog_.
  void InstallFamilies(const char* tables) {
    InstallTables(tables, catalog_);
    bFamilies_ = true;
  }
  // A document on an empty worksheet; of family 1 once families are
  // installed.
  std::unique_ptr<ProjectDoc> Project() {
    auto doc = std::make_unique<ProjectDoc>();
    doc->MakeEmptyTree();
    if (bFamilies_) {
      doc->SetFamilyId(1);
      doc->SetCatalog(&catalog_);
    }
    return doc;
  }

  CTovrenCatalog catalog_;

 private:
  bool bFamilies_ = false;
};

// The bill's references with their counts, lines of one reference added up.
inline std::map<std::string, int> BillLines(CTovrenDoc& doc) {
  std::map<std::string, int> lines;
  CTovrenNomenclatureDoc* bill = doc.GetBillOfMaterials();
  for (POSITION pos = bill->Items().GetHeadPosition(); pos;) {
    const CTovrenNomenclatureItem& item = bill->Items().GetNext(pos);
    lines[item.m_strReference.GetString()] += item.m_nCount;
  }
  return lines;
}

// The nodes below a node of a layout tree, one line each: symbol, material
// reference and where the layout put it, indented by depth.
inline void LayoutNodeLines(CArbolin& tree, std::uint32_t parent, int depth, std::ostream& out) {
  for (std::uint32_t id = tree.First_Child_Identifier(parent); id; id = tree.Next_Sibling_Identifier(id)) {
    out << std::string(2 * depth, ' ') << tree.Name_Of_Symbol(id).GetString() << " "
        << tree.material_reference(id).GetString() << " at " << tree.X_Implantation(id) << ","
        << tree.Y_Implantation(id) << "\n";
    LayoutNodeLines(tree, id, depth + 1, out);
  }
}

// The laid-out nodes that do not lie inside their enclosure (the nearest
// node above them whose symbol is a cabinet, category 1), one line each:
// symbol, material reference and their extent. An enclosure itself is
// measured against nothing.
inline void OutsideLines(CArbolin& tree, std::uint32_t parent, const CRect* enclosure, std::ostream& out) {
  for (std::uint32_t id = tree.First_Child_Identifier(parent); id; id = tree.Next_Sibling_Identifier(id)) {
    CRect extent;
    tree.embedding_rectangle(id, extent);
    const CRect r(std::min(extent.left, extent.right), std::min(extent.top, extent.bottom),
                  std::max(extent.left, extent.right), std::max(extent.top, extent.bottom));
    const CSym* symbol = tree.Symbol(id);
    const bool cabinet = symbol && GetCategory(symbol) == 1;
    if (!cabinet && enclosure &&
        (r.left < enclosure->left - 1 || r.top < enclosure->top - 1 || r.right > enclosure->right + 1 ||
         r.bottom > enclosure->bottom + 1))
      out << tree.Name_Of_Symbol(id).GetString() << " " << tree.material_reference(id).GetString() << " "
          << r.left << "," << r.top << " " << r.right << "," << r.bottom << "\n";
    OutsideLines(tree, id, cabinet ? &r : enclosure, out);
  }
}

// A ".vis" as the layout engine reads it back: its dimensions text, its
// number of nodes, the lines of the nodes below its root and those of the
// nodes outside their enclosure. The engine opens the library file
// itself: the planner lets go of it meanwhile, as it does for its own
// trees.
struct SLayoutTreeFile {
  std::string dimensions;
  std::size_t nodes = 0;
  std::string lines;
  std::string outside;
  CRect extent;  // the laid-out tree's, its texts included
};
inline SLayoutTreeFile ReadLayoutTree(const std::string& vis) {
  CBibInterface::Close(false);
  std::string path = vis;
  SLayoutTreeFile read;
  {
    CArbolin tree(path.data(), true, T_Female_Zones_Rules{0, 0, 0, 0}, T_Rectangular_Zones_Rules{0, 2},
                  T_Axial_Zones_Rules{2, 0});
    read.dimensions = tree.Description()->second_text();
    read.nodes = tree.Number_Of_Nodes_In_Tree();
    read.extent = tree.layout_rectangle();
    std::ostringstream lines;
    LayoutNodeLines(tree, tree.Root_Identifier(), 1, lines);
    read.lines = lines.str();
    std::ostringstream outside;
    OutsideLines(tree, tree.Root_Identifier(), nullptr, outside);
    read.outside = outside.str();
  }
  CBibInterface::Open();
  return read;
}

}  // namespace plannertest
