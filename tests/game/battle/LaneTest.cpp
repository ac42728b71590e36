// The lane: layout lines, generated campaign and custom lanes, rebuilds and
// the queries the walk asks.
#include <cmath>

#include "StageFixture.h"
#include "battle/play/LaneBuilder.h"
#include "engine/core/random.h"

namespace {
// Absolute tolerance for positions summed from float steps. Float spacing near x = 35 is about
// 4e-6, so rounding stays well below it while a wrong offset of 0.1 still fails.
constexpr float kEps = 1e-4f;
}

class LaneTest : public StageTest {};

TEST_F(LaneTest, OneTrenchLineGivesFiveWaypointsAtTheTableOffsets) {
    Battle(7, "T");
    // A trench contributes three waypoints, its entry, centre and exit, and the lane adds a start
    // and an end: 3 * 1 + 2 = 5.
    ASSERT_EQ(wp->Points.size(), 5u);
    ASSERT_EQ(wp->Trenches.size(), 1u);
    const glm::vec3 start = wp->StartPoint->position();
    EXPECT_NEAR(start.x, -6.0f + 0.2f, kEps) << "the lane starts 0.2 right of the left clamp";
    const glm::vec3 trench = wp->Trenches[0]->position();
    EXPECT_NEAR(trench.x - start.x, 2.3f, kEps);
    EXPECT_NEAR(trench.y - start.y, -0.6f, kEps);
    EXPECT_NEAR(wp->EndPoint->position().x - start.x, 4.6f, kEps);
    // The right clamp mirrors the left one: each sits 0.2 outside its end of the lane.
    EXPECT_NEAR(stage->CameraClampRight->position().x, wp->EndPoint->position().x + 0.2f, kEps);
    EXPECT_NEAR(stage->FlagUser->position().x, start.x + 0.8f, kEps);
    EXPECT_NEAR(stage->FlagEnemy->position().x, wp->EndPoint->position().x - 1.3f, kEps);
    EXPECT_NEAR(stage->BossPosition->position().x, wp->EndPoint->position().x - 0.8f, kEps);
}

TEST_F(LaneTest, LayoutCharactersRecordWiresBunkersAndSkipOthers) {
    Battle(7, "-xQB-T");
    // Offsets are measured from the start waypoint, so the sums below are pure layout widths.
    const float s = wp->StartPoint->position().x;
    ASSERT_EQ(wp->Wires.size(), 1u);
    EXPECT_NEAR(wp->Wires[0].x - s, 2.0f + 2.0f, kEps) << "wire 2 past its x, after one ground";
    ASSERT_EQ(wp->Bunkers.size(), 1u);
    EXPECT_NEAR(wp->Bunkers[0].x - s, 2.0f + 3.0f + 3.0f, kEps) << "the Q advances nothing";
    // Widths add up from left to right: ground 2, wire 3, bunker 4.6, ground 2, then 2.3 to the
    // trench centre, 13.9 in all.
    EXPECT_NEAR(wp->Trenches[0]->position().x - s, 2 + 3 + 4.6f + 2 + 2.3f, kEps);
}

TEST_F(LaneTest, GeneratedCampaignLanesByMission) {
    struct Case {
        int mission;
        size_t trenches;
    } cases[] = {{1, 2}, {2, 2}, {3, 3}, {40, 4}, {100, 7}, {296, 3}};
    for (const Case& c : cases) {
        Battle(c.mission, "");
        EXPECT_EQ(wp->Trenches.size(), c.trenches) << "mission " << c.mission;
        // The three-per-trench rule holds for generated lanes too: mission 100 has 7 trenches and
        // so 23 waypoints.
        EXPECT_EQ(wp->Points.size(), 3 * c.trenches + 2) << "mission " << c.mission;
        EXPECT_NEAR(wp->Trenches[0]->position().y, -0.3f, kEps) << "generated trenches lie 0.3 low";
    }
}

