#pragma once

// The static evaluation of the current position in the side to move's view.
// Alpha and Beta are the caller's window: when the terms still to come cannot
// bring the score back into it, a bound beyond the window is returned instead
// (at most Alpha, or at least Beta).
int Evaluate(int Alpha, int Beta);
