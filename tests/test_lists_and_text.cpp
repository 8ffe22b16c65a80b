// Lists and tables, the text operations, the keyboard's release flags and the
// random numbers: the small services of the core.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

// The payload makes the record larger than its value, so the test for zeroed records covers more
// than the first field.
struct Record {
  int value;
  int payload[7];
};

// Keys, release flags and the random seed live in the core and outlast a test, so it is shut down
// on both sides of each one. The tests do not free their lists themselves.
class CoreServices : public ::testing::Test {
 protected:
  void SetUp() override { core::ShutdownCore(); }
  void TearDown() override { core::ShutdownCore(); }
};

// An inserted record becomes current and the next goes in after it, so the list keeps the order of
// the values. The last one is left current.
LinkedList* ListOf(const std::vector<int>& values) {
  LinkedList* const list = CreateLinkedList(sizeof(Record));
  for (const int v : values) static_cast<Record*>(InsertListItem(list))->value = v;
  return list;
}

// The records in order, by a walk as the game makes it; leaves the last current.
std::vector<int> Walk(LinkedList* list) {
  std::vector<int> seen;
  // After a rewind no record is current, so the first AdvanceList gives the first record.
  RewindList(list);
  while (auto* r = static_cast<Record*>(AdvanceList(list))) seen.push_back(r->value);
  return seen;
}

}  // namespace

TEST_F(CoreServices, WalkWithRemovalVisitsEveryRecordOnce) {
  // Covers no removal, the first, a middle and the last record, neighbours in a row, alternate
  // ones, and all of them.
  const std::vector<std::set<int>> removals = {
      {}, {1}, {3}, {5}, {1, 2}, {2, 3, 4}, {4, 5}, {1, 3, 5}, {1, 2, 3, 4, 5}};
  for (const auto& remove : removals) {
    LinkedList* const list = ListOf({1, 2, 3, 4, 5});
    std::vector<int> visited, kept;
    RewindList(list);
    while (auto* r = static_cast<Record*>(AdvanceList(list))) {
      visited.push_back(r->value);
      if (remove.count(r->value) != 0) {
        // The removal must not disturb the walk: the next AdvanceList has to give the record after
        // the removed one, neither skipping nor repeating any.
        RemoveCurrentItem(list);
      } else {
        kept.push_back(r->value);
      }
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5})) << "removing " << remove.size();
    EXPECT_EQ(Walk(list), kept);
    EXPECT_EQ(ListItemCount(list), static_cast<int>(kept.size()));
  }
}

TEST_F(CoreServices, InsertGoesAfterTheCurrentRecordOrAtTheFront) {
  LinkedList* const list = ListOf({1, 2, 3});
  RewindList(list);
  AdvanceList(list);
  AdvanceList(list);  // 2 is current
  auto* const inserted = static_cast<Record*>(InsertListItem(list));
  inserted->value = 9;
  // the new record is current, so the walk goes on with the one after it
  EXPECT_EQ(static_cast<Record*>(AdvanceList(list))->value, 3);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 2, 9, 3}));

  // With no record current after the rewind, the insertion goes to the front.
  RewindList(list);
  static_cast<Record*>(InsertListItem(list))->value = 0;
  EXPECT_EQ(Walk(list), (std::vector<int>{0, 1, 2, 9, 3}));

  // after a walk the last record stays current, so an insertion appends
  EXPECT_EQ(AdvanceList(list), nullptr);
  static_cast<Record*>(InsertListItem(list))->value = 7;
  EXPECT_EQ(Walk(list), (std::vector<int>{0, 1, 2, 9, 3, 7}));
  EXPECT_EQ(ListItemCount(list), 6);
}

TEST_F(CoreServices, RemovingTheFirstLeavesNoneCurrent) {
  LinkedList* const list = ListOf({1, 2, 3});
  RewindList(list);
  AdvanceList(list);
  RemoveCurrentItem(list);
  RemoveCurrentItem(list);  // nothing current now: nothing happens
  // Had the second removal done anything, 2 would be gone. The walk continues as from a rewind.
  EXPECT_EQ(static_cast<Record*>(AdvanceList(list))->value, 2);
  EXPECT_EQ(ListItemCount(list), 2);
}

TEST_F(CoreServices, EmptyListsAnswerNone) {
  LinkedList* const list = CreateLinkedList(sizeof(Record));
  EXPECT_EQ(AdvanceList(list), nullptr);
  RemoveCurrentItem(list);
  EXPECT_EQ(ListItemCount(list), 0);

  LinkedList* const full = ListOf({1, 2, 3});
  // Emptying removes the records but keeps the list, which takes new ones afterwards.
  EmptyList(full);
  EXPECT_EQ(ListItemCount(full), 0);
  EXPECT_EQ(AdvanceList(full), nullptr);
  static_cast<Record*>(InsertListItem(full))->value = 4;
  EXPECT_EQ(Walk(full), (std::vector<int>{4}));
}

