/*
 * Saves a window's picture as a PNG in the temp directory, then copies it to /tmp/pngs-frames,
 * creating that directory first and replacing an earlier picture of the same name.
 */
#include "FramesTestSupport.h"

#include <display/Headless.h>
#include <win32/PathMap.h>

#include <filesystem>

void SaveFramePng(HWND hWnd, const std::string& name) {
  char temp[MAX_PATH] = {};
  GetTempPath(MAX_PATH, temp);
  const std::string local = tv::LinuxPath(std::string(temp) + name + ".png");
  tv::headless::SaveWindowPng(hWnd, local.c_str());
  std::filesystem::create_directories("/tmp/pngs-frames");
  std::filesystem::copy_file(local, "/tmp/pngs-frames/" + name + ".png",
                             std::filesystem::copy_options::overwrite_existing);
}
