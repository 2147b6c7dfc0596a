#pragma once
// Self-checks of the engine. The indirection through ASSERT makes the
// report show the expression after macro expansion, which is what the
// failing code actually computed. Compiled out in the release build.
#include <cassert>

#define ASSERT(e) assert(e)
