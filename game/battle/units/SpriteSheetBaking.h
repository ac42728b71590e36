#pragma once
// Development-time baking: an armature model photographed pose by pose into
// a sprite-sheet atlas, and an aid that swaps an armature's mesh parts for
// sprites. Nothing here runs during play; tools/art and the tests drive it
// headless (the render camera draws on the software device there).
#include <memory>
#include <string>
#include <vector>

#include "battle/units/SpriteAtlas.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class FieldTable;
class Sprite;
class Texture;
} // namespace eng
class SceneItemPrefabCtrl;

class RenderCameraCtrl : public eng::Component {
public:
    static RenderCameraCtrl* instance;
    eng::Handle<eng::Camera> _camera;

    // Draws the camera once into its target texture and returns a copy of
    // the pixels (the target is reused by the next photograph). nullptr
    // without a camera or target.
    std::shared_ptr<eng::Texture> Render();

    void Awake() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();
};

class SpriteSheetComposer : public eng::Component {
public:
    eng::Handle<eng::Camera> Rendercamera;
    eng::Handle<SceneItemPrefabCtrl> Prefab;
    std::vector<std::string> animations;
    int framesCount = 10;
    std::unique_ptr<Atlas> atlas;
    // Where Write puts the atlas folder; empty: no file is written.
    std::string streamingAssets;
    // When set, Start bakes (a development scene); tools call ComposeSprite.
    bool composeOnStart = false;

    // Bakes every listed animation the armature has (others are skipped),
    // packs the atlas and writes it when streamingAssets is set. False with
    // `error` naming the set, animation or atlas that failed.
    bool ComposeSprite(std::string* error = nullptr);

    void Start() override;
    static const eng::FieldTable& Fields();
};

class ArmatureOptimizer : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    int orderInLayer = 0;

    void Optimize();
    void RefreshOrder();
    std::shared_ptr<eng::Sprite> GetSprite(const std::string& name) const;
    static const eng::FieldTable& Fields();
};
