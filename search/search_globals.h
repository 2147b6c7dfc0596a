#pragma once
#include "position/basic_types.h"

// State of the running search, reset at the start of every search.
extern u64 gStartTime;   // GetTime() when the search started
extern int gRootPlyIx;   // gPlyIx of the root
extern u64 gNodes;       // moves made by the main search, root included
extern u64 gQNodes;      // moves made by the quiescence search
extern int gSelDepth;    // selective depth of the current pass
extern u8 gStop;         // set by "stop" or the hard limit; unwinds the search

// Transposition-table slots claimed by this search, for the fill figure.
extern int gHashFullAge;    // the gHashAge that gHashFullCount belongs to
extern int gHashFullCount;  // claimed: written into an empty slot or one of another age

// Written by "go"; times in milliseconds from gStartTime.
extern u64 gSoftLimit;
extern u64 gHardLimit;   // 0: no clock test
