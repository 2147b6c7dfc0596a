/*
 * Splits the FEN into fields, rebuilds the placement from the last rank to the first with letter
 * case swapped, then appends the other fields.
 */
#include "tests/mirror_fen.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace {

char SwapCase(char c) {
  if (isupper((unsigned char)c)) return (char)tolower((unsigned char)c);
  return (char)toupper((unsigned char)c);
}

}  // namespace

std::string MirrorFen(const std::string& Fen) {
  std::istringstream in(Fen);
  std::string Placement, Side, Castling, Ep, Rest;
  in >> Placement >> Side >> Castling >> Ep;
  // Rest keeps its leading space, so the clocks can be appended unchanged.
  std::getline(in, Rest);

  std::vector<std::string> Ranks;
  std::string Rank;
  for (std::istringstream p(Placement); std::getline(p, Rank, '/');) Ranks.insert(Ranks.begin(), Rank);
  std::string Out;
  for (const std::string& r : Ranks) {
    if (!Out.empty()) Out += '/';
    for (char c : r) Out += SwapCase(c);
  }

  Out += Side == "w" ? " b " : " w ";

  if (Castling == "-") {
    Out += "-";
  } else {
    // Walking KQkq keeps the usual order: "Kq" becomes "Qk".
    for (char c : std::string("KQkq"))
      if (Castling.find(SwapCase(c)) != std::string::npos) Out += c;
  }

  // Rank 3 becomes 6, since '1' + '8' - '3' is '6'; a "-" stays.
  if (Ep.size() == 2) Ep[1] = (char)('1' + '8' - Ep[1]);
  Out += " " + Ep + Rest;
  return Out;
}
