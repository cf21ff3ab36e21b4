#include "data/local_data_json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace summit {

namespace {

using Out = nlohmann::ordered_json;
using In = nlohmann::json;

// --- writing, member by member in the stored order ---

Out Write(const ScheduleData& value);
Out Write(const LevelMapData& value);
Out Write(const WorldData& value);
Out Write(const MapData& value);
Out Write(const QuestConfig& value);
Out Write(const QuestInfo& value);
Out Write(const QuestData& value);
Out Write(const CommodityNumber& value);
Out Write(const BoosterCommodity& value);
Out Write(const PackData& value);
Out Write(const PokerData& value);
Out Write(const AchievementInfo& value);
Out Write(const AchievementData& value);
Out Write(const FacebookData& value);
Out Write(const TipGuideData& value);
Out Write(const UserData& value);
Out Write(const CoinBankData& value);
Out Write(const DadidirudLocalData& value);

template <class T>
Out WriteList(const std::vector<T>& list) {
  Out array = Out::array();
  for (const auto& item : list) array.push_back(Write(item));
  return array;
}

Out Write(const ScheduleData& s) {
  Out j;
  j["world"] = s.world;
  j["chapter"] = s.chapter;
  j["level"] = s.level;
  return j;
}

Out Write(const LevelMapData& l) {
  Out j;
  j["StarComplete"] = l.StarComplete;
  j["StarTime"] = l.StarTime;
  j["StarSteaks"] = l.StarSteaks;
  j["WonCoins"] = l.WonCoins;
  j["ScheduleData"] = Write(l.ScheduleData);
  return j;
}

Out Write(const WorldData& w) {
  Out j;
  j["levels"] = WriteList(w.levels);
  j["world"] = w.world;
  return j;
}

Out Write(const MapData& m) {
  Out j;
  j["worlds"] = WriteList(m.worlds);
  j["LuckGames"] = m.LuckGames;
  return j;
}

Out Write(const QuestConfig& c) {
  Out j;
  j["identifier"] = c.identifier;
  j["QuestType"] = c.QuestType;
  j["ScheduleData"] = Write(c.ScheduleData);
  j["NeedCount"] = c.NeedCount;
  j["BoosterType"] = static_cast<int>(c.BoosterType);
  j["RewardCount"] = c.RewardCount;
  j["StartTime"] = c.StartTime;
  j["Hours"] = c.Hours;
  return j;
}

Out Write(const QuestInfo& q) {
  Out j;
  j["QuestStyle"] = static_cast<int>(q.QuestStyle);
  j["identifier"] = q.identifier;
  j["CurrentCount"] = q.CurrentCount;
  j["Ticks"] = q.Ticks;
  j["ReceiveTime"] = q.ReceiveTime;
  j["Viewd"] = q.Viewd;
  j["Config"] = q.Config ? Write(*q.Config) : Out(nullptr);
  return j;
}

Out Write(const QuestData& q) {
  Out j;
  j["quests"] = WriteList(q.quests);
  j["receives"] = q.receives;
  j["QuestCount"] = q.QuestCount;
  j["QuestBonusCount"] = q.QuestBonusCount;
  j["QuestOpen"] = q.QuestOpen;
  return j;
}

Out Write(const CommodityNumber& n) {
  Out j;
  j["source"] = static_cast<int>(n.source);
  j["total"] = n.total;
  j["current"] = n.current;
  return j;
}

Out Write(const BoosterCommodity& c) {
  Out j;
  j["boosterType"] = static_cast<int>(c.boosterType);
  j["sourceNumbers"] = WriteList(c.sourceNumbers);
  return j;
}

Out Write(const PackData& p) {
  Out j;
  j["commoditys"] = WriteList(p.commoditys);
  Out boosters = Out::array();
  for (BoosterType type : p.boosters) boosters.push_back(static_cast<int>(type));
  j["boosters"] = std::move(boosters);
  return j;
}

Out Write(const PokerData& p) {
  Out j;
  j["poker"] = p.poker;
  j["unlocks"] = p.unlocks;
  j["isTip"] = p.isTip;
  return j;
}

Out Write(const AchievementInfo& a) {
  Out j;
  j["identifier"] = a.identifier;
  j["CurrentCount"] = a.CurrentCount;
  j["IsTips"] = a.IsTips;
  return j;
}

Out Write(const AchievementData& a) {
  Out j;
  j["AchievementDatas"] = WriteList(a.AchievementDatas);
  return j;
}

Out Write(const FacebookData& f) {
  Out j;
  j["id"] = f.id;
  j["isLogin"] = f.isLogin;
  j["nickname"] = f.nickname;
  j["avatar"] = f.avatar;
  j["isReward"] = f.isReward;
  return j;
}

Out Write(const TipGuideData& t) {
  Out j;
  j["isBuyStepCard"] = t.isBuyStepCard;
  j["isBuyVideoCard"] = t.isBuyVideoCard;
  j["isInboxTip"] = t.isInboxTip;
  j["isMapTip"] = t.isMapTip;
  j["isWorldTip"] = t.isWorldTip;
  j["isFreeCoin"] = t.isFreeCoin;
  return j;
}

Out Write(const UserData& u) {
  Out j;
  j["deviceId"] = u.deviceId;
  j["nickname"] = u.nickname;
  j["avatar"] = u.avatar;
  j["coin"] = u.coin;
  j["diamond"] = u.diamond;
  j["star"] = u.star;
  j["isRate"] = u.isRate;
  j["isFirstPlay"] = u.isFirstPlay;
  j["facebook"] = Write(u.facebook);
  j["tip"] = Write(u.tip);
  j["isLoginGoogle"] = u.isLoginGoogle;
  j["CoinBankReward"] = u.CoinBankReward;
  j["WatchVideoRewardWildCount"] = u.WatchVideoRewardWildCount;
  return j;
}

Out Write(const CoinBankData& c) {
  Out j;
  j["CoinsInBank"] = c.CoinsInBank;
  j["Level"] = c.Level;
  j["IsOpened"] = c.IsOpened;
  return j;
}

Out Write(const DadidirudLocalData& d) {
  Out j;
  j["MapData"] = Write(d.MapData);
  j["Quest"] = Write(d.Quest);
  j["PackData"] = Write(d.PackData);
  j["Poker"] = Write(d.Poker);
  j["AchievementData"] = Write(d.AchievementData);
  j["UserData"] = Write(d.UserData);
  j["CoinBankData"] = Write(d.CoinBankData);
  j["LastLogin"] = d.LastLogin;
  j["isNewDay"] = d.isNewDay;
  return j;
}

// --- reading, each member guarded ---

class Reader;
void ReadRecord(Reader& r, ScheduleData& s);
void ReadRecord(Reader& r, LevelMapData& l);
void ReadRecord(Reader& r, WorldData& w);
void ReadRecord(Reader& r, MapData& m);
void ReadRecord(Reader& r, QuestConfig& c);
void ReadRecord(Reader& r, QuestInfo& q);
void ReadRecord(Reader& r, QuestData& q);
void ReadRecord(Reader& r, CommodityNumber& n);
void ReadRecord(Reader& r, BoosterCommodity& c);
void ReadRecord(Reader& r, PackData& p);
void ReadRecord(Reader& r, PokerData& p);
void ReadRecord(Reader& r, AchievementInfo& a);
void ReadRecord(Reader& r, AchievementData& a);
void ReadRecord(Reader& r, FacebookData& f);
void ReadRecord(Reader& r, TipGuideData& t);
void ReadRecord(Reader& r, UserData& u);
void ReadRecord(Reader& r, CoinBankData& c);
void ReadRecord(Reader& r, DadidirudLocalData& d);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

class Reader {
 public:
  Reader(const In& object, std::string path, std::vector<std::string>& problems)
      : object_(object), path_(std::move(path)), problems_(problems) {}

