/*
 * Hands the command line to gridvaneMain and exits with its result.
 */
#include "GameLauncher.h"

int main(int argc, char** argv) {
    return gridvaneMain(argc, argv);
}
