#pragma once
// Pixel-sprite renderer of a scene item (RenderData prefabPixelSpriteName),
// also the picture of the unit previews in windows (through RawImage). One
// sheet texture, described by a JSON text: "frames" (rectangles, y from the
// top) and "meta"/"frameTags" (named ranges from..to), "meta"/"size".
//
// States: IDLE "Idle" endless, WALK "Run" endless from a random time, ATTACK
// "Attack" and RELOAD "Reload" once, DESTROYED "Die" or "DieBack" at random
// (once, or endless with loopDeathAnimation; "DieBack" slides the body back
// by 1 over 0.8 s); ENTRY and SHAKE change nothing. Wears no mask. Enemies
// wear enemyMaterial when set; player units the template's material.
//
// The sheet is checked when the template is filled (Create, SetData, or
// template data on Awake): sizes above 0, every frame inside the sheet,
// 0 <= from <= to < frames. A bad sheet fails naming the template and the
// field, and leaves the renderer without animations.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/SceneItemQuadRendererCtrl.h"

namespace eng {
class Animator;
class RawImage;
class FieldTable;
} // namespace eng

class SceneItemPixelSpriteCtrl : public SceneItemQuadRendererCtrl {
public:
    struct FrameData {
        int x = 0, y = 0, w = 0, h = 0; // sheet pixels, y from the top
        static const eng::FieldTable& Fields();
        bool operator==(const FrameData&) const = default;
    };
    struct AnimationData {
        std::string name;
        int from = 0, to = 0; // sheet frames, both included
        static const eng::FieldTable& Fields();
    };

    bool IsStaticPrefab = false;
    eng::Handle<eng::Animator> Animator;
    std::string SpriteSheetData; // resource path of the sheet JSON
    eng::Handle<eng::RawImage> RawImage;
    int width = 0, height = 0;
    std::vector<FrameData> frames;
    std::vector<AnimationData> animations;
    int pixelsPerUnit = 100;
    int fps = 10;
    bool loopDeathAnimation = false;

    std::string _currentAnimation;
    int _currentAnimationSet = -1; // index into animations
    int _currentFrame = -1;
    int _currentPlayTimes = 0;
    int _playTimes = 0;
    float _playStartTime = 0.0f;
    std::vector<std::string> _dieAnimations{"Die", "DieBack"};

    Kind kind() const override { return Kind::PixelSprite; }
    void Init() override;
    void ApplyAsEnemy();
    void SetState(Data::State state) override;
    void WearMask(bool) override {}
    void DeadFall() override { DeadPullBack(); }
    void DeadPullBack();
    void Play(const std::string& animation, int playTimes, bool startRandomFrame);
    void SetFrame(int frame);
    void UpdateRenderPlane();
    // Parses SpriteSheetData and fills the template; false on a bad sheet.
    bool Create(std::string& error);
    bool SetData(const nlohmann::ordered_json& data, std::string& error);
    void _ResetAnimation() {
        _currentFrame = -1;
        _currentPlayTimes = 0;
    }
    void _OnFinishLoop() { ++_currentPlayTimes; }

    // Reads and checks a sheet description; `where` names the template.
    static bool ReadSheet(const nlohmann::ordered_json& data, const std::string& where, int& width, int& height,
                          std::vector<FrameData>& frames, std::vector<AnimationData>& animations, std::string& error);
    // The sheet check; `where` names the template.
    static bool CheckSheet(int width, int height, const std::vector<FrameData>& frames,
                           const std::vector<AnimationData>& animations, const std::string& where, std::string& error);

    void Awake() override;
    void LateUpdate() override { UpdateRenderPlane(); }
    static const eng::FieldTable& Fields();

protected:
    bool IsStatic() const override { return IsStaticPrefab; }

private:
    bool _sheetOk = true;
};
