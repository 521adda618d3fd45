// The answers file of a program started by a test: message box answers and
// dialog actions, one a line, consumed in order.
#include "DialogAnswers.h"

#include "controls/DialogDriver.h"
#include "win32/WinMenu.h"
#include "win32/WinText.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <mutex>

namespace tv::dlg {
namespace {

struct BoxAnswer {
  std::string textPart;
  int answer;
};

// What has been read so far, guarded by the mutex. Only box answers are held here, as dialog lines
// go straight to QueueDialogAction.
struct Answers {
  std::mutex mutex;
  bool loaded = false;
  std::deque<BoxAnswer> boxes;
};

Answers& State() {
  // Allocated once and not deleted, so a message box shown while the program is shutting down
  // still finds it.
  static auto* answers = new Answers;
  return *answers;
}

// Strips blanks at both ends, and at the back also the '\r' that getline leaves from a CRLF file.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t start = 0;
  while (start < s.size() && (s[start] == ' ' || s[start] == '\t')) ++start;
  return s.substr(start);
}

std::string Upper(std::string s) {
  for (char& c : s) c = AnsiToUpper(c);
  return s;
}

// Reads the leading digits and ignores the rest: "12abc" gives 12, and text without a number gives
// 0.
int Number(const std::string& s) { return static_cast<int>(std::strtol(s.c_str(), nullptr, 10)); }

std::optional<UINT> KeyNamed(const std::string& name) {
  const std::string key = Upper(name);
  if (key == "ENTER" || key == "RETURN") return VK_RETURN;
  if (key == "ESC" || key == "ESCAPE") return VK_ESCAPE;
  if (key == "TAB") return VK_TAB;
  if (key == "SPACE") return VK_SPACE;
  // For letters and digits the virtual key code equals the upper-case ASCII code, so "a" becomes
  // 'A' and is returned directly.
  if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9')))
    return static_cast<UINT>(key[0]);
  return std::nullopt;
}

// "VERB ARGS" of a dialog line as an action; nothing when it is not one.
std::optional<DialogAction> DialogLineAction(const std::string& command) {
  const size_t space = command.find(' ');
  // Without a space, find gives npos and substr takes the whole command, so a verb may stand
  // alone.
  const std::string verb = Upper(command.substr(0, space));
  const std::string args = space == std::string::npos ? std::string() : Trim(command.substr(space + 1));
  if (verb == "SET") {
    // The first '=' splits, so the text may hold more of them: "SET 5=a=b" puts "a=b" into control
    // 5.
    const size_t eq = args.find('=');
    if (eq == std::string::npos) return std::nullopt;
    const int id = Number(args.substr(0, eq));
    const std::string text = args.substr(eq + 1);
    return [id, text](HWND w) { SetControlText(w, id, text); };
  }
  if (verb == "CHECK" || verb == "UNCHECK") {
    const int id = Number(args);
    const WPARAM state = verb == "CHECK" ? BST_CHECKED : BST_UNCHECKED;
    return [id, state](HWND w) { SendMessage(FindDialogControl(w, id), BM_SETCHECK, state, 0); };
  }
  if (verb == "PRESS") {
    const int id = Number(args);
    return [id](HWND w) { ClickControl(w, id); };
  }
  if (verb == "KEY") {
    const std::optional<UINT> vk = KeyNamed(args);
    if (!vk) return std::nullopt;
    return [key = *vk](HWND) { PressDialogKey(key); };
  }
  if (verb == "END") {
    const int id = Number(args);
    return [id](HWND w) { EndDialogWith(w, id); };
  }
  if (verb == "PNG") return [path = args](HWND w) { SaveDialogPng(w, path); };
  if (verb == "MENU") {
    // The choice is queued only when the click is made, so a menu tracked
    // before it cannot take it.
    char* end = nullptr;
    const int id = static_cast<int>(std::strtol(args.c_str(), &end, 10));
    // Goes on where the id ended. "MENU 7 3" gives id 7 and choice 3; "MENU 7" leaves nothing to
    // read, so choice is 0 and the line is refused, as is one with words after the second number.
    const long choice = std::strtol(end, &end, 10);
    if (end == args.c_str() || Trim(end) != "" || choice < 1 || choice > 0xFFFF) return std::nullopt;
    return [id, choice = static_cast<UINT>(choice)](HWND w) {
      QueuePopupMenuChoice(choice);
      ClickControl(w, id, VK_RBUTTON);
    };
  }
  return std::nullopt;
}

// The line with each "${NAME}" replaced by the variable's value; nothing
// when a variable is not set (or a "${" is not closed), so that no answer
// goes to a path or a text the run did not give.
std::optional<std::string> WithEnvironment(const std::string& line) {
  std::string out;
  size_t from = 0;
  for (size_t start; (start = line.find("${", from)) != std::string::npos;) {
    const size_t end = line.find('}', start + 2);
    if (end == std::string::npos) return std::nullopt;
    const char* value = std::getenv(line.substr(start + 2, end - start - 2).c_str());
    if (!value) return std::nullopt;
    out += line.substr(from, start - from);
    out += value;
    // The search resumes behind the brace in the original line, so a "${" inside a variable's
    // value is not expanded again. With DIR set to "/t", "${DIR}/a" becomes "/t" and then "/t/a".
    from = end + 1;
  }
  return out + line.substr(from);
}

// Handles one line of the file. The caller must hold the mutex, since a box line is added to the
// shared queue without locking here.
void ReadLine(const std::string& utf8Line) {
  const std::string given = Trim(utf8Line);
  if (given.empty() || given[0] == '#') return;
  const std::optional<std::string> expanded = WithEnvironment(given);
  if (!expanded) {
    std::fprintf(stderr, "TOVREN_ANSWERS: a variable of this line is not set: %s\n", utf8Line.c_str());
    return;
  }
  // Conversion follows expansion so that variable values are converted as well, and the second
  // Trim removes blanks that a value brought to either end.
  const std::string line = Trim(Utf8ToAnsi(*expanded));
  static constexpr char kDialog[] = "dialog:";
  static constexpr char kBox[] = "box:";
  if (line.rfind(kDialog, 0) == 0) {
    const std::string rest = line.substr(sizeof kDialog - 1);
    // The first colon ends the caption part; later ones belong to the action. "dialog:Open:SET
    // 5=C:x" waits for "Open" and sets "C:x".
    const size_t colon = rest.find(':');
    auto action = colon == std::string::npos ? std::nullopt : DialogLineAction(Trim(rest.substr(colon + 1)));
    if (!action) {
      std::fprintf(stderr, "TOVREN_ANSWERS: not an action: %s\n", utf8Line.c_str());
      return;
    }
    QueueDialogAction(rest.substr(0, colon), std::move(*action));
    return;
  }
  // The "box:" prefix is optional, so any line that is not a dialog line is tried as a box answer.
  const std::string box = line.rfind(kBox, 0) == 0 ? line.substr(sizeof kBox - 1) : line;
  // Split at the last '=', unlike SET, because here the text part may contain one: "a=b=YES"
  // answers YES to a box whose text holds "a=b".
  const size_t eq = box.rfind('=');
  const std::optional<int> answer = eq == std::string::npos ? std::nullopt : ParseBoxAnswer(Trim(box.substr(eq + 1)));
  if (!answer) {
    std::fprintf(stderr, "TOVREN_ANSWERS: not an answer: %s\n", utf8Line.c_str());
    return;
  }
  State().boxes.push_back({box.substr(0, eq), *answer});
}

}  // namespace

