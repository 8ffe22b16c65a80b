// The three enemy waves as designed in waves.txt: groups of enemies that enter
// together, each a formation of one type, expanded into spawn records in the order
// the file gives them.
#pragma once

#include <string>
#include <vector>

namespace level {

struct SpawnRecord {
  int x = 0, y = 0, dx = 0, dy = 0, type = 0, hitPoints = 0, shots = 0, appearRow = 0;
  int line = 0;  // where in waves.txt it was written
};

struct Wave {
  int number = 0;
  std::vector<SpawnRecord> records;
};

// Reads waves.txt; faults go to errors as "waves.txt line N: ...".
std::vector<Wave> ReadWaves(const std::string& path, std::vector<std::string>* errors);

// Checks the waves against the rules of the level: the counts by type, hit points
// and shots, where each type enters and how it moves, the rows, and the records
// every game relies on at fixed places.
void CheckWaves(const std::vector<Wave>& waves, std::vector<std::string>* errors);

// The values of one wave as LevelData holds them, ended by its terminator.
std::vector<int> WaveValues(const Wave& wave);

}  // namespace level
