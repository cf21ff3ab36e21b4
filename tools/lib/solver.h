#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// How a desk card plays, as far as winning is concerned. Coin, scarecrow and swallowed cards play
// as numbers; sell-rockets as rockets.
enum class Kind {
  Number,
  Wild,    // fits any top; on top, the next card fits it
  Golden,  // as wild
  Fox,     // fits any top and leaves again: the top is unchanged (its three extra cards are not counted)
  Colour,  // fits any top; takes the open number cards of its colour (`code` mod 2; 0 black, 1 red),
           // and when there are none the next card is drawn
  Rocket,  // fits any top; its rockets are not counted
  Fork,    // leaves together with an open snake
  Snake,   // leaves together with an open fork
};

// Draw-pile codes of the special cards that matter to the search; other codes are face codes.
inline constexpr int kWildDraw = -1;
inline constexpr int kGoldenDraw = -2;
inline constexpr int kBlankDraw = -3;  // a card nothing fits: colour and rocket cards pass the turn on
inline constexpr int kKeepDraw = -4;   // a card that leaves again at once (a fox): the top stays

// A dealt level, as the game laid it out: every desk card with its face code and the desk cards
// lying on it, and the draw pile top first. `first` is the card the game turns over by itself when
// play begins (the first card of the draw pile).
struct Deal {
  struct Card {
    int code = 0;
    std::vector<int> coveredBy;  // indices of desk cards lying on this one
    Kind kind = Kind::Number;
    bool rope = false;  // the first take only tears the cobweb and uses up the top card
    bool bomb = false;  // goes off unless taken within `bombMoves` moves of coming open
    int cardType = 0;   // the game's card type, as the level file stores it
  };
  std::vector<Card> desk;
  std::vector<int> draw;  // face codes (or the draw codes above), the top (first turned) first
  // Moves (takes and draws) that may pass while a bomb lies open; the move after them must take it.
  // A stand-in for its seconds. The search tracks the first three bombs of a desk.
  int bombMoves = 12;
};

int Rank(int code);                   // 0 ace .. 12 king
bool Neighbours(int rankA, int rankB);  // one apart, king and ace included

struct SolveResult {
  bool decided = true;  // false when the search gave up at its state limit
  bool winnable = false;
  bool fewest = true;   // `draws` is the fewest possible (else only some winning way's)
  int draws = -1;       // draws after the first card, when winnable
  uint64_t states = 0;  // positions searched
};

// Complete search for the win with the fewest draws of the player (and of those, the one that
// turns the fewest cards, as the game draws by itself now and then): positions are searched round
// by round of draws, each once, and only in the round from which a bound from ranks lets them
// finish. Desks too big for that within half the state limit are decided depth first instead,
// which finds a win quickly when there is one and then wins with fewer draws while the other half
// lasts. A deal still undecided then is searched both ways again in another order, depth first
// with the whole limit this time: each round takes up the positions with the most cards taken
// first, and depth first tries the take that opens the longest run first; then by the rounds alone
// with the whole limit (a loss is shown only by searching every position); then both ways again
// with more room (three and four times the limit), depth first then taking a position shown lost
// to show lost those alike but for a later draw index too; and last by a beam that keeps, move
// after move, the positions with the most cards taken, which finds a win (not always with the
// fewest draws) but shows no loss. Where the game's outcome is random
// (a fox's extra cards, a rocket's targets, the card below a used-up top), the search assumes the
// worst.
SolveResult Solve(const Deal& deal, uint64_t stateLimit = 8'000'000);

struct PlayResult {
  bool won = false;
  int draws = 0;
  int collected = 0;
  std::vector<int> runs;  // lengths of the runs of collected cards between draws
  std::vector<int> moves;  // the desk card tapped (a roped card for its cobweb), or -1 for a draw
};

// A quick player that collects the card opening the longest run it can see, else draws. It takes
// an open bomb first.
PlayResult PlayHeuristic(const Deal& deal, int lookahead = 6);
// The plainest player: collects the first card that fits, else draws.
PlayResult PlayGreedy(const Deal& deal);

}  // namespace content
