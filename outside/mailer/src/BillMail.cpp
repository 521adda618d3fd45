// The bill text's check, the draft and the hand-over to the composer.
#include "BillMail.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "win32/PathMap.h"
#include "win32/WinText.h"

extern char** environ;

namespace mailvek {

namespace {

constexpr const char* kFirstLine = "Version5.0";
constexpr int kFieldsPerLine = 8;
constexpr const char* kSubject = "Stykkliste";
// A multiple of four, because a line grows by four digits at a time: 19 groups, or 57 bytes, fill
// it exactly, and no line passes the 76 characters MIME allows.
constexpr size_t kBase64Line = 76;

// A line end after the last line adds no empty line, so a text may end with or without one. An
// empty line in between is kept and makes IsBillText refuse the text.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Takes "0" and "-1" but not "", "-" or "+1". The digits are not converted, so a long number
// cannot overflow.
bool IsWholeNumber(const std::string& text) {
  size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  return text.find_first_not_of("0123456789", start) == std::string::npos;
}

bool IsBillLine(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  // getline gives no field after a final tab: "a\tb\t" yields two. The empty last one is added
  // here, so that the count is the number of tabs plus one.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields.size() == kFieldsPerLine && IsWholeNumber(fields[0]) && IsWholeNumber(fields[1]);
}

std::string Base64Lines(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out, line;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bytes.size() - i);
    unsigned long group = 0;
    // Missing bytes count as zero. "Hi" gives the group 0x486900 with n = 2, so three digits and
    // one "=" follow: "SGk=". The cast keeps a byte such as 0xE5 from being sign-extended over the
    // earlier ones.
    for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
    for (size_t k = 0; k < 4; ++k) line += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
    if (line.size() >= kBase64Line) out += line + "\r\n", line.clear();
  }
  if (!line.empty()) out += line + "\r\n";
  return out;
}

std::string DateHeader() {
  char text[64];
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &parts);
  return text;
}

// The base64 digits hold no "_", so a line of the attachment cannot be taken for the boundary.
std::string NewBoundary() { return "=_Mailvek_" + std::to_string(getpid()) + "_" + std::to_string(std::time(nullptr)); }

std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// The planner hands its own form of the path: Windows-1252 with "\".
std::string HostPath(const std::string& argument) { return tv::LinuxPath(tv::Utf8ToAnsi(argument)); }

}  // namespace

bool IsBillText(const std::string& bytes) {
  const std::vector<std::string> lines = Lines(bytes);
  if (lines.empty() || lines[0] != kFirstLine) return false;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (!IsBillLine(lines[i])) return false;
  }
  return true;
}

std::string DraftFolder() {
  // A variable that is set but empty counts as unset, here and for XDG_DATA_HOME.
  if (const char* folder = std::getenv("MAILVEK_DRAFTS"); folder && *folder) return folder;
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/tovren/mail-drafts";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/tovren/mail-drafts";
}

std::string ComposeDraft(const std::string& bill, const std::string& name, const std::string& boundary) {
  std::string mail;
  mail += "X-Unsent: 1\r\n";
  mail += "Date: " + DateHeader() + "\r\n";
  mail += std::string("Subject: ") + kSubject + "\r\n";
  mail += "MIME-Version: 1.0\r\n";
  mail += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
  // Each part opens with "--" and the boundary, and an empty line divides its headers from its
  // body; without that line a mail reader would take the body for headers. The closing boundary
  // also ends in "--".
  mail += "--" + boundary + "\r\n";
  mail += "Content-Type: text/plain; charset=utf-8\r\n\r\n";
  mail += std::string(kSubject) + "\r\n\r\n";
  mail += "--" + boundary + "\r\n";
  mail += "Content-Type: text/plain; charset=windows-1252; name=\"" + name + "\"\r\n";
  mail += "Content-Transfer-Encoding: base64\r\n";
  mail += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
  mail += Base64Lines(bill);
  mail += "--" + boundary + "--\r\n";
  return mail;
}

std::string SaveDraft(const std::string& folder, const std::string& bill, const std::string& name) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  // The number tells drafts of the same process and second apart: the first ends in "-0.eml", the
  // next in "-1.eml". When all 1000 names are taken, the result is empty.
  for (int n = 0; n < 1000; ++n) {
    const std::string path = folder + "/" + kSubject + "-" + stamp + "-" + std::to_string(getpid()) + "-" +
                             std::to_string(n) + ".eml";
    if (std::filesystem::exists(path, error)) continue;
    std::ofstream out(path, std::ios::binary);
    out << ComposeDraft(bill, name, NewBoundary());
    // Closed before the test, because the last buffered bytes may fail to reach the file only now,
    // and that sets the stream's error state.
    out.close();
    return out ? path : std::string();
  }
  return "";
}

std::string FindComposer() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    const std::string candidate = folder + "/xdg-email";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

int RunComposer(const std::string& composer, const std::string& file) {
  return RunAndWait({composer, "--subject", kSubject, "--attach", file});
}

int RunAndWait(std::vector<std::string> arguments) {
  if (arguments.empty()) return -1;
  std::vector<char*> argv;
  // argv points into the strings of this copy, so the vector must not change until the program has
  // been started. argv[0] must be a path, since posix_spawn does not search PATH.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can break off the wait; waiting again keeps the exit code from being lost.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Run(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return kUsage;
  const std::string file = HostPath(arguments[0]);
  bool readable = false;
  const std::string bill = ReadAll(file, readable);
  if (!readable || !IsBillText(bill)) return kNotABill;
  if (const std::string composer = FindComposer(); !composer.empty()) {
    // Absolute, since a program behind the composer may work in another folder. Any result but 0,
    // even the -1 of a composer that could not start, leads on to the draft.
    if (RunComposer(composer, std::filesystem::absolute(file).string()) == 0) return kHandedOn;
  }
  // Without a composer, or when it refused, the mail waits as a draft.
  const std::string name = std::filesystem::path(file).filename().string();
  return SaveDraft(DraftFolder(), bill, name).empty() ? kNotHandedOn : kHandedOn;
}

}  // namespace mailvek
