#pragma once

// The "setoption" command on what follows its word. The only option is
// "name Hash value N": a new empty table of N MiB, N clamped to the
// announced range 1 to 1000. Anything else is ignored.
void SetOptionCommand(const char* Text);
