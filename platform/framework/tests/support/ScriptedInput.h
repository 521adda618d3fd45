#pragma once
// Input for code that runs a loop of its own (a tracker's capture loop, a
// modal drag): steps run one per tick of a thread timer while that loop
// pumps, e.g. Script({move, move, release}) and then the call that loops.
#include <windows.h>

#include <functional>
#include <vector>

namespace tvtest {

struct ScriptedSteps {
  std::vector<std::function<void()>> steps;
  size_t next = 0;
  UINT_PTR timer = 0;
};

inline ScriptedSteps& TheScript() {
  static ScriptedSteps script;
  return script;
}

inline void CALLBACK RunScriptStep(HWND, UINT, UINT_PTR, DWORD) {
  ScriptedSteps& s = TheScript();
  if (s.next < s.steps.size()) {
    auto step = s.steps[s.next++];  // a copy: the step may start another script
    step();
  }
  if (s.next >= s.steps.size() && s.timer) {
    ::KillTimer(nullptr, s.timer);
    s.timer = 0;
  }
}

inline void Script(std::vector<std::function<void()>> steps) {
  ScriptedSteps& s = TheScript();
  if (s.timer) ::KillTimer(nullptr, s.timer);
  s.steps = std::move(steps);
  s.next = 0;
  s.timer = ::SetTimer(nullptr, 0, 10, RunScriptStep);
}

}  // namespace tvtest
