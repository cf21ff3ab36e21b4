#include "data/local_data_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "core/saturating.h"
#include "engine/wall_clock.h"

namespace summit {

namespace {

using Out = nlohmann::ordered_json;
using In = nlohmann::json;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The values a stored number may take; the reader brings one from outside back inside and reports it.
struct Range {
  int64_t low, high;
};
constexpr Range kMoney{0, kMaxMoney};
constexpr Range kWorld{-1, kMaxWorld};  // -1: the empty key
constexpr Range kLevel{-1, kMaxLevel};
constexpr Range kTicks{0, engine::kMaxTicks};

// Each stored record's members under their stored names, in the stored order, with the range of
// those whose values are bounded. The writer and the reader both walk these lists, so a member is
// stored and read back from one line.
template <class R, class T>
concept Record = std::is_same_v<std::remove_const_t<R>, T>;

template <class V, Record<ScheduleData> R>
void VisitFields(V& v, R& r) {
  v("world", r.world, kWorld);
  v("chapter", r.chapter);
  v("level", r.level, kLevel);
}

template <class V, Record<LevelMapData> R>
void VisitFields(V& v, R& r) {
  v("StarComplete", r.StarComplete);
  v("StarTime", r.StarTime);
  v("StarSteaks", r.StarSteaks);
  v("WonCoins", r.WonCoins);
  v("ScheduleData", r.ScheduleData);
}

template <class V, Record<WorldData> R>
void VisitFields(V& v, R& r) {
  v("levels", r.levels);
  v("world", r.world, kWorld);
}

template <class V, Record<MapData> R>
void VisitFields(V& v, R& r) {
  v("worlds", r.worlds);
  v("LuckGames", r.LuckGames, kLevel);
}

template <class V, Record<QuestConfig> R>
void VisitFields(V& v, R& r) {
  v("identifier", r.identifier);
  v("QuestType", r.QuestType);
  v("ScheduleData", r.ScheduleData);
  v("NeedCount", r.NeedCount);
  v("BoosterType", r.BoosterType);
  v("RewardCount", r.RewardCount);
  v("StartTime", r.StartTime);
  v("Hours", r.Hours);
}

template <class V, Record<QuestInfo> R>
void VisitFields(V& v, R& r) {
  v("QuestStyle", r.QuestStyle);
  v("identifier", r.identifier);
  v("CurrentCount", r.CurrentCount);
  v("Ticks", r.Ticks);
  v("ReceiveTime", r.ReceiveTime);
  v("Viewd", r.Viewd);
  v("Config", r.Config);
}

template <class V, Record<QuestData> R>
void VisitFields(V& v, R& r) {
  v("quests", r.quests);
  v("receives", r.receives);
  v("QuestCount", r.QuestCount);
  v("QuestBonusCount", r.QuestBonusCount);
  v("QuestOpen", r.QuestOpen);
}

template <class V, Record<CommodityNumber> R>
void VisitFields(V& v, R& r) {
  v("source", r.source);
  v("total", r.total, kMoney);
  v("current", r.current, kMoney);
}

template <class V, Record<BoosterCommodity> R>
void VisitFields(V& v, R& r) {
  v("boosterType", r.boosterType);
  v("sourceNumbers", r.sourceNumbers);
}

template <class V, Record<PackData> R>
void VisitFields(V& v, R& r) {
  v("commoditys", r.commoditys);
  v("boosters", r.boosters);
}

template <class V, Record<PokerData> R>
void VisitFields(V& v, R& r) {
  v("poker", r.poker);
  v("unlocks", r.unlocks);
  v("isTip", r.isTip);
}

template <class V, Record<AchievementInfo> R>
void VisitFields(V& v, R& r) {
  v("identifier", r.identifier);
  v("CurrentCount", r.CurrentCount);
  v("IsTips", r.IsTips);
}

template <class V, Record<AchievementData> R>
void VisitFields(V& v, R& r) {
  v("AchievementDatas", r.AchievementDatas);
}

template <class V, Record<FacebookData> R>
void VisitFields(V& v, R& r) {
  v("id", r.id);
  v("isLogin", r.isLogin);
  v("nickname", r.nickname);
  v("avatar", r.avatar);
  v("isReward", r.isReward);
}

template <class V, Record<TipGuideData> R>
void VisitFields(V& v, R& r) {
  v("isBuyStepCard", r.isBuyStepCard);
  v("isBuyVideoCard", r.isBuyVideoCard);
  v("isInboxTip", r.isInboxTip);
  v("isMapTip", r.isMapTip);
  v("isWorldTip", r.isWorldTip);
  v("isFreeCoin", r.isFreeCoin);
}

template <class V, Record<UserData> R>
void VisitFields(V& v, R& r) {
  v("deviceId", r.deviceId);
  v("nickname", r.nickname);
  v("avatar", r.avatar);
  v("coin", r.coin, kMoney);
  v("diamond", r.diamond, kMoney);
  v("star", r.star);
  v("isRate", r.isRate);
  v("isFirstPlay", r.isFirstPlay);
  v("facebook", r.facebook);
  v("tip", r.tip);
  v("isLoginGoogle", r.isLoginGoogle);
  v("CoinBankReward", r.CoinBankReward, kTicks);
  v("WatchVideoRewardWildCount", r.WatchVideoRewardWildCount);
}

template <class V, Record<CoinBankData> R>
void VisitFields(V& v, R& r) {
  v("CoinsInBank", r.CoinsInBank, Range{0, INT32_MAX});
  v("Level", r.Level);
  v("IsOpened", r.IsOpened);
}

template <class V, Record<DadidirudLocalData> R>
void VisitFields(V& v, R& r) {
  v("MapData", r.MapData);
  v("Quest", r.Quest);
  v("PackData", r.PackData);
  v("Poker", r.Poker);
  v("AchievementData", r.AchievementData);
  v("UserData", r.UserData);
  v("CoinBankData", r.CoinBankData);
  v("LastLogin", r.LastLogin, kTicks);
  v("isNewDay", r.isNewDay);
}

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

// The writer's visitor, one JSON object: members are added in order, the brace closes when it goes.
// They go straight into the text, since building a JSON tree first costs more than the rest of a
// save; strings and reals that need care go through the JSON library, so the text is its own.
class Object {
 public:
  explicit Object(TextBuffer& out) : out_(out) { out_.Put('{'); }
  ~Object() { out_.Put('}'); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  template <size_t N, class T>
  void operator()(const char (&name)[N], const T& value, Range = {}) {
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
      VisitFields(nested, value);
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

// The reader's visitor over one JSON object, each member guarded.
class Reader {
 public:
  Reader(const In& object, std::string path, std::vector<std::string>& problems)
      : object_(object), path_(std::move(path)), problems_(problems) {}

  // An absent or null member keeps the value `out` has; a number outside `range` is brought to its
  // nearest end.
  template <class T>
  void operator()(const char* name, T& out, std::optional<Range> range = std::nullopt) {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return;
    const std::string path = path_.empty() ? name : path_ + "." + name;
    range_ = range;
    if (!Value(*it, out, path)) Problem(path, *it);
  }

 private:
  // Longer lists than any play makes are not read.
  static constexpr size_t kMaxItems = 100000;

  void Problem(const std::string& path, const In& value) {
    problems_.push_back(path + " (" + value.type_name() + ")");
  }

  template <class T>
  void Clamp(T& out, const std::string& path) {
    if (!range_) return;
    const auto value = static_cast<int64_t>(out);
    if (value >= range_->low && value <= range_->high) return;
    out = static_cast<T>(std::clamp(value, range_->low, range_->high));
    problems_.push_back(path + " (" + std::to_string(value) + " is outside " + std::to_string(range_->low) + " to " +
                        std::to_string(range_->high) + "; " + std::to_string(out) + " is kept)");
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
      if (!Integer(value, out)) return false;
      Clamp(out, path);
      return true;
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
      if (!value.is_array() || value.size() > kMaxItems) return false;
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
      range_.reset();
      Reader nested(value, path, problems_);
      VisitFields(nested, out);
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
  std::optional<Range> range_;  // of the member being read
};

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
  VisitFields(reader, data);
  reading.data = std::move(data);
  return reading;
}

}  // namespace summit
