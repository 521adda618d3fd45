#pragma once
// The Linux path as the caller spelt it (see PathMap.h), for openers that
// try it before they match names without case.
#include <string>
#include <string_view>

namespace tv {

// What LinuxPath gives for a path whose every component exists as given,
// without looking at the disk. An opener that tries it first spares the
// look-up; only when nothing is there does the path need LinuxPath.
std::string LinuxPathAsGiven(std::string_view windowsPath);

}  // namespace tv
