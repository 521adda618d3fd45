// The layout description file: writing version 7, reading versions 2 to 7,
// saving through a temporary file, and the reading constructors.
#include "arbolin/ArbolinDescription.h"

#include "PayloadRecords.h"
#include "arbolin/ArbolinBackground.h"
#include "arbolin/ArbolinNodeText.h"
#include "arbolin/ArbolinVignette.h"
#include "arbolin/BibInterfaceVisu.h"
#include "arbolin/DrawList.h"
#include "arbolin/Exceptions.h"

#include "vostic/Bib.h"

#include <win32/PathMap.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

using namespace arbolin;

namespace {

// The closing NUL is included, so the longest text has 254 bytes.
constexpr std::uint32_t kLongestText = 255;

// A folder of that name does not count as the file, and an error while looking gives false.
bool FileExists(const CString& path) {
  std::error_code error;
  return !path.IsEmpty() && std::filesystem::is_regular_file(tv::LinuxPath(path.GetString()), error);
}

// Stored paths come from Windows too: split at both separators.
std::size_t NameStart(const std::string& path) {
  // In "C:\plans\a.bdb" the last separator is at index 8, so the name starts at 9. Without a
  // separator it starts at 0: the folder is then empty and the whole path is the name.
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? 0 : slash + 1;
}

// The folder keeps its closing separator, so a name can be appended to it directly.
std::string FolderOf(const std::string& path) { return path.substr(0, NameStart(path)); }
std::string NameOf(const std::string& path) { return path.substr(NameStart(path)); }

void WriteString(CArchive& ar, const char* text) {
  // The count includes the NUL: an empty text is stored with length 1, "ab" with 3.
  WriteWord(ar, std::uint32_t(std::strlen(text) + 1));
  WriteText(ar, text);
}

// A length-prefixed string of at most `longest` bytes with its NUL.
std::string ReadString(CArchive& ar, std::uint32_t longest, const char* refusal) {
  // The length is checked before any of the text is read.
  const std::uint32_t length = ReadWord(ar);
  if (length > longest) ARBOLIN_THROW(X_File_Use, "%s", refusal);
  return ReadText(ar, length);
}

// A second tree shares the main library already open.
void OpenMainLibrary(const std::string& name) {
  if (CBib_InterfaceVisu::LockedBib() || CBib_InterfaceVisu::OpenedBib()) return;
  // Open_Bib() takes a writable path, hence the copy. A stored name whose file is gone is not an
  // error: the library is then looked for as if no name had been stored.
  std::string path = name;
  if (!name.empty() && FileExists(name.c_str())) {
    CBib_InterfaceVisu::Open_Bib(path.data());
    return;
  }
  CBib_InterfaceVisu::Open_Bib(nullptr);
}

// Writing and reading the extensions both go through here, and the stream does not say which node
// an extension belongs to. The two sides match only because the tree is walked in the same order.
void WalkPayloads(C_Node* root, const std::function<void(CArbolinSymbol&)>& body) {
  Walk(root, [&body](C_Node* node) {
    if (node->payload) body(*node->payload);
    return 0;
  });
}

}  // namespace

// ---------------------------------------------------------------- writing

