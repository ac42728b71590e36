// The stage's art: trench art, props, scenery and sorting; the small art
// components of stage templates.
#include <algorithm>

#include "battle/play/AttackBuildingInstantiatorCtrl.h"
#include "battle/play/ParallaxLayerCtrl.h"
#include "battle/play/PropsItemBaseCtrl.h"
#include "battle/play/TrenchItemCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "core/SceneController.h"
#include "core/Utils.h"
#include "engine/core/random.h"
#include "engine/render/renderers.h"
#include "engine/render/sprites.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {
SceneController* SC() { return SceneController::instance.Get(); }

// Art placement draws from a stream of its own: scenery never shifts a battle.
eng::Random& ArtRandom() {
    // The fixed seed gives the same sequence in each run. FillObjects and the props share this one
    // stream, so an added or removed draw in either place changes the art placed after it.
    static eng::Random r(0xA27ull);
    return r;
}

// Accepts a missing transform or one without a sprite renderer, so callers can pass the result of
// a child search straight in.
void SetSorting(eng::Transform* t, int order) {
    if (!t) return;
    if (auto* sr = t->gameObject()->GetComponent<eng::SpriteRenderer>()) sr->sortingOrder = order;
}
} // namespace

// ---- stage operations ----
void StageItemBaseCtrl::FillTrenchItems() {
    SceneController* sc = SC();
    WaypointsHelperCtrl* wp = WaypointsHelper.Get();
    if (!sc || !wp) return;
    eng::Transform* art = Art ? Art->transform() : transform();
    const Data::MissionType type = sc->currentMissionType;
    // Only STARTER and CUSTOM missions get an item on every trench, plus props and lane items.
    // ADVANCE_PARKING gets the thinned-out set at indices 1, 4, 7 and so on, and other types get
    // nothing.
    const bool battle = type == Data::MissionType::STARTER || type == Data::MissionType::CUSTOM;
    if (!battle && type != Data::MissionType::ADVANCE_PARKING) return;
    for (int t = 0; t < int(wp->Trenches.size()); ++t) {
        // Advance stages: a roadblock on every third trench from the second.
        if (!battle && t % 3 != 1) continue;
        // The template is the same for each trench, so an empty path ends the loop rather than
        // skipping one turn.
        if (TrenchItemPrefab.empty()) break;
        if (eng::GameObject* go = Utils::CreateInstance(TrenchItemPrefab, art, true))
            go->transform()->SetPosition(wp->TrenchPosition(t));
    }
    if (!battle) return;
    for (const glm::vec3& p : wp->Props) {
        if (PropsItemPrefab.empty()) break;
        if (eng::GameObject* go = Utils::CreateInstance(PropsItemPrefab, art, true)) go->transform()->SetPosition(p);
    }
    _PlaceLaneItems();
}

void StageItemBaseCtrl::FillObjects() {
    WaypointsHelperCtrl* wp = WaypointsHelper.Get();
    // The list must not be empty, because the random index below is drawn from 0 up to its size
    // and then used to read it.
    if (sceneObjects.empty() || !wp || !wp->StartPoint || !wp->EndPoint) return;
    eng::Transform* parent = transform()->Find("Content/Art");
    if (!parent) parent = Art ? Art->transform() : transform();
    const glm::vec3 start = wp->StartPoint->position();
    const float endX = wp->EndPoint->position().x;
    eng::Random& r = ArtRandom();
    float x = start.x;
    // Walks from the lane's start to its end in random steps of 3 to 6. The test is made before
    // the step, so the last object can land past the end: with the end at 100 and x at 98, a step
    // of 5 puts it at 103.
    while (x < endX) {
        const float step = r.Range(3.0f, 6.0f);
        const float drop = r.Range(-0.4f, 0.0f);
        const std::string& name = sceneObjects[size_t(r.Range(0, int(sceneObjects.size())))];
        eng::GameObject* go = Utils::CreateInstance(name, parent, true);
        // The step is taken before the null check. If it came after, a list whose templates all
        // fail to load would never move x and the loop would not end.
        x += step;
        if (!go) continue;
        go->transform()->SetPosition(glm::vec3(x, start.y + drop, -0.1f));
        // Keeps only the part after the last slash as the object's name, so "props/tree" becomes
        // "tree" and a name without a slash stays whole.
        const size_t slash = name.find_last_of('/');
        go->name = slash == std::string::npos ? name : name.substr(slash + 1);
    }
}

// Puts the platform, trenches, sandbags and hills on the same sorting order, 0, and sets small
// local z offsets on the layers that are to lie apart.
void StageItemBaseCtrl::ResetSortingOrders() {
    eng::Transform* root = transform();
    SetSorting(root->FindDeepChild("Platform"), 0);
    // Trenches are looked up by number from 1 and the first missing number ends the loop. Names
    // must therefore run without a gap: with Trench1, Trench2 and Trench4, the last would not be
    // touched.
    for (int n = 1;; ++n) {
        eng::Transform* trench = root->FindDeepChild("Trench" + std::to_string(n));
        if (!trench) break;
        SetSorting(trench, 0);
        trench->localPosition.z = -0.2f;
        if (eng::Transform* bags = trench->Find("SandBags")) {
            SetSorting(bags, 0);
            // This offset is relative to the trench, which was itself just moved to -0.2, so the
            // bags end up in front of or behind it by their own amount and not by a stage depth.
            bags->localPosition.z = -0.1f;
            // The bags object can hold a child of the same name with its own sprite. When there is
            // none, SetSorting ignores the null result.
            SetSorting(bags->Find("SandBags"), 0);
        }
    }
    if (eng::Transform* hills = root->FindDeepChild("TerrainSmallHills")) {
        SetSorting(hills, 0);
        hills->localPosition.z = -0.1f;
    }
}

