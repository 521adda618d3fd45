#pragma once
// The project-file format version in force: -6 (the current format) except
// while a project file and its ".dat" are read, when it is the version read.
// Every Serialize of the project's classes reads its record by it. The
// application object holds it; it lives here so that the symbol model can
// read it without an application (tests, tools).
class CDocVersion {
 public:
  static constexpr int kCurrent = -6;

  static int Get();
  static void Set(int nVersion);
};

// Sets the version in force for a scope and puts the current format back.
class CScopedDocVersion {
 public:
  explicit CScopedDocVersion(int nVersion) { CDocVersion::Set(nVersion); }
  ~CScopedDocVersion() { CDocVersion::Set(CDocVersion::kCurrent); }
  CScopedDocVersion(const CScopedDocVersion&) = delete;
  CScopedDocVersion& operator=(const CScopedDocVersion&) = delete;
};
