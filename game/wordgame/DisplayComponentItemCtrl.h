#pragma once
// One cell of the crossword grid: a letter (hidden until revealed), its
// background (hidden, revealed or hinted colour), the star and cloud effects
// and an optional reward icon that is collected when the cell is revealed.
// `id` of its options is its index in the crossword text. Its delayed steps
// (the staggered reveal, the effects' hiding) are timers owned by the cell,
// cancelled by its next SetData.
#include <string>
#include <vector>

#include "engine/core/timers.h"
#include "engine/render/color.h"
#include "engine/tween/tween.h"
#include "ui/UIBehaviour.h"

namespace eng {
class Text;
class Image;
} // namespace eng
class ResourceItemCtrl;

struct DisplayComponentItemOptions : UIBehaviourOptions {
    std::string letter;
};

class DisplayComponentItemCtrl : public UIBehaviour {
public:
    eng::Handle<eng::GameObject> Container;
    eng::Handle<eng::Text> Text;
    eng::Handle<eng::Image> BG;
    eng::Handle<eng::GameObject> StarParticles;
    eng::Handle<eng::GameObject> CloudParticles;
    eng::Handle<ResourceItemCtrl> AvailableResource;
    eng::Color DisableColor{0.85f, 0.88f, 0.95f, 1.0f};
    eng::Color EnableColor{1.0f, 0.78f, 0.3f, 1.0f};
    eng::Color HintColor{0.35f, 0.6f, 0.95f, 1.0f};
    bool revealed = false;
    bool revealedAsHint = false;
    int availableResource = -1;
    int availableResourceCount = 0;

    void SetData(UIBehaviourOptionsPtr data) override;
    // `revealed` changes at once; what shows changes after delay + 0.05 x
    // index seconds (at once when instant).
    void Reveal(bool isTrue, int index, bool instant, float delay);
    void RevealAsHint(bool isTrue);
    void SetAvailableResource(int resourceId, int count);
    void ClaimAvailableResource();
    void DoPunchScale(float duration);
    const std::shared_ptr<DisplayComponentItemOptions>& GetOptions() const { return _data; }
    const std::string& letter() const;
    bool IsLetter() const;
    // The letter label shows (revealed or hinted on screen).
    bool LetterShown() const;

    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    void _Show(bool isTrue, bool instant);
    void _ShowFor(eng::Handle<eng::GameObject>& effect, float seconds, eng::TimerHandle& timer);
    void _CancelSteps();

    std::shared_ptr<DisplayComponentItemOptions> _data;
    eng::TimerHandle _revealStep, _starHide, _cloudHide;
    eng::Tween _punch;
};
