#pragma once

#include <cstdio>
#include <string>

#include "catalogue/Candidate.h"

namespace catalogue {

// One batch of candidates made by a worker process: `count` puzzles of givensLow..givensHigh
// givens, carved from a complete grid or scattered, from its own seed of lrand48.
struct WorkerJob {
    bool scatter = false;
    int givensLow = 0;
    int givensHigh = 0;
    int count = 0;
    long seed = 0;
};

// Generates the batch, checks each puzzle has one solution, rates it both ways and writes one
// line per kept puzzle: "<81 chars> <rateIt> <rateItWithCount(10)>".
int runWorker(const WorkerJob& job, FILE* out);

// Reads a line written by runWorker.
bool parseCandidate(const std::string& line, Candidate& c);

}  // namespace catalogue
