#include "records/BonusChapterProducts.h"

#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "records/Ledger.h"
#include "records/Profile.h"
#include "records/ProfileRecords.h"
#include "records/RecordBytes.h"

namespace {
ProfileRecords::Products& products() {
    return Profile::current().records().products;
}
}  // namespace

void BonusChapterProducts::load() {
    if (products().loaded) return;
    for (uint8_t& f : products().flags) f = 0;
    products().flags[0] = 1;
    products().loaded = true;
    std::vector<uint8_t> bytes(kChapterCount, 0);
    RecordBytes::ReadResult read = RecordBytes::read(RecordBytes::pathOf(kFileName), bytes);
    if (!read.exists) {
        save();
        return;
    }
    for (size_t i = 0; i < read.bytesRead && i < bytes.size(); ++i) products().flags[i] = bytes[i] ? 1 : 0;
    products().flags[0] = 1;
}

bool BonusChapterProducts::save() {
    std::vector<uint8_t> bytes(products().flags, products().flags + kChapterCount);
    if (!RecordBytes::write(RecordBytes::pathOf(kFileName), bytes)) {
        gv::log("*** fopen error");
        return false;
    }
    return true;
}

bool BonusChapterProducts::isPurchased(int chapter) {
    load();
    return chapter >= 0 && chapter < kChapterCount && products().flags[chapter] == 1;
}

void BonusChapterProducts::setPurchased(int chapter) {
    load();
    if (chapter < 0 || chapter >= kChapterCount) return;
    products().flags[chapter] = 1;
    save();
}

bool BonusChapterProducts::purchase(int chapter, int price) {
    if (chapter <= 0 || chapter >= kChapterCount || isPurchased(chapter) || price < 0) return false;
    LedgerStep step;
    step.kind = LedgerStep::ChapterPurchase;
    step.subject = chapter;
    step.diamonds = -price;
    return Ledger::run(step);
}

bool BonusChapterProducts::holdsPurchase(const LedgerStep& step) {
    return isPurchased(step.subject);
}

bool BonusChapterProducts::writePurchase(const LedgerStep& step) {
    load();
    if (step.subject <= 0 || step.subject >= kChapterCount) return false;
    products().flags[step.subject] = 1;
    if (save()) return true;
    products().flags[step.subject] = 0;
    return false;
}

void BonusChapterProducts::purge() {
    products().loaded = false;
}
