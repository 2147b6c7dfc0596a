#pragma once

// What the evaluation's lazy margins assume of the mobility term. The term
// itself can go beyond it; the evaluation limits it to this bound.
#define MOBILITY_BOUND 50

// Knights, bishops and rooks by the number of squares they can move to,
// White minus Black.
int Mobility();
