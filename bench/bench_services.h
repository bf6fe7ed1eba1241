// The platform and services as the main loop starts them, for the benchmark programs that run
// the real game headless in-process: once per program, in a working folder of its own that
// links the build's music so the level tracks resolve. Headless, or in a real window on the
// display that DISPLAY names, presenting without waiting for the vertical blank.
#pragma once

void StartBenchServices(bool window = false);
