#include "window/platform/early_start.h"

#include <pthread.h>
#include <sched.h>

#include <exception>
#include <ostream>

#include <fontconfig/fontconfig.h>

#include "network/built_in_network.h"

namespace velquon {

namespace {

// A new thread starts on the processor of the thread that made it, and the scheduler moves it
// elsewhere only some milliseconds later: until then the two take turns and the main thread's
// start is slowed by as much as the helper gains. The helper is sent to the other processors the
// program may use, where there are any.
void KeepOffThisProcessor(std::thread& helper) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int here = sched_getcpu();
  if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return;
  CPU_CLR(here, &allowed);
  pthread_setaffinity_np(helper.native_handle(), sizeof allowed, &allowed);
}

}  // namespace

EarlyStart::EarlyStart()
    : fontConfiguration_([] { FcInit(); }),  // loaded once per process, whichever thread asks first
      builtInNetwork_([] {
        try {
          static_cast<void>(BuiltInNetwork());
        } catch (const std::exception&) {  // said again by the next call, on the main thread
        }
      }) {
  KeepOffThisProcessor(fontConfiguration_);
  KeepOffThisProcessor(builtInNetwork_);
}

EarlyStart::~EarlyStart() {
  const bool fontsTakenOn = fontsTakenOn_;
  WaitForFontConfiguration();
  if (builtInNetwork_.joinable()) builtInNetwork_.join();
  if (askedNetwork_.joinable()) askedNetwork_.join();
  // A program that stopped before any window (help, a wrong argument, no display) gives back the
  // configuration it loaded for nothing; once the toolkit has fonts, it is theirs until the end.
  if (!fontsTakenOn) FcFini();
}

void EarlyStart::ReadAskedNetwork(WindowCommand& command) {
  if (command.networkFile.empty() || askedNetwork_.joinable()) return;
  askedNetwork_ = std::thread([this, &command] { velquon::ReadAskedNetwork(command, askedNetworkNotes_); });
  KeepOffThisProcessor(askedNetwork_);
}

void EarlyStart::WaitForAskedNetwork(std::ostream& err) {
  if (!askedNetwork_.joinable()) return;
  askedNetwork_.join();
  err << askedNetworkNotes_.str();
}

void EarlyStart::WaitForFontConfiguration() {
  if (fontConfiguration_.joinable()) fontConfiguration_.join();
  fontsTakenOn_ = true;
}

}  // namespace velquon
