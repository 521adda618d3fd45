/*
 * Tests the wrapper that fills one command structure for zipping and one for unzipping, and then
 * runs them. The first tests check the fields after construction, after the setters and after a
 * reset; the next checks that copies own their texts. The last two run real archives in test
 * folders, one with success and one with failure.
 */
#include "pelmic/HZip.h"

#include "CoreTestSupport.h"
#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

// Both structures must get the archive path from the one constructor argument. The option changes
// just the zip side, where 1 sets 0x8000.
TEST(HZip, InitialCommandStructures) {
  CString path = "C:\\tmp\\a.zip";
  for (int option : {0, 1}) {
    CHZip zip(path, option);
    const ZIPCMDSTRUCT& z = zip.GetZipCommand();
    const UNZIPCMDSTRUCT& u = zip.GetUnZipCommand();
    EXPECT_EQ(z.structSize, 188);
    EXPECT_EQ(z.function, 6);
    EXPECT_EQ(z.compFactor, 5);
    EXPECT_EQ(z.options, option ? 0x8000 : 0) << option;
    EXPECT_STREQ(z.zipFile, "C:\\tmp\\a.zip");
    EXPECT_EQ(z.listFile, nullptr);
    EXPECT_EQ(u.structSize, 142);
    EXPECT_EQ(u.function, 0);
    EXPECT_EQ(u.entryIndex, -1);
    EXPECT_EQ(u.noDirectoryNames, 1);
    EXPECT_EQ(u.recurse, 1);
    EXPECT_STREQ(u.zipFile, "C:\\tmp\\a.zip");
    EXPECT_EQ(u.destination, nullptr);
    EXPECT_EQ(zip.GetZipError(), 0);
    EXPECT_EQ(zip.GetUnZipError(), 0);
  }
}

TEST(HZip, SettersReachTheirStructures) {
  CString path = "a.zip", list = "*.txt", dest = "out";
  CHZip zip(path, 0);
  zip.SetListFile(list);
  zip.SetDestDirectory(dest);
  zip.SetSilentMode(1);
  zip.SetRecurseFlag(0);
  zip.SetZipSubOptions(0x1234);
  zip.SetCompFactor(9);
  zip.SetOverWriteFlag(1);
  zip.SetZipFunction(7);
  zip.SetUnZipFunction(3);
  // References, not copies: they are read again after SetDirectoryNameFlag and Initialize and must
  // show the new values.
  const ZIPCMDSTRUCT& z = zip.GetZipCommand();
  const UNZIPCMDSTRUCT& u = zip.GetUnZipCommand();
  EXPECT_STREQ(z.listFile, "*.txt");
  EXPECT_STREQ(u.listFile, "*.txt");
  EXPECT_STREQ(u.destination, "out");
  // One sum checks both flags: 2 means that each structure got its 1, and the 0 below that neither
  // kept a recurse flag.
  EXPECT_EQ(z.quiet + u.quiet, 2);
  EXPECT_EQ(z.recurse + u.recurse, 0);
  EXPECT_EQ(z.subOptions, 0x1234);
  EXPECT_EQ(u.subOptions, 0x1234);
  EXPECT_EQ(z.compFactor, 9);
  EXPECT_EQ(u.overwrite, 1);
  EXPECT_EQ(z.function, 7);
  EXPECT_EQ(u.function, 3);

  // The setter's sense is the reverse of the field's: asking for directory names with 1 clears
  // noDirectoryNames.
  zip.SetDirectoryNameFlag(1);
  EXPECT_EQ(z.noDirectoryNames, 0);
  EXPECT_EQ(u.noDirectoryNames, 0);
  zip.SetDirectoryNameFlag(0);
  EXPECT_EQ(z.noDirectoryNames, 1);
  EXPECT_EQ(u.noDirectoryNames, 1);

  // A reset drops the texts, the archive path included, and brings back the starting values:
  // function goes from 7 to 6 and the unzip recurse flag from 0 to 1.
  zip.Initialize();
  EXPECT_EQ(z.zipFile, nullptr);
  EXPECT_EQ(z.listFile, nullptr);
  EXPECT_EQ(u.destination, nullptr);
  EXPECT_EQ(z.function, 6);
  EXPECT_EQ(u.recurse, 1);
}

