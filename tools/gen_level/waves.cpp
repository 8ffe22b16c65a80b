/*
 * Turns the text of the wave design into spawn records, holds them against constant tables of
 * rules, and flattens a wave into plain integers. ReadWaves walks the lines, opens a Wave at each
 * heading and hands group lines to ParseGroup, which appends the expanded formation to the latest
 * wave. CheckWaves then compares the result with the tables below, which have to change together
 * with the design. Faults are appended to the caller's list and reading goes on, so one run can
 * report many; the waves returned may therefore be incomplete, and the list tells whether they
 * are. WaveValues checks nothing itself.
 */
#include "tools/gen_level/waves.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace level {

namespace {

struct TypeRule {
  int type;
  std::vector<std::pair<int, int>> motions;
  // Both ends of each range are allowed; equal ends pin the coordinate, as for type 30, which
  // enters only at y = -32.
  int minX, maxX, minY, maxY;
};

// Where each type enters and the courses it may fly or drive.
const std::vector<TypeRule>& TypeRules() {
  // Built at the first call and kept from then on, so iterators from separate calls belong to the
  // same vector and may be compared.
  static const std::vector<TypeRule> rules = {
      {14, {{-1, 0}, {-2, 0}}, 448, 480, -64, 160},
      {17, {{-1, 1}}, 190, 480, -96, -32},
      {20, {{0, 1}, {0, 2}}, 50, 384, -96, -32},
      {23, {{1, 1}}, -99, 180, -64, 0},
      {26, {{1, 0}, {2, 0}}, -96, -32, 0, 252},
      {29, {{-1, 0}, {0, 0}}, 90, 480, -32, 64},
      {30, {{0, 1}, {0, 0}}, 50, 380, -32, -32},
      {31, {{1, 0}, {0, 0}}, -64, 280, -64, -32},
      {32, {{-1, 0}}, 448, 480, 0, 0},
      {33, {{-1, 1}}, 256, 380, 0, 0},
      {34, {{0, 1}, {0, 0}}, 70, 390, 0, 0},
      {35, {{1, 1}, {0, 0}}, -80, 340, -32, 0},
      {36, {{0, 0}}, 160, 200, 0, 0},
  };
  return rules;
}

// What one wave must contain. The row bounds and the four sets are met exactly: each listed value
// has to occur, and no other may.
struct WaveRule {
  int records;
  int firstRow, lastRow;
  std::map<int, int> countByType;
  std::set<int> aircraftHitPoints, aircraftShots, surfaceHitPoints, surfaceShots;
};

// Indexed by wave number less one. The counts by type add up to the record count (10 + 9 + 30 + 16
// + 12 = 77 in the first), so a change to one needs a change to the other. The empty surface sets
// of the first wave bar every type from 27 up.
const WaveRule kWaveRules[3] = {
    {77, 6, 108, {{14, 10}, {17, 9}, {20, 30}, {23, 16}, {26, 12}}, {1}, {1, 2}, {}, {}},
    {91, 121, 233,
     {{17, 17}, {20, 33}, {23, 12}, {26, 6}, {29, 4}, {30, 4}, {31, 2}, {32, 3}, {34, 4}, {35, 6}},
     {1}, {1, 2}, {3}, {4}},
    {139, 242, 365,
     {{14, 6}, {17, 2}, {20, 44}, {23, 14}, {26, 40}, {29, 3}, {30, 7}, {31, 2}, {32, 1}, {33, 3},
      {34, 9}, {35, 6}, {36, 2}},
     {1, 2}, {0, 1, 2, 3}, {3}, {1, 6}},
};

// A record must enter before its wave's row here: 115 is the latest row that passes in the first
// wave.
constexpr int kBossRows[3] = {116, 240, 370};
// The first half-minute of a game (35 rows of 64 frames) teaches the aircraft one or
// two at a time; formations come after it.
constexpr int kTeachingRows = 35;
constexpr int kMostTaughtTogether = 2;

// The records that every game relies on, by wave and position (1-based; 0 names
// the last record).
struct FixedRecord {
  int wave, position;
  SpawnRecord values;
};
const FixedRecord kFixedRecords[] = {
    {1, 1, {448, 32, -1, 0, 14, 1, 1, 6}},
    {1, 3, {64, -32, 0, 1, 20, 1, 1, 13}},
    {2, 3, {120, -32, 0, 0, 29, 3, 4, 126}},
    {2, 61, {448, 0, -1, 0, 32, 3, 4, 202}},
    {2, 62, {448, 0, -1, 0, 32, 3, 4, 203}},
    {2, 63, {448, 0, -1, 0, 32, 3, 4, 204}},
    {3, 1, {-32, 40, 1, 0, 26, 2, 1, 242}},
    {3, 2, {-64, 115, 1, 0, 26, 2, 2, 242}},
    {3, 3, {-96, 190, 1, 0, 26, 2, 1, 242}},
    {3, 9, {-96, 140, 1, 0, 26, 2, 0, 248}},
    {3, 0, {120, -64, 0, 2, 20, 2, 3, 365}},
};

// The source line is left out of the comparison, because the fixed records carry none and would
// otherwise never match.
bool SameValues(const SpawnRecord& a, const SpawnRecord& b) {
  return a.x == b.x && a.y == b.y && a.dx == b.dx && a.dy == b.dy && a.type == b.type &&
         a.hitPoints == b.hitPoints && a.shots == b.shots && a.appearRow == b.appearRow;
}

// Gives the prefix of a fault in one record. All records of a formation share the line they were
// expanded from, so the position and row tell them apart.
std::string Describe(const SpawnRecord& r) {
  std::ostringstream s;
  s << "waves.txt line " << r.line << ": type " << r.type << " at (" << r.x << "," << r.y << ") row "
    << r.appearRow << ": ";
  return s.str();
}

bool ParsePair(const std::string& text, int* a, int* b) {
  char comma = 0;
  std::istringstream in(text);
  // The conversion to bool comes before the peek, which can itself set the fail bit once the end
  // is reached. The peek rejects trailing text: "3,4" passes, "3,4x" does not.
  return static_cast<bool>(in >> *a >> comma >> *b) && comma == ',' && in.peek() == EOF;
}

// Reads whole numbers parted by commas. When ok ends up true the list holds at least one value,
// which ParseGroup needs before it takes a remainder by the list's size.
std::vector<int> ParseList(const std::string& text, bool* ok) {
  std::vector<int> values;
  std::istringstream in(text);
  std::string item;
  *ok = !text.empty();
  while (std::getline(in, item, ',')) {
    try {
      std::size_t used = 0;
      values.push_back(std::stoi(item, &used));
      // stoi stops quietly at the first odd character, so "2x" would pass as 2 without this
      // comparison of lengths.
      if (used != item.size()) *ok = false;
    } catch (...) {
      *ok = false;
    }
  }
  return values;
}

// One group line: ROW TYPE DX,DY FORMATION... hp LIST shots LIST
bool ParseGroup(const std::string& line, int lineNumber, Wave* wave, std::string* fault) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  // Makes sure that the row, type, motion and formation words exist; the later words are tested
  // against the size as they are reached.
  if (words.size() < 8) {
    *fault = "too few words";
    return false;
  }
  SpawnRecord base;
  base.line = lineNumber;
  try {
    base.appearRow = std::stoi(words[0]);
    base.type = std::stoi(words[1]);
  } catch (...) {
    *fault = "row and type must be numbers";
    return false;
  }
  if (!ParsePair(words[2], &base.dx, &base.dy)) {
    *fault = "bad motion \"" + words[2] + "\"";
    return false;
  }
  std::size_t i = 3;
  std::vector<std::pair<int, int>> places;
  const std::string kind = words[i++];
  auto pairAt = [&](std::size_t k, int* a, int* b) { return k < words.size() && ParsePair(words[k], a, b); };
  if (kind == "at") {
    int x, y;
    // Takes pairs until a word is not one, normally "hp". The number of places is thus open, and
    // no count is written.
    while (pairAt(i, &x, &y)) {
      places.emplace_back(x, y);
      ++i;
    }
  } else if (kind == "line" || kind == "vee") {
    int x, y, sx, sy, ox = 0, oy = 0, n = 0;
    const bool vee = kind == "vee";
    // The index tests stand before the reads they guard. For a line the step, for a vee the
    // backward offset, lands in sx and sy.
    if (!pairAt(i, &x, &y) || i + 2 >= words.size() || words[i + 1] != (vee ? "back" : "step") ||
        !pairAt(i + 2, &sx, &sy)) {
      *fault = vee ? "vee X,Y back BX,BY side SX,SY N" : "line X,Y step SX,SY N";
      return false;
    }
    i += 3;
    if (vee) {
      if (i + 1 >= words.size() || words[i] != "side" || !pairAt(i + 1, &ox, &oy)) {
        *fault = "vee X,Y back BX,BY side SX,SY N";
        return false;
      }
      i += 2;
    }
    try {
      // A missing word makes at() throw and a word that is no number makes stoi throw, so one
      // handler serves both. A count of zero or less passes here but leaves places empty, which is
      // refused further down.
      n = std::stoi(words.at(i++));
    } catch (...) {
      *fault = "formation needs a count";
      return false;
    }
    for (int k = 0; k < n; ++k) {
      if (!vee) {
        places.emplace_back(x + k * sx, y + k * sy);
      } else if (k == 0) {
        places.emplace_back(x, y);
      } else {
        // The leader is k = 0 and the others follow in pairs, the odd one on the minus side. With
        // the leader at (100,0), back 0,-20 and side 30,0, the places are (100,0), (70,-20),
        // (130,-20), (40,-40).
        const int rank = (k + 1) / 2, sign = (k % 2) ? -1 : 1;
        places.emplace_back(x + rank * sx + sign * rank * ox, y + rank * sy + sign * rank * oy);
      }
    }
  } else {
    *fault = "unknown formation \"" + kind + "\"";
    return false;
  }
  bool okHp = false, okShots = false;
  std::vector<int> hp, shots;
  if (i + 3 < words.size() && words[i] == "hp" && words[i + 2] == "shots") {
    hp = ParseList(words[i + 1], &okHp);
    shots = ParseList(words[i + 3], &okShots);
    i += 4;
  }
  // Both flags stay false when the hp and shots words are not where they belong, so this one test
  // also covers a missing tail, as well as words left over after it.
  if (!okHp || !okShots || i != words.size() || places.empty()) {
    *fault = "expected ... hp LIST shots LIST at the end";
    return false;
  }
  // Reached only when the whole line is good, so a faulty line adds no records at all. Lists
  // shorter than the formation repeat: hp 1,2 over five places gives 1, 2, 1, 2, 1.
  for (std::size_t k = 0; k < places.size(); ++k) {
    SpawnRecord r = base;
    r.x = places[k].first;
    r.y = places[k].second;
    r.hitPoints = hp[k % hp.size()];
    r.shots = shots[k % shots.size()];
    wave->records.push_back(r);
  }
  return true;
}

}  // namespace

