#pragma once

// Bounds of one side's part: the best pawn shelter and the worst attack.
#define KING_SHELTER_MAX 40
#define KING_ATTACK_MAX 150
#define KING_SAFETY_BOUND (KING_ATTACK_MAX + KING_SHELTER_MAX)

// How many of the opponent's knights, bishops, rooks and queens reach the
// squares around one king, in the order of KingFeatureTypes.
struct tKingFeatures {
  int NrAttackers[4];
};

extern const int KingFeatureTypes[4];

// Pawn shelter and attackers of both kings, White minus Black, scaled by
// Phase; a side's king counts only while the opponent has a queen.
int KingEval(int Phase);

// Fills NrAttackers for the king of color, counting the other colour's pieces.
void GetKingFeatures(tKingFeatures* Features, int color);
