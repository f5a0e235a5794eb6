#include "files/internal/temporary_files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace files::internal {

namespace {

// The signals that end a program whose user gave up on it.
constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// A slot is free, being filled or emptied, or armed: only an armed slot is
// read by the handler, which may run on any thread at any moment.
enum : int { kFree, kBusy, kArmed };

struct Slot {
  std::atomic<int> state{kFree};
  int directory = -1;
  char name[64] = {};
};

std::array<Slot, 32> slots;
std::array<struct sigaction, kSignals.size()> previous;

void removeRegistered(int signal, siginfo_t* info, void* context) {
  for (Slot& slot : slots) {
    if (slot.state.load() == kArmed) ::unlinkat(slot.directory, slot.name, 0);
  }
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] != signal) continue;
    const struct sigaction& before = previous[i];
    if ((before.sa_flags & SA_SIGINFO) != 0) {
      before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler == SIG_DFL) {
      // Ends the process as the signal would have, once this handler returns
      // and the signal is no longer blocked.
      ::sigaction(signal, &before, nullptr);
      ::raise(signal);
    } else if (before.sa_handler != SIG_IGN) {
      before.sa_handler(signal);
    }
  }
}

// Once, at the first temporary file: a signal the program ignores (as under
// nohup) stays ignored.
void installHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
      ::sigaction(kSignals[i], nullptr, &previous[i]);
      if ((previous[i].sa_flags & SA_SIGINFO) == 0 && previous[i].sa_handler == SIG_IGN) continue;
      struct sigaction action = {};
      action.sa_sigaction = removeRegistered;
      action.sa_flags = SA_SIGINFO | SA_RESTART;
      sigemptyset(&action.sa_mask);
      ::sigaction(kSignals[i], &action, nullptr);
    }
  });
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(int directory, const char* name) : slot_(-1) {
  if (std::strlen(name) >= sizeof(Slot::name)) return;
  installHandlers();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    int expected = kFree;
    if (!slots[i].state.compare_exchange_strong(expected, kBusy)) continue;
    slots[i].directory = directory;
    std::strcpy(slots[i].name, name);
    slots[i].state.store(kArmed);
    slot_ = static_cast<int>(i);
    return;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ >= 0) slots[static_cast<std::size_t>(slot_)].state.store(kFree);
}

}  // namespace files::internal
