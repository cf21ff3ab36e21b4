#include "data/local_data_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace summit {

namespace {

using Out = nlohmann::ordered_json;
using In = nlohmann::json;

// --- writing, member by member in the stored order ---
//
// Written straight into the text: building a JSON tree first costs more than the rest of a save.
// Strings and reals that need care go through the JSON library, so the text is exactly its own.

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

class Object;
void Put(Object& o, const ScheduleData& v);
void Put(Object& o, const LevelMapData& v);
void Put(Object& o, const WorldData& v);
void Put(Object& o, const MapData& v);
void Put(Object& o, const QuestConfig& v);
void Put(Object& o, const QuestInfo& v);
void Put(Object& o, const QuestData& v);
void Put(Object& o, const CommodityNumber& v);
void Put(Object& o, const BoosterCommodity& v);
void Put(Object& o, const PackData& v);
void Put(Object& o, const PokerData& v);
void Put(Object& o, const AchievementInfo& v);
void Put(Object& o, const AchievementData& v);
void Put(Object& o, const FacebookData& v);
void Put(Object& o, const TipGuideData& v);
void Put(Object& o, const UserData& v);
void Put(Object& o, const CoinBankData& v);
void Put(Object& o, const DadidirudLocalData& v);

// A growing text written through a raw pointer; appending to a std::string piece by piece costs
// more than the rest of the writing.
class TextBuffer {
 public:
  explicit TextBuffer(size_t expected) : text_(expected, '\0') {}
  void Put(char c) {
    Room(1);
    text_[size_++] = c;
  }
  void Put(std::string_view part) {
    Room(part.size());
    std::memcpy(text_.data() + size_, part.data(), part.size());
    size_ += part.size();
  }
  // ,"name": (without the comma before the first member)
  template <size_t N>
  void Key(bool comma, const char (&name)[N]) {
    Room(N + 3);
    char* at = text_.data() + size_;
    if (comma) *at++ = ',';
    *at++ = '"';
    std::memcpy(at, name, N - 1);
    at += N - 1;
    *at++ = '"';
    *at++ = ':';
    size_ = static_cast<size_t>(at - text_.data());
  }
  template <class T>
  void Integer(T value) {
    Room(24);
    char* at = text_.data() + size_;
    size_ = static_cast<size_t>(std::to_chars(at, at + 24, value).ptr - text_.data());
  }
  std::string Take() {
    text_.resize(size_);
    size_ = 0;
    return std::move(text_);
  }

 private:
  void Room(size_t more) {
    if (size_ + more > text_.size()) text_.resize(std::max(2 * text_.size(), size_ + more + 4096));
  }
  std::string text_;
  size_t size_ = 0;
};

// One JSON object: members are added in order, the brace closes when it goes.
class Object {
 public:
  explicit Object(TextBuffer& out) : out_(out) { out_.Put('{'); }
  ~Object() { out_.Put('}'); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  template <size_t N, class T>
  void Field(const char (&name)[N], const T& value) {
    out_.Key(!first_, name);
    first_ = false;
    Value(out_, value);
  }

  template <class T>
  static void Value(TextBuffer& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      out.Put(value ? std::string_view("true") : std::string_view("false"));
    } else if constexpr (std::is_enum_v<T>) {
      Value(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
      out.Integer(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      Real(out, static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
      String(out, value);
    } else if constexpr (IsOptional<T>::value) {
      if (value) {
        Value(out, *value);
      } else {
        out.Put(std::string_view("null"));
      }
    } else if constexpr (IsVector<T>::value) {
      out.Put('[');
      for (size_t i = 0; i < value.size(); ++i) {
        if (i > 0) out.Put(',');
        Value(out, value[i]);
      }
      out.Put(']');
    } else {
      Object nested(out);
      Put(nested, value);
    }
  }

 private:
  static void Real(TextBuffer& out, double value) {
    // Whole numbers, the usual case (ReceiveTime is always 0), come out as the library writes them.
    if (std::trunc(value) == value && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value))) {
      out.Integer(static_cast<long long>(value));
      out.Put(std::string_view(".0"));
    } else {
      out.Put(Out(value).dump());
    }
  }

  static void String(TextBuffer& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
      return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    });
    if (plain) {
      out.Put('"');
      out.Put(text);
      out.Put('"');
    } else {
      // Text typed by the player (a nickname) may hold broken UTF-8; it is replaced, never refused.
      out.Put(Out(text).dump(-1, ' ', false, Out::error_handler_t::replace));
    }
  }

  TextBuffer& out_;
  bool first_ = true;
};

void Put(Object& o, const ScheduleData& v) {
  o.Field("world", v.world);
  o.Field("chapter", v.chapter);
  o.Field("level", v.level);
}

void Put(Object& o, const LevelMapData& v) {
  o.Field("StarComplete", v.StarComplete);
  o.Field("StarTime", v.StarTime);
  o.Field("StarSteaks", v.StarSteaks);
  o.Field("WonCoins", v.WonCoins);
  o.Field("ScheduleData", v.ScheduleData);
}

