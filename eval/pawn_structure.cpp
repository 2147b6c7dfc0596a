#include "eval/pawn_structure.h"

#include <bit>

#include "position/board.h"

tPawnHashEntry gPawnHash[PAWN_HASH_SIZE];

namespace {

// Everything below is written for one side in its own ranks (relative rank
// 0 is its first rank, ahead is upwards), so both sides are scored alike.
// Pawns are sets, bit 8 * relative rank + file, so that whole files and
// ranks are looked at in a few operations instead of square by square.
struct tPawns {
  u64 Of[2][2];  // [side whose ranks][pawn colour]
};

constexpr u64 FILE_A = 0x0101010101010101ULL;

// A set moved one rank up or down, or onto both files beside it.
u64 Up(u64 b) { return b << 8; }
u64 Down(u64 b) { return b >> 8; }
u64 Beside(u64 b) { return ((b << 1) & ~FILE_A) | ((b >> 1) & ~(FILE_A << 7)); }

// Every square on the same file at or above (below) one of b.
u64 FillUp(u64 b) {
  b |= b << 8;
  b |= b << 16;
  return b | b << 32;
}
u64 FillDown(u64 b) {
  b |= b >> 8;
  b |= b >> 16;
  return b | b >> 32;
}

// The relative ranks From to To; ranks off the board hold no pawn, so they
// are left out.
u64 Ranks(int From, int To) {
  if (From < 0) From = 0;
  if (To > 7) To = 7;
  if (From > To) return 0;
  return (~0ULL << (8 * From)) & (~0ULL >> (8 * (7 - To)));
}

u64 FileMask(int File) { return FILE_A << File; }

// The sets hold a few pawns each, so clearing bits one by one is cheaper
// than a population count without the processor's instruction.
int Count(u64 b) {
  int n = 0;
  for (; b; b &= b - 1) n++;
  return n;
}

u64 Lowest(u64 b) { return b & (0 - b); }
int RankOf(u64 Bit) { return std::countr_zero(Bit) >> 3; }
int FileOf(u64 Bit) { return std::countr_zero(Bit) & 7; }

// Relative rank of the side's rearmost pawn on File, 7 when the file has
// none; the files beside a and h read as empty.
int OwnRear(u64 Own, int File) {
  if (File < 0 || File > 7) return 7;
  const u64 b = Own & FileMask(File);
  return b ? RankOf(b) : 7;
}

// Pawns of a set on both files beside File, ranks From to To.
int CountBeside(u64 Pawns, int File, int From, int To) {
  return Count(Pawns & Beside(FileMask(File)) & Ranks(From, To));
}

bool HasNoPawn(u64 AllPawns, int RelRank, int File) {
  return !(AllPawns & FileMask(File) & Ranks(RelRank, RelRank));
}

// An open pawn that is not passed is a candidate when its backers are no
// fewer than the enemy pawns watching its path, and it can step up safely.
bool IsCandidate(u64 Own, u64 Opp, int r, int f) {
  if (r + 1 <= 6) {
    const int Backers = CountBeside(Own, f, 1, r);
    const int Sentries = CountBeside(Opp, f, r + 1, 6);
    if (Backers < Sentries) return false;
  }
  const int Defenders = CountBeside(Own, f, r - 1, r - 1);
  const int Attackers = CountBeside(Opp, f, r + 1, r + 1);
  return Attackers <= Defenders;
}

// A pawn behind both neighbours is still fine if it can step up beside them.
bool IsBackward(u64 Own, u64 Opp, int r, int f) {
  const u64 All = Own | Opp;
  const int Left = OwnRear(Own, f - 1), Right = OwnRear(Own, f + 1);
  const bool StepJoins = (Left == r + 1 || Right == r + 1) && HasNoPawn(All, r + 1, f) &&
                         CountBeside(Opp, f, r + 1, r == 6 ? r + 1 : r + 2) == 0;
  const bool DoubleStepJoins = r == 1 && (Left == 3 || Right == 3) && HasNoPawn(All, 2, f) &&
                               HasNoPawn(All, 3, f) && CountBeside(Opp, f, 2, 4) == 0;
  return !StepJoins && !DoubleStepJoins;
}

// The flags of all pawns of one side, one set per flag.
struct tPawnSets {
  u64 Doubled, Open, Passed, Candidate, Isolated, Backward;
};

tPawnSets SideSets(const tPawns& Pawns, int color) {
  const u64 Own = Pawns.Of[color][color];
  const u64 Opp = Pawns.Of[color][color ^ 1];
  tPawnSets Sets{};
  // An own pawn behind it on its file.
  Sets.Doubled = Own & FillUp(Up(Own));
  // No pawn of either side ahead on its file.
  Sets.Open = Own & ~FillDown(Down(Own | Opp));
  // Nor an enemy pawn ahead on the files beside.
  Sets.Passed = Sets.Open & ~FillDown(Down(Beside(Opp)));
  Sets.Isolated = Own & ~Beside(FillUp(FillDown(Own)));
  for (u64 b = Sets.Open & ~Sets.Passed; b; b &= b - 1)
    if (IsCandidate(Own, Opp, RankOf(b), FileOf(b))) Sets.Candidate |= Lowest(b);
  // Not isolated, and no own pawn beside it on its rank or below.
  const u64 BehindBoth = Own & ~FillUp(Beside(Own)) & ~Sets.Isolated;
  for (u64 b = BehindBoth; b; b &= b - 1)
    if (IsBackward(Own, Opp, RankOf(b), FileOf(b))) Sets.Backward |= Lowest(b);
  return Sets;
}

struct tPenalty {
  int Flags;  // all of these set
  int Opening;
  int Endgame;
};

// The combinations come on top of the single flags.
constexpr tPenalty Penalties[] = {
    {PAWN_DOUBLED, -10, -30},
    {PAWN_OPEN, -10, 0},
    {PAWN_BACKWARD, -5, -10},
    {PAWN_ISOLATED, -10, -20},
    {PAWN_DOUBLED | PAWN_OPEN, -5, -5},
    {PAWN_DOUBLED | PAWN_ISOLATED, -5, -5},
    {PAWN_OPEN | PAWN_ISOLATED, -5, -5},
    {PAWN_DOUBLED | PAWN_OPEN | PAWN_ISOLATED, -5, -5},
};

// The sums of the penalties above by the six flags, looked up per pawn
// instead of going through the list.
struct tPenaltySums {
  int Opening[64];
  int Endgame[64];
};

constexpr tPenaltySums PenaltySums = [] {
  tPenaltySums Sums{};
  for (int Flags = 0; Flags < 64; Flags++)
    for (const tPenalty& x : Penalties)
      if ((Flags & x.Flags) == x.Flags) {
        Sums.Opening[Flags] += x.Opening;
        Sums.Endgame[Flags] += x.Endgame;
      }
  return Sums;
}();

// Only the most advanced candidate and passed pawn earn a bonus, more when
// they have company.
int BestRank(u64 b) { return b ? RankOf(std::bit_floor(b)) : 0; }
bool HasCompany(u64 b) { return (b & (b - 1)) != 0; }

void ScoreSide(const tPawns& Pawns, int color, int& Opening, int& Endgame) {
  const tPawnSets Sets = SideSets(Pawns, color);
  int o = 0, e = 0;
  // Pawns without a penalty flag add nothing.
  for (u64 b = Sets.Doubled | Sets.Open | Sets.Isolated | Sets.Backward; b; b &= b - 1) {
    const u64 Bit = Lowest(b);
    const int Flags = ((Sets.Doubled & Bit) ? PAWN_DOUBLED : 0) | ((Sets.Open & Bit) ? PAWN_OPEN : 0) |
                      ((Sets.Isolated & Bit) ? PAWN_ISOLATED : 0) |
                      ((Sets.Backward & Bit) ? PAWN_BACKWARD : 0);
    o += PenaltySums.Opening[Flags];
    e += PenaltySums.Endgame[Flags];
  }

  // Without such pawns the best rank is 0, which adds nothing.
  const int c = BestRank(Sets.Candidate), p = BestRank(Sets.Passed);
  o += HasCompany(Sets.Candidate) ? 5 * c + 5 * c / 2 : 5 * c;
  e += HasCompany(Sets.Candidate) ? 15 * c : 10 * c;
  o += HasCompany(Sets.Passed) ? 15 * p : 10 * p;
  e += HasCompany(Sets.Passed) ? 30 * p : 20 * p;
  Opening = o;
  Endgame = e;
}

}  // namespace

void PawnStructure(int& Opening, int& Endgame) {
  tPawns Pawns;
  for (int color = WHITE; color <= BLACK; color++) {
    u64 b = 0;
    for (int j = 0; j < gNrPieces[P][color]; j++) b |= 1ULL << SQ64(gSquare[P * 16 + j][color]);
    // White's ranks are the board's; Black's are them upside down.
    Pawns.Of[WHITE][color] = b;
    Pawns.Of[BLACK][color] = __builtin_bswap64(b);
  }

  int WhiteOpening, WhiteEndgame, BlackOpening, BlackEndgame;
  ScoreSide(Pawns, WHITE, WhiteOpening, WhiteEndgame);
  ScoreSide(Pawns, BLACK, BlackOpening, BlackEndgame);
  Opening = WhiteOpening - BlackOpening;
  Endgame = WhiteEndgame - BlackEndgame;
}
