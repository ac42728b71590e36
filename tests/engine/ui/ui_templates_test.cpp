/*
 * Builds game objects from JSON templates and checks that the values reach the live UI and mesh
 * components. One test instantiates a whole window, compares its fields and then clicks its
 * button. Another feeds in templates with one bad value each and reads the error text, and the
 * last covers mesh and material data. Success gives a non-null object; failure gives null and puts
 * the reason in the errors vector.
 */
#include <gtest/gtest.h>

#include "engine/render/renderers.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

class UiTemplates : public uitest::UiFixture {
protected:
    void SetUp() override {
        // This override replaces the fixture's SetUp, so the base version has to be called or the
        // engine is never started.
        UiFixture::SetUp();
        // Registration runs from static initialisers; touching the tables
        // keeps the linker from dropping files this binary names only in data.
        (void)MeshRenderer::Fields();
        (void)Toggle::Fields();
        (void)VerticalLayoutGroup::Fields();
    }
};

// Handles such as targetGraphic are node paths that leave out the window's own name: Panel/Buy,
// not ShopWindow/Panel/Buy. The alpha of 0.8 on the CanvasGroup and the cc on the button image
// meet in the draw check at the end of the test. The label stretches over the whole button, so it
// has raycastTarget off to leave the click to the button.
const char* kWindow = R"({
  "name": "ShopWindow",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas", "sortingOrder": 3}, {"type": "CanvasScaler", "matchWidthOrHeight": 0.5},
                 {"type": "CanvasGroup", "alpha": 0.8}],
  "children": [
    {"name": "Panel", "rect": {"sizeDelta": [600, 400]},
     "components": [{"type": "Image", "sprite": "panel_white", "imageType": "Sliced"}],
     "children": [
       {"name": "Buy", "rect": {"anchoredPosition": [0, -120], "sizeDelta": [260, 96]},
        "components": [{"type": "Image", "sprite": "button_green", "color": "#ffffffcc"},
                       {"type": "Button", "targetGraphic": "Panel/Buy", "pressedScale": 0.95,
                        "colors": {"pressedColor": [0.7, 0.7, 0.7, 1]}}],
        "children": [{"name": "Label", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "Text", "text": "<b>Buy</b>", "fontSize": 36, "alignment": "MiddleCenter",
                                      "raycastTarget": false}, {"type": "Shadow", "effectDistance": [0, -2]}]}]},
       {"name": "Music", "rect": {"anchoredPosition": [0, 0]},
        "components": [{"type": "Image", "sprite": "toggle_on"}, {"type": "Toggle", "isOn": false, "graphic": "Panel/Music/Check"}],
        "children": [{"name": "Check", "components": [{"type": "Image", "sprite": "checkmark"}]}]},
       {"name": "List", "components": [{"type": "VerticalLayoutGroup", "spacing": 8, "padding": {"left": 4, "top": 2},
                                        "childAlignment": "UpperCenter"}]}
     ]}
  ]
})";

TEST_F(UiTemplates, WindowTemplateBindsEveryUiField) {
    std::vector<std::string> errors;
    Json doc = Json::parse(kWindow);
    GameObject* root = Templates::InstantiateJson(doc, "ShopWindow.json", nullptr, &errors);
    // Stops the test on failure, since the checks below dereference root, and prints the first
    // error if there is one.
    ASSERT_TRUE(root) << (errors.empty() ? "" : errors.front());
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0.5f);
    Transform* buy = root->transform()->Find("Panel/Buy");
    ASSERT_TRUE(buy);
    auto* button = buy->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->targetGraphic.Get(), buy->gameObject()->GetComponent<Image>()) << "handle bound by node path";
    EXPECT_FLOAT_EQ(button->colors.pressedColor.r, 0.7f);
    // The cc in the colour string is 204 of 255, which is 0.8.
    EXPECT_NEAR(buy->gameObject()->GetComponent<Image>()->color.a, 0.8f, 1e-3f);
    EXPECT_EQ(buy->gameObject()->GetComponent<Image>()->sprite->name, "button_green");
    EXPECT_EQ(root->transform()->Find("Panel")->gameObject()->GetComponent<Image>()->type, ImageType::Sliced)
        << "the image type is \"imageType\" in data (\"type\" names the component)";
    auto* label = root->transform()->Find("Panel/Buy/Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(buy->GetComponent<RectTransform>()->anchoredPosition, glm::vec2(0, -120));
    auto* toggle = root->transform()->Find("Panel/Music")->gameObject()->GetComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->graphic.Get(), root->transform()->Find("Panel/Music/Check")->gameObject()->GetComponent<Image>());
    auto* list = root->transform()->Find("Panel/List")->gameObject()->GetComponent<VerticalLayoutGroup>();
    // Padding may be given in part: the data names only left and top.
    EXPECT_EQ(list->padding.left, 4);
    EXPECT_EQ(list->childAlignment, TextAnchor::UpperCenter);

    int clicks = 0;
    button->onClick.Subscribe([&] { ++clicks; });
    // Steps once so the new window is laid out before CentreOf reads the button's corners.
    Frame();
    Click(uitest::CentreOf(button));
    EXPECT_EQ(clicks, 1) << "an instantiated button works";
    // The drawn record carries the image's alpha times the group's, 0.64. It is found by object id
    // in the last frame that Click ran.
    EXPECT_NEAR(LastFrame().FindRecord(buy->gameObject()->Id())->color.a, 0.8f * 0.8f, 1e-3f);
}

