// Every button of every window template names an operation its window (or
// its named target) really has: a misspelt or removed action would make the
// button do nothing at all, silently.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/invoke.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"
#include "ui/ClosableWindowCtrl.h"
#include "ui/WindowButtonCtrl.h"
#include "vehicle/HoldButtonCtrl.h"

namespace {

// A null component, or one whose GetInvokeTable returns null, counts as lacking the action.
// Callers can therefore pass the result of a component lookup on unchecked.
bool Has(const eng::Component* c, const std::string& action) {
    const eng::InvokeTable* table = c ? c->GetInvokeTable() : nullptr;
    return table && table->Find(action);
}

// Walks up from the object and puts each name in front, stopping before root, so a button "Close"
// in "Panel" gives "/Panel/Close". For root itself the result is empty.
std::string PathOf(const eng::GameObject* obj, const eng::GameObject* root) {
    std::string path;
    for (const eng::Transform* t = obj->transform(); t && t->gameObject() != root; t = t->parent())
        path = "/" + t->gameObject()->name + path;
    return path;
}

} // namespace

TEST(ButtonActions, EveryWindowButtonNamesAnOperationOfItsWindow) {
    eng::Engine::Init({});
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    eng::Assets::ClearOverlayRoots();
    eng::Assets::AddOverlayRoot(PARKHAVEN_GEN_ASSETS);
    eng::Templates::ClearCache();
    // Built under an inactive holder: no life-cycle callback runs.
    eng::GameObject* holder = eng::GameObject::Create("Holder");
    holder->SetActive(false);

    std::vector<std::string> broken;
    int windows = 0, buttons = 0;
    for (const std::string& path : eng::Templates::List()) {
        // rfind with position 0 is a starts-with test: only paths under UI/ are taken, and those
        // under UI/Parts/ are left out.
        if (path.rfind("UI/", 0) != 0 || path.rfind("UI/Parts/", 0) == 0) continue;
        eng::GameObject* root = eng::Templates::Instantiate(path, holder->transform());
        ASSERT_NE(root, nullptr) << path;
        if (root->GetComponent<ClosableWindowCtrl>()) ++windows;
        for (auto* b : root->GetComponentsInChildren<WindowButtonCtrl>(true)) {
            ++buttons;
            bool ok = false;
            // Three cases in order: a service name, then a target object, then the nearest
            // enclosing window. A button with both service and target is judged by the service
            // alone.
            if (!b->service.empty()) {
                // A class-wide service: its class's operations.
                const eng::ComponentInfo* info = eng::ComponentRegistry::Find(b->service);
                // The invoke table is reached through a virtual method, so an instance is needed
                // to ask for it. An unknown service name leaves probe null and the button is
                // reported.
                std::unique_ptr<eng::Component> probe = info ? info->create() : nullptr;
                ok = probe && Has(probe.get(), b->action);
            } else if (eng::GameObject* target = b->target.Get()) {
                // One component of the target that knows the action is enough.
                for (auto& c : target->components()) ok = ok || Has(c.get(), b->action);
            } else {
                ok = Has(b->GetComponentInParent<ClosableWindowCtrl>(), b->action);
            }
            if (!ok) broken.push_back(path + PathOf(b->gameObject(), root) + ": '" + b->action + "'");
        }
        for (auto* h : root->GetComponentsInChildren<HoldButtonCtrl>(true)) {
            ++buttons;
            auto* window = h->GetComponentInParent<ClosableWindowCtrl>();
            // Each of the two actions is optional, so an empty one is skipped. If both are wrong,
            // one button adds two entries.
            for (const std::string* a : {&h->pressAction, &h->releaseAction})
                if (!a->empty() && !Has(window, *a))
                    broken.push_back(path + PathOf(h->gameObject(), root) + ": '" + *a + "'");
        }
        eng::GameObject::DestroyImmediate(root);
    }
    std::string all;
    for (auto& b : broken) all += "  " + b + "\n";
    EXPECT_TRUE(broken.empty()) << broken.size() << " buttons name an operation nobody has:\n" << all;
    // With no templates found, broken would be empty too and the test would pass without checking
    // anything. These lower bounds prevent that.
    EXPECT_GT(windows, 50) << "the window templates were found";
    EXPECT_GT(buttons, 200);
    eng::Engine::Shutdown();
}
