#pragma once
// The symbol model's test fixtures: the sample symbol library and the
// sample catalogue of the build, copied into the test's folder, with a log
// file of its own; and small libraries written by the test itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PlannerTestSupport.h"
#include "pelmic/LogFile.h"
#include "select/Connection.h"
#include "symbols/BibInterface.h"
#include "testsupport/TestEnv.h"
#include "vostic/TestLibrary.h"
#include "win32/WinMessageBox.h"

namespace plannertest {

constexpr const char* kLibraryPassword = "VORTAQ";

inline std::string CopyBuilt(const std::string& name, const std::string& folder) {
  const std::string path = tvtest::Folder(folder) + "/" + std::filesystem::path(name).filename().string();
  std::filesystem::copy_file(tvtest::BinaryDir() + "/data/" + name, path);
  return path;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A log file of the test's own.
class TestLog {
 public:
  TestLog() : path_(tvtest::Folder("log") + "/tovren.log") { CLogFile::SetFileName(path_.c_str()); }
  std::string Text() const { return ReadText(path_); }

 private:
  std::string path_;
};

// The sample library (not opened) and the sample catalogue as the current
// catalogue connection; the log in the test's folder.
class SampleSymbols : public ::testing::Test {
 protected:
  void SetUp() override {
    libraryPath_ = CopyBuilt("symbols.bdb", "bib");
    cataloguePath_ = CopyBuilt("catalogue.db", "catalogue");
    ASSERT_NE(Connect(nullptr, nullptr, cataloguePath_.data(), nullptr, const_cast<char*>("5.2.07")), 0);
    logPath_ = tvtest::Folder("log") + "/tovren.log";
    CLogFile::SetFileName(logPath_.c_str());
    tv::ResetMessageBoxes();
  }
  void TearDown() override {
    CBibInterface::Reset();
    ResetSelectConnections();
  }
  void OpenSample() { CBibInterface::Open(libraryPath_.c_str()); }
  std::string Log() const { return ReadText(logPath_); }

  std::string libraryPath_, cataloguePath_, logPath_;
};

// A library of the test's own symbols, opened; the sample catalogue
// connected (the symbols look their references up there).
class OwnSymbols : public SampleSymbols {
 protected:
  void Write(const std::vector<CCnctType>& types, const std::vector<CModel>& models,
             const std::vector<vostic::TestSymbol>& symbols) {
    ownPath_ = tvtest::Folder("own") + "/own.bdb";
    ASSERT_TRUE(vostic::WriteTestLibrary(ownPath_, kLibraryPassword, types, models, symbols));
    CBibInterface::Open(ownPath_.c_str());
  }
  std::string ownPath_;
};

}  // namespace plannertest
