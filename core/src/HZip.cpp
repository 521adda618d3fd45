/*
 * Wraps the zip library's two command structures, one for packing and one for unpacking. The
 * setters fill them, mostly both at once, and Zip or UnZip passes the matching one to the library.
 * The structures hold bare pointers into the object's own strings, so a string and its pointers
 * must change together, and a copied object must be pointed at its own strings.
 */
#include "pelmic/HZip.h"

namespace {

// The zip structure's option bit that a non-zero constructor option sets.
constexpr std::uint16_t kOptionBit = 0x8000;

}  // namespace

CHZip::CHZip(CString& archivePath, int option)
    : m_nOption(option), m_zipCmd{}, m_unzipCmd{}, m_nZipResult(0), m_nUnZipResult(0) {
  // Must come before the path is set, because it clears both structures, pointers included.
  FillCommands();
  SetZipFilePath(archivePath);
}

CHZip::CHZip(const CHZip& other)
    : m_csZipFilePath(other.m_csZipFilePath),
      m_nOption(other.m_nOption),
      m_zipCmd(other.m_zipCmd),
      m_unzipCmd(other.m_unzipCmd),
      m_nZipResult(other.m_nZipResult),
      m_nUnZipResult(other.m_nUnZipResult),
      m_csListFile(other.m_csListFile),
      m_csDestDirectory(other.m_csDestDirectory) {
  // The structures were copied bit for bit and still point into the other object's strings, which
  // may die first.
  PointAtOwnTexts(other);
}

CHZip& CHZip::operator=(const CHZip& other) {
  if (this == &other) return *this;
  m_csZipFilePath = other.m_csZipFilePath;
  m_nOption = other.m_nOption;
  m_zipCmd = other.m_zipCmd;
  m_unzipCmd = other.m_unzipCmd;
  m_nZipResult = other.m_nZipResult;
  m_nUnZipResult = other.m_nUnZipResult;
  m_csListFile = other.m_csListFile;
  m_csDestDirectory = other.m_csDestDirectory;
  PointAtOwnTexts(other);
  return *this;
}

void CHZip::PointAtOwnTexts(const CHZip& from) {
  // A pointer that was null in the source stays null, so a path never set is not turned into an
  // empty one.
  auto own = [](const char* theirs, const CString& mine) { return theirs ? mine.GetString() : nullptr; };
  m_zipCmd.zipFile = own(from.m_zipCmd.zipFile, m_csZipFilePath);
  m_unzipCmd.zipFile = own(from.m_unzipCmd.zipFile, m_csZipFilePath);
  m_zipCmd.listFile = own(from.m_zipCmd.listFile, m_csListFile);
  m_unzipCmd.listFile = own(from.m_unzipCmd.listFile, m_csListFile);
  m_unzipCmd.destination = own(from.m_unzipCmd.destination, m_csDestDirectory);
}

// Resets both structures to the defaults. The path pointers become null while the strings keep
// their texts, so after Initialize the paths must be set again before Zip or UnZip.
void CHZip::FillCommands() {
  m_zipCmd = ZIPCMDSTRUCT{};
  m_zipCmd.structSize = ZIPCMDSTRUCT_SIZE;
  m_zipCmd.function = ZIP_PACK_FILES;
  m_zipCmd.compFactor = 5;
  m_zipCmd.options = m_nOption ? kOptionBit : 0;

  m_unzipCmd = UNZIPCMDSTRUCT{};
  m_unzipCmd.structSize = UNZIPCMDSTRUCT_SIZE;
  m_unzipCmd.entryIndex = -1;
  m_unzipCmd.noDirectoryNames = 1;
  m_unzipCmd.recurse = 1;
}

void CHZip::Initialize() { FillCommands(); }

void CHZip::SetZipFilePath(CString& path) {
  m_csZipFilePath = path;
  // Taken after the assignment, since assigning may move the string's buffer.
  m_zipCmd.zipFile = m_csZipFilePath.GetString();
  m_unzipCmd.zipFile = m_csZipFilePath.GetString();
}

void CHZip::SetListFile(CString& path) {
  m_csListFile = path;
  m_zipCmd.listFile = m_csListFile.GetString();
  m_unzipCmd.listFile = m_csListFile.GetString();
}

void CHZip::SetDestDirectory(CString& path) {
  m_csDestDirectory = path;
  m_unzipCmd.destination = m_csDestDirectory.GetString();
}

void CHZip::SetZipFunction(int function) { m_zipCmd.function = function; }
void CHZip::SetUnZipFunction(int function) { m_unzipCmd.function = function; }
void CHZip::SetCompFactor(int factor) { m_zipCmd.compFactor = factor; }
void CHZip::SetOverWriteFlag(int overwrite) { m_unzipCmd.overwrite = overwrite; }

void CHZip::SetSilentMode(int silent) {
  m_zipCmd.quiet = silent;
  m_unzipCmd.quiet = silent;
}

void CHZip::SetRecurseFlag(int recurse) {
  m_zipCmd.recurse = recurse;
  m_unzipCmd.recurse = recurse;
}

void CHZip::SetDirectoryNameFlag(int keepNames) {
  // The structures hold the opposite sense: a non-zero keepNames clears the "no directory names"
  // field.
  m_zipCmd.noDirectoryNames = keepNames ? 0 : 1;
  m_unzipCmd.noDirectoryNames = keepNames ? 0 : 1;
}

void CHZip::SetZipSubOptions(WORD options) {
  m_zipCmd.subOptions = options;
  m_unzipCmd.subOptions = options;
}

int CHZip::Zip() {
  m_nZipResult = dzip(&m_zipCmd);
  // The library reports success as 0, the caller gets 1; the raw code stays in m_nZipResult.
  return m_nZipResult == 0 ? 1 : 0;
}

int CHZip::UnZip() {
  m_nUnZipResult = dunzip(&m_unzipCmd);
  return m_nUnZipResult == 0 ? 1 : 0;
}
