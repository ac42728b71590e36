/*
 * Fills the running engine with a fixed scene made in code. BuildWorld lays down the camera, the
 * light, the ground and the props, BuildHub puts a canvas of widgets over them, and BuildGallery
 * is a separate screen that needs neither. The layout comes from loop indices and constants alone,
 * so equal counts give equal scenes and timings can be compared between runs. The engine must be
 * initialised and its presentation installed before a builder runs, and CountGraphics is
 * meaningful only after one has.
 */
#pragma once
// The benchmark scene shared by the draw-list and windowed-FPS benchmarks:
// a hub-like screen (top bar, side buttons, a window with a grid of cards)
// with about `uiElements` graphics, over `meshes` lit meshes.
#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/renderers.h"
#include "engine/render/sprites.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_pass.h"

namespace benchscene {

// Rebuilds the UI pass before reading it, because the entry list describes the last rebuild and
// would miss graphics added since. Call it outside a timed loop.
inline int CountGraphics() {
    eng::UIPass::Rebuild();
    return int(eng::UIPass::Entries().size());
}

// Sets out `meshes` props in rows of 20, starting at z = 0 and going away from the camera. Zero or
// less leaves just the camera, the sun and the ground.
inline void BuildWorld(int meshes) {
    using namespace eng;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Color::Hex(0x8fd3ff);
    // From a height of 9 with a 28 degree tilt, the middle of the view meets the ground about 9 /
    // tan 28 = 17 units ahead, close to z = 1, where the prop rows begin.
    camGo->transform()->localPosition = {0, 9, -16};
    camGo->transform()->SetLocalEulerAngles({28, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.85f;
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    auto ground = GameObject::Create("Ground")->AddComponent<MeshRenderer>();
    ground->mesh = Mesh::Plane(80, 80, 1);
    ground->material = std::make_shared<Material>();
    ground->material->color = Color::Hex(0x7cc45a);
    // The two shapes are shared by all props, while each prop gets a material of its own below, so
    // the scene has few meshes but as many materials as objects.
    auto box = Mesh::Box({1, 1, 1});
    auto cyl = Mesh::Cylinder(0.5f, 1.0f, 20);
    const Color palette[] = {Color::Hex(0xef4a3c), Color::Hex(0x2f8fe8), Color::Hex(0xffcf2e), Color::Hex(0xf2f2f2),
                             Color::Hex(0x9c5bd8)};
    for (int i = 0; i < meshes; ++i) {
        auto* mr = GameObject::Create("Prop" + std::to_string(i))->AddComponent<MeshRenderer>();
        // Every third prop is a cylinder, so 200 props are 67 cylinders and 133 boxes. With five
        // colours, the pairing of shape and colour repeats after 15 props.
        mr->mesh = i % 3 == 0 ? cyl : box;
        mr->material = std::make_shared<Material>();
        mr->material->color = palette[i % 5];
        // Column and row in the grid: prop 45 has gx = 5 and gz = 2, which puts it at x = (5 - 10)
        // * 2.2 = -11 and z = 4.8. 200 props fill ten rows, the last at z = 21.6.
        int gx = i % 20, gz = i / 20;
        mr->transform()->localPosition = {float(gx - 10) * 2.2f, 0.5f, float(gz) * 2.4f};
        // Heights cycle through 0.6, 1.0, 1.4 and 1.8.
        mr->transform()->localScale = {1.0f, 0.6f + float(i % 4) * 0.4f, 1.0f};
        // The product is taken before the remainder, in integers: prop 6 turns by 102 % 90 = 12
        // degrees. The angles stay below 90 and repeat only after 90 props.
        mr->transform()->SetLocalEulerAngles({0, float(i * 17 % 90), 0});
    }
}

// Adds one resource counter to the top left of `parent`, with `x` as the distance from the left
// edge to the pill. The icon and the plus button are centred near the pill's ends, so they stick
// out past it.
inline void ResourcePill(eng::Transform* parent, const char* icon, const char* value, float x) {
    using namespace eng;
    Image* pill = ui::CreateImage(parent, std::string("Res_") + icon, "progress_bg", {190, 56}, Color::White(), true);
    ui::Place(pill->GetComponent<RectTransform>(), {0, 1}, {0, 1}, {x, -18}, {190, 56});
    Image* ic = ui::CreateImage(pill->transform(), "Icon", icon, {72, 72});
    ui::Place(ic->GetComponent<RectTransform>(), {0, 0.5f}, {0.5f, 0.5f}, {10, 2}, {72, 72});
    Text* t = ui::CreateText(pill->transform(), "Count", value, 30, {120, 50});
    ui::Place(t->GetComponent<RectTransform>(), {0, 0.5f}, {0, 0.5f}, {48, 0}, {120, 50});
    // A value wider than its 120 unit box runs on along the line instead of wrapping to a second
    // one.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    Button* plus = ui::CreateIconButton(pill->transform(), "Plus", "icon_plus", "circle_green", 44);
    ui::Place(plus->GetComponent<RectTransform>(), {1, 0.5f}, {0.5f, 0.5f}, {-6, 0}, {44, 44});
}

// Returns the window's scroll view so callers can drive it.
inline eng::ScrollRect* BuildHub(int cards) {
    using namespace eng;
    // The parts are made from back to front: the sky that covers the canvas first, the window
    // last. `cards` counts cards and not graphics. The scroll view handed back belongs to the
    // scene, so it must not be used after the engine has shut down.
    Canvas* canvas = ui::CreateCanvas("HubCanvas");
    Transform* root = canvas->transform();
    Image* sky = ui::CreateImage(root, "Sky", "bg_sky", {1500, 750});
    // The backdrop is drawn but takes no pointer hits.
    sky->raycastTarget = false;
    ui::Stretch(sky->GetComponent<RectTransform>());

    Image* bar = ui::CreateImage(root, "TopBar", "white", {1500, 92}, Color(0.08f, 0.14f, 0.3f, 0.35f));
    bar->raycastTarget = false;
    auto* barRt = bar->GetComponent<RectTransform>();
    // The anchors span the full width at the top edge, so a sizeDelta of 0 across means as wide as
    // the canvas, and 92 is the real height. The pivot at the top makes the bar hang down from the
    // edge.
    barRt->anchorMin = {0, 1};
    barRt->anchorMax = {1, 1};
    barRt->pivot = {0.5f, 1};
    barRt->sizeDelta = {0, 92};
    // The pills are 190 wide and start 210 apart, which leaves 20 between them. A wider pill needs
    // these offsets changed too.
    ResourcePill(root, "icon_coin", "12,450", 24);
    ResourcePill(root, "icon_gem", "320", 234);
    ResourcePill(root, "icon_energy", "25/30", 444);
    Button* settings = ui::CreateIconButton(root, "Settings", "icon_settings", "circle_blue", 84);
    ui::Place(settings->GetComponent<RectTransform>(), {1, 1}, {1, 1}, {-20, -8}, {84, 84});

    const char* side[] = {"icon_gift", "icon_trophy", "icon_cart", "icon_wrench", "icon_cap", "icon_paw"};
    const char* sideBg[] = {"circle_orange", "circle_purple", "circle_green", "circle_blue", "circle_red", "circle_yellow"};
    for (int i = 0; i < 6; ++i) {
        Button* b = ui::CreateIconButton(root, std::string("Side") + std::to_string(i), side[i], sideBg[i], 92);
        // The centres are 98 apart for buttons 92 high, leaving a gap of 6. The sixth is at -170 -
        // 5 * 98 = -660 and ends at -706, within a canvas 750 high.
        ui::Place(b->GetComponent<RectTransform>(), {0, 1}, {0.5f, 0.5f}, {70, -170.0f - i * 98.0f}, {92, 92});
        if (i == 0) {
            Image* badge = ui::CreateImage(b->transform(), "Badge", "badge", {38, 38});
            ui::Place(badge->GetComponent<RectTransform>(), {1, 1}, {0.5f, 0.5f}, {-8, -8}, {38, 38});
            Text* n = ui::CreateText(badge->transform(), "N", "3", 20, {38, 38});
            (void)n;
        }
    }

    Image* window = ui::CreatePanel(root, "Window", {980, 560});
    ui::Place(window->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -40}, {980, 560});
    Image* ribbon = ui::CreateImage(window->transform(), "Ribbon", "ribbon", {560, 104}, Color::White(), true);
    ui::Place(ribbon->GetComponent<RectTransform>(), {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {560, 104});
    ui::CreateText(ribbon->transform(), "Title", "GARAGE", 44, {520, 90});
    Button* close = ui::CreateIconButton(window->transform(), "Close", "icon_close", "circle_red", 76);
    ui::Place(close->GetComponent<RectTransform>(), {1, 1}, {0.5f, 0.5f}, {-26, -26}, {76, 76});

    ScrollRect* scroll = ui::CreateScrollView(window->transform(), "Cards", {900, 400}, true, 12);
    ui::Place(scroll->GetComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 420});
    GameObject* content = scroll->content->gameObject();
    // The content object already has a vertical layout group. It is switched off because two
    // active groups would both try to position the same cards.
    content->GetComponent<VerticalLayoutGroup>()->SetEnabled(false);
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 236};
    grid->spacing = {14, 14};
    grid->padding = {14, 14, 14, 14};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns need 4 * 200 + 3 * 14 + 2 * 14 = 870 units, which fits the 900 wide view. 80
    // cards make 20 rows, about 5,000 units high, so most of them lie outside the visible part.
    grid->constraintCount = 4;
    const char* icons[] = {"icon_car", "icon_wheel", "icon_key", "icon_star", "icon_lock", "icon_heart"};
    const char* buttons[] = {"button_green", "button_blue", "button_orange", "button_purple"};
    // A card is a panel, a circle, an icon, a name and a button with its label, about six
    // graphics. 80 cards thus supply roughly 480 of the screen's 500.
    for (int i = 0; i < cards; ++i) {
        Image* card = ui::CreatePanel(content->transform(), "Card" + std::to_string(i), {200, 236}, "panel");
        Image* circle = ui::CreateImage(card->transform(), "Back", "circle_white", {120, 120}, Color::Hex(0xdfe9f7));
        ui::Place(circle->GetComponent<RectTransform>(), {0.5f, 1}, {0.5f, 1}, {0, -14}, {120, 120});
        Image* ic = ui::CreateImage(circle->transform(), "Icon", icons[i % 6], {84, 84});
        ic->raycastTarget = false;
        Text* name = ui::CreateText(card->transform(), "Name", "Item " + std::to_string(i + 1), 22, {180, 30},
                                    Color::Hex(0x2a3954), TextAnchor::MiddleCenter, true, false);
        ui::Place(name->GetComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0, 78}, {180, 30});
        // Icons repeat every 6 cards and button colours every 4, so the pair repeats after 12. The
        // price differs on each card, from 150 on the first to 12000 on the 80th, so no two
        // buttons share a label.
        Button* buy = ui::CreateButton(card->transform(), "Buy", std::to_string((i + 1) * 150), buttons[i % 4], {160, 60}, 24);
        ui::Place(buy->GetComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {0, 14}, {160, 60});
    }
    return scroll;
}

