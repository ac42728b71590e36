// Countdown label, progress bars, screen scaling, the data list, tabs,
// bubbles, colour cells, the message log and decorations.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestScene.h"
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/TutorialController.h"
#include "ui/ColorPickerComponentCtrl.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/Decorations.h"
#include "ui/MessageLogItemCtrl.h"
#include "ui/PopupComponentCtrl.h"
#include "ui/ProgressPanelCtrl.h"
#include "ui/ScaleWidthCamera.h"
#include "ui/TabComponentCtrl.h"

namespace {

// A list cell that remembers the records it was given.
class ProbeCellCtrl : public UIBehaviour {
public:
    // The count tells a reused cell from a fresh one: a cell filled twice shows 2, while a rebuilt
    // one would start again at 1.
    int setDataCount = 0;
    UIBehaviourOptionsPtr last;
    // Shares the record instead of copying it, so a test can read back the id or label of the
    // latest fill.
    void SetData(UIBehaviourOptionsPtr data) override {
        ++setDataCount;
        last = data;
    }
    static const eng::FieldTable& Fields() {
        static const eng::FieldTable table = eng::FieldsOf<ProbeCellCtrl>().Base<UIBehaviour>();
        return table;
    }
};
// ListScene's templates name this component by the string "ProbeCellCtrl", so a rename here has to
// be made in their JSON too.
PARKHAVEN_COMPONENT(ProbeCellCtrl);

// The label exists to tell two records with the same id apart. Tests cast back to Entry without a
// check, so only records made by E may be read that way.
struct Entry : UIBehaviourOptions {
    std::string label;
};

UIBehaviourOptionsPtr E(int id, std::string label = "") {
    auto e = std::make_shared<Entry>();
    e->id = id;
    e->label = std::move(label);
    return e;
}

// Every entry gets the one shared template here. A test that wants other templates changes prefab
// or prefabs on the returned options before calling SetData.
std::shared_ptr<DataListComponentOptions> ListOf(std::vector<UIBehaviourOptionsPtr> list) {
    auto o = std::make_shared<DataListComponentOptions>();
    o->prefab = "UI/Parts/ProbeCell";
    o->list = std::move(list);
    return o;
}

// Reads the ids in child order, which is the order on screen under a layout group. Inactive
// children and children without a probe are left out. An active probe must already hold a record,
// since last is read without a null check.
std::vector<int> ActiveOrder(DataListComponentCtrl* list) {
    std::vector<int> ids;
    for (eng::Transform* t : list->transform()->children())
        if (t->gameObject()->activeSelf())
            if (auto* cell = t->gameObject()->GetComponent<ProbeCellCtrl>()) ids.push_back(cell->last->id);
    return ids;
}

// Writes two cell templates that differ in name and height, so a test can tell from the built
// object's name which one was used. They have to exist before a list is filled, hence the
// constructor.
struct ListScene : UITestScene {
    ListScene() {
        WriteTemplate("UI/Parts/ProbeCell",
                      R"({"name": "Cell", "rect": {"sizeDelta": [100, 40]}, "components": [{"type": "ProbeCellCtrl"}]})");
        WriteTemplate("UI/Parts/OtherCell",
                      R"({"name": "Other", "rect": {"sizeDelta": [100, 60]}, "components": [{"type": "ProbeCellCtrl"}]})");
    }
    // A vertical list gets a layout group, a plain one gets none and therefore has no layout to
    // take its size from. The group goes on before the list component.
    DataListComponentCtrl* MakeList(eng::Transform* parent, bool vertical) {
        eng::GameObject* go = eng::CreateUIObject("List", parent);
        if (vertical) {
            auto* group = go->AddComponent<eng::VerticalLayoutGroup>();
            // Cells keep their own 40 units instead of sharing out spare height. With the spacing
            // of 10 the expected height is a plain sum: three cells give 3 * 40 + 2 * 10 = 140.
            group->childForceExpandHeight = false;
            group->spacing = 10;
        }
        return go->AddComponent<DataListComponentCtrl>();
    }
};

} // namespace