// Turns the lane's wire and bunker points into real scene items rather than art. FillTrenchItems
// calls this only for STARTER and CUSTOM missions.
void StageItemBaseCtrl::_PlaceLaneItems() {
    SceneController* sc = SC();
    WaypointsHelperCtrl* wp = WaypointsHelper.Get();
    if (!sc || !wp) return;
    for (const glm::vec3& p : wp->Wires) sc->AddSceneItem(643, {}, false, p);
    for (const glm::vec3& p : wp->Bunkers) sc->AddSceneItem(75, {}, true, p);
}

// ---- TrenchItemCtrl ----
void TrenchItemCtrl::Awake() {
    SceneController* sc = SC();
    if (!sc) return;
    const Data::MissionType type = sc->currentMissionType;
    // The same template serves both looks, and the mission type picks the container to show. For a
    // type that is neither a battle nor ADVANCE_PARKING both are hidden; without a SceneController
    // both keep the state they were loaded with.
    const bool trench = type == Data::MissionType::STARTER || type == Data::MissionType::CUSTOM;
    if (eng::GameObject* c = TrenchContainer.Get()) c->SetActive(trench);
    if (eng::GameObject* c = RoadblockContainer.Get()) c->SetActive(type == Data::MissionType::ADVANCE_PARKING);
}
const eng::FieldTable& TrenchItemCtrl::Fields() {
    // The table is built on the first call and the same one is returned from then on.
    static const eng::FieldTable table = eng::FieldsOf<TrenchItemCtrl>()
                                             .Add("TrenchContainer", &TrenchItemCtrl::TrenchContainer)
                                             .Add("RoadblockContainer", &TrenchItemCtrl::RoadblockContainer);
    return table;
}
PARKHAVEN_COMPONENT(TrenchItemCtrl);

// ---- PropsItemBaseCtrl ----
void PropsItemBaseCtrl::Start() {
    eng::SpriteRenderer* sr = Sprite.Get();
    if (!sr || propsSet1.empty()) return;
    eng::Random& r = ArtRandom();
    // The upper bound is not drawn, so the index stays within the set; the check for an empty set
    // above keeps the range valid.
    shownSprite = propsSet1[size_t(r.Range(0, int(propsSet1.size())))];
    sr->sprite = eng::Sprites::Get(shownSprite);
    // Height depends on the sprite drawn: a barrel sits at 2.5, the three pits somewhere from -0.6
    // to 1.2, anything else at 0. A pit takes one more number from the shared art stream, which
    // shifts the draws that follow.
    float y = 0.0f;
    if (shownSprite == "barrel") y = 2.5f;
    else if (shownSprite == "pit_1" || shownSprite == "pit_2" || shownSprite == "pit_3") y = r.Range(-0.6f, 1.2f);
    sr->transform()->localPosition = glm::vec3(0.0f, y, 0.0f);
}
const eng::FieldTable& PropsItemBaseCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<PropsItemBaseCtrl>()
                                             .Add("Sprite", &PropsItemBaseCtrl::Sprite)
                                             .Sprite("propsSet1", &PropsItemBaseCtrl::propsSet1)
                                             .Sprite("propsSet2", &PropsItemBaseCtrl::propsSet2)
                                             .Sprite("propsSet3", &PropsItemBaseCtrl::propsSet3);
    return table;
}
PARKHAVEN_COMPONENT(PropsItemBaseCtrl);

// ---- AttackBuildingInstantiatorCtrl ----
void AttackBuildingInstantiatorCtrl::Start() {
    // An id of -1 means no building is set, and then no routine is started.
    if (buildingId != -1) StartRoutine(_Instantiate());
}
eng::Routine AttackBuildingInstantiatorCtrl::_Instantiate() {
    co_await eng::WaitForSeconds{instantiationTime};
    // The controller is fetched after the wait, not before it, because it may have gone away or
    // been replaced in the meantime.
    SceneController* sc = SC();
    if (!sc) co_return;
    SceneItemBaseCtrl* building = sc->AddAttackBuilding(buildingId, true, transform()->position());
    _itemInstance = building;
    if (!building) co_return;
    // The building arrives late, so it is given the gas state that holds at this moment and does
    // not have to wait for the next change.
    building->ActivateMask(sc->isGasAttackEnemy);
    if (SceneItemRenderHelperCtrl* r = building->RenderHelper.Get()) r->SetState(Data::State::ATTACK);
}
const eng::FieldTable& AttackBuildingInstantiatorCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<AttackBuildingInstantiatorCtrl>()
                                             .Add("buildingId", &AttackBuildingInstantiatorCtrl::buildingId)
                                             .Add("instantiationTime", &AttackBuildingInstantiatorCtrl::instantiationTime)
                                             .Range(0, 3600);
    return table;
}
PARKHAVEN_COMPONENT(AttackBuildingInstantiatorCtrl);

// ---- ParallaxLayerCtrl ----
const eng::FieldTable& ParallaxLayerCtrl::Fields() {
    static const eng::FieldTable table =
        eng::FieldsOf<ParallaxLayerCtrl>().Add("relativeVelocity", &ParallaxLayerCtrl::relativeVelocity).Range(-10, 10);
    return table;
}
PARKHAVEN_COMPONENT(ParallaxLayerCtrl);