TEST_F(UiTemplates, BadUiFieldsFailWithTheirPath) {
    struct Bad {
        const char* json;
        // Text the first error has to contain: either the bad value itself or the name of the
        // field that holds it.
        const char* mustMention;
    };
    // Each template has a single fault, so the first error has to be about it. The faults are an
    // unknown sprite, an unknown alignment name, a fillAmount of 2, a path to no node, a missing
    // mesh file and an unknown shader.
    const Bad cases[] = {
        {R"({"name": "W", "components": [{"type": "Image", "sprite": "no_such_sprite"}]})", "no_such_sprite"},
        {R"({"name": "W", "components": [{"type": "Text", "alignment": "Centre"}]})", "Centre"},
        {R"({"name": "W", "components": [{"type": "Image", "fillAmount": 2}]})", "fillAmount"},
        {R"({"name": "W", "components": [{"type": "Button", "targetGraphic": "Missing"}]})", "Missing"},
        {R"({"name": "W", "components": [{"type": "MeshRenderer", "mesh": "Meshes/none.json"}]})", "Meshes/none.json"},
        {R"({"name": "W", "components": [{"type": "MeshRenderer", "material": {"shader": "Toon"}}]})", "shader"},
    };
    for (const auto& c : cases) {
        // A new vector for each case keeps an error from the previous one from satisfying the
        // checks.
        std::vector<std::string> errors;
        GameObject* g = Templates::InstantiateJson(Json::parse(c.json), "W.json", nullptr, &errors);
        EXPECT_EQ(g, nullptr) << c.json;
        // Leaves the test before front() is called on an empty vector, which would be undefined
        // behaviour.
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors.front().find(c.mustMention), std::string::npos) << errors.front();
        // The JSON is already parsed, so W.json is just a label passed in; it has to appear in the
        // message so the error names its source.
        EXPECT_NE(errors.front().find("W.json"), std::string::npos) << errors.front();
    }
}

TEST_F(UiTemplates, MeshRendererMaterialFromData) {
    std::vector<std::string> errors;
    // The mesh is given as a bare name here, not as a file path like the one in the failing case
    // above. The material is a nested object whose values end up in the renderer's own material.
    GameObject* g = Templates::InstantiateJson(
        Json::parse(R"({"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                        "material": {"shader": "Lit", "color": "#ff8800", "intensity": 1.5}}]})"),
        "Lamp.json", nullptr, &errors);
    ASSERT_TRUE(g) << (errors.empty() ? "" : errors.front());
    auto* mr = g->GetComponent<MeshRenderer>();
    // Stops here if no mesh was bound, as the next check dereferences it.
    ASSERT_TRUE(mr->mesh);
    EXPECT_EQ(mr->mesh->name, "Sphere");
    EXPECT_FLOAT_EQ(mr->material->intensity, 1.5f);
    // The green byte 88 in hex is 136, so the expected value is 136 / 255, about 0.533.
    EXPECT_NEAR(mr->material->color.g, 0x88 / 255.0f, 1e-4f);
}

} // namespace
