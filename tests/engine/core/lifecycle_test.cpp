/*
 * Checks when the engine calls components' life-cycle methods, and how handles, transforms and
 * scene loads behave from frame to frame. The fixture starts the engine for each test and points
 * gCalls at its own list; the recording components append "object.method" texts to it, which the
 * tests compare with an expected sequence. Engine::Step runs one frame, so a test makes a change,
 * looks at what happened at once, then steps and looks at what had been put off. Many tests clear
 * the list between stages so that only the calls of the stage in question are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

using namespace eng;

namespace {
// Points at the running fixture's list, and is null outside SetUp and TearDown, when callbacks go
// unrecorded. Components reach the list through this global because AddComponent creates them
// without arguments.
std::vector<std::string>* gCalls = nullptr;

class Recorder : public Component {
public:
    std::string tagName;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    // Prefixes the object's name, so one shared list shows the order across objects as well as
    // within one.
    void Log(const char* what) {
        if (gCalls) gCalls->push_back(name() + "." + what);
    }
};

// Counts how many objects of the batch exist when Awake runs.
class PeerCounter : public Component {
public:
    // -1 means that Awake has not run, as a count of objects cannot be negative.
    int seenAtAwake = -1;
    void Awake() override { seenAtAwake = int(World::ObjectCount()); }
};

struct EngineFixture : testing::Test {
    std::vector<std::string> calls;
    void SetUp() override {
        Engine::Init({});
        gCalls = &calls;
    }
    void TearDown() override {
        // Cleared before Shutdown, so callbacks made while the engine goes down are not written to
        // the list.
        gCalls = nullptr;
        Engine::Shutdown();
    }
};
} // namespace

TEST_F(EngineFixture, LifeCycleOrderWithinOneFrame) {
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Start is absent here: it waits for the next Step, where it comes just before the first
    // Update.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"})) << "Awake and OnEnable run on AddComponent";
    Engine::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    calls.clear();
    go->SetActive(false);
    go->SetActive(true);
    GameObject::Destroy(go);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"})) << "destroy is deferred";
    Engine::Step();
    // Only the last two entries are compared, so the check does not depend on what else the list
    // holds.
    EXPECT_EQ(calls.back(), "A.OnDestroy");
    EXPECT_EQ(calls[calls.size() - 2], "A.OnDisable");
}

TEST_F(EngineFixture, ConstructionBatchRegistersEverythingBeforeFirstAwake) {
    // Taken as a baseline, so the test does not assume an empty world after Init. With 0 objects
    // before, the counter must see 3.
    size_t before = World::ObjectCount();
    // From here to EndConstruction objects and components are created but their Awake is held
    // back. This lets an Awake look up objects that are created after its own.
    GameObject::BeginConstruction();
    auto* root = GameObject::Create("Root");
    auto* counter = root->AddComponent<PeerCounter>();
    auto* child = GameObject::Create("Child", root->transform());
    child->AddComponent<Recorder>();
    auto* grandchild = GameObject::Create("Grand", child->transform());
    grandchild->AddComponent<Recorder>();
    EXPECT_EQ(counter->seenAtAwake, -1) << "no Awake while the batch is open";
    EXPECT_TRUE(calls.empty());
    GameObject::EndConstruction();
    EXPECT_EQ(counter->seenAtAwake, int(before + 3)) << "all three objects existed at the first Awake";
    // Root is missing from the list because PeerCounter stores a number and logs nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"Child.Awake", "Child.OnEnable", "Grand.Awake", "Grand.OnEnable"}))
        << "parent first, in creation order";
}

TEST_F(EngineFixture, InactiveObjectsAwakeOnFirstActivation) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    // The child is itself active; only its parent is off. Its callbacks therefore depend on the
    // whole chain above it, and switching on the parent alone is enough to wake it.
    auto* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    Engine::Step();
    EXPECT_TRUE(calls.empty()) << "inactive hierarchy gets no callbacks";
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
}

TEST_F(EngineFixture, HandlesToDestroyedAndRecycledObjectsReadAbsent) {
    auto* go = GameObject::Create("X");
    auto* rec = go->AddComponent<Recorder>();
    Handle<GameObject> hg(go);
    Handle<Recorder> hr(rec);
    EXPECT_EQ(hg.Get(), go);
    GameObject::Destroy(go);
    // Destroy only marks the object, so the handle still resolves until Step carries the
    // destruction out.
    EXPECT_TRUE(hg) << "still there until the end of the frame";
    Engine::Step();
    EXPECT_FALSE(hg) << "destroyed object reads as absent";
    EXPECT_FALSE(hr) << "its components too";

    // A pooled object handed to a new user: old handles go stale, the object lives on.
    auto* pooled = GameObject::Create("Pooled");
    Handle<GameObject> firstUser(pooled);
    // Reissue makes the handles taken so far stale without destroying the object, so a previous
    // user of a pooled object cannot reach it through an old handle.
    pooled->Reissue();
    Handle<GameObject> secondUser(pooled);
    EXPECT_FALSE(firstUser);
    EXPECT_EQ(secondUser.Get(), pooled);

    // Slot reuse after destruction does not revive an old handle.
    auto* a = GameObject::Create("A");
    Handle<GameObject> ha(a);
    GameObject::DestroyImmediate(a);
    // Created right after the immediate destruction so that it can take over the freed slot; the
    // old handle must not resolve to the newcomer.
    auto* b = GameObject::Create("B");
    (void)b;
    EXPECT_FALSE(ha);
}

TEST_F(EngineFixture, DestroyingParentDestroysChildrenFirstAndDetaches) {
    auto* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    auto* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    Engine::Step();
    calls.clear();
    Handle<GameObject> hc(child);
    GameObject::Destroy(parent);
    // Destroying the parent hides the child from Find at once, although the child is only
    // destroyed during the next Step.
    EXPECT_EQ(GameObject::Find("C"), nullptr) << "a dying subtree is not found";
    Engine::Step();
    EXPECT_FALSE(hc);
    std::vector<std::string> want{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"};
    // Update/LateUpdate ran earlier in the frame.
    std::vector<std::string> tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, want);
}

TEST_F(EngineFixture, TransformFindAndDeepChildOrder) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* a1 = GameObject::Create("Target", a->transform());
    // Shares the name "Target" with the node below A, so the searches below show which of the two
    // is visited first.
    auto* b = GameObject::Create("Target", root->transform());
    a1->SetActive(false);
    EXPECT_EQ(root->transform()->Find("A/Target"), a1->transform()) << "paths include inactive children";
    EXPECT_EQ(root->transform()->Find("A/Missing"), nullptr);
    EXPECT_EQ(root->transform()->FindDeepChild("Target"), a1->transform()) << "depth first: A's child before B";
    // Moves this node ahead of A among the root's children. The depth-first walk now meets it
    // before it goes down into A.
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->FindDeepChild("Target"), b->transform());
    // An index past the last child gives null instead of failing.
    EXPECT_EQ(root->transform()->GetChild(5), nullptr);
}

TEST_F(EngineFixture, WorldPoseFollowsParent) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", p->transform());
    p->transform()->localPosition = {10, 0, 0};
    p->transform()->SetLocalEulerAngles({0, 90, 0});
    c->transform()->localPosition = {0, 0, 1};
    glm::vec3 w = c->transform()->position();
    // The child's local (0, 0, 1) turns into (1, 0, 0), and adding the parent's (10, 0, 0) gives
    // (11, 0, 0).
    EXPECT_NEAR(w.x, 11.0f, 1e-4f) << "+Z of a parent turned 90 degrees about Y points along +X";
    EXPECT_NEAR(w.z, 0.0f, 1e-4f);
    // With true the world position is kept, so the local position has to change from (0, 0, 1) to
    // about (11, 0, 0) once there is no parent.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->position().x, 11.0f, 1e-4f) << "world position stays";
}

TEST_F(EngineFixture, AsyncSceneLoadWithHeldActivationAndLateHandler) {
    int built = 0;
    // The builder runs when the scene is activated, not when it is registered or loaded. It
    // captures `built` by reference, so it must not run after this test returns.
    SceneManager::Register("Next", [&](Scene&) {
        ++built;
        GameObject::Create("InNext");
    });
    auto* old = GameObject::Create("InOld");
    auto* kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(kept);
    Handle<GameObject> hOld(old), hKept(kept);

    auto op = SceneManager::LoadSceneAsync("Next");
    ASSERT_TRUE(op);
    // Set before the first Step, so the load has no frame in which it could activate.
    op->allowSceneActivation = false;
    // Starts below zero so that a first progress of 0 passes the comparison.
    float last = -1;
    for (int i = 0; i < 20; ++i) {
        Engine::Step();
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f) << "held at 0.9 until activation is allowed";
    EXPECT_EQ(built, 0);
    op->allowSceneActivation = true;
    Engine::Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(built, 1);
    bool fired = false;
    op->OnCompleted([&] { fired = true; });
    EXPECT_TRUE(fired) << "a handler registered after completion still fires";
    // One more frame gives the old scene's objects time to be destroyed before the handles are
    // checked.
    Engine::Step();
    EXPECT_FALSE(hOld);
    EXPECT_TRUE(hKept);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Next");
    // A name that was never registered gives a null operation, so callers have to check the
    // result.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
}

TEST_F(EngineFixture, ComponentAddedInBatchToOlderObjectStillAwakes) {
    auto* older = GameObject::Create("Old");
    GameObject::BeginConstruction();
    // The object itself was complete before the batch opened, so the batch has to track added
    // components and not just new objects.
    older->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    GameObject::EndConstruction();
    EXPECT_EQ(calls, (std::vector<std::string>{"Old.Awake", "Old.OnEnable"}));
}

namespace {
// Steps only in Update; a second kind only in LateUpdate; a third steps in none.
class UpdateOnly : public Component {
public:
    void Update() override {
        if (gCalls) gCalls->push_back(name() + ".Update");
    }
};
class LateOnly : public Component {
public:
    void LateUpdate() override {
        if (gCalls) gCalls->push_back(name() + ".LateUpdate");
    }
};
class Idle : public Component {};
} // namespace

TEST_F(EngineFixture, PassesKeepCreationOrderAndSkipComponentsWithoutAStep) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* c = GameObject::Create("C");
    a->AddComponent<UpdateOnly>();
    b->AddComponent<Idle>();
    b->AddComponent<LateOnly>();
    c->AddComponent<UpdateOnly>();
    c->AddComponent<LateOnly>();
    for (int frame = 0; frame < 3; ++frame) {
        calls.clear();
        Engine::Step();
        // Every Update of the frame comes before the first LateUpdate, and each pass follows
        // creation order. Idle sits on B but shows up in neither.
        EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "C.Update", "B.LateUpdate", "C.LateUpdate"}))
            << "frame " << frame;
    }
    // Switched off and on, destroyed, or added later: the passes follow.
    a->SetActive(false);
    // The destruction itself waits for Step, yet C gets no Update or LateUpdate in that Step, as
    // the expected list shows.
    GameObject::Destroy(c);
    auto* d = GameObject::Create("D");
    d->AddComponent<UpdateOnly>();
    calls.clear();
    Engine::Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"D.Update", "B.LateUpdate"}));
    a->SetActive(true);
    calls.clear();
    Engine::Step();
    // A comes back ahead of D: the order follows creation, not the latest activation.
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Update", "D.Update", "B.LateUpdate"}));
}
