// The kingdom map: row order and colours, the new-kingdom sequence, and the
// location rows' names.
#include "VillageFixture.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/UIController.h"
#include "vehicle/LocationItemCtrl.h"
#include "vehicle/MapItemCtrl.h"
#include "vehicle/MapsWindowCtrl.h"

namespace {
// The rows in list order, without inactive children. It is empty when there is no map or no list,
// so callers check the size before indexing.
std::vector<MapItemCtrl*> Rows() {
    std::vector<MapItemCtrl*> rows;
    DataListComponentCtrl* list = MapsWindowCtrl::instance ? MapsWindowCtrl::instance->DataList.Get() : nullptr;
    if (!list) return rows;
    for (int i = 0; i < list->transform()->childCount(); ++i)
        if (auto* row = list->transform()->GetChild(i)->GetComponent<MapItemCtrl>();
            row && row->gameObject()->activeSelf())
            rows.push_back(row);
    return rows;
}
// The instance may be gone or merely inactive after a close; both count as closed.
bool MapOpen() { return MapsWindowCtrl::instance && MapsWindowCtrl::instance->IsActive(); }
} // namespace

TEST_F(VillageTest, MapListsKingdomsLastFirstWithReachedOnesInColour) {
    SC()->UpdateXP(10);
    UIController::instance->ShowMapsWindow(false);
    eng::Engine::Step();
    ASSERT_TRUE(MapsWindowCtrl::instance);
    const std::vector<int> ids = Items::instance->GetMarketItem(680)->GetItems();
    std::vector<MapItemCtrl*> rows = Rows();
    ASSERT_EQ(rows.size(), ids.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The list is the item order reversed: with six kingdoms row 0 shows the last id and row 5
        // the first.
        const int kingdom = ids[ids.size() - 1 - i];
        EXPECT_EQ(rows[i]->itemId, kingdom);
        // Ten xp complete the first kingdom and open the second, so indices 0 and 1 are in colour,
        // which are the bottom two rows.
        const bool reached = ids.size() - 1 - i <= 1; // xp 10: the first two
        EXPECT_EQ(rows[i]->isGray(), !reached);
        EXPECT_EQ(rows[i]->Path->activeSelf(), reached);
    }
    MapsWindowCtrl::instance->Close();
    // Closing takes a moment, so the window is checked a second after the request.
    StepSeconds(1.0f);
    EXPECT_FALSE(MapOpen());
}

TEST_F(VillageTest, NewKingdomSequenceIgnoresClosesAndEndsByItself) {
    SC()->UpdateXP(10);
    UIController::instance->ShowMapsWindow(true);
    eng::Engine::Step();
    // A handle and not a raw pointer, because the window closes by itself and the last check has
    // to cope with it being gone.
    eng::Handle<MapsWindowCtrl> maps = MapsWindowCtrl::instance;
    ASSERT_TRUE(maps);
    std::vector<MapItemCtrl*> rows = Rows();
    ASSERT_GE(rows.size(), 4u);
    // Second from the end, because the list runs last kingdom first and the second kingdom is the
    // new one.
    MapItemCtrl* revealed = rows[rows.size() - 1 - 1];
    EXPECT_EQ(revealed->itemId, 852);
    EXPECT_TRUE(revealed->isGray()) << "grey while its road is drawn";
    // Asked for while the sequence runs, and expected to have no effect: the window is still
    // active half a second later.
    maps->Close();
    StepSeconds(0.5f);
    EXPECT_TRUE(maps->IsActive());
    EXPECT_FALSE(maps->NewMapUnlockedPanel->activeSelf());
    // The waits add up from the opening: the road is still being drawn at 0.5 s, the kingdom is in
    // colour at 2.7 s, the window is still open at 8.7 s and has closed by 10.7 s.
    StepSeconds(2.2f);
    EXPECT_FALSE(revealed->isGray());
    EXPECT_TRUE(maps->NewMapUnlockedPanel->activeSelf());
    StepSeconds(6.0f);
    EXPECT_TRUE(maps->IsActive());
    StepSeconds(2.0f);
    EXPECT_FALSE(maps && maps->IsActive());

    // Reopened plainly: the same rows, no reveal, closes on request.
    UIController::instance->ShowMapsWindow(false);
    eng::Engine::Step();
    ASSERT_TRUE(MapsWindowCtrl::instance->IsActive());
    // The rows are collected again after reopening; from the earlier list only the size is used.
    EXPECT_FALSE(Rows()[rows.size() - 2]->isGray());
    MapsWindowCtrl::instance->Close();
    StepSeconds(1.0f);
    EXPECT_FALSE(MapOpen());
}

