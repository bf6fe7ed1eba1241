/*
 * Copies one tick's controls out of the shared input and pointer variables, and writes them back
 * unchanged on replay.
 */
#include "services/tick_controls.h"

#include "engine/pointer.h"
#include "services/ginput.h"

GTickControls GTickControls::Current() {
  return {GInput::axisX, GInput::axisY, GInput::fire, GInput::jump, LIBPointer::x, LIBPointer::y};
}

void GTickControls::Apply() const {
  GInput::axisX = axisX;
  GInput::axisY = axisY;
  GInput::fire = fire;
  GInput::jump = jump;
  LIBPointer::x = pointerX;
  LIBPointer::y = pointerY;
}