// With units, anything from 60 s up starts with the hours, even "0h", and anything below shows
// seconds even when showSeconds is off. Without units, hours appear only from 3600 s and do not
// wrap: 360000 / 3600 gives "100:00:00". Negative times read as zero.
TEST(CountDown, Formats) {
    struct Case {
        int secs;
        bool units;
        bool showSeconds;
        const char* text;
    };
    const Case cases[] = {
        {3725, true, true, "1h 2m 5s"}, {125, true, true, "0h 2m 5s"}, {42, true, true, "42s"},
        {3725, true, false, "1h 2m"},   {125, true, false, "0h 2m"},   {60, true, false, "0h 1m"},
        {60, true, true, "0h 1m 0s"},   {59, true, false, "59s"},      {0, true, false, "0s"},
        {3725, false, false, "01:02:05"}, {125, false, false, "02:05"}, {42, false, false, "00:42"},
        {3600, false, false, "01:00:00"}, {3599, false, false, "59:59"}, {360000, false, false, "100:00:00"},
        {0, false, false, "00:00"},     {-5, false, false, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountDownTimerCtrl::FormatTime(c.secs, c.units, c.showSeconds), c.text) << c.secs;
}

TEST(CountDown, RunsOnRealTimeDuringAPauseAndCallsBackOnce) {
    UITestScene s;
    // TimerText can be assigned only after AddComponent has returned, so the building is bracketed
    // to have the fields wired before the components come to life.
    eng::GameObject::BeginConstruction();
    eng::GameObject* go = eng::GameObject::Create("Timer", s.root->transform());
    auto* timer = go->AddComponent<CountDownTimerCtrl>();
    timer->TimerText = go->AddComponent<eng::Text>();
    eng::GameObject::EndConstruction();
    int finished = 0;
    timer->OnFinishCallback = [&] { ++finished; };
    // A full hour is the edge of the format: one second later the hours part has to vanish, from
    // "01:00:00" to "59:59".
    timer->SetTime(3600);
    eng::Engine::Step();
    EXPECT_EQ(timer->TimerText->text, "01:00:00");
    // Stops game time for the rest of this test, so every countdown below runs on real time alone.
    eng::Time::SetTimeScale(0.0f);
    UITestScene::StepSeconds(1.0f);
    EXPECT_EQ(timer->TimerText->text, "59:59") << "real time goes on while the game is paused";
    EXPECT_EQ(timer->GetRemainingTime(), 3599);
    timer->SetTime(2);
    // Half a second beyond the 2 s, so the result does not hang on which frame the end falls in.
    UITestScene::StepSeconds(2.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(timer->TimerText->text, "00:00");
    EXPECT_FALSE(timer->isRunning());
    UITestScene::StepSeconds(1.0f);
    EXPECT_EQ(finished, 1) << "called back once";
    // The remaining time runs on below zero after the end: 2 s set and 3.5 s stepped leave about
    // -1.5. Only the label stops at "00:00".
    EXPECT_LE(timer->GetRemainingTime(), -1);

    timer->SetTime(0);
    eng::Engine::Step();
    EXPECT_EQ(finished, 2) << "SetTime(0) ends in the next frame";
    // The wait of 11 s is longer than the 10 s set, so a countdown that was still running would
    // have raised the count to 3.
    timer->SetTime(10);
    timer->Stop();
    UITestScene::StepSeconds(11.0f);
    EXPECT_EQ(finished, 2) << "a stopped countdown never calls back";
}

TEST(CountDown, FillsTheBarOverTheWholePeriod) {
    UITestScene s;
    eng::GameObject::BeginConstruction();
    eng::GameObject* go = eng::CreateUIObject("Timer", s.root->transform());
    auto* timer = go->AddComponent<CountDownTimerCtrl>();
    eng::GameObject* barObj = eng::CreateUIObject("Bar", go->transform());
    auto* bar = barObj->AddComponent<ProgressPanelCtrl>();
    eng::GameObject* filler = eng::CreateUIObject("Filler", barObj->transform());
    bar->ProgressFiller = filler->GetComponent<eng::RectTransform>();
    // Sets a round full width, so the expected filler widths are simple fractions of 200.
    bar->fillerFullWidth = 200;
    timer->ProgressBar = bar;
    timer->enableProgressBar = true;
    eng::GameObject::EndConstruction();
    // The first argument is the time left, the second the whole period. The bar shows the part
    // already passed: (120 - 30) / 120 = 0.75, and 0.75 * 200 = 150.
    timer->SetTime(30, 120);
    eng::Engine::Step();
    EXPECT_FLOAT_EQ(filler->GetComponent<eng::RectTransform>()->sizeDelta.x, 150.0f) << "90 of 120 s passed";
    // One second more than the 30 s left, so the countdown has ended and the bar must stand at its
    // full width without overshooting.
    UITestScene::StepSeconds(31.0f);
    EXPECT_FLOAT_EQ(filler->GetComponent<eng::RectTransform>()->sizeDelta.x, 200.0f);
}

// The full width is left at the panel's default, which is why 100% is expected to be 225 wide
// here.
TEST(ProgressPanel, ClampsAndLabels) {
    UITestScene s;
    eng::GameObject* go = eng::CreateUIObject("Bar", s.root->transform());
    auto* bar = go->AddComponent<ProgressPanelCtrl>();
    eng::GameObject* filler = eng::CreateUIObject("Filler", go->transform());
    auto* rt = filler->GetComponent<eng::RectTransform>();
    // The height of 30 is there to show that progress changes the width alone.
    rt->sizeDelta = {0, 30};
    bar->ProgressFiller = rt;
    bar->PercentageText = eng::CreateUIObject("Pct", go->transform())->AddComponent<eng::Text>();
    struct Case {
        float value;
        float width;
        const char* label;
    };
    // Values are clamped to 0..1 and NaN counts as 0. The label drops the fraction and does not
    // round: 0.456 gives 0.456 * 225 = 102.6 in width, but 45.6 reads "45%".
    for (Case c : {Case{1.7f, 225.0f, "100%"}, Case{-1.0f, 0.0f, "0%"}, Case{0.456f, 102.6f, "45%"},
                   Case{NAN, 0.0f, "0%"}}) {
        bar->SetProgress(c.value, false);
        EXPECT_NEAR(rt->sizeDelta.x, c.width, 1e-3) << c.value;
        EXPECT_FLOAT_EQ(rt->sizeDelta.y, 30.0f);
        EXPECT_EQ(bar->PercentageText->text, c.label);
    }
    // The NaN case left the bar at 0, so the animation has the whole way from 0 to 225 to go and a
    // jump would show at once.
    bar->SetProgress(1.0f, true);
    EXPECT_NEAR(rt->sizeDelta.x, 0.0f, 1e-3) << "animated: not at once";
    UITestScene::StepSeconds(1.1f);
    EXPECT_NEAR(rt->sizeDelta.x, 225.0f, 1e-3) << "there after 1 s";
}

TEST(ScaleWidthCamera, MatchWeightKeepsTheReferenceLayoutInside) {
    // Up to the reference's 2:1 the width decides, wider screens the height.
    struct C { int w, h; float weight; };
    // 1500 x 750 is exactly 2:1 and still goes by width, while one pixel more tips it to height. A
    // portrait screen goes by width, and a height of 0 must give 0 and not divide by zero.
    for (C c : {C{1024, 768, 0}, C{1280, 720, 0}, C{1500, 750, 0}, C{1501, 750, 1}, C{2560, 1080, 1}, C{800, 300, 1},
                C{1080, 1920, 0}, C{100, 0, 0}})
        EXPECT_EQ(ScaleWidthCamera::MatchWeight(c.w, c.h), c.weight) << c.w << "x" << c.h;
    // The laid-out canvas then holds the whole 1500 x 750 reference.
    for (C c : {C{800, 600, 0}, C{1280, 720, 0}, C{2560, 1080, 0}, C{800, 450, 0}}) {
        const float m = ScaleWidthCamera::MatchWeight(c.w, c.h);
        // As the weight is either 0 or 1, one of the two factors is always 1. For 800 x 600 the
        // scale is 800 / 1500 = 0.533, so the canvas measures 1500 x 1125 and the reference fits
        // with height to spare.
        const float scale = std::pow(float(c.w) / 1500.0f, 1.0f - m) * std::pow(float(c.h) / 750.0f, m);
        EXPECT_GE(c.w / scale, 1500.0f - 0.5f) << c.w << "x" << c.h;
        EXPECT_GE(c.h / scale, 750.0f - 0.5f) << c.w << "x" << c.h;
    }
}

TEST(ScaleWidthCamera, RecomputesWhenTheScreenChanges) {
    UITestScene s;
    eng::Screen::SetSize(2560, 1080);
    eng::GameObject* go = eng::GameObject::Create("Canvas", s.root->transform());
    auto* scaler = go->AddComponent<eng::CanvasScaler>();
    // Starts from a different reference, so finding 1500 x 750 after one frame proves that the
    // component set it.
    scaler->referenceResolution = {800, 600};
    go->AddComponent<ScaleWidthCamera>();
    eng::Engine::Step();
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1500, 750));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f) << "21:9 matches the height";
    // Nothing but the screen size changes before the next frame, so the component has to notice it
    // by itself. 1920 / 1080 is about 1.78, below 2, and the width decides again.
    eng::Screen::SetSize(1920, 1080);
    eng::Engine::Step();
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

