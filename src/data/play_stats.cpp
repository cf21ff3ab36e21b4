/*
 * Counts what happens during a level, turns the count into a stored row when the level ends, and
 * works out figures from the rows. BeginLevel opens the tally, the static Count functions add to
 * it, and FinishLevel closes it into a PlayResult that goes to the list in memory and to the
 * store's table. Readers go through Results, which loads the table on first need, and
 * ForEachColumn gives loading and storing the same column names.
 */
#include "data/play_stats.h"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <type_traits>

#include "data/user_data.h"
#include "engine/prefs_store.h"
#include "engine/wall_clock.h"
#include "engine/world.h"

namespace summit {

namespace {
// The one list of the stored columns, for writing and reading alike.
template <class Result, class Visit>
void ForEachColumn(Result& r, Visit visit) {
  visit("at", r.at);
  visit("world", r.world);
  visit("level", r.level);
  visit("won", r.won);
  visit("stars", r.stars);
  visit("cards_drawn", r.cardsDrawn);
  visit("undos", r.undos);
  visit("boosters", r.boosters);
  visit("longest_run", r.longestRun);
  visit("coins_earned", r.coinsEarned);
  visit("coins_spent", r.coinsSpent);
}

engine::PrefsStore* Store() {
  engine::World* world = engine::World::Current();
  return world ? world->Prefs() : nullptr;
}

// The remainder is made non-negative first, so ticks below zero also round down to their midnight.
// With a day of 10 ticks, -3 has remainder 7 and gives -10.
int64_t DayOf(int64_t ticks) { return ticks - ((ticks % engine::kTicksPerDay) + engine::kTicksPerDay) % engine::kTicksPerDay; }
}  // namespace

PlayFigures SumResults(const std::vector<PlayResult>& results) {
  PlayFigures f;
  for (const PlayResult& r : results) {
    ++f.played;
    if (r.won) {
      ++f.won;
      // Streaks depend on the order of the results: win, win, loss, win ends with winStreak 1 and
      // bestWinStreak 2.
      f.bestWinStreak = std::max(f.bestWinStreak, ++f.winStreak);
    } else {
      ++f.lost;
      f.winStreak = 0;
    }
    f.longestRun = std::max(f.longestRun, r.longestRun);
    f.cardsDrawn += r.cardsDrawn;
    f.undos += r.undos;
    f.boosters += r.boosters;
    f.coinsEarned += r.coinsEarned;
    f.coinsSpent += r.coinsSpent;
  }
  f.winRate = f.played > 0 ? static_cast<double>(f.won) / f.played : 0;
  return f;
}

std::vector<DayResults> ResultsByDay(const std::vector<PlayResult>& results, int64_t now, int days) {
  std::vector<DayResults> out(static_cast<size_t>(std::max(days, 0)));
  const int64_t today = DayOf(now);
  // For three days the slots are today - 2, today - 1 and today.
  for (size_t i = 0; i < out.size(); ++i) out[i].day = today - static_cast<int64_t>(out.size() - 1 - i) * engine::kTicksPerDay;
  for (const PlayResult& r : results) {
    const int64_t back = (today - DayOf(r.at)) / engine::kTicksPerDay;
    // A result dated after today gives a negative `back` and is left out, as is one older than the
    // first slot.
    if (back < 0 || back >= static_cast<int64_t>(out.size())) continue;
    DayResults& day = out[out.size() - 1 - static_cast<size_t>(back)];
    (r.won ? day.won : day.lost) += 1;
  }
  return out;
}

void PlayStats::Init() { Load(); }

void PlayStats::Load() {
  loaded_ = true;
  results_.clear();
  engine::PrefsStore* store = Store();
  if (!store) return;
  for (const auto& row : store->Rows(kTable)) {
    PlayResult& r = results_.emplace_back();
    ForEachColumn(r, [&row](const char* name, auto& value) {
      auto it = row.find(name);
      // A column absent from the row reads as 0, so rows stored without it still load.
      value = static_cast<std::remove_reference_t<decltype(value)>>(it == row.end() ? 0 : it->second);
    });
  }
}

const std::vector<PlayResult>& PlayStats::Results() {
  if (!loaded_) Load();
  return results_;
}

PlayFigures PlayStats::Island(int world) {
  std::vector<PlayResult> island;
  for (const PlayResult& r : Results()) {
    if (r.world == world) island.push_back(r);
  }
  return SumResults(island);
}

std::vector<int> PlayStats::Islands() {
  std::vector<int> worlds;
  for (const PlayResult& r : Results()) {
    if (std::find(worlds.begin(), worlds.end(), r.world) == worlds.end()) worlds.push_back(r.world);
  }
  std::sort(worlds.begin(), worlds.end());
  return worlds;
}

// A tally still open is replaced, so a level left without a result adds no row.
void PlayStats::BeginLevel(const ScheduleData& schedule, int64_t entryCoins) {
  tally_ = Tally{};
  tally_->schedule = schedule;
  tally_->coinsSpent = std::max<int64_t>(entryCoins, 0);
}

// Null when there is no instance or no open tally, which lets the Count functions be called
// outside a level.
PlayStats::Tally* PlayStats::Counting() {
  PlayStats* stats = TryInstance();
  return stats && stats->tally_ ? &*stats->tally_ : nullptr;
}

void PlayStats::CountDraw() {
  if (Tally* t = Counting()) ++t->cardsDrawn;
}

void PlayStats::CountCollect(int run) {
  if (Tally* t = Counting()) t->longestRun = std::max(t->longestRun, run);
}

void PlayStats::CountUndo() {
  if (Tally* t = Counting()) ++t->undos;
}

void PlayStats::CountBoosters(int64_t count) {
  if (Tally* t = Counting()) t->boosters += static_cast<int>(std::max<int64_t>(count, 0));
}

void PlayStats::CountCoins(int64_t change) {
  Tally* t = Counting();
  if (!t) return;
  if (change >= 0) {
    t->coinsEarned += change;
  } else {
    // `change` is negative here, so -30 raises coinsSpent by 30.
    t->coinsSpent -= change;
  }
}

bool PlayStats::FinishLevel(bool won, int stars) {
  if (!tally_) return false;
  // Load clears results_, so it has to run before the new result is appended.
  if (!loaded_) Load();
  PlayResult r;
  r.at = NowTicks();
  r.world = tally_->schedule.world;
  r.level = tally_->schedule.level;
  r.won = won;
  r.stars = won ? stars : 0;
  r.cardsDrawn = tally_->cardsDrawn;
  r.undos = tally_->undos;
  r.boosters = tally_->boosters;
  r.longestRun = tally_->longestRun;
  r.coinsEarned = tally_->coinsEarned;
  r.coinsSpent = tally_->coinsSpent;
  // The tally closes once its values are copied; a second FinishLevel then returns false and
  // stores nothing.
  tally_.reset();
  results_.push_back(r);
  engine::PrefsStore::Row row;
  ForEachColumn(r, [&row](const char* name, const auto& value) { row.emplace_back(name, static_cast<int64_t>(value)); });
  if (engine::PrefsStore* store = Store()) store->AddRow(kTable, row);
  return true;
}

}  // namespace summit
