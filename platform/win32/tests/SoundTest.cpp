// Wave sounds as callers rely on them: without a player there is no device
// and a sound that is found plays to nothing; with one it gets the wave.
#include <gtest/gtest.h>
#include <windows.h>

#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"
#include "win32/ByteIO.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tvtest::Slurp;

// Builds a very short wave file of 48 bytes: the RIFF size is 40 = 4 for WAVE, 8 + 16 for the
// format chunk and 8 + 4 for the data, without the 8 bytes of the RIFF header itself.
std::vector<BYTE> Wave() {
  std::vector<BYTE> w;
  tv::ByteWriter out(w);
  out.Bytes("RIFF", 4);
  out.U32(4 + 8 + 16 + 8 + 4);
  out.Bytes("WAVEfmt ", 8);
  out.U32(16);
  out.U16(1);      // PCM
  out.U16(1);      // mono
  out.U32(8000);   // samples per second
  out.U32(8000);   // bytes per second
  out.U16(1);      // block align
  out.U16(8);      // bits per sample
  out.Bytes("data", 4);
  out.U32(4);
  // Four samples at 0x80, the middle of unsigned 8-bit sound, which is silence.
  out.U32(0x80808080);
  return w;
}

TEST(Sound, WithoutAPlayerThereIsNoDeviceAndSoundsPlayToNothing) {
  unsetenv("TOVREN_SOUND_PLAYER");
  EXPECT_EQ(waveOutGetNumDevs(), 0u);
  const auto wave = Wave();
  const std::string file = tvtest::Folder("snd") + "/ding.wav";
  // The temporary stream is closed at the end of the statement, so the file is whole before it is
  // played.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(wave.size()));
  // The size field claims 0x7FFFFFFF bytes, but the image ends after 12.
  const std::string junk = "RIFF\xFF\xFF\xFF\x7FWAVE";
  struct Case {
    const char* what;
    LPCSTR sound;
    DWORD flags;
    BOOL expected;
  };
  // SND_NODEFAULT makes the difference between the two missing files: without it the default sound
  // stands in and the call succeeds.
  const std::vector<Case> cases = {
      {"image in memory", reinterpret_cast<LPCSTR>(wave.data()), SND_MEMORY | SND_NODEFAULT, TRUE},
      {"file", file.c_str(), SND_FILENAME | SND_NODEFAULT | SND_ASYNC, TRUE},
      {"missing file", "ingen.wav", SND_FILENAME | SND_NODEFAULT, FALSE},
      {"missing file, default sound", "ingen.wav", SND_FILENAME, TRUE},
      {"damaged image", junk.c_str(), SND_MEMORY | SND_NODEFAULT, FALSE},
      {"missing resource", MAKEINTRESOURCE(4711), SND_RESOURCE | SND_ASYNC | SND_NODEFAULT, FALSE},
      {"stop", nullptr, 0, TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(PlaySound(c.sound, nullptr, c.flags), c.expected) << c.what;
  EXPECT_TRUE(sndPlaySound(file.c_str(), SND_NODEFAULT));
}

TEST(Sound, APlayerCommandIsTheDeviceAndGetsTheWave) {
  const std::string folder = tvtest::Folder("player");
  const std::string script = folder + "/player.sh", heard = folder + "/heard.wav";
  // The player is called with the wave file as its first argument and keeps a copy.
  std::ofstream(script) << "#!/bin/sh\ncp \"$1\" \"" << heard << "\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  setenv("TOVREN_SOUND_PLAYER", script.c_str(), 1);
  EXPECT_EQ(waveOutGetNumDevs(), 1u);
  const auto wave = Wave();
  // SND_SYNC returns after the player is done, so the copy can be read at once.
  EXPECT_TRUE(PlaySound(reinterpret_cast<LPCSTR>(wave.data()), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT));
  EXPECT_EQ(Slurp(heard), std::string(wave.begin(), wave.end()));
  unsetenv("TOVREN_SOUND_PLAYER");
}

}  // namespace
