#pragma once
// A recording sound player for the tests: the command that TOVREN_SOUND_PLAYER
// names copies each sound it gets to one file, which the test reads once
// the player (started asynchronously) has written it.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testsupport/SecondProcess.h"
#include "testsupport/TestEnv.h"

namespace ostreltest {

class SoundRecorder {
 public:
  SoundRecorder() : heard_(tvtest::Folder("player") + "/heard.wav") {
    const std::string script = tvtest::Folder("player") + "/player.sh";
    std::ofstream(script) << "#!/bin/sh\ncp \"$1\" \"" << heard_ << ".part\" && mv \"" << heard_ << ".part\" \""
                          << heard_ << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    command_ = script;
  }
  const std::string& command() const { return command_; }
  bool HeardAnything() const { return std::filesystem::exists(heard_); }
  // The sound played, waiting up to two seconds for the player.
  std::string Heard() const {
    for (int i = 0; i < 200 && !HeardAnything(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return tvtest::Slurp(heard_);
  }

 private:
  std::string heard_;
  std::string command_;
};

inline std::string FixtureBytes(const char* name) {
  return tvtest::Slurp(tvtest::SourceDir() + "/window_tools/tests/resources/" + name);
}

}  // namespace ostreltest
