// Sine, cosine and arc tangent (radians) computed by the game's own code, bit for bit the same
// in every build: the C libraries of Linux and Windows round them differently (Windows' sine of
// pi is off in the fifth digit), and a replay recorded by one build must verify in the other.
// Game logic, its collision tests and the drawing of turned pictures use these, never std::sin,
// std::cos or std::atan2, so that both builds also draw the same pixels.
#pragma once

namespace trig {

double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);

}  // namespace trig
