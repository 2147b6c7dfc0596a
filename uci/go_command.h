#pragma once

// The "go" command: reads the limits from Text (what follows "go" on the
// line), searches the current position and prints the "bestmove" line.
// Text is read whole before the search starts, since the search reads the
// next line into the command loop's buffer, where Text may stand.
// With "infinite" the reply waits for "stop", "quit" or the end of input.
// Returns false when "quit" or the end of input came during the search.
bool GoCommand(const char* Text);

// The time allotment from the side to move's remaining Time, Increment and
// MovesToGo (0: none), all in milliseconds and never negative; ClockGiven
// tells that the "go" line gave either side a remaining time other than 0.
// Leaves both limits alone when there is neither time nor increment nor a
// clock given; otherwise the hard limit is at least 1 ms, so the clock is
// always tested.
void AllotTime(int Time, int Increment, int MovesToGo, bool ClockGiven);