std::vector<Wave> ReadWaves(const std::string& path, std::vector<std::string>* errors) {
  std::vector<Wave> waves;
  std::ifstream in(path);
  if (!in) {
    errors->push_back("cannot read " + path);
    return waves;
  }
  std::string line;
  // Blank and comment lines are counted too, so the number matches what an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == ';') continue;
    if (line.compare(start, 5, "wave ") == 0) {
      Wave w;
      w.number = std::atoi(line.c_str() + start + 5);
      // A misnumbered wave is reported but still added, so that the groups below it have a wave to
      // go into and their own faults are found.
      if (w.number != static_cast<int>(waves.size()) + 1) {
        errors->push_back("waves.txt line " + std::to_string(number) + ": waves must come as 1, 2, 3");
      }
      waves.push_back(w);
      continue;
    }
    std::string fault;
    if (waves.empty()) {
      errors->push_back("waves.txt line " + std::to_string(number) + ": a group before \"wave 1\"");
    } else if (!ParseGroup(line, number, &waves.back(), &fault)) {
      errors->push_back("waves.txt line " + std::to_string(number) + ": " + fault);
    }
  }
  if (waves.size() != 3) errors->push_back("waves.txt must hold waves 1, 2 and 3");
  return waves;
}

void CheckWaves(const std::vector<Wave>& waves, std::vector<std::string>* errors) {
  // Everything below indexes three waves. ReadWaves has already reported any other number, so
  // nothing is added here.
  if (waves.size() != 3) return;
  for (int w = 0; w < 3; ++w) {
    const WaveRule& rule = kWaveRules[w];
    const auto& records = waves[w].records;
    const std::string name = "wave " + std::to_string(w + 1) + ": ";
    if (static_cast<int>(records.size()) != rule.records) {
      errors->push_back(name + std::to_string(records.size()) + " records, not " + std::to_string(rule.records));
    }
    std::map<int, int> counts;
    // Starting values beyond any real row, so the first record replaces both. An empty wave keeps
    // them and fails the comparison of rows.
    int lowest = 1 << 30, highest = -(1 << 30);
    bool sorted = true;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const SpawnRecord& r = records[i];
      ++counts[r.type];
      lowest = std::min(lowest, r.appearRow);
      highest = std::max(highest, r.appearRow);
      if (i > 0 && records[i - 1].appearRow > r.appearRow) sorted = false;
      const auto it = std::find_if(TypeRules().begin(), TypeRules().end(),
                                   [&](const TypeRule& t) { return t.type == r.type; });
      if (it == TypeRules().end()) {
        errors->push_back(Describe(r) + "no such type");
        // Without a rule there is nothing to check motion or place against. The record has been
        // counted already, so it also shows up in the counts by type.
        continue;
      }
      if (std::find(it->motions.begin(), it->motions.end(), std::make_pair(r.dx, r.dy)) == it->motions.end()) {
        errors->push_back(Describe(r) + "this type cannot move by (" + std::to_string(r.dx) + "," +
                          std::to_string(r.dy) + ")");
      }
      if (r.x < it->minX || r.x > it->maxX || r.y < it->minY || r.y > it->maxY) {
        errors->push_back(Describe(r) + "outside where this type enters");
      }
      // The types in the rules jump from 26 to 29, and the split between aircraft and surface
      // units falls in that gap.
      const bool surface = r.type >= 27;
      const auto& hpSet = surface ? rule.surfaceHitPoints : rule.aircraftHitPoints;
      const auto& shotSet = surface ? rule.surfaceShots : rule.aircraftShots;
      if (!hpSet.count(r.hitPoints)) errors->push_back(Describe(r) + "hit points not allowed in this wave");
      if (!shotSet.count(r.shots)) errors->push_back(Describe(r) + "shots not allowed in this wave");
      if (r.appearRow >= kBossRows[w]) errors->push_back(Describe(r) + "enters after the boss row");
    }
    if (counts != rule.countByType) {
      std::string s = name + "counts by type are";
      for (auto [type, n] : counts) s += " " + std::to_string(type) + ":" + std::to_string(n);
      errors->push_back(s);
    }
    if (lowest != rule.firstRow || highest != rule.lastRow) {
      errors->push_back(name + "rows run " + std::to_string(lowest) + ".." + std::to_string(highest));
    }
    // A wave whose rows never step back is a fault: at least one record must enter earlier than
    // the one before it in the file. Equal neighbouring rows do not count as a step back.
    if (sorted) errors->push_back(name + "records should not run in row order");
    if (w == 0) {
      std::map<int, int> together;
      // Later rows get an entry too, but add 0 to it, so only the teaching rows can exceed the
      // limit.
      for (const SpawnRecord& r : records) together[r.appearRow] += r.appearRow <= kTeachingRows ? 1 : 0;
      for (auto [row, n] : together) {
        if (n > kMostTaughtTogether) {
          errors->push_back(name + std::to_string(n) + " enemies enter together at row " + std::to_string(row) +
                            ": the first " + std::to_string(kTeachingRows) + " rows bring them in ones and twos");
        }
      }
    }
    // Surface units: the one ship of wave 3 with a single shot.
    if (w == 2) {
      int single = 0;
      for (const SpawnRecord& r : records) single += (r.type >= 29 && r.type <= 31 && r.shots == 1) ? 1 : 0;
      if (single != 1) errors->push_back(name + "exactly one ship fires only once");
    }
    // Every value each allowed set names must occur.
    std::set<int> hpSeen[2], shotsSeen[2];
    for (const SpawnRecord& r : records) {
      // The comparison serves as the index: 0 for aircraft, 1 for surface units.
      hpSeen[r.type >= 27].insert(r.hitPoints);
      shotsSeen[r.type >= 27].insert(r.shots);
    }
    // The loop above has caught values outside the sets; comparing for equality also catches an
    // allowed value that no record uses.
    if (hpSeen[0] != rule.aircraftHitPoints || shotsSeen[0] != rule.aircraftShots) {
      errors->push_back(name + "aircraft hit points or shots do not cover the allowed values");
    }
    if (hpSeen[1] != rule.surfaceHitPoints || shotsSeen[1] != rule.surfaceShots) {
      errors->push_back(name + "surface hit points or shots do not cover the allowed values");
    }
  }
  // Across the waves the places and steps span these ranges exactly.
  int lo[4] = {1 << 30, 1 << 30, 1 << 30, 1 << 30}, hi[4] = {-(1 << 30), -(1 << 30), -(1 << 30), -(1 << 30)};
  for (const Wave& w : waves) {
    for (const SpawnRecord& r : w.records) {
      const int v[4] = {r.x, r.y, r.dx, r.dy};
      for (int k = 0; k < 4; ++k) lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
    }
  }
  const int wantLo[4] = {-99, -96, -2, 0}, wantHi[4] = {480, 252, 2, 2};
  static const char* kNames[4] = {"x", "y", "dx", "dy"};
  for (int k = 0; k < 4; ++k) {
    // Equality is asked at both ends, so some record must sit at each extreme: one at x = -99, one
    // at x = 480, and so on.
    if (lo[k] != wantLo[k] || hi[k] != wantHi[k]) {
      errors->push_back(std::string("across the waves ") + kNames[k] + " runs " + std::to_string(lo[k]) + ".." +
                        std::to_string(hi[k]) + ", not " + std::to_string(wantLo[k]) + ".." +
                        std::to_string(wantHi[k]));
    }
  }
  for (const FixedRecord& f : kFixedRecords) {
    const auto& records = waves[f.wave - 1].records;
    // Position 0 in an empty wave gives index -1, which is why the next test looks below zero as
    // well.
    const int index = f.position == 0 ? static_cast<int>(records.size()) - 1 : f.position - 1;
    if (index < 0 || index >= static_cast<int>(records.size()) || !SameValues(records[index], f.values)) {
      errors->push_back("wave " + std::to_string(f.wave) + " record " +
                        (f.position ? std::to_string(f.position) : std::string("last")) +
                        " must be type " + std::to_string(f.values.type) + " at (" + std::to_string(f.values.x) +
                        "," + std::to_string(f.values.y) + ") row " + std::to_string(f.values.appearRow));
    }
  }
}

std::vector<int> WaveValues(const Wave& wave) {
  std::vector<int> values;
  for (const SpawnRecord& r : wave.records) {
    // Ten integers a record, opening with 0 where the terminator opens with 9, so the first of
    // each ten tells them apart. The first wave's 77 records become 780 values, terminator
    // included. The order of fields here differs from nothing in SpawnRecord, but the source line
    // is dropped.
    const int record[10] = {0, r.x, r.y, r.dx, r.dy, r.type, r.hitPoints, r.shots, r.appearRow, 1};
    values.insert(values.end(), record, record + 10);
  }
  const int terminator[10] = {9, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  values.insert(values.end(), terminator, terminator + 10);
  return values;
}

}  // namespace level
