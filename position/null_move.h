#pragma once

// Passes the turn and enters the next ply; the side to move must not be in check.
void DoNullMove();

// Returns from the ply that DoNullMove entered.
void UndoNullMove();