void CArbolinDescription::Write(CArchive& ar) {
  // The order of the fields is the file's format, and Read() takes them back in this order. A
  // change here needs a new version number and a matching branch there.
  WriteWord(ar, the_description_version);
  WriteWord(ar, std::uint32_t(m_orientation));
  WriteString(ar, m_logo);
  WriteString(ar, m_secondText);
  WriteWord(ar, m_backgroundImposed ? 1 : 0);
  CBib* locked = CBib_InterfaceVisu::LockedBib();
  WriteWord(ar, locked ? 1 : 0);
  // A lent library comes before one opened here.
  CBib* library = locked ? locked : CBib_InterfaceVisu::OpenedBib();
  // The name and the word after it belong together: 0 marks the main library's name, 1 the path of
  // a local library.
  if (m_localLibraryPath.IsEmpty()) {
    const CString name = library ? library->GetBibName() : CString();
    WriteString(ar, name);
    WriteWord(ar, 0);
  } else {
    WriteString(ar, m_localLibraryPath);
    WriteWord(ar, 1);
  }
  // This throws when no main library is open, so a description cannot be written without one.
  CBib_InterfaceVisu::Serialize(ar);
  WriteWord(ar, m_laidOut ? 1 : 0);
  ar << std::int32_t(m_layoutRectangle.left) << std::int32_t(m_layoutRectangle.top)
     << std::int32_t(m_layoutRectangle.right) << std::int32_t(m_layoutRectangle.bottom);
  // The count includes the root. It has to equal the number of records written below, as the
  // reader relies on it to know where the texts begin.
  WriteWord(ar, number_of_nodes());
  Walk(&m_tree, [&ar](C_Node* node) {
    WriteWord(ar, node->depth);
    if (!node->payload) {
      // Kind 2 is a node without a payload, and nothing follows it. The reader expects it for the
      // root alone.
      WriteWord(ar, 2);
      return 0;
    }
    // The kind tells the reader which class to create, 1 for a dynamic vignette, whose record is
    // longer by its length.
    WriteWord(ar, CArbolinSymbol::Is_Dynamic_Symbol(node->payload->Symbol_Name()) ? 1 : 0);
    node->payload->Serialize(ar);
    return 0;
  });
  WriteWord(ar, std::uint32_t(m_texts.size()));
  for (auto& text : m_texts) text->Serialize(ar);
  // The extensions close the stream, so a reader that does not want them can simply stop before
  // them.
  WalkPayloads(&m_tree, [&ar](CArbolinSymbol& payload) { payload.Serialize_Extension(ar); });
}

// ---------------------------------------------------------------- reading

void CArbolinDescription::Read_Library_Fields(CArchive& ar, std::uint32_t version) {
  // These versions have no library fields, so nothing is read and the main library is found
  // without a stored name.
  if (version < 5) {
    OpenMainLibrary("");
    return;
  }
  m_backgroundImposed = ReadWord(ar) == 1;
  ReadWord(ar);  // whether a library was locked: the reader decides for itself
  const std::string name = ReadString(ar, 256, "CArbolinDescription::Serialize - library name is too long");
  // Version 5 stores a name without this word, and the name is then the main library's.
  const std::uint32_t local = version >= 6 ? ReadWord(ar) : 0;
  if (local != 1) {
    OpenMainLibrary(name);
    return;
  }
  // The stored place, else the library's name beside the file being read.
  // Either is only read from: a save writes the library beside its own file.
  std::string path = name;
  if (!FileExists(name.c_str())) {
    CFile* file = ar.GetFile();
    const std::string reading = file ? std::string(file->GetFilePath().GetString()) : std::string();
    // The folder comes from the file being read and the name from the stored path:
    // "D:\old\sym.bdb" read from "C:\plans\a.dat" gives "C:\plans\sym.bdb".
    path = FolderOf(reading) + NameOf(name);
  }
  m_localLibraryPath = path.c_str();
  // Tells Save() that this path came out of a file, so that it moves the library beside the layout
  // file first.
  m_localLibraryFromFile = true;
  // When neither place has the file the path is still kept, and only the loading is left out.
  if (!path.empty() && FileExists(path.c_str())) CBib_InterfaceVisu::LoadFromLocalBib(path.c_str());
  // The stored name was the local library's, so the main one is opened without it. It must be open
  // before the symbols are read, as CBib_InterfaceVisu::Serialize() requires it.
  OpenMainLibrary("");
}

