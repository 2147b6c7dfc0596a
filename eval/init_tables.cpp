#include "eval/init_tables.h"

#include "eval/piece_square_tables.h"

void InitTables() {
  InitPieceSquareTables();
}