TEST_F(LaneTest, HardCampaignLaneNarrowsTheSecondAndLastGaps) {
    lane::LaneInput in;
    in.currentMission = 41; // 5 trenches, odd: the base gap alternates 8, 4.5
    in.difficulty = Data::Difficulty::HARD;
    // The fixed seed makes the geometry repeatable; the lane is built directly, without a stage.
    eng::Random r(1);
    const lane::LaneGeometry g = lane::Build(in, r);
    ASSERT_EQ(g.trenchPoints.size(), 5u);
    // trenchPoints holds indices into points, not positions. The waypoint before a trench's index
    // is its entry and the one after is its exit, so gaps are measured edge to edge rather than
    // between centres.
    auto entry = [&](int t) { return g.points[size_t(g.trenchPoints[size_t(t)] - 1)].x; };
    auto exit = [&](int t) { return g.points[size_t(g.trenchPoints[size_t(t)] + 1)].x; };
    // Five trenches leave four gaps. The first and last are cut to 3.5 on HARD, while the middle
    // two keep the alternating 4.5 and 8.
    EXPECT_NEAR(entry(1) - exit(0), 3.5f, kEps);
    EXPECT_NEAR(entry(2) - exit(1), 4.5f, kEps) << "consecutive flipped by the first call";
    EXPECT_NEAR(entry(3) - exit(2), 8.0f, kEps);
    EXPECT_NEAR(entry(4) - exit(3), 3.5f, kEps);
    EXPECT_NEAR(g.points[1].x - g.points[0].x, 4.0f, kEps) << "the approach from each end is 4";
    EXPECT_NEAR(g.points.back().x - exit(4), 4.0f, kEps);
}

TEST_F(LaneTest, CustomLaneFollowsTheBattleKindNotTheMissionType) {
    // Length and trench count are read from sc when the lane is built, so they must be set before
    // Battle.
    sc->mapLength = Data::MapLength::LONG;
    sc->trenchCount = 0;
    // The custom battle keeps currentMissionType at STARTER.
    Battle(642, "", LevelKind::CUSTOM_BATTLE, Data::MissionType::STARTER);
    // With no trenches only the start and end remain, 40 apart on a LONG map: -4.7 to 35.3. The
    // right clamp here lies 0.5 inside the end, unlike in layout lanes.
    ASSERT_EQ(wp->Points.size(), 2u);
    EXPECT_NEAR(wp->Points[0]->position().x, -4.7f, kEps);
    EXPECT_NEAR(wp->Points[1]->position().x, 35.3f, kEps);
    EXPECT_NEAR(stage->CameraClampRight->position().x, 34.8f, kEps);

    sc->mapLength = Data::MapLength::SHORT;
    sc->trenchCount = 2;
    Battle(642, "", LevelKind::CUSTOM_BATTLE);
    ASSERT_EQ(wp->Trenches.size(), 2u);
    // Two trenches split the SHORT length of 20 into three equal sections. The first trench is one
    // section past the start at -4.7, plus 0.3, so about 2.27.
    EXPECT_NEAR(wp->Trenches[0]->position().x, -5.0f + 0.3f + 20.0f / 3.0f + 0.3f, kEps);
    EXPECT_NEAR(wp->Trenches[0]->position().y, -0.6f, kEps);
}

TEST_F(LaneTest, ARebuildLeavesOneSetOfWaypoints) {
    Battle(7, "--T--T--");
    Battle(7, "--T--T--");
    eng::Engine::Step(); // destruction is deferred to the end of the frame
    int wps = 0;
    for (eng::Transform* c : wp->transform()->children())
        if (c->gameObject()->name == "WP") ++wps;
    // Two trenches give 3 * 2 + 2 waypoints; the ground pieces add none. Counting before the step
    // could still include the first lane's objects.
    EXPECT_EQ(wps, 8);
    EXPECT_EQ(wp->Points.size(), 8u);
    for (auto& h : wp->Points) EXPECT_TRUE(h.IsAlive());
}

