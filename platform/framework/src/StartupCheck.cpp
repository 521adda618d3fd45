#include "framework/StartupCheck.h"

#include <utility>
#include <vector>

namespace tv {
namespace {

struct NamedCheck {
  std::string name;
  StartupCheck check;
};

// Registered from static initialisers of other libraries: built on first use.
std::vector<NamedCheck>& Checks() {
  static auto* checks = new std::vector<NamedCheck>;
  return *checks;
}

}  // namespace

void RegisterStartupCheck(const std::string& name, StartupCheck check) {
  for (auto& entry : Checks()) {
    if (entry.name == name) {
      entry.check = std::move(check);
      return;
    }
  }
  Checks().push_back({name, std::move(check)});
}

void UnregisterStartupCheck(const std::string& name) {
  std::erase_if(Checks(), [&](const NamedCheck& entry) { return entry.name == name; });
}

bool RunStartupChecks(std::string& failure) {
  failure.clear();
  // A copy: a check may register or drop checks while it runs.
  const std::vector<NamedCheck> checks = Checks();
  for (const auto& entry : checks) {
    std::string reason;
    if (entry.check && !entry.check(reason)) {
      failure = entry.name + ": " + reason;
      return false;
    }
  }
  return true;
}

}  // namespace tv
