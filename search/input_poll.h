#pragma once

// Moves the main search counted since the last poll; only the poll resets
// it, so the count carries over from one search to the next.
extern int gPollCount;

// Once every 10,000 counted moves: the hard time limit, then one waiting
// line of standard input. "stop" or the end of input sets gStop; any other
// line is echoed and ignored. Reads only what is already waiting.
void PollInput();
