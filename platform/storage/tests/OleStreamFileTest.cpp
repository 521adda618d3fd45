/*
 * Drives COleStreamFile through one stream of a fresh storage, checking that writing, seeking,
 * truncating, reopening and failing behave as the CFile interface promises.
 */
#include "storage/OleStreamFile.h"

#include "testsupport/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace ole_stream_file_test {

namespace {

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

TEST(OleStreamFile, FileInterfaceOverAStream) {
  const std::string path = tvtest::Folder("ole") + "/s.stg";
  IStorage* root = nullptr;
  ASSERT_EQ(StgCreateDocfile(Wide(path).c_str(), 0x11012, 0, &root), S_OK);

  COleStreamFile file;
  ASSERT_TRUE(file.CreateStream(root, "Data", 0x1011));
  file.Write("hello world", 11);
  EXPECT_EQ(file.GetLength(), 11u);
  // Offset 6 is the "w" of "hello world". The zeroed buffer ends the five bytes read, so they
  // compare as a string.
  file.Seek(6, CFile::begin);
  char buf[8] = {};
  EXPECT_EQ(file.Read(buf, 5), 5u);
  EXPECT_STREQ(buf, "world");
  file.SetLength(5);
  EXPECT_EQ(file.GetLength(), 5u);
  file.Close();

  CFileException error;
  EXPECT_FALSE(file.OpenStream(root, "Missing", 0x12, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  ASSERT_TRUE(file.OpenStream(root, "Data", 0x12));
  // Reading past the end gives what is there; seeking before the start throws.
  EXPECT_EQ(file.Read(buf, sizeof buf), 5u);
  // The position is 5 after the read, so -100 lands before the start. The handler checks and
  // deletes the exception object, then throws an int as proof that it ran.
  EXPECT_THROW(
      {
        try {
          file.Seek(-100, CFile::current);
        } catch (CFileException* e) {
          EXPECT_EQ(e->m_cause, CFileException::badSeek);
          e->Delete();
          throw 1;
        }
      },
      int);
  file.Close();
  root->Release();
}

}  // namespace ole_stream_file_test