  // An absent or null member keeps the value `out` has.
  template <class T>
  void Field(const char* name, T& out) {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return;
    const std::string path = path_.empty() ? name : path_ + "." + name;
    if (!Value(*it, out, path)) Problem(path, *it);
  }

 private:
  void Problem(const std::string& path, const In& value) {
    problems_.push_back(path + " (" + value.type_name() + ")");
  }

  // Reads `value` into `out`; false, with `out` untouched, when the type does not fit.
  template <class T>
  bool Value(const In& value, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!value.is_boolean()) return false;
      out = value.get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      if (!Value(value, raw, path)) return false;
      out = static_cast<T>(raw);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return Integer(value, out);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!value.is_number()) return false;
      out = value.get<T>();
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!value.is_string()) return false;
      out = value.get_ref<const std::string&>();
      return true;
    } else if constexpr (IsOptional<T>::value) {
      typename T::value_type inner{};
      if (!Value(value, inner, path)) return false;
      out = std::move(inner);
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!value.is_array()) return false;
      T list;
      for (size_t i = 0; i < value.size(); ++i) {
        const std::string itemPath = path + "[" + std::to_string(i) + "]";
        typename T::value_type item{};
        if (Value(value[i], item, itemPath)) {
          list.push_back(std::move(item));
        } else {
          Problem(itemPath, value[i]);  // the item is dropped, the rest of the list kept
        }
      }
      out = std::move(list);
      return true;
    } else {
      if (!value.is_object()) return false;
      Reader nested(value, path, problems_);
      ReadRecord(nested, out);
      return true;
    }
  }

  template <class T>
  static bool Integer(const In& value, T& out) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
      const auto v = value.get<uint64_t>();
      if (v > static_cast<uint64_t>(Limits::max())) return false;
      out = static_cast<T>(v);
      return true;
    }
    if (value.is_number_integer()) {
      const auto v = value.get<int64_t>();
      if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max())) return false;
      out = static_cast<T>(v);
      return true;
    }
    if (value.is_number_float()) {
      // Whole numbers written as 5.0 are taken; fractions are not.
      const double v = value.get<double>();
      if (!std::isfinite(v) || std::trunc(v) != v || v < static_cast<double>(Limits::min()) ||
          v >= std::ldexp(1.0, Limits::digits)) {
        return false;
      }
      out = static_cast<T>(v);
      return true;
    }
    return false;
  }

  const In& object_;
  std::string path_;
  std::vector<std::string>& problems_;
};

