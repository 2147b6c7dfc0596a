#pragma once

// Appends every candidate move of the side to move onto a square strictly
// between its king on KingSq and a slider checking it along Step.
void GenerateInterposing(int KingSq, int Step);

// Appends the e.p. captures of the side to move, left capturer first; the
// caller has seen that CastleEp allows one.
void PushEnPassantCaptures();

// Appends the king's candidate moves, leaving out the target Excluded (-999:
// none): steps to empty squares, and captures of undefended pieces ordered
// by victim value in front of them.
void GenerateEvasionK(int Excluded);