TEST(DataList, ReusesElementsAndKeepsTheOrderOfTheRecords) {
    ListScene s;
    DataListComponentCtrl* list = s.MakeList(s.root->transform(), false);
    EXPECT_TRUE(list->GetItems().empty());
    list->Clear(); // never filled: nothing, no resize
    EXPECT_FALSE(list->isResizing());

    list->SetData(ListOf({E(3), E(4)}));
    auto* cell3 = dynamic_cast<ProbeCellCtrl*>(list->GetItem(3));
    auto* cell4 = dynamic_cast<ProbeCellCtrl*>(list->GetItem(4));
    ASSERT_TRUE(cell3 && cell4);
    // Shares only id 3 with the first fill. Its cell is used again and moves behind the new 1 and
    // 2, while 4, which is not mentioned, stays active and ends up in front. That makes four items
    // in the order 4, 1, 2, 3.
    list->SetData(ListOf({E(1), E(2), E(3)}));
    EXPECT_EQ(list->GetItem(3), cell3) << "id 3 reused";
    EXPECT_EQ(cell3->setDataCount, 2);
    EXPECT_EQ(list->GetItems().size(), 4u);
    EXPECT_TRUE(cell4->gameObject()->activeSelf()) << "an id not in the refill keeps its state";
    EXPECT_EQ(ActiveOrder(list), (std::vector<int>{4, 1, 2, 3}));

    // Clearing first takes the earlier cells off the screen. Without it they would still be active
    // and appear in the order checked below.
    list->Clear();
    // Both records carry id 2 and must end in one cell, not two. The label shows which of them was
    // applied last.
    list->SetData(ListOf({E(2), E(2, "second")}));
    auto* cell2 = dynamic_cast<ProbeCellCtrl*>(list->GetItem(2));
    EXPECT_EQ(std::static_pointer_cast<Entry>(cell2->last)->label, "second") << "a repeated id ends with the second record";
    EXPECT_EQ(ActiveOrder(list), (std::vector<int>{2}));

    // Removing switches the cell's object off, which is why the pointer taken earlier can still be
    // asked for its state.
    list->Remove(2);
    EXPECT_FALSE(cell2->gameObject()->activeSelf());
    list->Remove(99); // unknown: nothing
    EXPECT_EQ(list->GetItem(99), nullptr);
}