// Every control on one screen, for looking at the look.
inline void BuildGallery() {
    using namespace eng;
    // The screenshot mode builds this without BuildWorld, so there is no scene camera or light
    // behind it. No handlers are attached; the values are set only to be seen.
    Canvas* canvas = ui::CreateCanvas("Gallery");
    Transform* root = canvas->transform();
    Image* sky = ui::CreateImage(root, "Sky", "bg_sky", {1500, 750});
    ui::Stretch(sky->GetComponent<RectTransform>());
    Image* panel = ui::CreatePanel(root, "Settings", {700, 620});
    ui::Place(panel->GetComponent<RectTransform>(), {0, 0.5f}, {0, 0.5f}, {40, -20}, {700, 620});
    Image* ribbon = ui::CreateImage(panel->transform(), "Ribbon", "ribbon", {440, 96}, Color::White(), true);
    ui::Place(ribbon->GetComponent<RectTransform>(), {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {440, 96});
    ui::CreateText(ribbon->transform(), "Title", "SETTINGS", 40, {400, 84});
    // One toggle starts on and the other off, so that both states are in the picture.
    Toggle* music = ui::CreateToggle(panel->transform(), "Music", "Music", true, {300, 64});
    ui::Place(music->GetComponent<RectTransform>(), {0, 1}, {0, 1}, {60, -90}, {300, 64});
    Toggle* sound = ui::CreateToggle(panel->transform(), "Sound", "Sound effects", false, {300, 64});
    ui::Place(sound->GetComponent<RectTransform>(), {0, 1}, {0, 1}, {370, -90}, {300, 64});
    Slider* volume = ui::CreateSlider(panel->transform(), "Volume", {560, 40});
    ui::Place(volume->GetComponent<RectTransform>(), {0.5f, 1}, {0.5f, 1}, {0, -200}, {560, 40});
    volume->SetValueWithoutNotify(0.7f);
    InputField* name = ui::CreateInputField(panel->transform(), "Name", "Enter your name");
    ui::Place(name->GetComponent<RectTransform>(), {0.5f, 1}, {0.5f, 1}, {0, -280}, {560, 76});
    Image* barBg = ui::CreateImage(panel->transform(), "XP", "progress_bg", {560, 44}, Color::White(), true);
    ui::Place(barBg->GetComponent<RectTransform>(), {0.5f, 1}, {0.5f, 1}, {0, -390}, {560, 44});
    Image* fill = ui::CreateImage(barBg->transform(), "Fill", "progress_fill", {560, 44}, Color::Hex(0xffb320), true);
    auto* frt = fill->GetComponent<RectTransform>();
    // The fill is sized by its anchors: 0.62 of 560 is 347.2 units. sizeDelta has to be cleared,
    // since it is added to the anchored width and the 560 given at creation would make the fill
    // 907.2 wide. The label's 62% is typed separately and must be changed along with the anchor.
    frt->anchorMin = {0, 0};
    frt->anchorMax = {0.62f, 1};
    frt->sizeDelta = {0, 0};
    ui::CreateText(barBg->transform(), "Label", "Level 7  ·  62%", 24, {560, 44});
    Button* ok = ui::CreateButton(panel->transform(), "Ok", "SAVE", "button_green", {240, 92});
    ui::Place(ok->GetComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {-140, 40}, {240, 92});
    Button* cancel = ui::CreateButton(panel->transform(), "Cancel", "CANCEL", "button_red", {240, 92});
    ui::Place(cancel->GetComponent<RectTransform>(), {0.5f, 0}, {0.5f, 0}, {140, 40}, {240, 92});

    Image* right = ui::CreatePanel(root, "Icons", {680, 620}, "panel_dark");
    ui::Place(right->GetComponent<RectTransform>(), {1, 0.5f}, {1, 0.5f}, {-40, -20}, {680, 620});
    auto* grid = right->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {96, 96};
    grid->spacing = {12, 12};
    grid->padding = {24, 24, 30, 24};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // The 30 icons fill five rows of six.
    grid->constraintCount = 6;
    const char* icons[] = {"icon_coin", "icon_gem", "icon_cash", "icon_energy", "icon_key", "icon_star", "icon_star_empty",
                           "icon_lock", "icon_trophy", "icon_gift", "icon_car", "icon_wrench", "icon_cap", "icon_paw",
                           "icon_wheel", "icon_heart", "icon_settings", "icon_home", "icon_back", "icon_close",
                           "icon_play", "icon_pause", "icon_sound_on", "icon_sound_off", "icon_music", "icon_cart",
                           "icon_plus", "icon_minus", "icon_check", "icon_arrow_right"};
    const char* backs[] = {"circle_blue", "circle_green", "circle_orange", "circle_purple", "circle_red", "circle_yellow"};
    int i = 0;
    for (const char* ic : icons) {
        // The order of `icons` matters: the first 16, up to icon_heart, are drawn bare at 88
        // units, and those from icon_settings on at 60 units over a coloured circle. An icon
        // inserted earlier in the list moves this boundary.
        bool glyph = i >= 16;
        // A bare icon still gets a cell, with alpha 0, because the grid positions and sizes its
        // direct children. The icon sits one level below and so keeps its own size. Index 16 takes
        // backs[16 % 6], the red circle.
        Image* cell = ui::CreateImage(right->transform(), ic, glyph ? backs[i % 6] : "", {96, 96}, Color(1, 1, 1, glyph ? 1.0f : 0.0f));
        Image* icon = ui::CreateImage(cell->transform(), "I", ic, {glyph ? 60.0f : 88.0f, glyph ? 60.0f : 88.0f});
        (void)icon;
        ++i;
    }
    Image* badge = ui::CreateImage(root, "Badge", "badge", {44, 44});
    // Placed against the canvas, not the panel: x = 720 is 20 short of the left panel's right edge
    // at 40 + 700. Moving the panel does not move the badge.
    ui::Place(badge->GetComponent<RectTransform>(), {0, 1}, {0.5f, 0.5f}, {720, -90}, {44, 44});
    ui::CreateText(badge->transform(), "N", "5", 24, {44, 44});
}

} // namespace benchscene