std::optional<int> ParseBoxAnswer(const std::string& word) {
  static const std::pair<const char*, int> kNames[] = {
      {"OK", IDOK},       {"CANCEL", IDCANCEL}, {"ABORT", IDABORT}, {"RETRY", IDRETRY},
      {"IGNORE", IDIGNORE}, {"YES", IDYES},       {"NO", IDNO},       {"CLOSE", IDCLOSE},
      {"HELP", IDHELP},   {"TRYAGAIN", IDTRYAGAIN}, {"CONTINUE", IDCONTINUE}};
  const std::string upper = Upper(word);
  for (const auto& [name, id] : kNames)
    if (upper == name) return id;
  // Checked for digits alone first, because Number would read "6x" as 6; "-1" is refused as well.
  if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos) return Number(word);
  return std::nullopt;
}

void LoadAnswersFile() {
  Answers& a = State();
  std::string path;
  {
    std::lock_guard lock(a.mutex);
    if (a.loaded) return;
    // Set before the file is opened, so an unset variable or an unreadable file is not tried again
    // until ResetAnswersFile.
    a.loaded = true;
    const char* env = std::getenv("TOVREN_ANSWERS");
    if (!env || !*env) return;
    path = env;
  }
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "TOVREN_ANSWERS: cannot read %s\n", path.c_str());
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    // Locked anew for each line; the lock above ended with its block, as the mutex is not
    // recursive.
    std::lock_guard lock(a.mutex);
    ReadLine(line);
  }
}

std::optional<int> TakeAnswersFileBoxAnswer(const std::string& text) {
  // Must come before the lock below, because it takes the same mutex and would deadlock inside it.
  LoadAnswersFile();
  Answers& a = State();
  std::lock_guard lock(a.mutex);
  // Searches from the oldest answer and skips those that do not fit, which stay for later boxes.
  // An empty text part is found in any text, so it fits the next box that reaches it.
  for (auto it = a.boxes.begin(); it != a.boxes.end(); ++it) {
    if (text.find(it->textPart) == std::string::npos) continue;
    const int answer = it->answer;
    // Each answer serves one box; a line must be repeated in the file to answer the same message
    // twice.
    a.boxes.erase(it);
    return answer;
  }
  return std::nullopt;
}

void ResetAnswersFile() {
  std::lock_guard lock(State().mutex);
  State().loaded = false;
  // Clears the box answers only; dialog actions already queued are not withdrawn here, and a new
  // read queues the file's dialog lines again.
  State().boxes.clear();
}

}  // namespace tv::dlg
