// The busiest moment of a level as its proving replay plays it: the replay runs once to find
// the tick with the most objects in play, then the ticks around it are timed one by one (the
// logic alone) or so are the frames drawn there. Between measured windows the game starts
// again and the replay runs up to the window untimed.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

std::string ReplayPath(int level);

// Times the window's ticks (draw = false) or the frames drawn after them (draw = true) of the
// level state.range(0), on the display the services opened.
void RunBusiest(benchmark::State& state, bool draw);

// Every level that has a proving replay, as the benchmark's argument.
void ProvenLevels(benchmark::internal::Benchmark* b);
