/*
 * Defines the shared pointer behind GPlayerView::Where, null until something assigns it.
 */
#include "world/player_view.h"

GPlayerView::WhereFn GPlayerView::where = nullptr;
