/*
 * Fills the lookup tables; without InitKingZone, KingEval would count no attackers.
 */
#include "eval/init_tables.h"

#include "eval/king_zone.h"
#include "eval/piece_square_tables.h"

void InitTables() {
  InitPieceSquareTables();
  InitKingZone();
}
