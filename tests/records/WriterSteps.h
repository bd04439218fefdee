#pragma once

#include <string>
#include <vector>

namespace gvtest {

// One step of a deterministic run of record updates (classic, bonus, missions, achievements, and
// through them the settings store). The same steps from a fresh directory give the same files.
void runWriterStep(int step);
// The record files the steps write.
std::vector<std::string> writerRecordFiles();

}  // namespace gvtest
