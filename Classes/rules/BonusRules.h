#pragma once

#include <optional>
#include <string>

class Profile;

// The rules of bonus play and of bonus chapter and level selection: where each bonus level's
// puzzle stands in the catalogue, the countdown it is played against, how the screen darkens as
// the time runs out, and the chapters' prices and level pages.
class BonusRules {
  public:
    static constexpr int kChapterCount = 6;  // chapters offered for sale and play
    static constexpr int kPriceUnit = 30;    // diamonds per price unit
    static constexpr int kLevelsPerPage = 16;
    static constexpr int kDarkeningSeconds = 30;

    struct CataloguePlace {
        int chapter;
        int level;
        int index;
        bool operator==(const CataloguePlace&) const = default;
    };
    // The catalogue puzzle a bonus level plays.
    static CataloguePlace cataloguePlace(int chapter, int level);
    // Countdown seconds of a puzzle whose full-star time is fullStarTime (a third of it, whole).
    static float countdownPeriod(int fullStarTime);
    // Seconds given back for each correct digit: twice the period spread over the blanks.
    static float secondsPerDigit(float period, int blanks);

    struct Darkness {
        int background;
        int board;
        bool operator==(const Darkness&) const = default;
    };
    // The opacities for whole seconds left; none at 0 or below (the time-out follows).
    static std::optional<Darkness> darknessFor(int secondsLeft);
    // Seconds a fade from one background opacity to another lasts.
    static float fadeSeconds(int from, int to);

    // Price in diamonds of a bonus chapter (0 for chapter 0).
    static int price(int chapter);
    // Levels of a bonus chapter.
    static int levelCount(int chapter);
    // Level pages of a chapter, sixteen levels each.
    static int pageCount(int chapter);
    static int pageOfLevel(int level) { return level / kLevelsPerPage; }

    // Settings keys of the chapter page and of a chapter's level page.
    static constexpr const char* kChapterPageKey = "ChapterBonusIndex";
    static std::string levelPageKey(int chapter);
    // The level page last shown for the chapter, kept in the profile's settings.
    static int levelPage(Profile& profile, int chapter);
    static void setLevelPage(Profile& profile, int chapter, int page);
    // Stores the page of a level that starts, so the level screen opens there afterwards.
    static void rememberLevelPage(Profile& profile, int chapter, int level);
};