TEST(DataList, PerEntryTemplatesFallBackWhenTooFew) {
    ListScene s;
    DataListComponentCtrl* list = s.MakeList(s.root->transform(), false);
    auto o = ListOf({E(1), E(2), E(3)});
    // Per-entry templates go by position: the first record takes "OtherCell", and the second and
    // third have no counterpart and use the shared prefab.
    o->prefabs = {"UI/Parts/OtherCell"};
    list->SetData(o);
    EXPECT_EQ(list->GetItem(1)->gameObject()->name, "Other");
    EXPECT_EQ(list->GetItem(2)->gameObject()->name, "Cell") << "no per-entry template: the shared one";
    // The same options object is used again with both template sources emptied. Id 7 is new to
    // this list, so no existing cell can stand in for the missing template.
    o->prefab = {};
    o->prefabs = {};
    o->list = {E(7)};
    list->SetData(o);
    EXPECT_EQ(list->GetItem(7), nullptr) << "no template at all: the entry is skipped";
}

TEST(DataList, ResizesToItsLayoutAndPassesItUp) {
    ListScene s;
    eng::GameObject* canvas = eng::CreateUIObject("Canvas", s.root->transform());
    canvas->AddComponent<eng::Canvas>();
    // The inner list is a child of the outer one, and the outer is never filled or refreshed by
    // the test. Any height it gets must have come up from the inner list.
    DataListComponentCtrl* outer = s.MakeList(canvas->transform(), true);
    DataListComponentCtrl* inner = s.MakeList(outer->transform(), true);
    inner->gameObject()->AddComponent<ProbeCellCtrl>()->last = E(0);
    DataListComponentCtrl* bare = s.MakeList(canvas->transform(), false);

    inner->SetData(ListOf({E(1), E(2), E(3)}));
    bare->SetData(ListOf({E(1)}));
    EXPECT_TRUE(inner->isResizing());
    // Asks again while the resize begun by SetData is still under way. The request must join the
    // running one and not start a second.
    inner->RefreshSize(); // coalesced
    UITestScene::StepSeconds(0.25f);
    EXPECT_NEAR(inner->GetComponent<eng::RectTransform>()->size().y, 3 * 40 + 2 * 10, 0.5);
    // The outer list holds one child and therefore no gap, so its height equals the inner 140.
    EXPECT_NEAR(outer->GetComponent<eng::RectTransform>()->size().y, 140, 0.5) << "the enclosing list follows";
    EXPECT_EQ(bare->GetComponent<eng::RectTransform>()->size(), glm::vec2(0, 0)) << "no layout group: 0 x 0";
    UITestScene::StepSeconds(0.25f);
    EXPECT_FALSE(inner->isResizing()) << "11 frames, then the next request is taken";
}

