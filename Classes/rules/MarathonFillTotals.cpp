/*
 * Passes each call on to one of two counters in the profile's records, the running total or the
 * total without error. The profile's settings go along with reading, adding and saving; a reset
 * goes without them, so it needs a save afterwards to reach the settings.
 */
#include "rules/MarathonFillTotals.h"

#include "records/Profile.h"
#include "records/ProfileRecords.h"

int MarathonFillTotals::totalFilled(Profile& profile) {
    return profile.records().marathonFilled.get(profile.settings());
}
void MarathonFillTotals::addTotalFilled(Profile& profile, int amount) {
    profile.records().marathonFilled.add(profile.settings(), amount);
}
void MarathonFillTotals::resetTotalFilled(Profile& profile) {
    profile.records().marathonFilled.reset();
}
// With a total of 120 and 3 digits still uncounted, 123 is written.
void MarathonFillTotals::saveTotalFilled(Profile& profile, int uncounted) {
    profile.records().marathonFilled.save(profile.settings(), uncounted);
}
int MarathonFillTotals::totalFilledWithNoError(Profile& profile) {
    return profile.records().marathonFilledNoError.get(profile.settings());
}
void MarathonFillTotals::addTotalFilledWithNoError(Profile& profile, int amount) {
    profile.records().marathonFilledNoError.add(profile.settings(), amount);
}
void MarathonFillTotals::resetTotalFilledWithNoError(Profile& profile) {
    profile.records().marathonFilledNoError.reset();
}
void MarathonFillTotals::saveTotalFilledWithNoError(Profile& profile, int uncounted) {
    profile.records().marathonFilledNoError.save(profile.settings(), uncounted);
}
