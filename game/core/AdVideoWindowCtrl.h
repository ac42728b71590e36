#pragma once
// The advert "video" of the local advertising service: a window that counts
// down `seconds` of real time (adverts play on while the game is paused) and
// reports exactly one result to its options' onResult:
//   Finished - the countdown reached 0 (the window then closes itself)
//   Skipped  - the close button was pressed before the end, or the window
//              was closed or destroyed by anything else first
// The countdown label shows "Reward in N s" for a rewarded advert and
// "ADVERTISEMENT N" otherwise (localised when a translation exists).
// Template: "UI/AdVideoWindow".
#include <functional>
#include <string>

#include "core/AdService.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/ClosableWindowCtrl.h"

struct AdVideoWindowOptions : ClosableWindowOptions {
    std::string placement;
    bool rewarded = false;
    float seconds = 5.0f;
    std::function<void(AdResult)> onResult;
};

class AdVideoWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr const char* TemplatePath = "UI/AdVideoWindow";

    eng::Handle<eng::Text> CountdownText;
    eng::Handle<eng::Text> PlacementText;
    eng::Handle<eng::Button> CloseButton; // skips (or ends) the advert

    void SetOptions(ClosableWindowOptionsPtr options) override;
    void Close() override;
    void OnClickCloseButton();

    float remainingSeconds() const { return _remaining; }
    bool isPlaying() const { return _playing; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static const eng::FieldTable& Fields();

private:
    void _Report(AdResult result);
    void _RefreshLabel();
    std::shared_ptr<AdVideoWindowOptions> _options;
    float _remaining = 0.0f;
    bool _playing = false;
};