void Put(Object& o, const WorldData& v) {
  o.Field("levels", v.levels);
  o.Field("world", v.world);
}

void Put(Object& o, const MapData& v) {
  o.Field("worlds", v.worlds);
  o.Field("LuckGames", v.LuckGames);
}

void Put(Object& o, const QuestConfig& v) {
  o.Field("identifier", v.identifier);
  o.Field("QuestType", v.QuestType);
  o.Field("ScheduleData", v.ScheduleData);
  o.Field("NeedCount", v.NeedCount);
  o.Field("BoosterType", v.BoosterType);
  o.Field("RewardCount", v.RewardCount);
  o.Field("StartTime", v.StartTime);
  o.Field("Hours", v.Hours);
}

void Put(Object& o, const QuestInfo& v) {
  o.Field("QuestStyle", v.QuestStyle);
  o.Field("identifier", v.identifier);
  o.Field("CurrentCount", v.CurrentCount);
  o.Field("Ticks", v.Ticks);
  o.Field("ReceiveTime", v.ReceiveTime);
  o.Field("Viewd", v.Viewd);
  o.Field("Config", v.Config);
}

void Put(Object& o, const QuestData& v) {
  o.Field("quests", v.quests);
  o.Field("receives", v.receives);
  o.Field("QuestCount", v.QuestCount);
  o.Field("QuestBonusCount", v.QuestBonusCount);
  o.Field("QuestOpen", v.QuestOpen);
}

void Put(Object& o, const CommodityNumber& v) {
  o.Field("source", v.source);
  o.Field("total", v.total);
  o.Field("current", v.current);
}

void Put(Object& o, const BoosterCommodity& v) {
  o.Field("boosterType", v.boosterType);
  o.Field("sourceNumbers", v.sourceNumbers);
}

void Put(Object& o, const PackData& v) {
  o.Field("commoditys", v.commoditys);
  o.Field("boosters", v.boosters);
}

void Put(Object& o, const PokerData& v) {
  o.Field("poker", v.poker);
  o.Field("unlocks", v.unlocks);
  o.Field("isTip", v.isTip);
}

void Put(Object& o, const AchievementInfo& v) {
  o.Field("identifier", v.identifier);
  o.Field("CurrentCount", v.CurrentCount);
  o.Field("IsTips", v.IsTips);
}

void Put(Object& o, const AchievementData& v) { o.Field("AchievementDatas", v.AchievementDatas); }

void Put(Object& o, const FacebookData& v) {
  o.Field("id", v.id);
  o.Field("isLogin", v.isLogin);
  o.Field("nickname", v.nickname);
  o.Field("avatar", v.avatar);
  o.Field("isReward", v.isReward);
}

void Put(Object& o, const TipGuideData& v) {
  o.Field("isBuyStepCard", v.isBuyStepCard);
  o.Field("isBuyVideoCard", v.isBuyVideoCard);
  o.Field("isInboxTip", v.isInboxTip);
  o.Field("isMapTip", v.isMapTip);
  o.Field("isWorldTip", v.isWorldTip);
  o.Field("isFreeCoin", v.isFreeCoin);
}

void Put(Object& o, const UserData& v) {
  o.Field("deviceId", v.deviceId);
  o.Field("nickname", v.nickname);
  o.Field("avatar", v.avatar);
  o.Field("coin", v.coin);
  o.Field("diamond", v.diamond);
  o.Field("star", v.star);
  o.Field("isRate", v.isRate);
  o.Field("isFirstPlay", v.isFirstPlay);
  o.Field("facebook", v.facebook);
  o.Field("tip", v.tip);
  o.Field("isLoginGoogle", v.isLoginGoogle);
  o.Field("CoinBankReward", v.CoinBankReward);
  o.Field("WatchVideoRewardWildCount", v.WatchVideoRewardWildCount);
}

void Put(Object& o, const CoinBankData& v) {
  o.Field("CoinsInBank", v.CoinsInBank);
  o.Field("Level", v.Level);
  o.Field("IsOpened", v.IsOpened);
}

void Put(Object& o, const DadidirudLocalData& v) {
  o.Field("MapData", v.MapData);
  o.Field("Quest", v.Quest);
  o.Field("PackData", v.PackData);
  o.Field("Poker", v.Poker);
  o.Field("AchievementData", v.AchievementData);
  o.Field("UserData", v.UserData);
  o.Field("CoinBankData", v.CoinBankData);
  o.Field("LastLogin", v.LastLogin);
  o.Field("isNewDay", v.isNewDay);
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
      if (value.is_null()) {  // a string without a value, as in a list of identifiers
        out.clear();
        return true;
      }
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
  // The record changes little between saves, so the last size is a good guess of the next.
  static thread_local size_t lastSize = 0;
  TextBuffer text(lastSize + lastSize / 8 + 1024);
  Object::Value(text, data);
  std::string written = text.Take();
  lastSize = written.size();
  return written;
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
