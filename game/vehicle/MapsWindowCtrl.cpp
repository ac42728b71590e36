/*
 * Lists the kingdoms as map rows and, on request, plays the unlocking of the current one.
 * SetOptions renders the rows first, because UnlockNewMap then looks one of them up in the list.
 * From there two routines run side by side: one scrolls the list to the row, the other times the
 * sound, the panel and the closing. _showingIUnlockFinished ties them to Close, which refuses to
 * act until the sequence has set it.
 */
#include "vehicle/MapsWindowCtrl.h"

#include <algorithm>

#include "core/SceneController.h"
#include "core/SoundController.h"
#include "data/Items.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/DataListComponentCtrl.h"
#include "ui/GameOverlayWindowCtrl.h"
#include "ui/UIController.h"
#include "ui/VillageWindowCtrl.h"
#include "vehicle/MapItemCtrl.h"

eng::Handle<MapsWindowCtrl> MapsWindowCtrl::instance;

std::vector<int> MapsWindowCtrl::RowOrder() {
    std::vector<int> ids;
    if (Items::instance)
        if (const Data::MarketItemData* list = Items::instance->GetMarketItem(680)) ids = list->GetItems();
    std::reverse(ids.begin(), ids.end());
    return ids;
}

void MapsWindowCtrl::SetOptions(ClosableWindowOptionsPtr o) {
    // Registered here, so the handle points to the window that last received options.
    instance = this;
    ClosableWindowCtrl::SetOptions(o);
    _RenderMaps();
    if (eng::GameObject* p = NewMapUnlockedPanel.Get()) p->SetActive(false);
    if (auto maps = std::dynamic_pointer_cast<MapsWindowOptions>(o)) {
        _options = maps;
        if (maps->showingUnlocking) {
            // Lowered before the sequence starts, so that close requests are refused from its
            // first moment.
            _showingIUnlockFinished = false;
            UnlockNewMap();
        }
    }
}

void MapsWindowCtrl::_RenderMaps() {
    auto data = std::make_shared<DataListComponentOptions>();
    data->prefab = UITemplate(MapItem);
    int index = 0;
    for (int id : RowOrder()) {
        auto row = std::make_shared<MapItemOptions>();
        row->id = id;
        row->index = index++;
        data->list.push_back(row);
    }
    if (DataListComponentCtrl* list = DataList.Get()) list->SetData(data);
    if (eng::ScrollRect* scroll = ScrollView.Get()) scroll->SetNormalizedPosition({0.0f, 0.0f});
}

void MapsWindowCtrl::UnlockNewMap() {
    const int k = SceneController::instance ? SceneController::instance->GetCurrentKingdomIndex() : 0;
    DataListComponentCtrl* list = DataList.Get();
    const std::vector<int> rows = RowOrder();
    // Rows run from last kingdom to first, so the index is mirrored: with five kingdoms, index 1
    // is at position 3. Index 5, all complete, gives -1, and no row is animated.
    const int position = int(rows.size()) - 1 - k;
    if (list && position >= 0 && position < int(rows.size()))
        if (auto* row = dynamic_cast<MapItemCtrl*>(list->GetItem(rows[size_t(position)]))) {
            row->UnlockAnimation();
            FocusToItem(row->itemId);
        }
    // Started even when no row was found. In this mode only the sequence raises the flag that lets
    // the window close.
    StopRoutine(_sequence);
    _sequence = StartRoutine(_UnlockSequence());
}

eng::Routine MapsWindowCtrl::_UnlockSequence() {
    co_await eng::WaitForSeconds{2.5f};
    if (SoundController* s = SoundController::instance.Get()) s->PlaySoundEffect("map_unlock");
    if (eng::GameObject* p = NewMapUnlockedPanel.Get()) p->SetActive(true);
    co_await eng::WaitForSeconds{7.0f};
    if (eng::GameObject* p = NewMapUnlockedPanel.Get()) p->SetActive(false);
    // Has to be set before Close, which would otherwise return early and leave the window open.
    _showingIUnlockFinished = true;
    Close();
}

