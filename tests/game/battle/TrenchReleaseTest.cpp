// A whole trench opened: the squads that left are released there, so the
// trench holds three new squads again. Listed for ever, squads that walked
// on and fell in the open made the trench turn every newcomer away.
#include "BattleFixture.h"

class TrenchReleaseTest : public BattleTest {
public:
    SceneItemBaseCtrl* Sit(int id, bool enemy, int t, int bunch) {
        SceneItemBaseCtrl* u = Add(id, enemy, lane->TrenchPosition(t).x);
        u->SetBunchId(bunch);
        if (enemy) u->OnEnemyUnitReachedTrench(t);
        else u->OnUserUnitReachedTrench(t);
        return u;
    }
};

TEST_F(TrenchReleaseTest, SquadsThatLeftMakeRoomForNewOnes) {
    std::vector<SceneItemBaseCtrl*> left;
    for (int b = 1; b <= 3; ++b) left.push_back(Sit(56, false, 0, b));
    ASSERT_EQ(stage->GetBunchCountInTrench(0), 3);
    sc->OpenTrench(0);
    EXPECT_EQ(stage->GetBunchCountInTrench(0), 0);
    for (int b = 1; b <= 3; ++b) EXPECT_TRUE(stage->IsTrenchOpenForBunchUser(0, b)) << "released, as a squad sent alone";
    // They fall in the open; three new squads still find room and stay.
    for (SceneItemBaseCtrl* u : left) u->Kill();
    for (int b = 4; b <= 6; ++b) EXPECT_TRUE(Sit(56, false, 0, b)->isInTrench) << "squad " << b;
    EXPECT_EQ(stage->GetBunchCountInTrench(0), 3);
}

TEST_F(TrenchReleaseTest, AnEnemySquadStillSittingStaysListed) {
    Sit(56, true, 1, 7);
    Sit(59, true, 1, 8); // fights from the trench: an opening leaves it there
    sc->OpenTrenchEnemy(1);
    const std::vector<int>* listed = stage->GetBunchIdsInTrenchEnemy(1);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(*listed, std::vector<int>{8});
    EXPECT_TRUE(stage->IsTrenchOpenForBunchEnemy(1, 7));
}
