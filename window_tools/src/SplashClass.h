#pragma once
// The splash window's class "InfoWndMFCEx", registered while the library is
// loaded.

namespace ostrel {

bool RegisterSplashClass();
void UnregisterSplashClass();

}  // namespace ostrel
