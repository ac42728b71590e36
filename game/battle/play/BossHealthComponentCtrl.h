#pragma once
// The HUD's boss panel: the boss's portrait, "Health: N" and a bar of
// health / full health. Bound by the stage when it places the boss and
// refreshed after every hit; a full health of 0 or less shows an empty bar.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/templates/fields.h"

namespace eng {
class Image;
class Sprite;
class Text;
} // namespace eng
class ProgressPanelCtrl;
class SceneItemBaseCtrl;

class BossHealthComponentCtrl : public eng::Component {
public:
    eng::Handle<eng::Image> ThumbImage;
    eng::Handle<ProgressPanelCtrl> ProgressBar;
    eng::Handle<eng::Text> HealthText;
    // Portraits named by boss item id in decimal (configuration; empty: the
    // boss record's own portrait).
    std::vector<std::shared_ptr<eng::Sprite>> bossThumbnails;
    eng::Handle<SceneItemBaseCtrl> bossItem;
    float fullHealth = 0.0f;

    void SetData(SceneItemBaseCtrl* boss);
    std::shared_ptr<eng::Sprite> GetThumbnail(int id) const;
    void Refresh();
    // The bar's value: health / full, clamped; 0 when full is 0 or less.
    static float Fraction(float health, float full);

    static const eng::FieldTable& Fields();
};
