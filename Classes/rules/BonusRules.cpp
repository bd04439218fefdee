/*
 * Stateless arithmetic for bonus play, plus one remembered level page per chapter in the profile's
 * settings. A chapter outside the table costs 0 and has no levels, hence no pages. The page setter
 * flushes at once, so callers skip it when nothing changed.
 */
#include "rules/BonusRules.h"

#include <cstdlib>

#include "base/Log.h"
#include "base/SettingsStore.h"
#include "records/Profile.h"
#include "records/PuzzlesBonusData.h"

namespace {
constexpr int kPriceUnits[BonusRules::kChapterCount] = {0, 1, 1, 1, 1, 1};
}

BonusRules::CataloguePlace BonusRules::cataloguePlace(int chapter, int level) {
    if (chapter == 0) return {0, 9, level};
    // Level 23 of chapter 2 gives {2, 3, 2}: the last digit picks the catalogue level, the tens
    // the index in it.
    return {chapter, level % 10, level / 10};
}

float BonusRules::countdownPeriod(int fullStarTime) {
    // The division is done in integers before the cast, so 100 gives 33.
    return static_cast<float>(fullStarTime / 3);
}

float BonusRules::secondsPerDigit(float period, int blanks) {
    return blanks > 0 ? 2 * period / static_cast<float>(blanks) : 0;
}

std::optional<BonusRules::Darkness> BonusRules::darknessFor(int secondsLeft) {
    if (secondsLeft <= 0) return std::nullopt;
    // Each bound belongs to the darker step: 31 gives 255, 30 gives 195.
    int background = secondsLeft > 30 ? 255 : secondsLeft > 20 ? 195 : secondsLeft > 10 ? 135 : 75;
    int board = background + 45 > 255 ? 255 : background + 45;
    return Darkness{background, board};
}

float BonusRules::fadeSeconds(int from, int to) {
    // From 255 to 195 takes 60 * 0.2 / 60 = 0.2 seconds.
    return static_cast<float>(std::abs(to - from)) * 0.2f / 60;
}

int BonusRules::price(int chapter) {
    return chapter >= 0 && chapter < kChapterCount ? kPriceUnit * kPriceUnits[chapter] : 0;
}

int BonusRules::levelCount(int chapter) {
    return chapter >= 0 && chapter < kChapterCount ? PuzzlesBonusData::levelCountOf(chapter) : 0;
}

int BonusRules::pageCount(int chapter) {
    // Rounds up: 17 levels give 32 / 16 = 2 pages, 0 levels give 0.
    return (levelCount(chapter) + kLevelsPerPage - 1) / kLevelsPerPage;
}

std::string BonusRules::levelPageKey(int chapter) {
    return "ChapterBonusIndex" + std::to_string(chapter);
}

int BonusRules::levelPage(Profile& profile, int chapter) {
    return profile.settings().getIntegerForKey(levelPageKey(chapter), 0);
}

void BonusRules::setLevelPage(Profile& profile, int chapter, int page) {
    gv::SettingsStore& store = profile.settings();
    store.setIntegerForKey(levelPageKey(chapter), page);
    store.flush();
}

void BonusRules::rememberLevelPage(Profile& profile, int chapter, int level) {
    int page = pageOfLevel(level);
    int old = levelPage(profile, chapter);
    if (page == old) return;
    gv::log("change page from %d to %d", old, page);
    setLevelPage(profile, chapter, page);
}
