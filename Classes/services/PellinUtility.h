#pragma once

#include <string>

// Small shared operations: node fitting, the difficulty-rating text and analytics events (logged
// only).
class PellinUtility {
  public:
    // Squeezes node horizontally to maxWidth when it is wider (its height keeps its scale). Any
    // node with getContentSize() and setScaleX() will do; kept here so services need no engine.
    template <class N>
    static void scaleIfNeeded(N* node, float maxWidth) {
        if (!node) return;
        float width = node->getContentSize().width;
        if (width > maxWidth && width > 0) node->setScaleX(maxWidth / width);
    }

    // "<Difficulty Rating>: <whole>.<tenths>", the rating truncated to one decimal.
    static std::string ratingString(float rating);
    // A catalogue level's rating: as ratingString, but "<Difficulty Rating>: <Rating Easy>" below
    // 0.1, where "0.0" would read as no difficulty at all.
    static std::string levelRatingString(float rating);

    static void flurryEvent(const std::string& name);
    static void flurryEventWithParameter(const std::string& name, const std::string& text);
    static void flurryEventWithParameter(const std::string& name, const std::string& key,
                                         const std::string& value);
    static void flurryEventWithParameter(const std::string& name, int number);
};
