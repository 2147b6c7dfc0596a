#pragma once
#include <cctype>
#include <string>

// A case description as a test name: letters and digits stay, the rest become '_'.
inline std::string CaseName(const std::string& Description) {
  std::string name;
  for (char c : Description) name += isalnum((unsigned char)c) ? c : '_';
  return name;
}
