#include "records/BonusChapterProducts.h"

#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "records/Ledger.h"
#include "records/RecordBytes.h"

namespace {
uint8_t gFlags[BonusChapterProducts::kChapterCount] = {};
bool gLoaded = false;
}  // namespace

void BonusChapterProducts::load() {
    if (gLoaded) return;
    for (uint8_t& f : gFlags) f = 0;
    gFlags[0] = 1;
    gLoaded = true;
    std::vector<uint8_t> bytes(kChapterCount, 0);
    RecordBytes::ReadResult read = RecordBytes::read(RecordBytes::pathOf(kFileName), bytes);
    if (!read.exists) {
        save();
        return;
    }
    for (size_t i = 0; i < read.bytesRead && i < bytes.size(); ++i) gFlags[i] = bytes[i] ? 1 : 0;
    gFlags[0] = 1;
}

bool BonusChapterProducts::save() {
    std::vector<uint8_t> bytes(gFlags, gFlags + kChapterCount);
    if (!RecordBytes::write(RecordBytes::pathOf(kFileName), bytes)) {
        gv::log("*** fopen error");
        return false;
    }
    return true;
}

bool BonusChapterProducts::isPurchased(int chapter) {
    load();
    return chapter >= 0 && chapter < kChapterCount && gFlags[chapter] == 1;
}

void BonusChapterProducts::setPurchased(int chapter) {
    load();
    if (chapter < 0 || chapter >= kChapterCount) return;
    gFlags[chapter] = 1;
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
    gFlags[step.subject] = 1;
    if (save()) return true;
    gFlags[step.subject] = 0;
    return false;
}

void BonusChapterProducts::purge() {
    gLoaded = false;
}
