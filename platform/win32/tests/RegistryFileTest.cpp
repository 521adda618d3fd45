// The hive files behind the registry: their text, Windows-1252 through
// UTF-8, other processes' writes, and damaged files.
#include <windows.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>

namespace registry_file_test {

namespace {

namespace fs = std::filesystem;

const char kKey[] = "Software\\Quenor";

// The u8 literals hold UTF-8 bytes, as the hive file does, while the plain literals passed to the
// registry calls hold one byte per character. Nothing is converted here; the bytes are just viewed
// as char.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The folder is asked for at each call, so the path follows a change of the environment in the
// middle of a test.
std::string HivePath(const char* hive = "HKEY_CURRENT_USER") { return tv::RegistryFolder() + "/" + hive + ".reg"; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // Some tests remove the whole registry folder, so it has to be made again before the file can be
  // written.
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Opens the key if it exists and makes it otherwise, so tests also use it to get back to a key
// after a reset. The caller closes the handle.
HKEY Create(const char* subKey = kKey) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
  return key;
}

// The length is that of the string, zeros included, so a caller who wants a terminated text value
// has to put the '\0' in `bytes`. A null name sets the key's default value.
LONG Set(HKEY key, const char* name, DWORD type, const std::string& bytes) {
  return RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
}

LONG SetDword(HKEY key, const char* name, DWORD value) {
  return RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The value's bytes, or "<missing>".
std::string Get(HKEY key, const char* name) {
  // A value longer than this buffer makes the query fail and would also read as "<missing>"; the
  // longest one here is 256 bytes.
  BYTE data[1024];
  DWORD size = sizeof data;
  if (RegQueryValueEx(key, name, nullptr, nullptr, data, &size) != ERROR_SUCCESS) return "<missing>";
  return std::string(reinterpret_cast<const char*>(data), size);
}

DWORD GetDword(HKEY key, const char* name) {
  DWORD value = 0, size = sizeof value;
  EXPECT_EQ(RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), 0) << name;
  return value;
}

// Runs `work` in a child process and waits for it; the child's exit code.
template <typename Work>
int InChild(Work work) {
  const pid_t pid = fork();
  // _exit leaves without the exit handlers and without flushing output buffers copied from the
  // parent. A failed EXPECT in the child is not counted by the parent, so `work` has to report
  // through its result. A child ended by a signal gives -1.
  if (pid == 0) _exit(work() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RegistryFile, HiveIsRegedit4TextInUtf8) {
  HKEY key = Create();
  using namespace std::string_literals;
  ASSERT_EQ(Set(key, "Navn", REG_SZ, "Blåbær \"sitat\" C:\\data\0"s), 0);
  ASSERT_EQ(Set(key, nullptr, REG_SZ, "x\0"s), 0);
  ASSERT_EQ(SetDword(key, "Teller", 42), 0);
  ASSERT_EQ(Set(key, "Blob", REG_BINARY, "\x01\xff"s), 0);
  ASSERT_EQ(Set(key, "Sti", REG_EXPAND_SZ, "%T%\0"s), 0);
  ASSERT_EQ(Set(key, "Liste", REG_MULTI_SZ, "a\0b\0\0"s), 0);
  ASSERT_EQ(Set(key, "Kort", REG_SZ, "ab"), 0);  // no terminator: kept as bytes
  RegCloseKey(key);

  // Values stand in the order they were set, and the parent key gets a section of its own. The hex
  // lists show the closing zeros: "%T%" is 25,54,25,00. "Kort" has none and is written as hex(1),
  // since the quoted form stands for a terminated string, as "Navn" shows.
  EXPECT_EQ(ReadFile(HivePath()), Utf8(u8"REGEDIT4\n"
                                       u8"\n"
                                       u8"[HKEY_CURRENT_USER\\Software]\n"
                                       u8"\n"
                                       u8"[HKEY_CURRENT_USER\\Software\\Quenor]\n"
                                       u8"\"Navn\"=\"Blåbær \\\"sitat\\\" C:\\\\data\"\n"
                                       u8"@=\"x\"\n"
                                       u8"\"Teller\"=dword:0000002a\n"
                                       u8"\"Blob\"=hex:01,ff\n"
                                       u8"\"Sti\"=hex(2):25,54,25,00\n"
                                       u8"\"Liste\"=hex(7):61,00,62,00,00\n"
                                       u8"\"Kort\"=hex(1):61,62\n"));
}

TEST(RegistryFile, EveryByteRoundTripsThroughTheFile) {
  // The three sets split the bytes by what a text value can hold: zero would end a string, so it
  // appears in the binary value alone. The printable set includes the quote and the backslash,
  // which need escaping, and the controls include the line feed, which could break a line of the
  // file.
  std::string printable, controls, binary;
  for (int c = 0x20; c <= 0xFF; ++c) printable += static_cast<char>(c);
  for (int c = 0x01; c < 0x20; ++c) controls += static_cast<char>(c);
  for (int c = 0; c <= 0xFF; ++c) binary += static_cast<char>(c);
  // The euro sign is byte 0x80 in Windows-1252 but a control character in Latin-1, so this name
  // would not survive a plain Latin-1 conversion.
  const std::string name = "Ærlig €";
  HKEY key = Create("Software\\Quenor\\Særskilt");
  ASSERT_EQ(Set(key, name.c_str(), REG_SZ, printable + '\0'), 0);
  ASSERT_EQ(Set(key, "Kontroll", REG_SZ, controls + '\0'), 0);
  ASSERT_EQ(Set(key, "Binær", REG_BINARY, binary), 0);
  RegCloseKey(key);

  const std::string file = ReadFile(HivePath());
  EXPECT_NE(file.find(Utf8(u8"[HKEY_CURRENT_USER\\Software\\Quenor\\Særskilt]")), std::string::npos);
  EXPECT_NE(file.find(Utf8(u8"\"Ærlig €\"=\"")), std::string::npos);

  // With the state in memory dropped, the values below have to come from the file. The key and a
  // value name are then asked for in another case, Æ included.
  tv::ResetRegistry();
  key = Create("SOFTWARE\\QUENOR\\SÆRSKILT");
  EXPECT_EQ(Get(key, "ærlig €"), printable + '\0');
  EXPECT_EQ(Get(key, "Kontroll"), controls + '\0');
  EXPECT_EQ(Get(key, "Binær"), binary);
  RegCloseKey(key);
}

TEST(RegistryFile, WritesOfAnotherProcessAreSeenAndKept) {
  HKEY key = Create();
  ASSERT_EQ(SetDword(key, "FromParent", 1), 0);
  EXPECT_EQ(GetDword(key, "FromParent"), 1u);  // this process has read the hive

  ASSERT_EQ(InChild([] {
              HKEY child = Create();
              return SetDword(child, "FromChild", 2) == 0 && SetDword(child, "FromParent", 3) == 0;
            }),
            0);
  // The handle was opened before the child wrote, and it still has to show the new values without
  // being opened again.
  EXPECT_EQ(GetDword(key, "FromChild"), 2u);
  EXPECT_EQ(GetDword(key, "FromParent"), 3u);

  ASSERT_EQ(SetDword(key, "Later", 4), 0);  // written over the child's file, not over the old one
  tv::ResetRegistry();
  key = Create();
  EXPECT_EQ(GetDword(key, "FromChild"), 2u);
  EXPECT_EQ(GetDword(key, "Later"), 4u);
  RegCloseKey(key);
}

// The hive read before is not trusted past any change to its file, however
// it was made: written in place, replaced, removed, its folder made again,
// or written while a forked child (which shares the process's notices of
// change until it takes its own) read the registry.
TEST(RegistryFile, EveryChangeToTheFileIsSeenAtTheNextCall) {
  // Builds a whole hive file with the one value, as if another program had written it. The number
  // is eight hex digits, so 10 is written as dword:0000000a.
  const auto hive = [](DWORD value) {
    char text[128];
    std::snprintf(text, sizeof text, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quenor]\n\"Verdi\"=dword:%08lx\n",
                  static_cast<unsigned long>(value));
    return std::string(text);
  };
  const struct {
    const char* what;
    // The changes return nothing because ASSERT_EQ can only be used in a function returning void.
    // A failed one leaves just the lambda, and the test goes on.
    std::function<void(DWORD)> change;
    bool kept;  // the value is there afterwards
  } cases[] = {
      {"written in place",
       [&](DWORD v) {
         const std::string text = hive(v) + "\"Mer\"=\"x\"\n";
         // Writing through a descriptor to the existing file keeps its inode, so a check for a new
         // file under the name would not notice this change.
         const int fd = open(HivePath().c_str(), O_WRONLY);
         ASSERT_EQ(pwrite(fd, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
         close(fd);
       },
       true},
      {"replaced by another file", [&](DWORD v) {
         WriteFile(HivePath() + ".ny", hive(v));
         // The rename puts a different file under the hive's name in one step, without the old
         // file being written to.
         fs::rename(HivePath() + ".ny", HivePath());
       },
       true},
      {"removed", [&](DWORD) { fs::remove(HivePath()); }, false},
      {"its folder made again", [&](DWORD v) {
         // The folder itself is a new one afterwards, so whatever was tied to the old folder tells
         // nothing about the new file.
         fs::remove_all(tv::RegistryFolder());
         WriteFile(HivePath(), hive(v));
       },
       true},
      {"written while a child read the registry", [&](DWORD v) {
         // The file is changed before the child starts, so the child's read comes between the
         // change and this process's next look. That look must still find the new value.
         WriteFile(HivePath(), hive(v));
         ASSERT_EQ(InChild([] {
                     HKEY child = Create();
                     return RegQueryValueEx(child, "Verdi", nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
                   }),
                   0);
       },
       true},
  };
  DWORD value = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HKEY key = Create();
    ASSERT_EQ(SetDword(key, "Verdi", ++value), 0);
    EXPECT_EQ(GetDword(key, "Verdi"), value);  // read, and looked at, by this process
    // `value` goes up twice a round, so a stale read cannot pass: the first case stores 2 and
    // changes it to 3, the second stores 4 and changes it to 5.
    c.change(++value);
    if (c.kept) {
      EXPECT_EQ(GetDword(key, "Verdi"), value);
    } else {
      // The handle is still open, but its key went with the file. The next round's Create makes
      // the key again.
      EXPECT_EQ(RegQueryValueEx(key, "Verdi", nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
    }
    RegCloseKey(key);
  }
}

TEST(RegistryFile, ConcurrentWritersLoseNothing) {
  constexpr int kChildren = 4, kValues = 10;
  std::vector<pid_t> children;
  // The children are all started before the first is waited for, so that their writes can overlap.
  for (int c = 0; c < kChildren; ++c) {
    const pid_t pid = fork();
    if (pid == 0) {
      HKEY key = Create();
      bool ok = true;
      // Names do not collide between children: the first writes v0 to v9, the last v300 to v309.
      // Any count below 40 at the end therefore means that one writer overwrote another's change.
      for (int v = 0; v < kValues; ++v) ok = ok && SetDword(key, ("v" + std::to_string(c * 100 + v)).c_str(), v) == 0;
      _exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  HKEY key = Create();
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr),
            0);
  EXPECT_EQ(values, static_cast<DWORD>(kChildren * kValues));
  RegCloseKey(key);
}

// A value written as the hive already holds it changes nothing: the file
// stays the same one and the write waits for no writer holding the hive's
// lock. Any other data or type waits for the lock and is written.
TEST(RegistryFile, AValueWrittenAsItStandsWaitsForNoLock) {
  using namespace std::chrono_literals;
  using namespace std::string_literals;
  HKEY key = Create();
  ASSERT_EQ(Set(key, "Navn", REG_SZ, "samme\0"s), 0);
  struct stat before {};
  ASSERT_EQ(stat(HivePath().c_str(), &before), 0);

  // flock locks belong to the open file description, so this descriptor of the test's own shuts
  // out the registry's writer even though both are in one process.
  const int lock = open((tv::RegistryFolder() + "/HKEY_CURRENT_USER.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);  // another writer in the middle of its change
  // The write runs on its own thread so that a blocked call shows as a timeout instead of stopping
  // the test here.
  auto same = std::async(std::launch::async, [&] { return Set(key, "Navn", REG_SZ, "samme\0"s); });
  ASSERT_EQ(same.wait_for(5s), std::future_status::ready);
  EXPECT_EQ(same.get(), 0);
  struct stat after {};
  ASSERT_EQ(stat(HivePath().c_str(), &after), 0);
  // An equal inode rules out a replaced file, and the equal time below speaks against a write in
  // place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  // The first round keeps the data and changes the type alone; the second changes both. The order
  // leaves "annen" as the last value, which the end of the test looks for.
  for (const DWORD type : {static_cast<DWORD>(REG_EXPAND_SZ), static_cast<DWORD>(REG_SZ)}) {
    const std::string data = type == REG_SZ ? "annen\0"s : "samme\0"s;
    SCOPED_TRACE(type);
    auto other = std::async(std::launch::async, [&] { return Set(key, "Navn", type, data); });
    // Still waiting after 200 ms means that the write is held up by the lock. Releasing it on the
    // next line is what lets the write finish.
    EXPECT_EQ(other.wait_for(200ms), std::future_status::timeout);
    flock(lock, LOCK_UN);
    ASSERT_EQ(other.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(other.get(), 0);
    DWORD stored = 0;
    ASSERT_EQ(RegQueryValueEx(key, "Navn", nullptr, &stored, nullptr, nullptr), 0);
    EXPECT_EQ(stored, type);
    EXPECT_EQ(Get(key, "Navn"), data);
    // Taken again so that the next round's write also meets a held lock; after the last round,
    // close releases it.
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
  }
  close(lock);
  tv::ResetRegistry();
  key = Create();
  EXPECT_EQ(Get(key, "Navn"), "annen\0"s);  // in the file, not only in memory
  RegCloseKey(key);
}

// A damaged hive: what can be read is used, nothing crashes, and the file
// as it was is kept aside before the hive is written again.
TEST(RegistryFile, DamagedHiveIsReadAndKeptAside) {
  // The header line is left out here so that the "no header" case can use the text as it is.
  const std::string good = "[HKEY_CURRENT_USER\\Software\\Quenor]\n\"Good\"=dword:00000001\n";
  const struct {
    const char* what;
    std::string text;
    bool goodIsRead;
  } cases[] = {
      {"a line of garbage", "REGEDIT4\n" + good + "garbage line\n\"Also\"=\"x\"\n", true},
      {"no header", good, true},
      {"an open string", "REGEDIT4\n" + good + "\"Bad\"=\"open\n", true},
      {"binary bytes", "REGEDIT4\n" + good + std::string("\0\xff\xfe\x01junk\n", 9), true},
      {"another hive", "REGEDIT4\n" + good + "[HKEY_LOCAL_MACHINE\\Software]\n", true},
      {"a broken hex list", "REGEDIT4\n" + good + "\"Bin\"=hex:01,02,\\\n  zz\n", true},
      {"a dword too long", "REGEDIT4\n" + good + "\"Big\"=dword:123456789\n", true},
      {"half a file", std::string("REGEDIT4\n" + good).substr(0, 40), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tv::ResetRegistry();
    // Files kept aside in an earlier round must go as well, or the checks for ".bad" and ".bad1"
    // would see them.
    fs::remove_all(tv::RegistryFolder());
    WriteFile(HivePath(), c.text);

    HKEY key = Create();
    if (c.goodIsRead) {
      EXPECT_EQ(GetDword(key, "Good"), 1u);
    }
    ASSERT_EQ(SetDword(key, "New", 2), 0);
    // The first write keeps the damaged file byte for byte. The second finds a hive this process
    // wrote itself, so it must not set another one aside.
    EXPECT_EQ(ReadFile(HivePath() + ".bad"), c.text);
    ASSERT_EQ(SetDword(key, "Newer", 3), 0);
    EXPECT_FALSE(fs::exists(HivePath() + ".bad1"));  // the rewritten file reads cleanly
    RegCloseKey(key);

    tv::ResetRegistry();
    key = Create();
    EXPECT_EQ(GetDword(key, "Newer"), 3u);
    RegCloseKey(key);
  }
}

TEST(RegistryFile, HivesLiveInTheRegistryFolder) {
  // TOVREN_REGISTRY has to be set when the test starts, and XDG_CONFIG_HOME as well for the check
  // further down: a std::string cannot be made from a null getenv result.
  ASSERT_EQ(tv::RegistryFolder(), std::string(getenv("TOVREN_REGISTRY")));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Quenor\\TovrenPlan", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &key, nullptr),
            0);
  RegCloseKey(key);
  // Each root key has its own file, made when something is written under it; the untouched one
  // gets none.
  EXPECT_TRUE(fs::exists(HivePath("HKEY_LOCAL_MACHINE")));
  EXPECT_FALSE(fs::exists(HivePath("HKEY_CURRENT_USER")));

  // A copy, because the pointer from getenv need not stay valid once the variable is changed.
  const std::string saved = getenv("TOVREN_REGISTRY");
  unsetenv("TOVREN_REGISTRY");
  EXPECT_EQ(tv::RegistryFolder(), std::string(getenv("XDG_CONFIG_HOME")) + "/tovren/registry");
  setenv("TOVREN_REGISTRY", saved.c_str(), 1);
}

// Every look follows the registry folder the environment names now: a
// value written in one folder is not seen from another, and is seen again
// when the first is named again.
TEST(RegistryFile, LooksFollowTheFolderTheEnvironmentNames) {
  const std::string saved = getenv("TOVREN_REGISTRY");
  const std::string other = saved + "-other";
  // Clears what an interrupted run may have left, or the first look into this folder could find an
  // old value.
  fs::remove_all(other);
  fs::create_directories(other);
  const auto write = [](const char* text) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Folders", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                             nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, "Where", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
    RegCloseKey(key);
  };
  const auto read = [] {
    HKEY key = nullptr;
    // Opens and does not create, so looking into a folder leaves no key there that a later look
    // could find.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Folders", 0, KEY_READ, &key) != ERROR_SUCCESS) return std::string("<none>");
    char value[32] = "";
    // One byte less than the zeroed buffer, so the text is terminated whatever was stored.
    DWORD size = sizeof value - 1;
    const LONG status = RegQueryValueEx(key, "Where", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::string(value) : std::string("<none>");
  };
  write("first");
  EXPECT_EQ(read(), "first");
  // There is no ResetRegistry between the steps: the change of the variable alone has to switch
  // what the next call sees.
  setenv("TOVREN_REGISTRY", other.c_str(), 1);
  EXPECT_EQ(read(), "<none>");
  write("second");
  EXPECT_EQ(read(), "second");
  setenv("TOVREN_REGISTRY", saved.c_str(), 1);
  EXPECT_EQ(read(), "first");
  setenv("TOVREN_REGISTRY", other.c_str(), 1);
  EXPECT_EQ(read(), "second");
  // The variable is put back before the folder goes, so later tests do not point at a removed
  // folder.
  setenv("TOVREN_REGISTRY", saved.c_str(), 1);
  fs::remove_all(other);
}

}  // namespace

}  // namespace registry_file_test
