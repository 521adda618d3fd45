/*
 * Passes a finished mail on in one of two ways, chosen by text values in the current user's
 * registry. HandOver looks for a mail command first and for an outbox folder second. The command
 * gets the mail as its standard input, and its exit code decides the result; the outbox gets an
 * .eml file that takes its final name once it is fully written. Outcomes are reported as MAPI
 * codes, and the one state kept between calls is the counter in the file names.
 */
#include "MailHandover.h"

#include "win32/PathMap.h"
#include "win32/WinProcess.h"
#include "win32/WinRegistry.h"
#include "win32/WinText.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tvmapi {
namespace {

std::string ReadSetting(const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  char data[4096] = {};
  // One byte is held back for an end zero. A longer value makes the query fail, and like the other
  // failures here that reads as not set.
  DWORD size = sizeof data - 1;
  DWORD type = 0;
  const LONG status = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(data), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  // A stored "abc" may count its end zero, giving a size of 4; strnlen cuts it back to 3.
  return std::string(data, strnlen(data, size));
}

// Local submission takes lines ended by a line feed alone.
std::string WithLineFeeds(const std::string& mailCrLf) {
  std::string text;
  text.reserve(mailCrLf.size());
  // "a\r\nb" becomes "a\nb"; a "\r" without "\n" after it stays.
  for (size_t i = 0; i < mailCrLf.size(); ++i)
    if (!(mailCrLf[i] == '\r' && i + 1 < mailCrLf.size() && mailCrLf[i + 1] == '\n')) text += mailCrLf[i];
  return text;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The mail in an unlinked temporary file, ready to be the command's input.
int MailAsInput(const std::string& mail) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tvmapi-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return -1;
  // The file lives on through its descriptors and vanishes with the last one, even if the process
  // dies.
  unlink(pattern.c_str());
  // Back to the start, because the child shares the file offset and would otherwise read nothing.
  if (!WriteAll(fd, mail) || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The command is split into its arguments as a command line is, and the
// program started with them directly: no shell sees the text.
ULONG RunMailCommand(const std::string& ansiCommand, const std::string& mail) {
  std::vector<std::string> args = tv::SplitCommandLine(ansiCommand);
  if (args.empty() || args[0].empty()) return MAPI_E_FAILURE;
  for (std::string& arg : args) arg = tv::AnsiToUtf8(arg);
  // A name with a separator is a path and is converted; a bare name stays as it is, for
  // posix_spawnp to look up in PATH.
  if (args[0].find_first_of("\\/") != std::string::npos) args[0] = tv::LinuxPath(tv::Utf8ToAnsi(args[0]));
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const int input = MailAsInput(mail);
  if (input < 0) return MAPI_E_FAILURE;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input);
  if (error != 0) return MAPI_E_FAILURE;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return MAPI_E_FAILURE;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

std::string OutboxFileName() {
  // Two mails of one process in the same second differ by this counter alone; it is atomic so that
  // two threads cannot draw the same number.
  static std::atomic<unsigned> counter{0};
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[96];
  std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d-%d-%u.eml", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(getpid()),
                counter++);
  return name;
}

// Written under a temporary name and renamed, so that whoever collects the
// outbox never sees half a mail; an existing mail is never replaced.
ULONG WriteToOutbox(const std::string& ansiFolder, const std::string& mail) {
  const std::string folder = tv::LinuxPath(ansiFolder);
  mkdir(folder.c_str(), 0700);
  const std::string target = folder + "/" + OutboxFileName();
  const std::string part = target + ".part";
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd < 0) return MAPI_E_ATTACHMENT_WRITE_FAILURE;
  const bool written = WriteAll(fd, mail) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  // link fails when the target exists, where rename would replace it.
  if (!written || !closed || link(part.c_str(), target.c_str()) != 0) {
    unlink(part.c_str());
    return MAPI_E_ATTACHMENT_WRITE_FAILURE;
  }
  unlink(part.c_str());
  return SUCCESS_SUCCESS;
}

}  // namespace

// A command that fails gives back its error; the outbox is not tried in its place.
ULONG HandOver(const std::string& mailCrLf) {
  const std::string command = ReadSetting(kMailCommandValue);
  if (!command.empty()) return RunMailCommand(command, WithLineFeeds(mailCrLf));
  const std::string outbox = ReadSetting(kOutboxValue);
  if (!outbox.empty()) return WriteToOutbox(outbox, mailCrLf);
  return MAPI_E_LOGIN_FAILURE;
}

}  // namespace tvmapi
