// parkhaven_battle_scene: a trench battle to look at and to time.
//
//   parkhaven_battle_scene [--units N] [--headless] [--frames N] [--screenshot FILE]
//                          [--report-fps N] [--bg BG_n] [--compare FILE [--tolerance T]]
//
// A custom battle on its stage and background (default BG_1): a lane with
// trenches, wire and a bunker, and N units a side of every troop kind, taken
// from the scene controller's pools through the render helper. They walk,
// fire and die by the battle's own rules; the scene keeps N a side alive,
// shows explosions, gas, dirt and muzzle flashes, rain and a flock of
// birds, a health bar over every unit and a floating text at each fall.
// Cosmetic choices draw from the scene's own stream, never the battle's.
//
// Prints "battle scene: 2xN units, D draw calls per frame" (D: the last
// frame's draw commands). --report-fps K times K frames after a warm-up and
// prints "fps WxH: median M, ...". --screenshot writes the last frame
// (needs a window: run under xvfb-run); --compare checks it against a
// reference picture (the share of differing cells at most T, default 0.06).
// Scripted frames advance a fixed 1/64 s, so two runs draw the same frames.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "battle/play/CameraController.h"
#include "battle/play/GameObjectPooler.h"
#include "battle/play/StageItemBgPrefabCtrl.h"
#include "battle/play/WaypointsHelperCtrl.h"
#include "battle/units/BattleScenery.h"
#include "battle/units/SceneItemBaseCtrl.h"
#include "battle/units/SceneItemRenderHelperCtrl.h"
#include "battle/units/SceneItemUIHelperCtrl.h"
#include "battle/units/UnitOverlays.h"
#include "core/LocalStore.h"
#include "core/RemoteConfig.h"
#include "core/SceneController.h"
#include "data/EconomyData.h"
#include "data/Items.h"
#include "data/SceneItemData.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/fx/particle_emitter.h"
#include "engine/render/batch2d.h"
#include "engine/render/renderers.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "engine/templates/assets.h"
#include "fps_report.h"
#include "screenshot_compare.h"
#include "vehicle/StageItemBaseCtrl.h"

namespace {

struct Options {
    int units = 50;
    bool headless = false;
    long frames = -1;
    long reportFps = 0;
    std::string screenshot, compare, bg = "BG_1";
    double tolerance = 0.06;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: parkhaven_battle_scene [--units N] [--headless] [--frames N] [--screenshot FILE]\n"
                 "                              [--report-fps N] [--bg BG_1..BG_5] [--compare FILE [--tolerance T]]\n");
    return 2;
}

bool Number(const char* text, long lo, long hi, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && !*end && out >= lo && out <= hi;
}

// The lane: four trenches, wire before the enemy's half, a bunker near its end.
constexpr const char* kLane = "---T---T---x--T---T--B---";

class BattleScene {
public:
    BattleScene(int perSide, std::string bg) : _perSide(perSide), _bg(std::move(bg)) {}

