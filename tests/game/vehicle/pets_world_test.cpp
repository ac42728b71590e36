// The pet world's scenery groups follow the kingdom view's rule.
#include <gtest/gtest.h>

#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "game/core/CoreFixture.h"
#include "vehicle/PetWorldComponentCtrl.h"

namespace {

// Creates the meadow world from its template and reads which scenery groups are active after
// SetLevel. Level 2 shows the first two groups and hides the rest, but once the stored experience
// completes every kingdom, all groups show whatever the level. The asset root must be set before
// the template is created.
class PetWorldTest : public CoreTest {};

TEST_F(PetWorldTest, GroupsUpToTheLevelShowAndAllOnceEveryKingdomIsDone) {
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Templates::ClearCache();
    NewStore();
    eng::GameObject* go = eng::Templates::Instantiate("Prefabs/Pets/PetWorldMeadow");
    ASSERT_NE(go, nullptr);
    auto* world = go->GetComponent<PetWorldComponentCtrl>();
    ASSERT_NE(world, nullptr);
    ASSERT_GE(world->Levels.size(), 3u);
    // The first object of each group stands for the whole group.
    auto shown = [world] {
        std::vector<bool> s;
        for (auto& g : world->Levels) s.push_back(g.gameObjects.front()->activeSelf());
        return s;
    };
    world->SetLevel(2);
    std::vector<bool> expected(world->Levels.size(), false);
    expected[0] = expected[1] = true;
    EXPECT_EQ(shown(), expected);

    auto data = std::make_shared<UIBehaviourOptions>();
    data->id = 871;
    world->SetData(data);
    EXPECT_EQ(world->itemId, 871);

    const int kingdoms = int(Catalogue().GetMarketItem(680)->GetItems().size());
    store->storeData.xp = 10 * kingdoms;
    // Level 0 on its own would call for no groups, so seeing all of them can only come from the
    // experience, 10 for each kingdom.
    world->SetLevel(0);
    EXPECT_EQ(shown(), std::vector<bool>(world->Levels.size(), true)) << "every kingdom complete shows everything";
}

} // namespace
