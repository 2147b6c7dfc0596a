/*
 * Defines the state that the search functions share; both limits start as TIME_INFINITE.
 */
#include "search/search_globals.h"

#include "search/limits.h"

u64 gStartTime = 0;
int gRootPlyIx = 0;
u64 gNodes = 0;
u64 gQNodes = 0;
int gSelDepth = 0;
u8 gStop = 0;

int gHashFullAge = 0;
int gHashFullCount = 0;

u64 gSoftLimit = TIME_INFINITE;
u64 gHardLimit = TIME_INFINITE;