void CArbolinDescription::Read_Nodes(CArchive& ar) {
  const std::uint32_t count = ReadWord(ar);
  // The root is part of the count, so even a tree without symbols has 1.
  if (count == 0) ARBOLIN_THROW(X_File_Use, "CArbolinDescription::Serialize : Bad number of tree nodes");
  const std::uint32_t rootDepth = ReadWord(ar), rootKind = ReadWord(ar);
  if (m_version >= 3 && rootKind == 2) {
    m_tree.Set_Node(&m_tree, nullptr);
  } else {
    if (rootDepth != 0) ARBOLIN_THROW(X_File_Use, "CArbolinDescription::Serialize : Depth error");
    // The record is read into a temporary background, and Insert_Root() then builds the real root
    // from its fields.
    CArbolinBackground background;
    background.Serialize(ar);
    Insert_Root(background.location_name, background.label, background.Symbol_Name(), background.X_Implantation,
                background.Y_Implantation, m_orientation, m_logo, m_secondText);
  }
  std::uint32_t previousDepth = 0, previous = m_tree.identifier;
  // The nodes come parents first, and the depth alone tells where each belongs. For depths 0, 1,
  // 2, 2, 1 the third node is a child of the second, the fourth follows the third, and the fifth
  // climbs back to follow the second.
  for (std::uint32_t i = 1; i < count; ++i) {
    const std::uint32_t depth = ReadWord(ar), kind = ReadWord(ar);
    // The class is chosen before the record is read, because the dynamic one reads an additional
    // length. The object is only a carrier: Insert_Node() gets its fields and it is dropped at the
    // end of the pass.
    std::unique_ptr<CArbolinVignette> scratch(kind == 1 ? new CArbolinDynamicVignette : new CArbolinVignette);
    scratch->Serialize(ar);
    const unsigned length = scratch->Length();
    T_Insertion_Location location = E_After_Node_In_Childs;
    std::uint32_t reference = previous;
    // One level down means a child of the node before. A jump of more than one level has no parent
    // to hang on and is refused.
    if (depth == previousDepth + 1) {
      location = E_Last_In_Childs;
    } else if (depth > previousDepth) {
      ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Serialize : bad node depth");
    } else if (depth < previousDepth) {
      C_Node* node = Find_Node(previous);
      if (!node || node == &m_tree) ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Serialize : Reference node");
      // Climbs from the previous node to its ancestor at the wanted depth, which becomes the
      // sibling to insert after. Reaching the root without a match means the depths are
      // inconsistent.
      C_Node* up = node->father;
      while (up && up != &m_tree && up->depth != depth) up = up->father;
      if (!up || up == &m_tree) ARBOLIN_THROW(X_Function_Use, "CArbolinDescription::Serialize : Reference node");
      reference = up->identifier;
    }
    T_Rotation_Value rotation = scratch->symbol_rotation;
    // Insertion turns a dynamic 90 into 270 again (terminals excepted).
    if (kind == 1 && rotation == E_Rotation_270 && std::strncmp(scratch->Symbol_Name(), "Terminal", 8) != 0)
      rotation = E_Rotation_90;
    // The identifier returned is the reference for the next record.
    previous = Insert_Node(location, reference, scratch->Symbol_Name(), scratch->function_name,
                           scratch->material_reference, scratch->fixation_election_rule,
                           scratch->rectangular_fixation_rule, scratch->axial_fixation_rule, scratch->X_Position,
                           scratch->Y_Position, length, rotation, scratch->a_symbol_and_descendants_rotation,
                           scratch->must_not_been_calculated, nullptr, scratch->X_Implantation,
                           scratch->Y_Implantation, scratch->calculated, !scratch->must_not_been_displayed);
    previousDepth = depth;
  }
}

