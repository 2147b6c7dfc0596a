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
// standard input, at most one line and a few kilobytes of it, read into the
// command loop's line. Lines are recognised as the command loop recognises
// them: "isready" is answered, "stop", "quit" and the end of input set gStop
// and gHaltCommand, a line too long for the loop is refused as the loop
// refuses it, any other line is echoed and ignored. Reads only what is
// already waiting; a line not yet complete waits for the next poll, or for
// the command loop once the search has ended.
void PollInput();

// After a search of "go infinite" has ended by itself: answers input as the
// poll does, waiting for it, until "stop", "quit" or the end of input.
void WaitForHaltCommand();

// No halt command and no line begun: the state in which a search starts.
void ResetPoll();