TEST(Tabs, SelectShowsOnlyThatContent) {
    UITestScene s;
    // The tabs are numbered when the strip comes to life, so its lists must be complete by then.
    // The bracket holds that back until EndConstruction.
    eng::GameObject::BeginConstruction();
    eng::GameObject* strip = eng::GameObject::Create("Tabs", s.root->transform());
    auto* tabs = strip->AddComponent<TabComponentCtrl>();
    std::vector<TabItemButtonCtrl*> buttons;
    std::vector<eng::GameObject*> contents;
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* b = eng::GameObject::Create("Tab" + std::to_string(i), strip->transform());
        auto* tab = b->AddComponent<TabItemButtonCtrl>();
        tab->ToggleGraphic = eng::GameObject::Create("On", b->transform());
        // A deliberately wrong number: reading 2 on the third button later shows that the strip
        // overwrote it.
        tab->tabIndex = 99;
        buttons.push_back(tab);
        tabs->tabs.emplace_back(tab);
        contents.push_back(eng::GameObject::Create("Content" + std::to_string(i), strip->transform()));
        tabs->tabContents.emplace_back(contents.back());
    }
    tabs->tabContents.push_back({}); // an empty entry is skipped
    eng::GameObject::EndConstruction();
    EXPECT_EQ(buttons[2]->tabIndex, 2) << "numbered by position when created";
    // Starts at -1, which is no valid tab, so a missing event cannot pass for a selection.
    int raised = -1;
    tabs->onSelectTab.Subscribe([&](int i) { raised = i; });

    // Goes in through the button, not the strip, and so covers the whole path from click to
    // selected index, event, button marks and contents.
    buttons[2]->OnClickThis();
    EXPECT_EQ(tabs->selectedTabIndex, 2);
    EXPECT_EQ(raised, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->isSelected, i == 2);
        EXPECT_EQ(contents[i]->activeSelf(), i == 2);
    }
    // An index beyond the three tabs selects nothing: every button is unmarked and every content
    // hidden, including the pair that was selected before.
    tabs->SelectTab(7);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(buttons[i]->isSelected);
        EXPECT_FALSE(contents[i]->activeSelf());
    }
}

