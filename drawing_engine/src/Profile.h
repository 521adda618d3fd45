#pragma once
// The profile "KZQ.INI" of the installation's data folder.
#include "Engine.h"

#include <string>

namespace grafex {

// The profile's path, empty when no data folder is known.
std::string ProfilePath();
// Reads the profile over the current container's header; a missing key (or
// file) keeps the field's value.
void ReadProfileDefaults();
// Writes every key from the current container's header; false when there is
// no data folder or a write fails.
bool WriteProfile();
void ResetProfileFolder();

}  // namespace grafex
