#pragma once
#include "position/basic_types.h"

// Wall clock in milliseconds; every time in the search is a difference of two readings.
u64 GetTime();