TEST(Popup, DirectionSetsPivotAndBoxAndTheBlockerGoesWithIt) {
    UITestScene s;
    // The component's fields name child objects by path, so "Box", "Title" and "List" must match
    // the names of the children below.
    s.WriteTemplate("UI/Parts/PopupComponent",
                    R"({"name": "Popup", "rect": {"sizeDelta": [300, 200]},
                        "components": [{"type": "PopupComponentCtrl", "BoxImage": "Box", "TitleText": "Title", "DataList": "List"}],
                        "children": [{"name": "Box", "rect": {}, "components": [{"type": "Image"}]},
                                     {"name": "Title", "rect": {}, "components": [{"type": "Text"}]},
                                     {"name": "List", "rect": {}, "components": [{"type": "DataListComponentCtrl"}]}]})");
    eng::GameObject* blocker = eng::GameObject::Create("Blocker", s.root->transform());
    // Hidden beforehand, so that finding it active later is the work of ShowPopup.
    blocker->SetActive(false);
    s.ui->PopupBlocker = blocker;
    s.ui->PopupOverlay = eng::CreateUIObject("Popups", s.root->transform());

    auto o = std::make_shared<PopupComponentOptions>();
    // TOP puts the pivot at the bottom centre, (0.5, 0), so the popup extends upwards from the
    // given position.
    o->direction = PopupComponentCtrl::Direction::TOP;
    o->position = {640, 360, 0};
    s.ui->ShowPopup(o);
    PopupComponentCtrl* popup = PopupComponentCtrl::instance.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(popup->GetComponent<eng::RectTransform>()->pivot, glm::vec2(0.5f, 0.0f));
    EXPECT_FALSE(popup->TitleText->gameObject()->activeSelf()) << "an empty title is hidden";
    // The raw pointer must not be used once the popup is destroyed. The handle, taken while the
    // popup is alive, can still be asked afterwards.
    eng::Handle<PopupComponentCtrl> h(popup);

    s.ui->HidePopup();
    // One frame is stepped before the popup is expected to be gone.
    eng::Engine::Step();
    EXPECT_FALSE(h.IsAlive());
    EXPECT_FALSE(blocker->activeSelf());
    s.ui->HidePopup(); // nothing open: only the blocker is hidden again
}