TEST_F(LaneTest, PointQueriesAnswerMinusOneOrZeroOutsideTheLane) {
    Battle(7, "-T-T");
    const std::vector<float> xs = Xs();
    const float first = xs.front(), last = xs.back();
    // The flag picks the side. An enemy (true) gets the first waypoint at or right of its x, a
    // player (false) the last one at or left of it, so each gets -1 only beyond its own far side.
    EXPECT_EQ(wp->PositionToPointIndex({last + 1, 0, 0}, true), -1) << "enemy right of every waypoint";
    EXPECT_EQ(wp->PositionToPointIndex({first - 1, 0, 0}, false), -1) << "player left of every waypoint";
    EXPECT_EQ(wp->PositionToPointIndex({first - 1, 0, 0}, true), 0);
    EXPECT_EQ(wp->PositionToPointIndex({last + 1, 0, 0}, false), int(xs.size()) - 1);
    EXPECT_EQ(wp->PositionToPointIndex({xs[2], 0, 0}, true), 2) << "at a waypoint: that one";
    EXPECT_EQ(wp->PositionToPointIndex({xs[2], 0, 0}, false), 2);
    EXPECT_EQ(wp->PositionToPointIndex({xs[2] + 0.01f, 0, 0}, true), 3);
    EXPECT_EQ(wp->PositionToTrenchIndex(wp->Trenches[1]->position()), 1);
    EXPECT_EQ(wp->PositionToTrenchIndex({xs[1], 0, 0}), -1);
    // In this lane the indices run start 0, first trench 1 to 3, second trench 4 to 6, end 7. Only
    // the centres, 2 and 5, count as trench points.
    EXPECT_TRUE(wp->IsPointIsTrench(2));
    EXPECT_FALSE(wp->IsPointIsTrench(1));
    EXPECT_EQ(wp->PointToTrenchIndex(5), 1);
    EXPECT_EQ(wp->PointToTrenchIndex(4), -1);
    EXPECT_EQ(wp->TrenchToPointIndex(1), 5);
    // Unlike the other lookups, the miss value is 0, which is also the start waypoint's index, so
    // a caller cannot test for -1.
    EXPECT_EQ(wp->TrenchToPointIndex(9), 0) << "a trench not in the lane";
}

TEST_F(LaneTest, MissionLineIsColumnOneOfTheRawLine) {
    const std::string text = "-T-x,words\n--T,fox;box,#x#T#,100\nT-B\n\n";
    // Line numbers count from 1, and only the text before the first comma is layout.
    EXPECT_EQ(lane::LayoutLineOf(text, 1), "-T-x");
    EXPECT_EQ(lane::LayoutLineOf(text, 2), "--T") << "a word's x or a grid's T is no wire or trench";
    EXPECT_EQ(lane::LayoutLineOf(text, 3), "T-B") << "a line without a comma is all layout";
    EXPECT_EQ(lane::LayoutLineOf(text, 4), "");
    EXPECT_EQ(lane::LayoutLineOf(text, 9), "") << "past the end: no line";
    EXPECT_EQ(lane::LayoutLineOf("--T\r\n", 1), "--T");

    // Through the stage: the shipped file's line 2 gives the lane of mission 2.
    sc->currentMission = 2;
    sc->currentMissionType = Data::MissionType::STARTER;
    const std::string shipped = lane::LayoutLineOf(*Catalogue().GetMissionConfig(), 2);
    stage->SetMissionData(Catalogue().GetMissionItem(2));
    EXPECT_EQ(stage->missionConfigData, shipped);
    // Each x in the layout becomes exactly one wire, so the character count checks the built lane
    // against its source line.
    EXPECT_EQ(int(wp->Wires.size()), std::count(shipped.begin(), shipped.end(), 'x'));
    EXPECT_EQ(stage->laneTrenchCount(), lane::CheckLayout(shipped).trenches);
}
