// One save of a large record (200 won levels, 20 booster kinds, 20 quests, 40 achievements)
// through the save record's owner, beside the floor: writing the same bytes to a file in the
// same folder and fsync-ing it. Prints the median and the 99th percentile of each.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "data/dadidirud_data.h"
#include "data/local_data_json.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "lib/args.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Fills a record from `now` by fixed rules alone, so that two calls with the same `now` add the
// same levels, packs, quests and achievements.
summit::DadidirudLocalData LargeRecord(int64_t now) {
  using namespace summit;
  DadidirudLocalData d = DadidirudLocalData::New(now);
  for (int level = 1; level <= 200; ++level) {
    LevelMapData won;
    won.StarComplete = true;
    // The stars vary with the level number: level 6 has all three, level 4 lacks the streak star
    // and level 5 has only the first.
    won.StarTime = level % 2 == 0;
    won.StarSteaks = level % 3 == 0;
    won.WonCoins = 300 + level * 7;
    // Twenty levels share each first argument: levels 1 to 20 give 1, level 21 gives 2 and level
    // 200 gives 10.
    won.ScheduleData = ScheduleData((level - 1) / 20 + 1, 0, level);
    d.MapData.PutLevelMapData(won);
  }
  for (int level = 10; level <= 200; level += 10) d.MapData.LuckGames.push_back(level);
  const BoosterType kinds[20] = {BoosterType::FreePlay, BoosterType::Coins, BoosterType::Wild, BoosterType::Rocket,
                                 BoosterType::FreeWheelPlay, BoosterType::FreeSlotsPlay, BoosterType::ExpiredPlay,
                                 BoosterType::BuyStep, BoosterType::Undo, BoosterType::DoubleStar,
                                 BoosterType::CoinBank, BoosterType::FullFlip, BoosterType::MultipleStreaks,
                                 BoosterType::BellaBlessing, BoosterType::BurnRope, BoosterType::SnakeEliminate,
                                 BoosterType::BombEliminate, BoosterType::ColorEliminate, BoosterType::LockEliminate,
                                 BoosterType::DoubleSeagull};
  for (BoosterType kind : kinds) {
    auto& commodity = d.PackData.GetCommodity(kind);
    for (CommoditySource source : {CommoditySource::Free, CommoditySource::Wheel, CommoditySource::Buy}) {
      commodity.Put(source, 3);
    }
  }
  d.PackData.boosters = {BoosterType::Wild, BoosterType::Rocket};
  for (int i = 0; i < 20; ++i) {
    // The number added always has twelve digits, so every identifier is 36 characters long and
    // differs only at its end. `kinds[i]` ties this loop's bound to the array's 20 entries.
    QuestConfig config{"0b6f1c2e-8d7a-4c1b-9e3f-" + std::to_string(100000000000 + i), i % 16,
                       ScheduleData(i % 4, 0, 0), 20, kinds[i], 1 + i % 3, "", 24};
    d.Quest.quests.push_back({QuestStyle(i % 3), config.identifier, i, now + i, 0, false, config});
    d.Quest.receives.push_back(config.identifier);
  }
  for (int i = 0; i < 40; ++i) {
    d.AchievementData.AchievementDatas.push_back({"Achievement number " + std::to_string(i), i * 3, i % 5 == 0});
  }
  return d;
}

struct Figures {
  double median, p99;
};

// Takes its own copy to sort, so the caller's samples keep their order. `micros` must not be
// empty, since `at` reads an element in any case; `main` passes at least 10.
Figures Summarise(std::vector<double> micros) {
  std::sort(micros.begin(), micros.end());
  // The index is the fraction of the size, rounded down and held to the last element: of 1000
  // samples 0.5 reads index 500 and 0.99 index 990, while of 10 samples 0.99 reads index 9, the
  // slowest.
  const auto at = [&](double q) { return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))]; };
  return {at(0.5), at(0.99)};
}

}  // namespace

int main(int argc, char** argv) {
  // The random number in the default folder's name keeps separate runs from sharing a store.
  tools::Args args("bench_save_bench", "Times one save of a large record beside a bare write and fsync of the same bytes.",
                   {{"FOLDER", "", "where the store and the bare file go; the default is removed afterwards",
                     (fs::temp_directory_path() / ("summit-bench-" + std::to_string(std::random_device{}()))).string()},
                    {"SAVES", "", "how many saves to time (at least 10)", "1000", tools::Kind::Number}});
  if (auto status = args.Parse(argc, argv)) return *status;
  engine::InstallLogging(false);
  const fs::path folder = args.Text("FOLDER");
  // A smaller request is raised, so SAVES of 3 still times 10.
  const int saves = std::max(10, args.Int("SAVES"));
  fs::create_directories(folder);

  std::vector<double> saveMicros, floorMicros, textMicros;
  size_t bytes = 0;
  {
    // The store is declared before the world that holds a pointer to it, so it is destroyed after
    // the world. Both are gone at the end of this block, before the folder is removed.
    engine::PrefsStore prefs;
    if (!prefs.Open(folder / "prefs.db")) return 1;
    engine::World world;
    world.SetPrefs(&prefs);
    auto* data = world.PersistentRoot().AddNew<summit::DadidirudData>();
    data->LoadRecord();
    // Assigned after `LoadRecord`, so that the large record replaces whatever loading left there.
    data->GetDadidirudLocalData() = LargeRecord(world.Clock().NowTicks());
    // Made once, before the loop: the floor writes these same bytes in every round, and their
    // count is what later texts are checked against.
    const std::string text = summit::WriteLocalData(data->GetDadidirudLocalData());
    bytes = text.size();

    const int fd = ::open((folder / "floor.bin").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 1;
    // Interleaved, so that both see the same state of the disk.
    for (int i = 0; i < saves + 20; ++i) {
      auto start = Clock::now();
      data->GetUser().coin += 1;  // a change, as every real save has one
      const bool ok = data->SaveDadidirud();
      const double save = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      start = Clock::now();
      // Writing at offset 0 each time overwrites the same bytes, so the file does not grow from
      // round to round.
      const bool written = ::pwrite(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
      const bool synced = ::fsync(fd) == 0;
      const double floor = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      start = Clock::now();
      // Making the text is timed apart from the save, to show how long that step takes by itself.
      const std::string again = summit::WriteLocalData(data->GetDadidirudLocalData());
      const double textTime = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      // Checked in the warm-up rounds too, and before any sample is kept: one failure ends the run
      // with status 1 and no figures.
      if (!ok || !written || !synced || again.size() != text.size()) return 1;
      if (i >= 20) {  // the first ones warm the files up
        saveMicros.push_back(save);
        floorMicros.push_back(floor);
        textMicros.push_back(textTime);
      }
    }
    ::close(fd);
  }
  // A folder named by the user stays, with the store and the bare file in it.
  if (!args.Given("FOLDER")) fs::remove_all(folder);

  const Figures save = Summarise(saveMicros), floor = Summarise(floorMicros), textFigures = Summarise(textMicros);
  std::printf("record: %zu bytes, %d saves\n", bytes, saves);
  std::printf("save         median %8.1f us   p99 %8.1f us\n", save.median, save.p99);
  std::printf("  its text   median %8.1f us   p99 %8.1f us\n", textFigures.median, textFigures.p99);
  std::printf("write+fsync  median %8.1f us   p99 %8.1f us\n", floor.median, floor.p99);
  // Each ratio divides two summaries, not the times of one round: medians of 300 and 200 us print
  // as 1.50.
  std::printf("ratio        median %8.2f      p99 %8.2f\n", save.median / floor.median, save.p99 / floor.p99);
  return 0;
}