TEST(Tooltip, PivotByDirectionBoxUnchanged) {
    UITestScene s;
    eng::GameObject* go = eng::CreateUIObject("Tip", s.root->transform());
    auto* tip = go->AddComponent<ToolTipComponentCtrl>();
    tip->Text = eng::CreateUIObject("Text", go->transform())->AddComponent<eng::Text>();
    // Moves the tip away from the origin first, so the reset to (0, 0) by SetData can be seen.
    go->GetComponent<eng::RectTransform>()->anchoredPosition = {30, 40};
    // BOTTOM mirrors the popup's TOP: the pivot sits at the top centre, (0.5, 1), and the tip
    // hangs down from its point.
    tip->SetData("Drag the unit", ToolTipComponentCtrl::Direction::BOTTOM);
    EXPECT_EQ(tip->Text->text, "Drag the unit");
    EXPECT_EQ(go->GetComponent<eng::RectTransform>()->pivot, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(go->GetComponent<eng::RectTransform>()->anchoredPosition, glm::vec2(0, 0));
}

TEST(ColorPicker, ShowsBucketAndNameAndClosesThePopupOnClick) {
    UITestScene s;
    eng::GameObject* go = eng::CreateUIObject("Cell", s.root->transform());
    auto* cell = go->AddComponent<ColorPickerComponentCtrl>();
    cell->ColorImage = go->AddComponent<eng::Image>();
    cell->ColorText = eng::CreateUIObject("Name", go->transform())->AddComponent<eng::Text>();
    // Four separate sprite objects, since the test compares pointers. RED must pick the one at
    // index 2, and the value 9 lies beyond the end of the list.
    for (int i = 0; i < 4; ++i) cell->bucketSprites.push_back(std::make_shared<eng::Sprite>());
    auto o = std::make_shared<ColorPickerComponentOptions>();
    o->skinColor = Data::SkinColor::RED;
    cell->SetData(o);
    EXPECT_EQ(cell->ColorImage->sprite, cell->bucketSprites[2]);
    EXPECT_EQ(cell->ColorText->text, "Red");
    EXPECT_EQ(ColorPickerComponentCtrl::SkinName(static_cast<Data::SkinColor>(9)), std::string());
    EXPECT_EQ(cell->GetSkinBucket(static_cast<Data::SkinColor>(9)), nullptr) << "out of range: no sprite";

    // The blocker is left active, so the click has something to hide. No popup is open, which
    // shows that a click works without one.
    eng::GameObject* blocker = eng::GameObject::Create("Blocker", s.root->transform());
    s.ui->PopupBlocker = blocker;
    cell->OnClickThis();
    EXPECT_FALSE(blocker->activeSelf());
}

TEST(MessageLog, KeepsTheNewestThreeLinesAndLinesExpire) {
    UITestScene s;
    // The path "." points the Text field at the line's own object, which carries the text itself.
    s.WriteTemplate("UI/Parts/MessageLogItem",
                    R"({"name": "Line", "components": [{"type": "Text"}, {"type": "MessageLogItemCtrl", "Text": "."}]})");
    eng::GameObject* container = eng::GameObject::Create("Log", s.root->transform());
    s.ui->MessageLogContainer = container;
    // Skips children that are being destroyed: no frame is stepped between the messages, so a line
    // that was pushed out may still hang under the container.
    auto texts = [&] {
        std::vector<std::string> out;
        for (eng::Transform* t : container->transform()->children())
            if (!t->gameObject()->IsDestroying()) out.push_back(t->gameObject()->GetComponent<eng::Text>()->text);
        return out;
    };
    s.ui->ShowMessageLog("one", eng::Color::White(), false);
    s.ui->ShowMessageLog("two", eng::Color::White(), false);
    s.ui->ShowMessageLog("three", eng::Color::White(), false);
    // The only call with true as its last argument, and its line stands first. "two" and "three"
    // keep their order behind it, and "one" is dropped to hold the limit of three.
    s.ui->ShowMessageLog("GAS GAS GAS!", eng::Color(1, 0, 0, 1), true);
    EXPECT_EQ(texts(), (std::vector<std::string>{"GAS GAS GAS!", "two", "three"})) << "the oldest made room";
    EXPECT_EQ(container->transform()->GetChild(0)->gameObject()->GetComponent<eng::Text>()->color, eng::Color(1, 0, 0, 1));

    auto* tutorial = s.root->AddComponent<TutorialController>();
    tutorial->isTutorialPlaying = true;
    s.ui->ShowMessageLog("hidden", eng::Color::White(), false);
    EXPECT_EQ(s.ui->messageLogCount(), 3u) << "nothing during a tutorial";
    // Lifted before the wait, so the lines expire under normal conditions.
    tutorial->isTutorialPlaying = false;

    // Uses the lifetime set in the UI and a little more, so the test keeps working when that value
    // is changed.
    UITestScene::StepSeconds(s.ui->messageLogLifetime + 0.1f);
    EXPECT_EQ(s.ui->messageLogCount(), 0u) << "lines expire";
    EXPECT_EQ(container->transform()->childCount(), 0);
}

TEST(Decorations, RotateOnGameTime) {
    UITestScene s;
    eng::GameObject* go = eng::GameObject::Create("Wheel", s.root->transform());
    // Keeps the default speed, which the checks expect to be 50 degrees per second around y. The
    // tolerance of 1 degree allows for the frame steps.
    go->AddComponent<RotateConstant>();
    UITestScene::StepSeconds(1.0f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 50.0f, 1.0f);
    // Unlike the countdown, which runs through a pause, the rotation must stay where it is when
    // the time scale is 0.
    eng::Time::SetTimeScale(0.0f);
    UITestScene::StepSeconds(1.0f);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 50.0f, 1.0f) << "still while game time stands";
}
