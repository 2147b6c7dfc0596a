#pragma once

// Moves the main search counted since the last poll; only the poll resets
// it, so the count carries over from one search to the next.
extern int gPollCount;

// The command from outside that ended the running search, if any.
enum tHaltCommand {
  HALT_NONE,  // still running, or ended by its own rules or the clock
  HALT_STOP,  // "stop"
  HALT_QUIT,  // "quit" or the end of input: the engine ends after its reply
};
extern tHaltCommand gHaltCommand;

// Once every 10,000 counted moves: the hard time limit, then what waits on
// standard input, at most one line and a few kilobytes of it. Lines are
// recognised as the command loop recognises them: "isready" is answered,
// "stop", "quit" and the end of input set gStop and gHaltCommand, any other
// line is echoed and ignored. Reads only what is already waiting.
void PollInput();

// After a search of "go infinite" has ended by itself: answers input as the
// poll does, waiting for it, until "stop", "quit" or the end of input.
void WaitForHaltCommand();

// A new search: no halt command, no line held.
void ResetPoll();

// Hands the command loop what the poll holds of a line whose end it has not
// read yet: the characters go into Buffer (at most Size - 1 of them, then a
// NUL) and their count is returned. A line that outgrew the poll's buffer
// cannot be handed on; then *SkipRest is set and the caller skips the rest
// of that line. Leaves the poll empty.
int TakePartialLine(char* Buffer, int Size, bool* SkipRest);
