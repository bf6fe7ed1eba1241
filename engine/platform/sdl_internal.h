// Internal links between the platform's own source files (never included above the platform).
// The window and renderer belong to the video layer; system, input and script reach them here.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/system.h"

namespace plat::internal {

// The game's window and renderer, null while no graphics mode is open (video.cpp).
SDL_Window* Window();
SDL_Renderer* Renderer();

// True between a successful Init and Shutdown (system.cpp).
bool SdlStarted();
// Calls every event hook with the event, in the order they were added (system.cpp).
void DispatchEvent(Event event);

// Feeds one SDL event to the polled input state (input.cpp).
void InputHandleEvent(const SDL_Event& event);
// UTF-8 text as code points; a malformed byte stands for itself (input.cpp).
std::vector<int> DecodeUtf8(const std::string& text);

}  // namespace plat::internal
