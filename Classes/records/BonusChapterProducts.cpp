/*
 * Keeps a profile's bonus chapter flags in memory and in a small file, and sells chapters through
 * the ledger. Queries and changes load the flags first. A purchase only builds a step; Ledger then
 * calls writePurchase to store the flag, and after an interruption holdsPurchase to decide whether
 * the price is still to be taken.
 */
#include "records/BonusChapterProducts.h"

#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "records/Ledger.h"
#include "records/Profile.h"
#include "records/ProfileRecords.h"
#include "records/RecordBytes.h"

namespace {
ProfileRecords::Products& products(Profile& profile) {
    return profile.records().products;
}
}  // namespace

void BonusChapterProducts::load() {
    load(Profile::current());
}

void BonusChapterProducts::load(Profile& profile) {
    ProfileRecords::Products& p = products(profile);
    if (p.loaded) return;
    for (uint8_t& f : p.flags) f = 0;
    p.flags[0] = 1;
    p.loaded = true;
    std::vector<uint8_t> bytes(kChapterCount, 0);
    RecordBytes::ReadResult read = RecordBytes::read(profile.pathOf(kFileName), bytes);
    if (!read.exists) {
        save(profile);
        return;
    }
    // A file of 3 bytes sets flags 0 to 2 and leaves 3 to 5 at the 0 given above. Nonzero bytes
    // become 1 because isPurchased compares with exactly 1.
    for (size_t i = 0; i < read.bytesRead && i < bytes.size(); ++i) p.flags[i] = bytes[i] ? 1 : 0;
    // Set again because a 0 in the file's first byte would have cleared it.
    p.flags[0] = 1;
}

bool BonusChapterProducts::save() {
    return save(Profile::current());
}

bool BonusChapterProducts::save(Profile& profile) {
    const ProfileRecords::Products& p = products(profile);
    std::vector<uint8_t> bytes(p.flags, p.flags + kChapterCount);
    if (!RecordBytes::write(profile.pathOf(kFileName), bytes)) {
        gv::log("*** fopen error");
        return false;
    }
    return true;
}

bool BonusChapterProducts::isPurchased(int chapter) {
    return isPurchased(Profile::current(), chapter);
}

bool BonusChapterProducts::isPurchased(Profile& profile, int chapter) {
    load(profile);
    return chapter >= 0 && chapter < kChapterCount && products(profile).flags[chapter] == 1;
}

void BonusChapterProducts::setPurchased(int chapter) {
    Profile& profile = Profile::current();
    load(profile);
    if (chapter < 0 || chapter >= kChapterCount) return;
    products(profile).flags[chapter] = 1;
    save(profile);
}

bool BonusChapterProducts::purchase(int chapter, int price) {
    return purchase(Profile::current(), chapter, price);
}

bool BonusChapterProducts::purchase(Profile& profile, int chapter, int price) {
    if (chapter <= 0 || chapter >= kChapterCount || isPurchased(profile, chapter) || price < 0) return false;
    LedgerStep step;
    step.kind = LedgerStep::ChapterPurchase;
    step.subject = chapter;
    // A debit is a negative amount: price 30 is stored as -30, and price 0 moves no diamonds.
    step.diamonds = -price;
    return Ledger::run(profile, step);
}

bool BonusChapterProducts::holdsPurchase(Profile& profile, const LedgerStep& step) {
    return isPurchased(profile, step.subject);
}

bool BonusChapterProducts::writePurchase(Profile& profile, const LedgerStep& step) {
    load(profile);
    if (step.subject <= 0 || step.subject >= kChapterCount) return false;
    ProfileRecords::Products& p = products(profile);
    p.flags[step.subject] = 1;
    if (save(profile)) return true;
    // A failed write must leave the record as it was, since Ledger then drops the step without
    // taking the price.
    p.flags[step.subject] = 0;
    return false;
}

void BonusChapterProducts::purge() {
    products(Profile::current()).loaded = false;
}