    bool Build() {
        _items = std::make_unique<Items>();
        _items->LoadFromFolder(PARKHAVEN_SOURCE_ASSETS);
        Items::instance = _items.get();
        _remote = std::make_unique<RemoteConfig>();
        _store = std::make_unique<LocalStore>();

        // The battle camera as the main scene makes it: the main camera under the controller.
        eng::GameObject::BeginConstruction();
        eng::GameObject* rig = eng::GameObject::Create("CameraController");
        CameraController* cc = rig->AddComponent<CameraController>();
        eng::GameObject* cam = eng::GameObject::Create("MainCamera", rig->transform());
        cam->tag = "MainCamera";
        cam->AddComponent<eng::Camera>();
        cc->MainCamera = cam;
        eng::GameObject* scObject = eng::GameObject::Create("SceneController");
        _sc = scObject->AddComponent<SceneController>();
        _sc->StageContainer = eng::GameObject::Create("StageContainer", scObject->transform());
        eng::GameObject::EndConstruction();
        _sc->AddDefaultLevelResources();
        _sc->_instanceIdCounter = 100000;
        // Health bars and floating texts come from the overlay pool.
        eng::GameObject* overlays = eng::GameObject::Create("OverlayPools", scObject->transform());
        for (const char* name : {"HealthBar", "RaisingText"}) {
            GameObjectPooler* pool = eng::GameObject::Create(std::string(name) + "Pooler", overlays->transform())
                                         ->AddComponent<GameObjectPooler>();
            pool->itemToPool = std::string("Prefabs/Battle/Overlays/") + name;
            pool->amountToPool = 32;
            pool->container = overlays;
            _sc->sceneItemUIPooler.emplace_back(pool);
        }

        // Every troop kind that walks the lane.
        if (const Data::MarketItemData* troops = _items->GetMarketItem(159))
            for (const auto& [id, position] : troops->items)
                if (const Data::SceneItemData* d = _items->GetSceneItemById(id); d && !d->dragAndDrop) _kinds.push_back(id);
        if (_kinds.empty()) {
            std::fprintf(stderr, "parkhaven_battle_scene: the catalogue lists no troops\n");
            return false;
        }
        _sc->LoadCustomCampaign(Data::Difficulty::MEDIUM, Data::MapLength::LONG, Data::AISetting::BALANCED, 4, _kinds, {},
                                50, _bg, kLane);
        eng::Engine::Step(1.0f / 64.0f);
        _sc->StartBattle();
        _stage = _sc->stage.Get();
        WaypointsHelperCtrl* lane = _stage ? _stage->WaypointsHelper.Get() : nullptr;
        if (!lane || !lane->StartPoint || !lane->EndPoint) {
            std::fprintf(stderr, "parkhaven_battle_scene: the custom battle did not load\n");
            return false;
        }
        _start = lane->StartPoint->position();
        _end = lane->EndPoint->position();
        _stage->StartRain();
        if (StageItemBgPrefabCtrl* bg = _sc->GetActivatedStageItemBg())
            if (DynamicsHelperCtrl* d = bg->dynamicsHelper.Get())
                for (int i = 0; i < 3; ++i)
                    if (eng::GameObject* g = d->CreateDynamicItem("BirdItem"))
                        if (BirdItemCtrl* b = g->GetComponent<BirdItemCtrl>()) {
                            b->SetData(false);
                            g->transform()->SetPosition(glm::vec3(Mid() - 4.0f + 1.2f * float(i), 3.0f + 0.3f * float(i % 2), 0.0f));
                        }
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < _perSide; ++i) Spawn(side == 1, true);
        // The fallen of each side, over the field (sorting layer 2, with the
        // floating texts).
        eng::GameObject* label = eng::GameObject::Create("FallenLabel", _stage->transform());
        label->transform()->SetPosition(glm::vec3(Mid(), 4.55f, -1.0f));
        _label = label->AddComponent<eng::TextRenderer>();
        _label->characterSize = 0.42f;
        _label->fontSize = 40;
        _label->sortingLayer = 2;
        UpdateLabel();
        PageTextures();
        return true;
    }

    void UpdateLabel() {
        if (eng::TextRenderer* t = _label.Get())
            t->text = "<color=#2f5fb0><b>fallen " + std::to_string(_fallen[0]) + "</b></color>   <color=#b03a2f><b>" +
                      std::to_string(_fallen[1]) + " fallen</b></color>";
    }

    // Every picture the scene draws (the built-in page, each unit kind's
    // sheets in both uniforms, effects) shares texture pages, so units of
    // mixed kinds at mixed depths stay in one run.
    static void PageTextures() {
        std::vector<std::shared_ptr<eng::Texture>> textures;
        auto add = [&](const std::shared_ptr<eng::Texture>& t) {
            if (t) textures.push_back(t);
        };
        for (eng::GameObject* g : eng::World::AllObjects()) {
            for (eng::SpriteRenderer* r : g->GetComponents<eng::SpriteRenderer>())
                if (r->sprite) add(r->sprite->texture);
            for (eng::MeshRenderer* r : g->GetComponents<eng::MeshRenderer>())
                if (r->material) add(r->material->mainTexture);
            for (eng::ParticleEmitter* e : g->GetComponents<eng::ParticleEmitter>())
                if (e->sprite) add(e->sprite->texture);
        }
        // No padding: two 2048-wide sheets then fill a 4096 line (every
        // source keeps transparent or repeated edges of its own).
        const int pages = eng::TexturePages::Add(textures, 4096, 0);
        if (std::getenv("PARKHAVEN_LIST_DRAWS")) {
            std::printf("paged %zu textures into %d pages\n", textures.size(), pages);
            for (auto& t : textures) std::printf("  %s %dx%d\n", t->name.c_str(), t->width(), t->height());
        }
    }

    // One scripted frame: the scene's own events, then the engine's step.
    void Step(bool fixedStep) {
        KeepSides();
        Effects();
        Overlays();
        AimCamera();
        eng::Engine::Step(fixedStep ? 1.0f / 64.0f : -1.0f);
        ++_frame;
    }

    void Shutdown() {
        _store.reset();
        _remote.reset();
        Items::instance = nullptr;
        _items.reset();
    }

