#pragma once

// The plies that "position" plays are never taken back, yet each keeps a
// record and leaves its attack-table log and its freed list slots on the
// stacks. Once the game fills either threshold, the records are compacted:
// a move list of any length then leaves the search at most this many
// records and log entries in use. The log grows by less than 100 entries
// a ply, so one ply past the threshold stays far inside the stack.
#define COMPACT_PLY_THRESHOLD 256
#define COMPACT_ATTACK_THRESHOLD 1000

// Whether the game has reached either threshold.
bool GameRecordsFull();

// Keeps only the current record and those the repetition scan can still
// reach (one per ply since the last capture or pawn move, at most 100),
// moved down to record 0 on, and empties the undo logs of the attack
// table, the piece lists and the move stack, which nothing will unwind.
// The position, its signatures and the draw counter stay as they were.
void CompactGameRecords();
