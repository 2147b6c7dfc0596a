/*
 * A move already in first place is left there, which keeps the two killers different.
 */
#include "search/killers.h"

#include "position/assertion.h"
#include "position/board_state.h"

void KillerUpdate(tMove Move) {
  if (CURRENT.Killer1.All != Move.All) {
    CURRENT.Killer2 = CURRENT.Killer1;
    CURRENT.Killer1 = Move;
  }
  ASSERT(CURRENT.Killer1.All != CURRENT.Killer2.All);
}
