#pragma once

// Prints the "info depth" line of a new best root move: its principal
// variation Pv (never empty), searched to Depth with the root-relative Value.
void PvPrint(int Pv, int Depth, int Value);