TEST_F(CoreServices, RecordsStartZeroedAndKeepTheirAddresses) {
  LinkedList* const list = CreateLinkedList(sizeof(Record));
  auto* const kept = static_cast<Record*>(InsertListItem(list));
  kept->value = 42;
  // churn the list around the kept record; reused records must come back zeroed
  for (int round = 0; round < 200; ++round) {
    auto* const r = static_cast<Record*>(InsertListItem(list));
    const Record zero{};
    EXPECT_EQ(std::memcmp(r, &zero, sizeof zero), 0);
    // Fills the record with ones, so that memory handed out again without clearing would fail the
    // comparison in a later round.
    std::memset(r, 0xFF, sizeof *r);
    // Two rounds in three remove their record again, so the list both grows and reuses memory.
    if (round % 3 != 0) RemoveCurrentItem(list);
  }
  RewindList(list);
  // The kept record went in first and the others after it, so it must still lead the list at the
  // same address.
  EXPECT_EQ(AdvanceList(list), kept);
  EXPECT_EQ(kept->value, 42);
}

TEST_F(CoreServices, TablesAreZeroFilled) {
  const auto* const table = static_cast<const unsigned char*>(AllocateTable(11, 16));
  ASSERT_NE(table, nullptr);
  for (int i = 0; i < 11 * 16; ++i) ASSERT_EQ(table[i], 0);
  const auto* const grid = static_cast<const std::int32_t*>(AllocateMultiTable(401, 16, 4));
  ASSERT_NE(grid, nullptr);
  for (int i = 0; i < 401 * 16; ++i) ASSERT_EQ(grid[i], 0);
  // A count of zero or less gives no table at all.
  EXPECT_EQ(AllocateTable(0, 16), nullptr);
  EXPECT_EQ(AllocateTable(-1, 16), nullptr);
  // The product does not fit size_t; it must be refused, not wrapped round to a small table.
  EXPECT_EQ(AllocateMultiTable(INT_MAX, INT_MAX, SIZE_MAX / 2), nullptr);
}

TEST(TextOperations, FollowTheScoreDisplaysRules) {
  EXPECT_EQ(IntegerToText(0), "0");
  EXPECT_EQ(IntegerToText(1234), "1234");
  EXPECT_EQ(IntegerToText(-56), "-56");
  EXPECT_EQ(IntegerToText(INT_MIN), "-2147483648");
  EXPECT_EQ(TextLength(""), 0);
  EXPECT_EQ(TextLength("000105"), 6);

  struct Slice {
    const char* text;
    int start, count;
    const char* expected;
  };
  // Positions count from 1, so start 3 and count 2 give "12". A start of 0 acts as 1, a count past
  // the end is cut short, and a start beyond the text or a count below 1 gives nothing.
  for (const Slice& c : {Slice{"001234", 1, 1, "0"}, {"001234", 6, 1, "4"}, {"001234", 3, 2, "12"},
                         {"001234", 5, 99, "34"}, {"001234", 7, 1, ""}, {"001234", 2, 0, ""},
                         {"001234", 2, -3, ""}, {"001234", 0, 2, "00"}, {"001234", INT_MAX, 1, ""},
                         {"", 1, 1, ""}}) {
    EXPECT_EQ(TextSlice(c.text, c.start, c.count), c.expected) << c.text << " " << c.start;
  }

  struct Number {
    const char* text;
    int expected;
  };
  // Reads an optional sign and the leading digits, stops at the first other character, gives 0
  // without digits, and holds values too large at the limits of int.
  for (const Number& c : {Number{"7", 7}, {"0042", 42}, {"12ab", 12}, {"ab12", 0}, {"", 0},
                          {"-15", -15}, {"+8", 8}, {"-", 0}, {"2147483647", INT_MAX},
                          {"99999999999999", INT_MAX}, {"-99999999999999", INT_MIN}}) {
    EXPECT_EQ(TextToInteger(c.text), c.expected) << c.text;
  }

  EXPECT_EQ(TextTail("0000001234", 6), "001234");
  EXPECT_EQ(TextTail("12", 6), "12");
  EXPECT_EQ(TextTail("12", 0), "");
  // A score of seven digits loses its first one, as only the last six characters are kept.
  EXPECT_EQ(TextTail("000000" + IntegerToText(1234567), 6), "234567");
}

