#pragma once
// Crates: the collection window (kept under "crate_collection_window") with
// its three cards, the crate window in its two modes (normal: a paid crate
// opens at once; random: the result window's crate, picked among circling
// crates), and the reward tile that bursts into flying icons.
//
// The roll is made when the crate window opens and is paid only through the
// claim button, by the coin flight's callback after the window has closed:
// the callback holds the roll itself. Closing a random-mode window ends the
// level like the result window's Home (the stage is unloaded, then the
// village); a normal-mode window reopens the collection.
#include <functional>
#include <string>
#include <vector>

#include "data/DataShared.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/UIBehaviour.h"

namespace Data {
struct CrateItemData;
}
namespace eng {
class Animator;
class Image;
class ParticleEmitter;
class RectTransform;
class Text;
} // namespace eng
class DataListComponentCtrl;
class CrateCollectionCrateItemCtrl;
class RandomCrateItemCtrl;

class CrateCollectionWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<CrateCollectionWindowCtrl> instance;
    static constexpr int Crates[3] = {535, 291, 292};

    eng::Handle<CrateCollectionCrateItemCtrl> WoodenCrateItem;
    eng::Handle<CrateCollectionCrateItemCtrl> SilverCrateItem;
    eng::Handle<CrateCollectionCrateItemCtrl> GoldCrateItem;

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Init();
    void Close() override;
    // Opens that crate at no charge (for controls that pass a crate id).
    void OnClickCrateItem(int crateId);

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class CrateCollectionCrateItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Text> CostText;
    eng::Handle<eng::Image> Thumb; // optional: the crate's picture
    int _crateId = 0;

    void SetData(int crateId);
    // Charges the crate's cost; paid, the crate window opens over the collection.
    void OnClickOpen();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

class CrateOpenWindowCtrl : public ClosableWindowCtrl {
public:
    static eng::Handle<CrateOpenWindowCtrl> instance;
    static constexpr int RandomCrate = 694;

    std::string ResourceItem = "UI/Parts/ResourceItem"; // reward cell template
    eng::Handle<DataListComponentCtrl> RewardsPanel;
    eng::Handle<eng::Animator> CrateAnimator; // optional; its object is where a picked crate flies
    eng::Handle<eng::GameObject> CrateSpot;   // where the crate sits (the animator's object when set)
    eng::Handle<eng::GameObject> NormalContainer;
    eng::Handle<eng::GameObject> RandomContainer;
    std::vector<eng::Handle<RandomCrateItemCtrl>> RandomCrates;
    eng::Handle<eng::GameObject> ClaimButton;
    eng::Handle<eng::ParticleEmitter> CoinParticle1;
    eng::Handle<eng::ParticleEmitter> CoinParticle2;
    eng::Handle<eng::ParticleEmitter> CoinParticle3;
    eng::Handle<eng::Image> TopImage;
    eng::Handle<eng::Image> BottomImage;
    eng::Handle<eng::Image> OpenImage;
    std::vector<std::string> TopImages, BottomImages, OpenImages; // sprite names per look 0..2

    // The roll: item id to count (empty: nothing to pay).
    Data::IdCountMap guaranteed;
    int shownId = 148;
    bool isRandom = false;

    // The roll of a crate for kingdom index k; `range(a, b)` draws an
    // integer from a to b, b excluded.
    struct Roll {
        Data::IdCountMap guaranteed;
        int shownId = 148;
    };
    using IntRange = std::function<int(int, int)>;
    static Roll RollCrate(const Data::CrateItemData* crate, int kingdomIndex, const IntRange& range);

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Init();
    void OpenCrate();
    void OnClickRandomCrateItem(RandomCrateItemCtrl* crate);
    void OpenRandomCrate();
    void OnClickClaimButton();
    void Close() override;

    bool claimed() const { return _claimed; }

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Opening();
    eng::RoutineHandle _opening;
    int _crateId = 0;
    bool _claimed = false, _picked = false, _closingDone = false;
};

class RandomCrateItemCtrl : public UIBehaviour {
public:
    float angle = 0.0f;           // degrees; clockwise from the top
    float degreesPerSecond = 25.0f;
    float _radius = 0.0f;
    bool _isClicked = false;

    void Start() override;
    void Update() override;
    void OnClickThis();

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();
};

// One reward tile that credits its count and bursts into flying icons.
class CrateCollectItemCtrl : public UIBehaviour {
public:
    static constexpr int MaxIcons = 30;
    std::string CollectItem = "UI/Parts/CollectItem"; // flying icon template
    eng::Handle<eng::GameObject> Glow;
    eng::Handle<eng::Image> ItemImage;
    eng::Handle<eng::Animator> Animator;
    eng::Handle<eng::Text> CountText;
    int itemId = 0, count = 0;
    bool collected = false;
    int iconsSpawned = 0;

    void SetData(int itemId, int count);
    void Open();
    // Once: credits the whole count to the profile at once, then flies
    // min(count / 3, 30) icons, 0.01 s apart.
    void Collect();
    static std::string SpriteFor(int itemId);
    // The stored counter a tile credits (nothing for other ids).
    static bool Credit(int itemId, int count);

    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Collect(int icons);
};

// One flying icon: after 0.5 to 1 s it heads for the coin counter,
// speeding up, and goes once it arrives.
class CollectItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::Image> Image;
    int itemId = 0;
    float speed = 5.0f; // units per second, grows by 30 per second
    bool hasTarget = false;
    glm::vec3 target{0.0f};

    void SetData(int itemId);
    void Update() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _Wait();
};