void ReadRecord(Reader& r, ScheduleData& s) {
  r.Field("world", s.world);
  r.Field("chapter", s.chapter);
  r.Field("level", s.level);
}

void ReadRecord(Reader& r, LevelMapData& l) {
  r.Field("StarComplete", l.StarComplete);
  r.Field("StarTime", l.StarTime);
  r.Field("StarSteaks", l.StarSteaks);
  r.Field("WonCoins", l.WonCoins);
  r.Field("ScheduleData", l.ScheduleData);
}

void ReadRecord(Reader& r, WorldData& w) {
  r.Field("levels", w.levels);
  r.Field("world", w.world);
}

void ReadRecord(Reader& r, MapData& m) {
  r.Field("worlds", m.worlds);
  r.Field("LuckGames", m.LuckGames);
}

void ReadRecord(Reader& r, QuestConfig& c) {
  r.Field("identifier", c.identifier);
  r.Field("QuestType", c.QuestType);
  r.Field("ScheduleData", c.ScheduleData);
  r.Field("NeedCount", c.NeedCount);
  r.Field("BoosterType", c.BoosterType);
  r.Field("RewardCount", c.RewardCount);
  r.Field("StartTime", c.StartTime);
  r.Field("Hours", c.Hours);
}

void ReadRecord(Reader& r, QuestInfo& q) {
  r.Field("QuestStyle", q.QuestStyle);
  r.Field("identifier", q.identifier);
  r.Field("CurrentCount", q.CurrentCount);
  r.Field("Ticks", q.Ticks);
  r.Field("ReceiveTime", q.ReceiveTime);
  r.Field("Viewd", q.Viewd);
  r.Field("Config", q.Config);
}

void ReadRecord(Reader& r, QuestData& q) {
  r.Field("quests", q.quests);
  r.Field("receives", q.receives);
  r.Field("QuestCount", q.QuestCount);
  r.Field("QuestBonusCount", q.QuestBonusCount);
  r.Field("QuestOpen", q.QuestOpen);
}