void CArbolinDescription::Read(CArchive& ar, bool read_extensions) {
  m_backgroundImposed = false;
  m_version = ReadWord(ar);
  if (m_version < 2 || m_version > 7)
    ARBOLIN_THROW(X_File_Use, "CArbolinDescription::Serialize : Unknown file version");
  if (m_version >= 4) {
    m_orientation = CalqueOrientation(std::int32_t(ReadWord(ar)));
    m_logo = ReadString(ar, kLongestText, "CArbolinDescription::Serialize - logo is too long").c_str();
    if (m_version >= 7)
      m_secondText = ReadString(ar, kLongestText, "CArbolinDescription::Serialize - second text is too long").c_str();
  }
  Read_Library_Fields(ar, m_version);
  CBib_InterfaceVisu::Serialize(ar);
  // The flag and the rectangle are held back until the nodes and texts are in and are set at the
  // very end, so nothing done by the insertions can replace them. The four coordinates are in the
  // stream even when the flag is off.
  const std::uint32_t laidOut = ReadWord(ar);
  std::int32_t l = 0, t = 0, r = 0, b = 0;
  ar >> l >> t >> r >> b;
  Read_Nodes(ar);
  m_texts.clear();
  if (m_version >= 4) {
    const std::uint32_t count = ReadWord(ar);
    for (std::uint32_t i = 0; i < count; ++i) {
      CArbolinNodeText text;
      text.Serialize(ar);
      // The record names no node: the text keeps its absolute place.
      AddTextInArbolin(0xFFFFFFFF, text.text.get(), 0.0, 0.0, text.absolute_x, text.absolute_y);
    }
  }
  // The extensions are read only on request. They come last, so leaving them out disturbs nothing
  // before them.
  if (read_extensions) WalkPayloads(&m_tree, [&ar](CArbolinSymbol& payload) { payload.Serialize_Extension(ar); });
  m_laidOut = laidOut == 1;
  if (m_laidOut) m_layoutRectangle = CRect(l, t, r, b);
}

void CArbolinDescription::Serialize(CArchive& ar, bool read_extensions) {
  if (ar.IsStoring())
    Write(ar);
  else
    Read(ar, read_extensions);
}

// ---------------------------------------------------------------- saving

CString CArbolinDescription::Local_Library_Target() const {
  const std::string local = m_localLibraryPath.GetString();
  return (FolderOf(m_fileName.GetString()) + NameOf(local)).c_str();
}

