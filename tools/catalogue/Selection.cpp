/*
 * Chooses puzzles from a candidate pool and arranges them into two views and a raw store, while a
 * separate count tells how many puzzles a pool still lacks. The arrangement first fills the first
 * view with pool indices, marking each puzzle as used so that no two chapters share it. It then
 * swaps some puzzles to help the second view, and only after that hands out ids. The second view
 * and the raw store are built from those ids. Shortfalls do not stop the work; they clear the
 * complete flag, and many also leave a note.
 */
#include "catalogue/Selection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace catalogue {

// Row 0 is filled straight from chapter 0. The other rows sum to 1350, which with the 103 puzzles
// of chapter 0 gives the 1453 that arrange checks, so a changed count needs a matching change in
// kFirstViewCounts.
const int kRawCounts[11][10] = {
    {10, 10, 10, 11, 11, 10, 10, 10, 11, 10}, {16, 15, 26, 19, 16, 28, 16, 22, 16, 25},
    {33, 26, 19, 15, 16, 17, 18, 16, 18, 16}, {25, 19, 23, 19, 23, 26, 26, 23, 24, 17},
    {17, 20, 21, 23, 12, 17, 20, 35, 16, 15}, {79, 18, 40, 16, 8, 34, 10, 15, 21, 14},
    {2, 5, 14, 0, 1, 28, 12, 12, 1, 3},       {3, 12, 14, 0, 0, 19, 1, 2, 4, 0},
    {9, 39, 12, 0, 0, 15, 11, 9, 12, 16},     {1, 0, 3, 0, 0, 10, 6, 0, 0, 0},
    {1, 0, 0, 0, 0, 4, 0, 0, 0, 0},
};

// All rows together sum to 1453. Row 5 sums to 320 and row 6 to 13.
const int kFirstViewCounts[7][10] = {
    {10, 10, 10, 11, 11, 10, 10, 10, 11, 10}, {11, 13, 29, 39, 22, 18, 34, 38, 16, 23},
    {27, 31, 28, 18, 15, 17, 29, 20, 20, 15}, {22, 25, 32, 33, 16, 41, 39, 15, 19, 17},
    {10, 10, 21, 22, 38, 66, 18, 16, 54, 40}, {106, 23, 57, 46, 34, 14, 10, 10, 10, 10},
    {2, 2, 2, 1, 1, 1, 1, 1, 1, 1},
};

const int kSecondViewReference[7][10] = {
    {10, 10, 10, 11, 11, 10, 10, 10, 11, 10},
    {8, 232, 28, 16, 10, 9, 9, 11, 9, 31},
    {69, 104, 57, 30, 29, 15, 21, 22, 20, 41},
    {102, 73, 65, 23, 6, 35, 19, 6, 16, 18},
    {6, 8, 19, 36, 24, 39, 14, 3, 20, 17},
    {1, 3, 4, 2, 2, 1, 1, 1, 1, 1},
    {2, 2, 2, 1, 1, 1, 1, 1, 1, 1},
};

namespace {

constexpr int kHardBucket = 50;  // rated 5.0 and more
constexpr int kMinCatalogueGivens = 17;
constexpr int kMaxCatalogueGivens = 50;  // above this, puzzles belong to chapter 0 only
// Must equal the sum of the chapter 6 row in kFirstViewCounts, since puzzles beyond that sum would
// be marked used but placed in no level.
constexpr int kChapterSixCount = 13;
// Chapter 5 of the second view needs one puzzle rated 5.0 or more on its first 10 placements
// per level.
constexpr int kHardFirstTen = 10;

std::string levelNote(const char* view, int chapter, int level, const std::string& what) {
    return std::string(view) + " chapter " + std::to_string(chapter) + " level " + std::to_string(level) +
           " " + what;
}

bool hard(const Candidate& c) {
    return c.rating >= 5.0f;
}
bool chapterSixShape(const Candidate& c) {
    return hard(c) && (c.givens == 21 || c.givens == 23);
}
bool inMiddleRange(const Candidate& c) {
    return c.givens >= kMinCatalogueGivens && c.givens <= kMaxCatalogueGivens;
}
int firstBucket(const Candidate& c) {
    return hard(c) ? kHardBucket : shownTenths(c.rating);
}
// Works like firstBucket but on the first 10 placements, so one puzzle can sit in different
// chapters of the two views: ratings 3.47 and 2.15 give 34 in the first and 21 in the second.
int secondTenths(const Candidate& c) {
    return c.rating10 >= 5.0f ? kHardBucket : shownTenths(c.rating10);
}
int levelsSum(const int* counts, int from, int to) {
    int s = 0;
    for (int l = from; l <= to; ++l) s += counts[l];
    return s;
}

// Splits ids (in order) into the levels with the given counts.
void splitInto(const std::vector<int>& ids, const int* counts, std::array<std::vector<int>, 10>& levels) {
    // When ids run out the later levels stay short or empty, and ids beyond the counts are dropped
    // without notice, so callers have to match the two or check the total.
    size_t at = 0;
    for (int l = 0; l < 10; ++l)
        for (int k = 0; k < counts[l] && at < ids.size(); ++k) levels[l].push_back(ids[at++]);
}

// Even split of n into 10 levels, the larger shares first.
std::array<int, 10> evenCounts(int n) {
    std::array<int, 10> counts{};
    // For n = 23 the first three levels get 3 and the other seven get 2.
    for (int l = 0; l < 10; ++l) counts[l] = n / 10 + (l < n % 10 ? 1 : 0);
    return counts;
}

}  // namespace

