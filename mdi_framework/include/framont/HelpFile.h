// The installed help file of the frameworks' dialogs and drawing windows.
#pragma once

#include <string>

namespace framont {

// The help file under the installation folder (MainPath), in the
// platform's path form; empty, with a log line that begins with `who`,
// when no installation folder is set: a relative "\apps\vendix.CHM" would
// name a file of whatever folder is current.
std::string InstalledHelpFile(const char* who);

}  // namespace framont
