#pragma once
// The answers file named by TOVREN_ANSWERS (syntax in controls/DialogDriver.h).
#include <optional>
#include <string>

namespace tv::dlg {

// Reads the file once (later calls do nothing); its dialog lines become
// queued dialog actions.
void LoadAnswersFile();
// The answer of the file's next box line whose text part the text holds.
std::optional<int> TakeAnswersFileBoxAnswer(const std::string& text);
// Forgets what was read; the file is read again at the next use.
void ResetAnswersFile();

// An answer by name (OK, CANCEL, YES, ...) or number; nothing when unknown.
std::optional<int> ParseBoxAnswer(const std::string& word);

}  // namespace tv::dlg
