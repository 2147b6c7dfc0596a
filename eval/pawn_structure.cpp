#include "eval/pawn_structure.h"

#include "position/board.h"

tPawnHashEntry gPawnHash[PAWN_HASH_SIZE];

namespace {

// Everything below is written for one side in its own ranks (relative rank
// 0 is its first rank, ahead is upwards), so both sides are scored alike.
struct tPawnFiles {
  // Relative rank of the side's rearmost pawn on each file, 7 when the file
  // has none; indexed by file + 1, so the files beside a and h read as empty.
  int Rear[2][10];
};

int Cell(int color, int RelRank, int File) {
  return gBoard[16 * (color == WHITE ? RelRank : 7 - RelRank) + File];
}

bool IsPawnOf(int color, int RelRank, int File, int PawnColor) {
  return Cell(color, RelRank, File) == PieceCode[P][PawnColor];
}

bool HasNoPawn(int color, int RelRank, int File) { return !IS_PAWN(Cell(color, RelRank, File)); }

// Pawns of PawnColor on both files beside File, ranks From to To (relative to color).
int CountBeside(int color, int File, int From, int To, int PawnColor) {
  int n = 0;
  for (int r = From; r <= To; r++)
    n += IsPawnOf(color, r, File - 1, PawnColor) + IsPawnOf(color, r, File + 1, PawnColor);
  return n;
}

int PawnFlags(const tPawnFiles& Files, int color, int r, int f) {
  const int o = color ^ 1;
  auto OwnRear = [&](int File) { return Files.Rear[color][File + 1]; };
  // The opponent's rearmost pawn in this side's ranks, 0 when none.
  auto OppRear = [&](int File) { return 7 - Files.Rear[o][File + 1]; };

  int Flags = 0;
  if (OwnRear(f) < r) Flags |= PAWN_DOUBLED;

  bool OwnAhead = false;
  for (int k = r + 1; k <= 6; k++) OwnAhead |= IsPawnOf(color, k, f, color);
  if (OppRear(f) <= r && !OwnAhead) Flags |= PAWN_OPEN;

  if ((Flags & PAWN_OPEN) && OppRear(f - 1) <= r && OppRear(f + 1) <= r) Flags |= PAWN_PASSED;

  if ((Flags & PAWN_OPEN) && !(Flags & PAWN_PASSED)) {
    bool Candidate = true;
    if (r + 1 <= 6) {
      const int Backers = CountBeside(color, f, 1, r, color);
      const int Sentries = CountBeside(color, f, r + 1, 6, o);
      if (Backers < Sentries) Candidate = false;
    }
    if (Candidate) {
      const int Defenders = CountBeside(color, f, r - 1, r - 1, color);
      const int Attackers = CountBeside(color, f, r + 1, r + 1, o);
      if (Attackers <= Defenders) Flags |= PAWN_CANDIDATE;
    }
  }

  if (OwnRear(f - 1) == 7 && OwnRear(f + 1) == 7) Flags |= PAWN_ISOLATED;

  if (!(Flags & PAWN_ISOLATED) && r < OwnRear(f - 1) && r < OwnRear(f + 1)) {
    // Behind both neighbours; it is still fine if it can step up beside them.
    const bool StepJoins = (OwnRear(f - 1) == r + 1 || OwnRear(f + 1) == r + 1) &&
                           HasNoPawn(color, r + 1, f) &&
                           CountBeside(color, f, r + 1, r == 6 ? r + 1 : r + 2, o) == 0;
    const bool DoubleStepJoins = r == 1 && (OwnRear(f - 1) == 3 || OwnRear(f + 1) == 3) &&
                                 HasNoPawn(color, 2, f) && HasNoPawn(color, 3, f) &&
                                 CountBeside(color, f, 2, 4, o) == 0;
    if (!StepJoins && !DoubleStepJoins) Flags |= PAWN_BACKWARD;
  }
  return Flags;
}

struct tPenalty {
  int Flags;  // all of these set
  int Opening;
  int Endgame;
};

// The combinations come on top of the single flags.
const tPenalty Penalties[] = {
    {PAWN_DOUBLED, -10, -30},
    {PAWN_OPEN, -10, 0},
    {PAWN_BACKWARD, -5, -10},
    {PAWN_ISOLATED, -10, -20},
    {PAWN_DOUBLED | PAWN_OPEN, -5, -5},
    {PAWN_DOUBLED | PAWN_ISOLATED, -5, -5},
    {PAWN_OPEN | PAWN_ISOLATED, -5, -5},
    {PAWN_DOUBLED | PAWN_OPEN | PAWN_ISOLATED, -5, -5},
};

void ScoreSide(const tPawnFiles& Files, int color, int& Opening, int& Endgame) {
  Opening = 0;
  Endgame = 0;
  int NrCandidates = 0, BestCandidate = 0;
  int NrPassed = 0, BestPassed = 0;
  for (int j = 0; j < gNrPieces[P][color]; j++) {
    const int s = gSquare[P * 16 + j][color];
    const int f = s & 7;
    const int r = RelativeRank(s, color);
    const int Flags = PawnFlags(Files, color, r, f);
    for (const tPenalty& x : Penalties) {
      if ((Flags & x.Flags) == x.Flags) {
        Opening += x.Opening;
        Endgame += x.Endgame;
      }
    }
    if (Flags & PAWN_CANDIDATE) {
      NrCandidates++;
      if (r > BestCandidate) BestCandidate = r;
    }
    if (Flags & PAWN_PASSED) {
      NrPassed++;
      if (r > BestPassed) BestPassed = r;
    }
  }

  // Only the most advanced candidate and passed pawn earn a bonus, more
  // when they have company.
  if (NrCandidates == 1) {
    Opening += 5 * BestCandidate;
    Endgame += 10 * BestCandidate;
  } else if (NrCandidates >= 2) {
    Opening += 5 * BestCandidate + 5 * BestCandidate / 2;
    Endgame += 15 * BestCandidate;
  }
  if (NrPassed == 1) {
    Opening += 10 * BestPassed;
    Endgame += 20 * BestPassed;
  } else if (NrPassed >= 2) {
    Opening += 15 * BestPassed;
    Endgame += 30 * BestPassed;
  }
}

}  // namespace

void PawnStructure(int& Opening, int& Endgame) {
  tPawnFiles Files;
  for (int color = WHITE; color <= BLACK; color++) {
    for (int& x : Files.Rear[color]) x = 7;
    for (int j = 0; j < gNrPieces[P][color]; j++) {
      const int s = gSquare[P * 16 + j][color];
      const int r = RelativeRank(s, color);
      int& Rear = Files.Rear[color][(s & 7) + 1];
      if (r < Rear) Rear = r;
    }
  }

  int WhiteOpening, WhiteEndgame, BlackOpening, BlackEndgame;
  ScoreSide(Files, WHITE, WhiteOpening, WhiteEndgame);
  ScoreSide(Files, BLACK, BlackOpening, BlackEndgame);
  Opening = WhiteOpening - BlackOpening;
  Endgame = WhiteEndgame - BlackEndgame;
}

void PawnEval(u64 Key64, int& Opening, int& Endgame) {
  tPawnHashEntry& Entry = gPawnHash[Key64 & (PAWN_HASH_SIZE - 1)];
  if (Entry.Key != Key64) {
    PawnStructure(Entry.Opening, Entry.Endgame);
    Entry.Key = Key64;
  }
  Opening = Entry.Opening;
  Endgame = Entry.Endgame;
}
