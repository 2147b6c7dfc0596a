#pragma once
// What the fuzz targets share: the engine started as main starts it, the
// checks of its state after each input, and the way a broken property is
// reported so that libFuzzer keeps the input that broke it.
#include <string>

// The start-up of main, with standard input open and quiet (a search polls it).
void StartEngineForFuzzing();

// Standard output to a memory file, unbuffered as the command loop makes
// it; TakeOutput returns what was printed since the last call.
void CaptureStandardOutput();
std::string TakeOutput();

// Prints the message and the current position's FEN to standard error and aborts.
[[noreturn]] void FuzzFail(const std::string& What);

// The current position against recomputations from scratch and the
// brute-force generator, every picker mode included; FuzzFail with Where
// when anything disagrees. Leaves the position as it found it, with the
// current ply's attack words brought up to date.
void CheckPosition(const std::string& Where);