private:
    struct Unit {
        eng::Handle<SceneItemBaseCtrl> item;
        eng::Handle<HealthBarPrefabCtrl> bar;
        bool enemy;
        glm::vec3 last;
        int health;
    };
    struct Text {
        eng::Handle<RaisingTextPrefabCtrl> text;
    };

    float Mid() const { return 0.5f * (_start.x + _end.x); }

    void Spawn(bool enemy, bool spread) {
        const int id = _kinds[size_t(_next++ % _kinds.size())];
        // At the battle's start the sides stand over their halves; later
        // ones come in from their end.
        const float half = 0.5f * (_end.x - _start.x);
        float x = enemy ? _end.x - 0.5f : _start.x + 0.5f;
        if (spread) x = enemy ? _end.x - _rnd.Range(0.5f, half - 1.0f) : _start.x + _rnd.Range(0.5f, half - 1.0f);
        SceneItemBaseCtrl* u = _sc->AddSceneItem(id, {}, enemy, glm::vec3(x, _start.y, 0.0f));
        if (!u) return;
        Unit unit{u, {}, enemy, u->transform()->position(), u->healthPoints};
        if (auto* bar = dynamic_cast<HealthBarPrefabCtrl*>(_sc->GetSceneItemUIByName("HealthBar"))) {
            SceneItemUIHelperCtrl* ui = u->UIHelper.Get();
            eng::Transform* at = ui && ui->UIContainer ? ui->UIContainer.Get() : u->transform();
            bar->transform()->SetParent(at, false);
            bar->transform()->localPosition = glm::vec3(0.0f, 1.45f, -0.3f);
            bar->SetData(u);
            unit.bar = bar;
        }
        _units.push_back(unit);
    }

    static bool Alive(const Unit& u) {
        const SceneItemBaseCtrl* s = u.item.Get();
        return s && s->gameObject()->activeSelf() && !s->waitingToUnload && s->healthPoints > 0;
    }

    // Hits show their damage, fallen units leave their bar and a floating
    // text; new ones keep each side at N.
    void KeepSides() {
        int alive[2] = {0, 0};
        int texts = 0;
        for (auto it = _units.begin(); it != _units.end();) {
            if (Alive(*it)) {
                it->last = it->item->transform()->position();
                const int hp = it->item->healthPoints;
                if (hp < it->health && texts < 1 && _frame % 4 == 0) {
                    ++texts;
                    ShowText(it->last + glm::vec3(_rnd.Range(-0.2f, 0.2f), 1.7f, -0.4f), "<b>-" + std::to_string(it->health - hp) + "</b>",
                             eng::Color::Hex(0xff5a4a), "");
                }
                it->health = hp;
                ++alive[it->enemy ? 1 : 0];
                ++it;
                continue;
            }
            if (HealthBarPrefabCtrl* b = it->bar.Get()) b->Return();
            ++_fallen[it->enemy ? 1 : 0];
            UpdateLabel();
            ShowText(it->last + glm::vec3(0.0f, 1.2f, -0.4f), it->enemy ? "<b>+10</b>" : "<b>-1</b>",
                     it->enemy ? eng::Color::Hex(0xffd040) : eng::Color::Hex(0xff6a50), it->enemy ? "icon_coin" : "");
            it = _units.erase(it);
        }
        // One a side every other frame: the reinforcements walk in from the
        // ends (a field refilled at once would only stack up and fall).
        if (_frame % 2 == 0)
            for (int side = 0; side < 2; ++side)
                if (alive[side] < _perSide) Spawn(side == 1, false);
    }

    void ShowText(const glm::vec3& at, const std::string& text, eng::Color color, const std::string& icon) {
        auto* t = dynamic_cast<RaisingTextPrefabCtrl*>(_sc->GetSceneItemUIByName("RaisingText"));
        if (!t) return;
        t->transform()->SetPosition(at);
        t->SetData(text, color, icon, 1.2f);
        _texts.push_back({t});
    }

    void Overlays() {
        for (Unit& u : _units)
            if (HealthBarPrefabCtrl* b = u.bar.Get()) b->Refresh();
        // Floating texts rise while they last.
        for (auto it = _texts.begin(); it != _texts.end();) {
            RaisingTextPrefabCtrl* t = it->text.Get();
            if (!t || !t->gameObject()->activeSelf()) {
                it = _texts.erase(it);
                continue;
            }
            t->transform()->localPosition.y += 0.012f;
            ++it;
        }
    }

    void Effects() {
        const float mid = Mid();
        auto fieldX = [&](float spread) { return mid + _rnd.Range(-spread, spread); };
        if (_frame % 36 == 5) {
            const glm::vec3 at(fieldX(5.0f), _start.y, -0.1f);
            _sc->ShowParticle(_frame % 108 == 5 ? "BigExplosionFX" : "ExplosionFX", at, 0.0f, -1.0f);
            if (CameraController* cam = CameraController::instance.Get()) cam->ShakeCamera(0.04f, 0.25f, 0.0f);
        }
        if (_frame % 20 == 11) _sc->ShowParticle("DirtPuffFX", glm::vec3(fieldX(6.0f), _start.y, -0.1f), 0.0f, -1.0f);
        if (_frame % 90 == 30) _sc->ShowParticle("GasExplosionFX", glm::vec3(fieldX(3.0f), _start.y, -0.15f), 0.0f, -1.0f);
        if (_frame % 45 == 17) _sc->ShowParticle("GasPuffFX", glm::vec3(fieldX(4.0f), _start.y + 0.2f, -0.15f), 0.0f, -1.0f);
        // Muzzle flashes at the gun points of a few units each frame.
        if (_frame % 3 == 0 && !_units.empty())
            for (int k = 0; k < 3; ++k) {
                const Unit& u = _units[size_t(_rnd.Range(0, int(_units.size())))];
                SceneItemBaseCtrl* s = u.item.Get();
                SceneItemRenderHelperCtrl* r = s ? s->RenderHelper.Get() : nullptr;
                if (!r || !Alive(u)) continue;
                glm::vec3 gun = r->renderer() ? r->GetGunPointPosition() : s->transform()->position() + glm::vec3(0.3f, 0.6f, 0.0f);
                gun.z -= 0.05f;
                _sc->ShowParticle("MuzzleFlashFX", gun, u.enemy ? 180.0f : 0.0f, -1.0f);
            }
    }

    // The view stays on the middle of the lane, where the sides meet.
    void AimCamera() {
        CameraController* cc = CameraController::instance.Get();
        eng::GameObject* cam = cc ? cc->MainCamera.Get() : nullptr;
        if (!cam) return;
        glm::vec3 p = cam->transform()->localPosition;
        if (p.x == Mid()) return;
        p.x = Mid();
        cam->transform()->localPosition = p;
        cc->OnUpdateScenePan.Raise();
    }

    int _perSide;
    std::string _bg;
    std::unique_ptr<Items> _items;
    std::unique_ptr<RemoteConfig> _remote;
    std::unique_ptr<LocalStore> _store;
    SceneController* _sc = nullptr;
    StageItemBaseCtrl* _stage = nullptr;
    glm::vec3 _start{0.0f}, _end{0.0f};
    std::vector<int> _kinds;
    std::vector<Unit> _units;
    std::vector<Text> _texts;
    eng::Handle<eng::TextRenderer> _label;
    int _fallen[2] = {0, 0};
    size_t _next = 0;
    long _frame = 0;
    eng::Random _rnd{20261227};
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long n = 0;
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--headless") o.headless = true;
        else if (a == "--units") {
            const char* v = value();
            if (!v || !Number(v, 1, 5000, n)) return Usage();
            o.units = int(n);
        } else if (a == "--frames") {
            const char* v = value();
            if (!v || !Number(v, 0, 10000000, n)) return Usage();
            o.frames = n;
        } else if (a == "--report-fps") {
            const char* v = value();
            if (!v || !Number(v, 1, 10000000, n)) return Usage();
            o.reportFps = n;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v) return Usage();
            o.screenshot = v;
        } else if (a == "--compare") {
            const char* v = value();
            if (!v) return Usage();
            o.compare = v;
        } else if (a == "--tolerance") {
            const char* v = value();
            char* end = nullptr;
            if (!v || (o.tolerance = std::strtod(v, &end), *end) || o.tolerance < 0 || o.tolerance > 1) return Usage();
        } else if (a == "--bg") {
            const char* v = value();
            if (!v) return Usage();
            o.bg = v;
        } else {
            return Usage();
        }
    }
    if (o.headless && (!o.screenshot.empty() || !o.compare.empty())) {
        std::fprintf(stderr, "parkhaven_battle_scene: a screenshot needs a window (run under xvfb-run, without --headless)\n");
        return 2;
    }

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("parkhaven_battle_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    eng::Log::SetQuiet(true);
    eng::EngineConfig cfg;
    cfg.headless = o.headless;
    cfg.dataDir = data.string();
    eng::Engine::Init(cfg);
    eng::Prefs::Open(data.string());
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Engine::SetBackend(o.headless ? eng::CreateHeadlessBackend(1280, 720)
                                       : eng::CreateSdlBackend(1280, 720, "Parkhaven - battle scene"));
    eng::InstallPresentation();

    int rc = 0;
    auto owned = std::make_unique<BattleScene>(o.units, o.bg);
    {
        BattleScene& scene = *owned;
        if (!scene.Build()) rc = 1;
        // Without --frames: until the window closes (a still picture or a
        // timing run first plays 4 s).
        long frames = o.frames >= 0 ? o.frames : (!o.screenshot.empty() || !o.compare.empty() || o.reportFps ? 256 : -1);
        for (long f = 0; rc == 0 && (frames < 0 || f < frames) && !eng::Engine::QuitRequested(); ++f) scene.Step(true);
        if (rc == 0 && o.reportFps > 0) {
            // The timed frames run the scene's events too, at the real frame time.
            using clock = std::chrono::steady_clock;
            std::vector<double> times;
            for (long f = 0; f < o.reportFps && !eng::Engine::QuitRequested(); ++f) {
                const auto t0 = clock::now();
                scene.Step(false);
                times.push_back(std::chrono::duration<double>(clock::now() - t0).count());
            }
            const FpsFigures fig = FpsFromFrameTimes(std::move(times));
            std::printf("fps %dx%d: median %.1f, 5th percentile %.1f over %lld frames%s\n", eng::Screen::width(),
                        eng::Screen::height(), fig.median,
                        fig.percentile5, (long long)fig.frames, o.headless ? " (headless: no drawing)" : "");
        }
        if (rc == 0) {
            const size_t draws = eng::Renderer::Get().lastFrame().commands.size();
            std::printf("battle scene: 2x%d units, %zu draw calls per frame\n", o.units, draws);
            if (std::getenv("PARKHAVEN_LIST_DRAWS")) {
                std::map<std::string, int> names;
                for (eng::GameObject* g : eng::World::AllObjects()) ++names[g->name];
                std::printf("%zu objects\n", eng::World::AllObjects().size());
                for (auto& [n, c] : names)
                    if (c > 40) std::printf("  %d %s\n", c, n.c_str());
            }
            if (std::getenv("PARKHAVEN_LIST_DRAWS"))
                for (const eng::DrawCommand& c : eng::Renderer::Get().lastFrame().commands)
                    std::printf("  %s, %u indices\n", c.texture ? c.texture->name.c_str() : "white", c.indexCount);
            if (const char* what = std::getenv("PARKHAVEN_LIST_DRAWS"); what && *what != '1')
                for (const eng::DrawRecord& r : eng::Renderer::Get().lastFrame().records)
                    if (r.detail.find(what) != std::string::npos)
                        std::printf("  %s %s at %.0f,%.0f %.0fx%.0f\n", r.kind.c_str(), r.detail.c_str(), r.screenRect.x,
                                    r.screenRect.y, r.screenRect.width, r.screenRect.height);
        }
        if (rc == 0 && (!o.screenshot.empty() || !o.compare.empty())) {
            const std::string shot = o.screenshot.empty() ? "battle_scene.actual.png" : o.screenshot;
            if (!eng::CaptureFrame(shot)) {
                std::fprintf(stderr, "parkhaven_battle_scene: could not capture the frame\n");
                rc = 1;
            } else if (!o.screenshot.empty()) {
                std::printf("wrote %s\n", shot.c_str());
            }
            if (rc == 0 && !o.compare.empty()) {
                auto want = eng::Texture::LoadPNG(o.compare);
                auto got = eng::Texture::LoadPNG(shot);
                if (!want || !got) {
                    std::fprintf(stderr, "parkhaven_battle_scene: cannot read %s\n", !want ? o.compare.c_str() : shot.c_str());
                    rc = 1;
                } else {
                    const ShotComparison c = CompareShots(*want, *got);
                    std::printf("compared with %s: %d of %d cells differ (%.3f, tolerance %.3f)\n", o.compare.c_str(),
                                c.differingCells, c.cells, c.differingShare, o.tolerance);
                    if (!c.comparable || c.differingShare > o.tolerance) {
                        if (!c.comparable) std::fprintf(stderr, "parkhaven_battle_scene: %s\n", c.error.c_str());
                        rc = 1;
                    }
                }
            }
        }
        std::fflush(stdout);
    }
    eng::Engine::Shutdown();
    owned->Shutdown();
    eng::Prefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return rc;
}