TEST(HZip, KeepsItsOwnCopiesOfTheTexts) {
  CString path = "first.zip", list = "*.txt", dest = "out";
  CHZip* original = new CHZip(path, 1);
  original->SetListFile(list);
  original->SetDestDirectory(dest);
  // Changing the caller's strings and, further down, deleting the source object would both show up
  // in the copies if these shared a buffer.
  path = "changed.zip";
  list = "changed";
  CHZip copy(*original);
  CString other = "other.zip";
  // Starts with another path and option 0, so the later checks prove that assignment replaced
  // both.
  CHZip assigned(other, 0);
  assigned = *original;
  delete original;
  for (const CHZip* zip : {&copy, &assigned}) {
    EXPECT_STREQ(zip->GetZipCommand().zipFile, "first.zip");
    EXPECT_STREQ(zip->GetUnZipCommand().zipFile, "first.zip");
    EXPECT_STREQ(zip->GetZipCommand().listFile, "*.txt");
    EXPECT_STREQ(zip->GetUnZipCommand().destination, "out");
    EXPECT_EQ(zip->GetZipCommand().options, 0x8000);
  }
  EXPECT_NE(copy.GetZipCommand().zipFile, assigned.GetZipCommand().zipFile);
}

// Three files match the pattern, one of them in a subfolder, and "skip.dat" does not, hence the
// count of 3. The large file has 70000 bytes, more than 16 bits can count.
TEST(HZip, ZipAndUnzipRoundTripWithTheFileCount) {
  const std::string src = tvtest::Folder("src");
  coretest::WriteFile(src + "/one.txt", "one");
  coretest::WriteFile(src + "/two.txt", std::string(70000, 't'));
  fs::create_directories(src + "/sub");
  coretest::WriteFile(src + "/sub/three.txt", "three");
  coretest::WriteFile(src + "/skip.dat", "not listed");

  CString archive = (tvtest::Folder("out") + "\\pack.zip").c_str();
  CString list = (src + "\\*.txt").c_str();
  CString dest = tvtest::Folder("unpacked").c_str();
  CHZip zip(archive, 0);
  zip.SetListFile(list);
  zip.SetRecurseFlag(1);  // the zip structure starts without recursion
  ASSERT_EQ(zip.Zip(), 1);
  EXPECT_EQ(zip.GetZipError(), 0);

  CHZip unzip(archive, 0);
  unzip.SetDestDirectory(dest);
  ASSERT_EQ(unzip.UnZip(), 1);
  EXPECT_EQ(unzip.GetUnZipError(), 0);
  EXPECT_EQ(unzip.GetUnZipFileCount(), 3);
  EXPECT_EQ(coretest::ReadFile(tvtest::Folder("unpacked") + "/two.txt"), std::string(70000, 't'));
  // No directory flag is set on this object, so the starting value applies and the file from "sub"
  // lands directly in the target folder.
  EXPECT_EQ(coretest::ReadFile(tvtest::Folder("unpacked") + "/three.txt"), "three") << "folder names left out";
  EXPECT_FALSE(fs::exists(tvtest::Folder("unpacked") + "/skip.dat"));
}

// The pattern matches nothing, so zipping fails, and unzipping the same archive name on the same
// object must fail too. Zip and unzip keep separate error codes.
TEST(HZip, ResultIsOneExactlyWhenTheErrorIsZero) {
  CString archive = (tvtest::Folder("out") + "/none.zip").c_str();
  CString list = (tvtest::Folder("empty") + "/*.txt").c_str();
  CHZip zip(archive, 0);
  zip.SetListFile(list);
  EXPECT_EQ(zip.Zip(), 0);
  EXPECT_EQ(zip.GetZipError(), ZE_NO_FILES);
  EXPECT_EQ(zip.UnZip(), 0);
  EXPECT_NE(zip.GetUnZipError(), 0);
  EXPECT_EQ(zip.GetUnZipFileCount(), 0);
}