int chapterZeroLevel(int blanks) {
    static const int kFirstBlanks[11] = {3, 4, 7, 10, 12, 14, 16, 17, 18, 19, 22};
    // Each level takes a half-open range: 5 blanks fall in 4 to 6, which is level 1, and 21 blanks
    // are the last that level 9 takes. Puzzles with 51 to 59 givens have 22 to 30 blanks and so
    // fit neither this chapter nor the middle range.
    for (int l = 0; l < 10; ++l)
        if (blanks >= kFirstBlanks[l] && blanks < kFirstBlanks[l + 1]) return l;
    return -1;
}

std::vector<std::pair<int, int>> missing(const std::vector<Candidate>& pool) {
    std::map<int, int> have;
    // These two overlap with the 5.0 bucket: one hard puzzle can count in all three, so the
    // shortages reported for them are not to be added up.
    int six = 0, hardTen = 0;
    for (const Candidate& c : pool) {
        if (c.givens > kMaxCatalogueGivens) {
            if (int l = chapterZeroLevel(c.blanks()); l >= 0) ++have[100 + l];
            continue;
        }
        if (!inMiddleRange(c)) continue;
        ++have[firstBucket(c)];
        if (chapterSixShape(c)) ++six;
        if (hard(c) && c.rating10 >= 5.0f) ++hardTen;
    }
    std::map<int, int> need;
    for (int l = 0; l < 10; ++l) need[100 + l] = kFirstViewCounts[0][l];
    for (int c = 1; c <= 4; ++c)
        for (int l = 0; l < 10; ++l) {
            // No generator output has been seen at 1.0 or 4.0; those levels take 1.1 and 4.1.
            int tenths = c * 10 + ((c == 1 || c == 4) && l == 0 ? 1 : l);
            // Added rather than assigned because two levels can share a rating: 1.1 has to serve
            // levels 0 and 1 of chapter 1, 11 + 13 = 24 puzzles.
            need[tenths] += kFirstViewCounts[c][l];
        }
    need[kHardBucket] = levelsSum(kFirstViewCounts[5], 0, 9) + kChapterSixCount;
    std::vector<std::pair<int, int>> out;
    for (auto [bucket, n] : need) {
        // A margin beyond the exact count leaves room to keep every second-view level filled.
        int wanted = bucket >= 100 ? n : n + n / 4 + 2;
        // A rating bucket that needs 24 asks for 24 + 6 + 2 = 32, while chapter 0 buckets ask for
        // the exact count. A bucket the pool does not have at all reads as 0.
        if (have[bucket] < wanted) out.emplace_back(bucket, wanted - have[bucket]);
    }
    // Keys 60 and 61 are not ratings. 60 stands for puzzles with the chapter 6 shape, of which 20
    // are wanted, and 61 for hard ones that are also 5.0 or more on their first 10 placements, of
    // which 16 are wanted.
    if (six < kChapterSixCount + 7) out.emplace_back(60, kChapterSixCount + 7 - six);
    if (hardTen < kHardFirstTen + 6) out.emplace_back(61, kHardFirstTen + 6 - hardTen);
    return out;
}

