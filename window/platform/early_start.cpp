#include "window/platform/early_start.h"

#include <exception>

#include <fontconfig/fontconfig.h>

#include "network/built_in_network.h"

namespace velquon {

EarlyStart::EarlyStart()
    : fontConfiguration_([] { FcInit(); }),  // loaded once per process, whichever thread asks first
      builtInNetwork_([] {
        try {
          static_cast<void>(BuiltInNetwork());
        } catch (const std::exception&) {  // said again by the next call, on the main thread
        }
      }) {}

EarlyStart::~EarlyStart() {
  WaitForFontConfiguration();
  if (builtInNetwork_.joinable()) builtInNetwork_.join();
}

void EarlyStart::WaitForFontConfiguration() {
  if (fontConfiguration_.joinable()) fontConfiguration_.join();
}

}  // namespace velquon
