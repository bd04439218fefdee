#pragma once

// The four calls the game makes into the host application ("com/wexmoor/Gridvane/Gridvane").
// A method the host lacks is logged (once per host) and yields the default shown.

// The host class's path, as JNI names it.
extern const char* const kHostClass;

// Shows a full-screen advertisement (nothing when missing).
void showFullAd();
// Offer-wall points earned and not yet consumed (0 when missing).
int getConsumePoints();
// Asks the host to consume points; true when it did (false when missing).
bool consumePoints(int points);
// Opens the offer wall (nothing when missing).
void showOffer();
