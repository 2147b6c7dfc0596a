#pragma once
// Reading the words and numbers of a command line.
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

// Words are recognised by their first letters, so "isreadyx" counts as "isready".
inline bool Begins(const char* Text, const char* Word) {
  return strncmp(Text, Word, strlen(Word)) == 0;
}

inline const char* SkipSpace(const char* Text) {
  while (isspace((unsigned char)*Text)) Text++;
  return Text;
}

inline const char* SkipToken(const char* Text) {
  while (*Text && !isspace((unsigned char)*Text)) Text++;
  return Text;
}

// A number as strtol reads it in base 10 (no digits give 0), saturated to 32 bits.
inline int ReadNumber(const char* Text) {
  const long v = strtol(Text, nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return (int)v;
}