void ReadRecord(Reader& r, CommodityNumber& n) {
  r.Field("source", n.source);
  r.Field("total", n.total);
  r.Field("current", n.current);
}

void ReadRecord(Reader& r, BoosterCommodity& c) {
  r.Field("boosterType", c.boosterType);
  r.Field("sourceNumbers", c.sourceNumbers);
}

void ReadRecord(Reader& r, PackData& p) {
  r.Field("commoditys", p.commoditys);
  r.Field("boosters", p.boosters);
}

void ReadRecord(Reader& r, PokerData& p) {
  r.Field("poker", p.poker);
  r.Field("unlocks", p.unlocks);
  r.Field("isTip", p.isTip);
}

void ReadRecord(Reader& r, AchievementInfo& a) {
  r.Field("identifier", a.identifier);
  r.Field("CurrentCount", a.CurrentCount);
  r.Field("IsTips", a.IsTips);
}

void ReadRecord(Reader& r, AchievementData& a) { r.Field("AchievementDatas", a.AchievementDatas); }

void ReadRecord(Reader& r, FacebookData& f) {
  r.Field("id", f.id);
  r.Field("isLogin", f.isLogin);
  r.Field("nickname", f.nickname);
  r.Field("avatar", f.avatar);
  r.Field("isReward", f.isReward);
}

void ReadRecord(Reader& r, TipGuideData& t) {
  r.Field("isBuyStepCard", t.isBuyStepCard);
  r.Field("isBuyVideoCard", t.isBuyVideoCard);
  r.Field("isInboxTip", t.isInboxTip);
  r.Field("isMapTip", t.isMapTip);
  r.Field("isWorldTip", t.isWorldTip);
  r.Field("isFreeCoin", t.isFreeCoin);
}

void ReadRecord(Reader& r, UserData& u) {
  r.Field("deviceId", u.deviceId);
  r.Field("nickname", u.nickname);
  r.Field("avatar", u.avatar);
  r.Field("coin", u.coin);
  r.Field("diamond", u.diamond);
  r.Field("star", u.star);
  r.Field("isRate", u.isRate);
  r.Field("isFirstPlay", u.isFirstPlay);
  r.Field("facebook", u.facebook);
  r.Field("tip", u.tip);
  r.Field("isLoginGoogle", u.isLoginGoogle);
  r.Field("CoinBankReward", u.CoinBankReward);
  r.Field("WatchVideoRewardWildCount", u.WatchVideoRewardWildCount);
}

void ReadRecord(Reader& r, CoinBankData& c) {
  r.Field("CoinsInBank", c.CoinsInBank);
  r.Field("Level", c.Level);
  r.Field("IsOpened", c.IsOpened);
}

void ReadRecord(Reader& r, DadidirudLocalData& d) {
  r.Field("MapData", d.MapData);
  r.Field("Quest", d.Quest);
  r.Field("PackData", d.PackData);
  r.Field("Poker", d.Poker);
  r.Field("AchievementData", d.AchievementData);
  r.Field("UserData", d.UserData);
  r.Field("CoinBankData", d.CoinBankData);
  r.Field("LastLogin", d.LastLogin);
  r.Field("isNewDay", d.isNewDay);
}

}  // namespace

std::string WriteLocalData(const DadidirudLocalData& data) {
  // Text typed by the player (a nickname) may hold broken UTF-8; it is replaced, never refused.
  return Write(data).dump(-1, ' ', false, Out::error_handler_t::replace);
}

LocalDataReading ReadLocalData(std::string_view text, int64_t now) {
  LocalDataReading reading;
  const In root = In::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) {
    reading.error = "not JSON";
    return reading;
  }
  if (!root.is_object()) {
    reading.error = std::string("a JSON ") + root.type_name() + ", not an object";
    return reading;
  }
  DadidirudLocalData data = DadidirudLocalData::New(now);
  Reader reader(root, "", reading.problems);
  ReadRecord(reader, data);
  reading.data = std::move(data);
  return reading;
}

}  // namespace summit
