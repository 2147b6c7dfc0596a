#pragma once

// The "go" command: reads the limits from Text (what follows "go" on the
// line), searches the current position and prints the "bestmove" line.
void GoCommand(const char* Text);

// The time allotment from the side to move's remaining Time, Increment and
// MovesToGo (0: none), all in milliseconds and never negative. Leaves both
// limits alone when there is neither time nor increment.
void AllotTime(int Time, int Increment, int MovesToGo);
