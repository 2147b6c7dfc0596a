#pragma once

// Principal-variation search of the current position to Depth (0 hands over
// to the quiescence search) with the window (Alpha, Beta). pPv may be null
// only with a null window; when given it receives the principal variation,
// which the caller frees. The value means nothing once gStop is set.
int Search(int Depth, int Alpha, int Beta, int* pPv);
