#pragma once

#include <cstdint>
#include <vector>

#include "records/BonusChapterProducts.h"
#include "records/DiamondStore.h"
#include "records/LifetimeTotal.h"
#include "records/MarathonMissions.h"
#include "records/PuzzlesBonusData.h"

class PellinGameCenter;
class PuzzlesData;

// The records' memory of one profile: each part loaded on first use. Only the sources of the
// records and of the rules that keep a total here reach into it; screens use their operations.
struct ProfileRecords {
    ProfileRecords();
    ~ProfileRecords();
    ProfileRecords(const ProfileRecords&) = delete;
    ProfileRecords& operator=(const ProfileRecords&) = delete;

    // Drops the loaded classic chapters and their totals, so the next use reads them again.
    void forgetClassic();
    void forgetBonus();

    std::vector<PuzzlesData*> classicChapters;  // indexed by chapter, null until loaded
    LifetimeTotal classicComplete{"gTotalCompleteCount"};
    LifetimeTotal classicDiamonds{"gTotalDiamondsAwarded"};
    LifetimeTotal classicTime{"gTotalGameTime"};
    LifetimeRating classicRating{"gMaxRating"};

    PuzzlesBonusData* bonusChapters[PuzzlesBonusData::kChapterCount] = {};
    LifetimeTotal bonusComplete{"gBonusTotalCompleteCount"};
    LifetimeTotal bonusDiamonds{"gBonusTotalDiamondsAwarded"};
    LifetimeTotal bonusTime{"gBonusTotalGameTime"};
    LifetimeRating bonusRating{"gBonusMaxRating"};

    // The marathon's fill totals, saved with the run they belong to.
    HeldTotal marathonFilled{"gTotalFilled"};
    HeldTotal marathonFilledNoError{"gTotalFilledWithNoError"};

    PellinGameCenter* achievements = nullptr;  // retained, null until loaded

    struct Products {
        uint8_t flags[BonusChapterProducts::kChapterCount] = {};
        bool loaded = false;
    } products;

    struct Missions {
        int current = 0;
        uint8_t flags[MarathonMissions::kTaskCount] = {0, 0, 0};
        bool loaded = false;
    } missions;

    struct Diamonds {
        bool loaded = false;
        int diamonds = 0;
        int lastDiamonds = 0;
        tagItemInfo items[DiamondStore::kItemCount] = {};
    } diamonds;
};
