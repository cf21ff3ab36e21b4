#pragma once

// What a stored quest means through the target of its type: its texts, how a report advances
// it, and its readable key. A type number that names no target reads as empty and never advances.

#include <cstdint>
#include <string>

#include "core/quest_type.h"
#include "data/quest_data.h"

namespace summit {

bool IsKnownQuestType(int questType);
std::string QuestTypeName(int questType);  // the member name, or the number

std::string GetDescription(const QuestConfig& config);
std::string GetLeftDescription(const QuestConfig& config);
std::string GetRightDescription(const QuestConfig& config);
// The announcement of a coming event quest: "ON Mon, 4 Jun 2018:\nWIN 2 Burn Web".
std::string GetDescriptionInBox(const QuestConfig& config);
// The reward as the screens show it: "x1000", and from 1001 on in thousands, "x2K" for 2500.
std::string RewardText(int rewardCount);

// One report: a quest that has not expired lets its target count it.
void DoQuest(QuestInfo& questInfo, const ScheduleData& value, int64_t now);
bool IsEnable(QuestType type);

// "CollectSuitCard_20_Spade_BurnRope_1": type, need, the detail of its world, reward kind, amount.
std::string GetId(const QuestInfo& questInfo);

}  // namespace summit