Arranged arrange(const std::vector<Candidate>& pool) {
    Arranged a;
    a.complete = true;
    std::vector<int> chosenPool;  // pool index per chosen id
    std::vector<char> used(pool.size(), 0);
    // The id is the position in chosenPool, which a.puzzles later copies in the same order, so an
    // id indexes a.puzzles directly.
    auto take = [&](int poolIndex) {
        used[poolIndex] = 1;
        chosenPool.push_back(poolIndex);
        return static_cast<int>(chosenPool.size()) - 1;
    };
    // The puzzle text breaks ties, so distinct candidates have one fixed order and the unstable
    // std::sort still gives a repeatable result.
    auto byRating = [&](int x, int y) {
        const Candidate &p = pool[x], &q = pool[y];
        if (p.rating != q.rating) return p.rating < q.rating;
        return p.puzzle < q.puzzle;
    };
    std::array<std::array<std::vector<int>, 10>, 7> first;  // pool indices

    // Chapter 0: by blank count, in pool order.
    for (size_t i = 0; i < pool.size(); ++i) {
        if (pool[i].givens <= kMaxCatalogueGivens) continue;
        int l = chapterZeroLevel(pool[i].blanks());
        // A puzzle that finds its level full is passed over. No other chapter takes it, since it
        // has too many givens for the middle range.
        if (l < 0 || static_cast<int>(first[0][l].size()) >= kFirstViewCounts[0][l]) continue;
        first[0][l].push_back(static_cast<int>(i));
        used[i] = 1;
    }

    // Chapter 6: the hardest puzzles of 21 or 23 givens, easiest first.
    std::vector<int> hardOnes, six;
    for (size_t i = 0; i < pool.size(); ++i)
        if (inMiddleRange(pool[i]) && hard(pool[i])) hardOnes.push_back(static_cast<int>(i));
    std::sort(hardOnes.begin(), hardOnes.end(), byRating);
    // Walks from the hardest end to take the top 13, then sorts them again so that the levels rise
    // in difficulty.
    for (auto it = hardOnes.rbegin();
         it != hardOnes.rend() && static_cast<int>(six.size()) < kChapterSixCount; ++it)
        if (chapterSixShape(pool[*it])) six.push_back(*it);
    std::sort(six.begin(), six.end(), byRating);
    for (int i : six) used[i] = 1;
    splitInto(six, kFirstViewCounts[6], first[6]);

    // Puzzles rated 5.0 and more that chapter 6 did not take, easiest first: the next rating up
    // for a chapter 4 level the build found too few puzzles for (chapter 5 takes from the rest).
    std::vector<int> spareHard;
    for (int i : hardOnes)
        if (!used[i]) spareHard.push_back(i);
    // Kept across the levels of chapter 4, so each fallback level takes harder puzzles than the
    // one before and none twice.
    size_t spareAt = 0;
    std::map<int, std::vector<int>> byTenths;
    for (size_t i = 0; i < pool.size(); ++i)
        if (!used[i] && inMiddleRange(pool[i]) && !hard(pool[i]))
            byTenths[shownTenths(pool[i].rating)].push_back(static_cast<int>(i));
    for (int c = 1; c <= 4; ++c) {
        int cur = 0;
        std::map<int, size_t> taken;
        for (int l = 0; l < 10; ++l) {
            const int n = kFirstViewCounts[c][l];
            // cur is the tenth this level takes from and never falls below l. Borrowing from a
            // higher tenth must leave enough for the levels in between: if chapter 1 has nothing
            // at 1.0, level 0 may take its 11 puzzles from 1.1 only when 11 + 13 = 24 are there,
            // which leaves 13 for level 1. With fewer, it tries 1.2 and needs 53.
            cur = std::max(cur, l);
            auto available = [&](int t) { return static_cast<int>(byTenths[c * 10 + t].size() - taken[t]); };
            // Chapter 4 can fall back on puzzles rated 5.0 and more, so its levels need not keep a rating
            // for the levels after them.
            while (cur < 10 &&
                   available(cur) < (cur == l || c == 4 ? n : levelsSum(kFirstViewCounts[c], l, cur)))
                ++cur;
            if (cur >= 10 && c == 4 && spareHard.size() - spareAt >= static_cast<size_t>(n)) {
                const float low = pool[spareHard[spareAt]].rating;
                for (int k = 0; k < n; ++k) {
                    int i = spareHard[spareAt++];
                    first[c][l].push_back(i);
                    used[i] = 1;
                }
                // Rounded down so the note agrees with the shown rating: 5.47 reads 5.4, where
                // plain %.1f would print 5.5.
                char range[64];
                std::snprintf(range, sizeof range, "holds puzzles rated %.1f to %.1f",
                              std::floor(low * 10.0f) / 10.0f,
                              std::floor(pool[spareHard[spareAt - 1]].rating * 10.0f) / 10.0f);
                a.notes.push_back(levelNote("first view", c, l, range));
                cur = l;
                continue;
            }
            // The level stays empty rather than partly filled. Setting cur back to l lets the next
            // level start again from its own rating.
            if (cur >= 10) {
                a.notes.push_back(levelNote("first view", c, l, "cannot be filled"));
                a.complete = false;
                cur = l;
                continue;
            }
            if (cur != l)
                a.notes.push_back(
                    levelNote("first view", c, l,
                              "holds puzzles rated " + std::to_string(c) + "." + std::to_string(cur)));
            for (int k = 0; k < n; ++k) {
                int i = byTenths[c * 10 + cur][taken[cur]++];
                first[c][l].push_back(i);
                used[i] = 1;
            }
        }
    }

    // Chapter 5: rated 5.0 and more but not above chapter 6; those that already need a trial in
    // their first 10 placements come first, the rest spread evenly over the rating range.
    const float sixFloor = six.empty() ? 100.0f : pool[six.front()].rating;
    std::vector<int> fiveTen, fiveRest, five;
    for (int i : hardOnes) {
        if (used[i] || pool[i].rating > sixFloor) continue;
        (pool[i].rating10 >= 5.0f ? fiveTen : fiveRest).push_back(i);
    }
    const int fiveNeed = levelsSum(kFirstViewCounts[5], 0, 9);
    // At most 20 of these go in, which leaves 300 of the 320 places for the others.
    for (int i : fiveTen)
        if (static_cast<int>(five.size()) < std::min(fiveNeed, 2 * kHardFirstTen)) five.push_back(i);
    const int rest = fiveNeed - static_cast<int>(five.size());
    // Steps evenly through the sorted list: with 600 puzzles for 300 places it takes indices 0, 2,
    // 4 and so on. With fewer puzzles than places an index repeats.
    for (int k = 0; k < rest && !fiveRest.empty(); ++k)
        five.push_back(fiveRest[static_cast<size_t>(k) * fiveRest.size() / rest]);
    std::sort(five.begin(), five.end(), byRating);
    // Removes those repeats, which the sort has made neighbours. Chapter 5 then ends up short and
    // the total check at the end fails.
    five.erase(std::unique(five.begin(), five.end()), five.end());
    for (int i : five) used[i] = 1;
    splitInto(five, kFirstViewCounts[5], first[5]);

    // Chapters 1 to 4: level l takes puzzles rated c.l; a rating too short for its level is
    // skipped and the level takes the next rating up.
    // Second view: keep every level filled, swapping a first-view puzzle for an unused one of the
    // same first-view rating whose first-10 rating lands in an empty level.
    auto secondCounts = [&]() {
        std::map<int, int> counts;
        for (int c = 1; c <= 5; ++c)
            for (int l = 0; l < 10; ++l)
                for (int i : first[c][l]) ++counts[secondTenths(pool[i])];
        return counts;
    };
    // Each round fills at most one empty level and counts again, because a swap changes two levels
    // of the second view.
    for (int round = 0; round < 200; ++round) {
        auto counts = secondCounts();
        int target = -1;
        // Takes the lowest empty level first, leaving out 1.0 and 4.0 as missing does.
        for (int c = 1; c <= 4 && target < 0; ++c)
            for (int l = 0; l < 10 && target < 0; ++l)
                if (counts[c * 10 + l] == 0 && !((c == 1 || c == 4) && l == 0)) target = c * 10 + l;
        if (target < 0) break;
        bool swapped = false;
        for (size_t x = 0; x < pool.size() && !swapped; ++x) {
            if (used[x] || !inMiddleRange(pool[x]) || hard(pool[x]) || secondTenths(pool[x]) != target)
                continue;
            for (int c = 1; c <= 4 && !swapped; ++c)
                for (int l = 0; l < 10 && !swapped; ++l)
                    for (int& y : first[c][l]) {
                        // The same shown rating keeps the first view valid, and the count of at
                        // least 2 keeps the swap from emptying another level. Hard puzzles placed
                        // in chapter 4 never match, since x is rated below 5.0.
                        if (shownTenths(pool[y].rating) != shownTenths(pool[x].rating) ||
                            counts[secondTenths(pool[y])] < 2)
                            continue;
                        used[y] = 0;
                        y = static_cast<int>(x);
                        used[x] = 1;
                        swapped = true;
                        break;
                    }
        }
        // The next round would pick the same target and fail again, so the whole loop ends here.
        if (!swapped) break;  // the fill rule below covers what is left
    }

    // Ids, and the second view.
    for (int c = 0; c < 7; ++c)
        for (int l = 0; l < 10; ++l)
            for (int i : first[c][l]) a.view[0][c][l].push_back(take(i));
    for (int i : chosenPool) a.puzzles.push_back(pool[i]);
    const int total = static_cast<int>(a.puzzles.size());
    std::vector<char> fixedId(total, 0);
    // Chapters 0 and 6 are the same in both views, and fixedId keeps their puzzles out of the
    // sharing by rating10 below.
    for (int c : {0, 6})
        for (int l = 0; l < 10; ++l) {
            a.view[1][c][l] = a.view[0][c][l];
            for (int id : a.view[0][c][l]) fixedId[id] = 1;
        }
    auto byRating10 = [&](int x, int y) {
        const Candidate &p = a.puzzles[x], &q = a.puzzles[y];
        if (p.rating10 != q.rating10) return p.rating10 < q.rating10;
        return p.puzzle < q.puzzle;
    };
    std::vector<int> secondFive;
    for (int id = 0; id < total; ++id) {
        if (fixedId[id]) continue;
        // The tenths give the place directly: 34 is chapter 3, level 4. This relies on ratings of
        // at least 1.0, as a lower one would land in chapter 0.
        int t = secondTenths(a.puzzles[id]);
        if (t == kHardBucket)
            secondFive.push_back(id);
        else
            a.view[1][t / 10][t % 10].push_back(id);
    }
    std::sort(secondFive.begin(), secondFive.end(), byRating10);
    if (secondFive.size() < 10) {
        a.notes.push_back("second view chapter 5 has only " + std::to_string(secondFive.size()) + " puzzles");
        a.complete = false;
    }
    auto fiveCounts = evenCounts(static_cast<int>(secondFive.size()));
    splitInto(secondFive, fiveCounts.data(), a.view[1][5]);
    for (int c = 1; c <= 4; ++c) {
        auto& levels = a.view[1][c];
        for (int l = 0; l < 10; ++l) std::sort(levels[l].begin(), levels[l].end(), byRating10);
        for (int l = 0; l < 10; ++l) {
            if (!levels[l].empty()) continue;
            int t = l + 1;
            while (t < 10 && levels[t].empty()) ++t;
            // Each level from l to t needs at least one puzzle. If levels 3 and 4 are empty and
            // level 5 holds two, level 3 stays empty and level 4 then shares with level 5, one
            // each.
            if (t >= 10 || static_cast<int>(levels[t].size()) < t - l + 1) {
                a.notes.push_back(levelNote("second view", c, l, "is empty"));
                a.complete = false;
                continue;
            }
            // The empty levels l..t-1 share the puzzles of the next rating up with level t.
            std::vector<int> ids = std::move(levels[t]);
            // A moved-from vector has no guaranteed content, so it is cleared before it gets its
            // own share back.
            levels[t].clear();
            // Used only to get ten zeros. With 8 puzzles over a span of 3 the counts become 3, 3
            // and 2, and the lowest rating10 values go to the lowest level.
            auto counts = evenCounts(0);
            const int span = t - l + 1;
            for (int k = 0; k < span; ++k)
                counts[k] =
                    static_cast<int>(ids.size()) / span + (k < static_cast<int>(ids.size()) % span ? 1 : 0);
            size_t at = 0;
            for (int k = 0; k < span; ++k)
                for (int m = 0; m < counts[k]; ++m) levels[l + k].push_back(ids[at++]);
            a.notes.push_back(levelNote(
                "second view", c, l, "holds puzzles rated " + std::to_string(c) + "." + std::to_string(t)));
            l = t;
        }
    }
    // Catches what left no note, such as a chapter 0, 5 or 6 that came out short.
    if (total != 1453) a.complete = false;

    // Raw store: chapter 0 as raw level 0 (point n = level n), the rest by rating.
    for (int l = 0; l < 10; ++l) a.raw[0][l] = a.view[0][0][l];
    std::vector<int> others;
    for (int id = 0; id < total; ++id)
        if (a.puzzles[id].givens <= kMaxCatalogueGivens) others.push_back(id);
    // Among equal ratings the puzzle with more givens comes first, and the text settles what is
    // left.
    std::sort(others.begin(), others.end(), [&](int x, int y) {
        const Candidate &p = a.puzzles[x], &q = a.puzzles[y];
        if (p.rating != q.rating) return p.rating < q.rating;
        if (p.givens != q.givens) return p.givens > q.givens;
        return p.puzzle < q.puzzle;
    });
    size_t at = 0;
    for (int r = 1; r < 11; ++r)
        for (int p = 0; p < 10; ++p)
            for (int k = 0; k < kRawCounts[r][p] && at < others.size(); ++k)
                a.raw[r][p].push_back(others[at++]);
    // Leftover puzzles mean the raw counts hold fewer than were chosen. Too few puzzles would pass
    // here and are caught by the total above.
    if (at != others.size()) a.complete = false;
    return a;
}

}  // namespace catalogue