namespace {

// With ok false the poll counts as failed, and the keys given as held must then be ignored.
void Poll(std::initializer_list<int> held, bool ok = true) {
  bool down[256] = {};
  for (const int code : held) down[code] = true;
  core::StoreKeyboardPoll(down, ok);
}

}  // namespace

TEST_F(CoreServices, ReleaseIsReportedOnceAfterASeenHold) {
  Poll({});
  EXPECT_EQ(WasKeyReleased(25), 0);  // never seen held
  Poll({25});
  EXPECT_NE(IsKeyDown(25), 0);
  EXPECT_EQ(IsKeyDown(24), 0);
  // This call matters for more than its answer: it sees the key held and sets the flag that the
  // release below reports.
  EXPECT_EQ(WasKeyReleased(25), 0);
  Poll({});
  EXPECT_EQ(WasKeyReleased(25), 1);
  // The first report used up the flag.
  EXPECT_EQ(WasKeyReleased(25), 0);

  // a hold that no call saw reports nothing on release
  Poll({31});
  Poll({});
  EXPECT_EQ(WasKeyReleased(31), 0);

  // Codes outside 0 to 255 lie beyond the key table and must answer 0.
  for (const int code : {-1, 256, INT_MAX, INT_MIN}) {
    EXPECT_EQ(IsKeyDown(code), 0);
    EXPECT_EQ(WasKeyReleased(code), 0);
  }
}

TEST_F(CoreServices, FailedReadsReportNothingUntilAReadSucceeds) {
  Poll({1});
  EXPECT_EQ(WasKeyReleased(1), 0);
  // Key 1 is passed as held, so the 0 below comes from the failed poll and not from the key.
  Poll({1}, false);
  EXPECT_EQ(IsKeyDown(1), 0);  // every key counts as up
  EXPECT_EQ(WasKeyReleased(1), 0);
  Poll({}, false);
  EXPECT_EQ(WasKeyReleased(1), 0);
  Poll({});  // the flag was kept through the failed reads
  EXPECT_EQ(WasKeyReleased(1), 1);
}

TEST_F(CoreServices, ShutdownClearsTheReleaseFlags) {
  Poll({1});
  EXPECT_EQ(WasKeyReleased(1), 0);
  // Without the shutdown, the empty poll after it would report the release of key 1.
  core::ShutdownCore();
  Poll({});
  EXPECT_EQ(WasKeyReleased(1), 0);
}

TEST_F(CoreServices, RandomDrawsCoverTheRangeEvenly) {
  core::SeedRandom(12345);
  for (const int n : {1, 2, 9, 380}) {
    // Both 0 and n can be drawn, which makes n + 1 values.
    const int buckets = n + 1;
    const int perBucket = 400;
    std::vector<int> counts(static_cast<std::size_t>(buckets), 0);
    for (int i = 0; i < buckets * perBucket; ++i) {
      const int draw = RandomInclusive(n);
      ASSERT_GE(draw, 0);
      ASSERT_LE(draw, n);
      ++counts[static_cast<std::size_t>(draw)];
    }
    double chiSquare = 0;
    // Sums the squared distances from the expected 400, each divided by 400; an even spread keeps
    // the sum near n.
    for (const int c : counts) chiSquare += (c - perBucket) * (c - perBucket) / double(perBucket);
    // mean n, spread sqrt(2n): six spreads is far outside any fair generator's range
    EXPECT_LT(chiSquare, n + 6 * std::sqrt(2.0 * n) + 10) << "n = " << n;
  }
  EXPECT_EQ(RandomInclusive(0), 0);
  EXPECT_EQ(RandomInclusive(-5), 0);
  // Here n + 1 no longer fits an int, so a draw that computed it that way could turn negative.
  EXPECT_GE(RandomInclusive(INT_MAX), 0);
}

TEST_F(CoreServices, SeedMakesTheSequenceRepeatable) {
  // With 32 draws from about a million values, two different sequences practically never agree by
  // chance.
  auto draws = [] {
    std::vector<int> v;
    for (int i = 0; i < 32; ++i) v.push_back(RandomInclusive(1000000));
    return v;
  };
  core::SeedRandom(7);
  const auto first = draws();
  core::SeedRandom(7);
  EXPECT_EQ(draws(), first);
  core::SeedRandom(8);
  EXPECT_NE(draws(), first);
  // without a seed the generator seeds itself, differently each time
  core::ShutdownCore();
  const auto selfSeeded = draws();
  core::ShutdownCore();
  EXPECT_NE(draws(), selfSeeded);
}
