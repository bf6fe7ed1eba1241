// The real game's platform under the dummy SDL drivers, with the embedded store the program
// carries, for tests that draw, load assets or read the store. One per test binary: started
// on first use, kept until exit.
#pragma once

namespace qextest {

// plat::Init (headless) and the embedded store; safe to call many times.
void StartHeadless();
// StartHeadless, then a 640x480 window on the software renderer.
void OpenHeadlessDisplay();

}  // namespace qextest