// StripPrefix is static, so no engine is needed. "LOC" is shorter than the nine characters of the
// prefix and must give an empty text, not an out-of-range cut; the percent sign passes through
// unchanged.
TEST(MapsLocationRow, NamesShorterThanThePrefixGiveAnEmptyText) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"LOC", ""}, {"LOCATION_", ""}, {"LOCATION_X", "X"}, {"LOCATION_Old%Port", "Old%Port"}};
    for (auto& [name, shown] : cases) EXPECT_EQ(LocationItemCtrl::StripPrefix(name), shown) << name;
}

namespace {
// Vertical extent (screen pixels) of the object at `path` under `root`.
std::pair<float, float> Span(eng::Component* root, const std::string& path) {
    // An empty path means the root itself. If the object or its RectTransform is missing, the span
    // is 0 to 0.
    eng::Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    auto* rt = t ? t->gameObject()->GetComponent<eng::RectTransform>() : nullptr;
    if (!rt) return {0.0f, 0.0f};
    const auto c = rt->GetWorldCorners();
    // Ordered here, so callers can rely on first being the lower value.
    return {std::min(c[0].y, c[2].y), std::max(c[0].y, c[2].y)};
}
bool Inside(std::pair<float, float> inner, std::pair<float, float> outer) {
    // Half a pixel of slack at both ends absorbs rounding: 99.6 to 300 still counts as inside 100
    // to 600.
    return inner.first >= outer.first - 0.5f && inner.second <= outer.second + 0.5f;
}
} // namespace

TEST_F(VillageTest, NewKingdomIsScrolledIntoViewAndTheListScrollsEveryRowIntoView) {
    SC()->UpdateXP(10);
    UIController::instance->ShowMapsWindow(true);
    StepSeconds(0.5f); // the focus step waits 0.1 s
    MapsWindowCtrl* maps = MapsWindowCtrl::instance.Get();
    ASSERT_TRUE(maps && maps->ScrollView);
    eng::ScrollRect* scroll = maps->ScrollView.Get();
    const auto view = Span(scroll, "");
    std::vector<MapItemCtrl*> rows = Rows();
    ASSERT_EQ(rows.size(), 6u);
    MapItemCtrl* revealed = rows[rows.size() - 2];
    ASSERT_EQ(revealed->itemId, 852);
    EXPECT_TRUE(Inside(Span(revealed, "Container"), view)) << "the new kingdom and its name are in view: row "
        << Span(revealed, "Container").first << ".." << Span(revealed, "Container").second << " view " << view.first << ".."
        << view.second;

    // The list is as tall as its rows, so scrolling reaches the first and
    // the last row whole.
    auto* listRect = maps->DataList->GetComponent<eng::RectTransform>();
    float rowsHeight = 0.0f;
    for (MapItemCtrl* r : rows) rowsHeight += r->GetComponent<eng::RectTransform>()->rect().height;
    // At least and not exactly the sum, which leaves room for gaps between the rows. A shorter
    // list would stop scrolling before the outermost rows are whole.
    EXPECT_GE(listRect->rect().height, rowsHeight);

    // The wheel over the list scrolls it towards the top, a row or so per
    // three notches.
    auto* content = listRect;
    const float before = content->anchoredPosition.y;
    eng::PointerEventData wheel;
    wheel.scrollDelta = {0.0f, 3.0f};
    // Handed straight to the scroll view, so the result does not depend on where the pointer is.
    scroll->OnScroll(wheel);
    StepSeconds(0.2f);
    // Scrolling towards the top lowers the content's y, so it must have dropped by more than 200.
    EXPECT_LT(content->anchoredPosition.y, before - 200.0f);
    // Lets the new-kingdom sequence, which is still running, finish before the test ends.
    StepSeconds(10.0f);
}