namespace {
// Runs on the UI root's object so closing the map does not stop it.
eng::Routine FocusRoutine(eng::Handle<MapsWindowCtrl> window, int itemId) {
    co_await eng::WaitForSeconds{0.1f};
    // The window can be destroyed during the wait, so everything is looked up from its handle only
    // now.
    MapsWindowCtrl* w = window.Get();
    if (!w) co_return;
    eng::ScrollRect* scroll = w->ScrollView.Get();
    DataListComponentCtrl* list = w->DataList.Get();
    // Leftover scrolling would otherwise carry the list away from the position set below.
    if (scroll) scroll->StopMovement();
    auto* listRect = list ? list->GetComponent<eng::RectTransform>() : nullptr;
    if (!listRect) co_return;
    listRect->Refresh();
    // Stays 0 when the row or the view is missing, and is still applied at the end.
    float y = 0.0f;
    auto* viewRect = scroll ? scroll->GetComponent<eng::RectTransform>() : nullptr;
    auto* row = dynamic_cast<MapItemCtrl*>(list->GetItem(itemId));
    auto* rowRect = row ? row->GetComponent<eng::RectTransform>() : nullptr;
    if (rowRect && viewRect) {
        // The row in the middle of the view, as far as the list reaches: the
        // new kingdom and its label are wholly in view. Corners are in canvas
        // pixels; the offset is in the list's own units.
        const auto v = viewRect->GetWorldCorners();
        const auto l = listRect->GetWorldCorners();
        const auto r = rowRect->GetWorldCorners();
        const float viewHeight = viewRect->rect().height;
        const float pixels = std::abs(v[2].y - v[0].y);
        // Canvas pixels per list unit; falls back to 1 so that a view without height does not
        // cause a division by zero.
        const float unit = viewHeight > 0.0f && pixels > 0.0f ? pixels / viewHeight : 1.0f;
        // Distance from the list's top edge to the row's centre, which is the mean of two opposite
        // corners. With the top at 2000 px, the centre at 800 px and 2 px per unit, it is 600.
        const float fromTop = (std::max(l[0].y, l[2].y) - (r[0].y + r[2].y) * 0.5f) / unit;
        // Held at 0 or above because a list shorter than the view would give std::clamp an upper
        // bound below the lower one.
        const float range = std::max(0.0f, listRect->rect().height - viewHeight);
        // Half a view is subtracted to centre the row: 600 from the top in a view 600 high gives
        // 300. A row only 100 from the top would give -200 and is held at 0, the list's start.
        y = std::clamp(fromTop - viewHeight * 0.5f, 0.0f, range);
    }
    listRect->anchoredPosition = glm::vec2(listRect->anchoredPosition.x, y);
}
} // namespace

void MapsWindowCtrl::FocusToItem(int itemId) {
    UIController* ui = UIController::instance.Get();
    eng::Component* host = ui ? static_cast<eng::Component*>(ui) : this;
    host->StartRoutine(FocusRoutine(eng::Handle<MapsWindowCtrl>(this), itemId));
}

void MapsWindowCtrl::Close() {
    // Applies only to the unlocking mode; a map opened normally closes at once.
    if (_options && _options->showingUnlocking && !_showingIUnlockFinished) return;
    ClosableWindowCtrl::Close();
    if (GameOverlayWindowCtrl* hud = GameOverlayWindowCtrl::instance.Get(); hud && hud->IsActive()) hud->InitUI();
    if (VillageWindowCtrl* v = VillageWindowCtrl::instance.Get(); v && v->IsActive()) v->InitUI();
}

void MapsWindowCtrl::OnDestroy() {
    ClosableWindowCtrl::OnDestroy();
    // A newer window may have registered itself in SetOptions, and its handle must stay.
    if (instance.Get() == this) instance.Reset();
}

const eng::InvokeTable* MapsWindowCtrl::GetInvokeTable() const { return &ClosableWindowCtrl::WindowInvokeTable(); }

const eng::FieldTable& MapsWindowCtrl::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<MapsWindowCtrl>()
        .Base<ClosableWindowCtrl>()
        .Template("MapItem", &MapsWindowCtrl::MapItem)
        .Add("ScrollView", &MapsWindowCtrl::ScrollView)
        .Add("DataList", &MapsWindowCtrl::DataList)
        .Add("NewMapUnlockedPanel", &MapsWindowCtrl::NewMapUnlockedPanel);
    return table;
}

PARKHAVEN_COMPONENT(MapsWindowCtrl);
