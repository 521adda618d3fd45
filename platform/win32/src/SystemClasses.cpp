#include "win32/SystemClasses.h"

#include <mutex>
#include <vector>

namespace {

struct Registrars {
  std::recursive_mutex mutex;
  std::vector<tv::SystemClassRegistrar> all;
};

Registrars& State() {
  static Registrars state;
  return state;
}

}  // namespace

namespace tv {

bool AddSystemClassRegistrar(SystemClassRegistrar registrar) {
  std::lock_guard lock(State().mutex);
  State().all.push_back(registrar);
  return true;
}

void EnsureSystemClasses() {
  // Held while the registrars run, so another thread's look-up waits for
  // the classes instead of missing them.
  std::lock_guard lock(State().mutex);
  // A registrar's own look-ups come back here: they must not run it again.
  thread_local bool running = false;
  if (running) return;
  running = true;
  // RegisterClassEx refuses a class that exists, so running a registrar
  // again only adds what a reset removed.
  const auto registrars = State().all;
  for (auto registrar : registrars) registrar();
  running = false;
}

}  // namespace tv