// The whole stream goes to a temporary file beside the target, which
// replaces the target only once written: a failed save keeps the old file.
void CArbolinDescription::Write_File(const CString& path) {
  const std::string target = tv::LinuxPath(path.GetString());
  // The process number keeps two programs saving the same file from sharing one temporary. Being
  // in the same folder, it can be renamed onto the target without a copy.
  const std::string temporary = target + ".tmp" + std::to_string(getpid());
  try {
    CFile file(tv::WindowsPath(temporary).c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store, 4096);
    Serialize(ar, true);
    // Closed explicitly, archive before file, so that a fault while the last buffer is written is
    // raised here and keeps the rename from happening.
    ar.Close();
    file.Close();
  } catch (CException* e) {
    // A file or archive fault: the target is left as it was.
    e->Delete();
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    ARBOLIN_THROW(X_File_Use, "CArbolinDescription::Save : CFileException exception");
  } catch (...) {
    // Exceptions of other kinds, such as those thrown by Serialize(), pass through unchanged once
    // the temporary file is gone.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
  std::error_code error;
  std::filesystem::rename(temporary, target, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    ARBOLIN_THROW(X_File_Use, "CArbolinDescription::Save : CFileException exception");
  }
}

void CArbolinDescription::Save() {
  // Set again only after the last step, so an exception anywhere below leaves the description
  // marked as unsaved.
  m_saved = false;
  if (m_localLibraryFromFile && !m_localLibraryPath.IsEmpty()) {
    // Never written where a file said: beside the layout file instead.
    m_localLibraryPath = Local_Library_Target();
    m_localLibraryFromFile = false;
    // The local library open now is the one that was read from, so its object is dropped before
    // the new place is used.
    CBib_InterfaceVisu::Close_Local_Bib(true);
  }
  if (!m_localLibraryPath.IsEmpty()) {
    // A path of 255 bytes is stored as 256 with its NUL, exactly the limit Read_Library_Fields()
    // accepts.
    if (m_localLibraryPath.GetLength() > 255)
      ARBOLIN_THROW(X_File_Use, "CArbolinDescription(the_local_bib_path) name too long");
    // Open_Local_Bib() reuses an existing object whatever its path, so one made for another path
    // has to be deleted here.
    if (CBib_InterfaceVisu::LocalBibPath() != m_localLibraryPath) CBib_InterfaceVisu::Close_Local_Bib(true);
    // With an unchanged path the object is only closed: SaveToLocalBib() opens the same file
    // through its own object, and the kept one is reopened afterwards.
    CBib_InterfaceVisu::Close_Local_Bib(false);
    CBib_InterfaceVisu::SaveToLocalBib(m_localLibraryPath);
    CBib_InterfaceVisu::Open_Local_Bib();
  }
  Write_File(m_fileName);
  m_saved = true;
}

void CArbolinDescription::Save(const char* path) {
  // The length is checked before the name is stored, so a refused call leaves the former file name
  // in place.
  if (path && std::strlen(path) > 255) ARBOLIN_THROW(X_Memory_Use, "CArbolinDescription::Save : Too long file name");
  m_fileName = path ? path : "";
  Save();
}

// ---------------------------------------------------------------- reading constructors

void CArbolinDescription::Release_Libraries_After_Failed_Read(bool archive) {
  // The order matters: the nodes point to symbols, and the symbols were made on the libraries, so
  // nodes go first, then symbols, then libraries.
  m_tree.Destroy_Children();
  m_texts.clear();
  delete m_tree.payload;
  m_tree.payload = nullptr;
  CBib_InterfaceVisu::Delete_Local_Symbols_Lists();
  // The call above does nothing while a library is lent, so the local library is closed separately
  // here.
  CBib_InterfaceVisu::Close_Local_Bib(true);
  // An archive that failed to load also gives the lent library back. After a failed file read it
  // stays lent, and Close_Bib() then leaves it alone.
  if (archive) CBib_InterfaceVisu::Unlock_Bib();
  CBib_InterfaceVisu::Close_Bib(true);
}

CArbolinDescription::CArbolinDescription(const char* path, bool read_extensions) {
  // An inverted rectangle, each edge at the far end of its range, with y pointing up. The first
  // real rectangle merged by minimum and maximum replaces all four edges. The lowest value is
  // written as a subtraction because 2147483648 does not fit an int.
  m_layoutRectangle = CRect(2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647);
  m_tree.Restart_Identifiers();
  // The name checks stand before the try block, so a bad name leaves the open libraries untouched.
  if (!path || !*path) ARBOLIN_THROW(X_File_Use, "CArbolinDescription(file) - empty name");
  if (std::strlen(path) > 255) ARBOLIN_THROW(X_File_Use, "CArbolinDescription(file) name too long");
  try {
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error))
      ARBOLIN_THROW(X_File_Use, "CArbolinDescription(file) - can not open %s", path);
    CArchive ar(&file, CArchive::load, 4096);
    Serialize(ar, read_extensions);
    ar.Close();
    file.Close();
  } catch (...) {
    // A constructor that throws gets no destructor call, so whatever was read or opened so far has
    // to be released here.
    Release_Libraries_After_Failed_Read(false);
    throw;
  }
  m_fileName = path;
  // Later lookups go to the cache and the library again, not to the symbols that came with the
  // stream.
  CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(false);
  m_saved = true;
}

CArbolinDescription::CArbolinDescription(CArchive& ar, bool read_extensions) {
  m_layoutRectangle = CRect(2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647);
  m_tree.Restart_Identifiers();
  // Also checked before the try block: an archive opened for writing is refused without touching
  // the libraries.
  if (ar.IsStoring()) ARBOLIN_THROW(X_File_Use, "CArbolinDescription(archive) - archive is storing");
  m_fileName = "UNKNOWN";
  try {
    Serialize(ar, read_extensions);
  } catch (...) {
    Release_Libraries_After_Failed_Read(true);
    throw;
  }
  // There is no real path to save to, so the name is only a marker, and the description is not
  // marked as saved.
  m_fileName = "FROM ARCHIVE";
  CBib_InterfaceVisu::Use_Symbols_Loaded_From_File(false);
}
