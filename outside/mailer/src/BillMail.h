#pragma once
// The mail stand-in's work: a bill of materials text checked, then handed
// as an unsent mail with the text attached to the desktop's mail composer,
// or kept as a draft (.eml) when there is none. See README.md.
#include <string>
#include <vector>

namespace mailvek {

// Exit codes of the program.
enum ExitCode : int {
  kHandedOn = 0,
  kUsage = 2,
  kNotABill = 3,
  kNotHandedOn = 4,
};

// Whether the bytes are a bill text: "Version5.0", then lines of eight
// tab-separated fields whose first two are whole numbers.
bool IsBillText(const std::string& bytes);

// The folder of the drafts: $MAILVEK_DRAFTS, else
// $XDG_DATA_HOME/tovren/mail-drafts, else ~/.local/share/tovren/mail-drafts.
std::string DraftFolder();

// The draft's text: an unsent mail (X-Unsent: 1) with subject "Stykkliste"
// and the bill attached as "name" (Windows-1252 text, base64).
std::string ComposeDraft(const std::string& bill, const std::string& name, const std::string& boundary);

// The draft written into the folder (made when missing); its path, or
// empty when it could not be written.
std::string SaveDraft(const std::string& folder, const std::string& bill, const std::string& name);

// The composer found in PATH ("xdg-email"), empty when there is none.
std::string FindComposer();

// The program (arguments[0], a path) started with the argument vector,
// never through a shell, and waited for; its exit code, -1 when it could
// not be started or did not exit.
int RunAndWait(std::vector<std::string> arguments);

// The composer on the file; its exit code.
int RunComposer(const std::string& composer, const std::string& file);

// The whole program on its arguments (after its own name).
int Run(const std::vector<std::string>& arguments);

}  // namespace mailvek
