/*
 * Sums the opening and endgame tables over both colours' piece lists, reading black's values from
 * the rows six above white's.
 */
#include "position/piece_primitives.h"

void GetPieceSquareScores(int& Opening, int& Endgame) {
  Opening = 0;
  Endgame = 0;
  for (int color = WHITE; color <= BLACK; color++)
    for (int type = P; type <= K; type++)
      for (int j = 0; j < gNrPieces[type][color]; j++) {
        const int s = gSquare[type * 16 + j][color];
        Opening += gPstOpening[type + 6 * color][SQ64(s)];
        Endgame += gPstEndgame[type + 6 * color][SQ64(s)];
      }
}
