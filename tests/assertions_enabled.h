#pragma once
// Tests of the engine's self-checks have nothing to check in a build that
// compiles them out; they skip there instead of failing.
#include <gtest/gtest.h>

#ifdef NDEBUG
#define SKIP_WITHOUT_ASSERTIONS() GTEST_SKIP() << "assertions are compiled out"
#else
#define SKIP_WITHOUT_ASSERTIONS() (void)0
#endif
