/*
 * Stores the two enemy hooks, both null before any start-up code runs.
 */
#include "player/targets.h"

GTargets::HitAllFn GTargets::hitAll = nullptr;
GTargets::LastHitNameFn GTargets::lastHitName = nullptr;
