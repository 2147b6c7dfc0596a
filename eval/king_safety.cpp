#include "eval/king_safety.h"

#include "eval/king_zone.h"
#include "position/assertion.h"
#include "position/board.h"
#include "position/directions.h"

const int KingFeatureTypes[4] = {N, B, R, Q};

// Along a line the pieces of the attacking side that move on it are looked
// through; anything else blocks.
static bool LineReaches(int a, int e, int AttackerMask) {
  const int Step = KingZoneStep(e);
  const int Classes = KingZoneClasses(e);
  int s = a;
  for (int i = KingZoneBetween(e); i > 0; i--) {
    s += Step;
    const int p = gBoard[s];
    if (p == EMPTY) continue;
    if ((p & AttackerMask) && (LineClass[p & 7] & Classes)) continue;
    return false;
  }
  return gBoard[s + Step] != EDGE;
}

// Three squares along one axis and one along the other: one square toward
// the king must be free, straight for a rook, diagonally for a bishop.
template <int Type>
static bool PairReaches(int a, int e) {
  const int Orthogonal = KnightStepPairs[KingZonePairIx(e)][0];
  const int Diagonal = KnightStepPairs[KingZonePairIx(e)][1];
  const bool ByRook = gBoard[a + Orthogonal] == EMPTY;
  const bool ByBishop = gBoard[a + Diagonal] == EMPTY && gBoard[a + 2 * Diagonal] != EDGE;
  if constexpr (Type == R) {
    return ByRook;
  } else if constexpr (Type == B) {
    return ByBishop;
  } else if constexpr (Type == Q) {
    return ByRook || ByBishop;
  } else {
    ASSERT(false);
    return false;
  }
}

// The type is a template argument, so each type's loop below has its own
// tests folded in; "inline" raises the compiler's size limit for doing so.
template <int Type>
static inline bool Reaches(int KingSq, int a, int AttackerMask) {
  if constexpr (Type == N) {
    return (gKnightZone[SQ64(KingSq) & 63] >> (SQ64(a) & 63)) & 1;
  } else {
    const int e = KingZoneEntry(KingSq, a);
    if (e == 0) return false;
    switch (KingZoneKind(e)) {
      case KING_ZONE_NEAR:
        return (LineClass[Type] & KingZoneClasses(e)) != 0;
      case KING_ZONE_LINE:
        return (LineClass[Type] & KingZoneClasses(e)) && LineReaches(a, e, AttackerMask);
      case KING_ZONE_PAIR:
        return PairReaches<Type>(a, e);
      default:
        ASSERT(false);
        return false;
    }
  }
}

template <int Type>
static int NrReaching(int KingSq, int Attacker, int AttackerMask) {
  int n = 0;
  const int Nr = gNrPieces[Type][Attacker];
  for (int j = 0; j < Nr; j++) n += Reaches<Type>(KingSq, gSquare[Type * 16 + j][Attacker], AttackerMask);
  return n;
}

// The colour is a template argument where the evaluation calls it, so the
// piece lists and masks of both sides are fixed addresses and constants,
// and the whole count is folded into each side's part.
template <int color>
static inline void FillKingFeatures(tKingFeatures* Features) {
  const int KingSq = gSquare[KING_SLOT][color];
  const int Attacker = color ^ 1;
  const int AttackerMask = Attacker == WHITE ? MASK_WHITE : MASK_BLACK;
  // In the order of KingFeatureTypes.
  Features->NrAttackers[0] = NrReaching<N>(KingSq, Attacker, AttackerMask);
  Features->NrAttackers[1] = NrReaching<B>(KingSq, Attacker, AttackerMask);
  Features->NrAttackers[2] = NrReaching<R>(KingSq, Attacker, AttackerMask);
  Features->NrAttackers[3] = NrReaching<Q>(KingSq, Attacker, AttackerMask);
}

void GetKingFeatures(tKingFeatures* Features, int color) {
  if (color == WHITE) FillKingFeatures<WHITE>(Features);
  else FillKingFeatures<BLACK>(Features);
}

// Up is toward the opponent: +16 for White, -16 for Black. Inline, so it is
// folded into each side's part.
static inline int Shelter(int KingSq, int Up, int Pawn) {
  auto Has = [&](int s) { return gBoard[s] == Pawn; };
  int Score = 0;
  if (Has(KingSq + Up)) Score += 20;
  else if (Has(KingSq + 2 * Up)) Score += 10;
  static const int Sides[2] = {1, -1};
  for (int Side : Sides) {
    if (Has(KingSq + Up + Side)) Score += 10;
    else if (Has(KingSq + 2 * Up + Side)) Score += 5;
  }
  return Score;
}

// One side's part; only an opposing queen makes the king's safety matter.
template <int color>
static int KingPart() {
  if (gNrPieces[Q][color ^ 1] == 0) return 0;
  const int KingSq = gSquare[KING_SLOT][color];
  int Part = Shelter(KingSq, PawnPushDir[color], PieceCode[P][color]);

  tKingFeatures Features;
  FillKingFeatures<color>(&Features);
  const int n = Features.NrAttackers[0] + Features.NrAttackers[1] + Features.NrAttackers[2] +
                Features.NrAttackers[3];
  // A single attacker is harmless; each further one costs more, up to a limit.
  if (n > 0) {
    int Attack = 30 - 30 * n;
    if (Attack < -KING_ATTACK_MAX) Attack = -KING_ATTACK_MAX;
    Part += Attack;
  }
  return Part;
}

int KingEval(int Phase) {
  const int score = (KingPart<WHITE>() - KingPart<BLACK>()) * Phase / 100;
  ASSERT((score >= -KING_SAFETY_BOUND) && (score <= KING_SAFETY_BOUND));
  return score;
}
