/*
 * Short names for the fixed-width unsigned integers used in bit words.
 */
#pragma once
#include <cstdint>

typedef uint64_t u64;
typedef uint32_t u32;
typedef uint8_t u8;
