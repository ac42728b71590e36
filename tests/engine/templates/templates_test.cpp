/*
 * Loads JSON templates into a headless scene and checks the objects, the copies and the error
 * texts that come out. The small component classes at the top publish field tables, and a template
 * names a component by its registered type and fills it through its table. Handles are written as
 * node paths and bound before Awake runs, so the components record what they could see at that
 * moment. Failures arrive in two ways: Validate and InstantiateJson fill a list of errors, while
 * Instantiate by path returns null and writes a log line, which the fixture catches. Asset roots,
 * cached templates and resource names are shared static state, so SetUp resets them before each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

using namespace eng;

namespace {

enum class LiftMode { Idle, Run };

// A plain struct rather than a component: it only appears as an element of the lift's wheels list.
// Having its own table lets an error point inside the list, as in 'TestLift.wheels[0].radius'.
struct WheelData {
    float radius = 0.3f;
    std::string name;
    static const FieldTable& Fields() {
        // Built once, on the first call, and shared afterwards. Range applies to the Add just
        // before it, so radius must lie in 0.01 to 5 and a radius of 0 is refused, while name has
        // no limit.
        static const FieldTable t =
            FieldsOf<WheelData>().Add("radius", &WheelData::radius).Range(0.01, 5).Add("name", &WheelData::name);
        return t;
    }
};

class TestMarker : public Component {
public:
    int id = 0;
    // Kept out of the table, so neither a template nor a copy carries it over. It counts the Awake
    // calls of this one instance.
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
    static const FieldTable& Fields() {
        static const FieldTable t = FieldsOf<TestMarker>().Add("id", &TestMarker::id);
        return t;
    }
};

// Exists to be a base class with a table of its own. TestLift lists only its own members and takes
// baseValue in through Base<TestBase>().
class TestBase : public Component {
public:
    int baseValue = 1;
    static const FieldTable& Fields() {
        static const FieldTable t = FieldsOf<TestBase>().Add("baseValue", &TestBase::baseValue);
        return t;
    }
};

// Holds members of many kinds so that one template can exercise them together: numbers, vectors,
// an enum, handles, named resources and lists. A new field kind needs a member here, a table
// entry, a value in the TestLift template and a check in the first test.
class TestLift : public TestBase {
public:
    float speed = 2.0f;
    bool on = false;
    std::string label;
    glm::vec2 offset{0};
    glm::vec3 size{1};
    glm::vec4 tint{1};
    LiftMode mode = LiftMode::Idle;
    // In JSON a handle is a node path such as "Deck/Marker", with "." accepted as a path too. A
    // handle to a component also needs that component on the node it reaches, or the load fails.
    Handle<Transform> platform;
    Handle<GameObject> target;
    Handle<TestMarker> marker;
    // Ordinary strings in memory; only their table entries tell them apart. Those entries let the
    // loader check the names, so an unknown sprite or template path is a load error rather than a
    // surprise later.
    std::string sound, icon, spawn;
    std::vector<int> ints;
    std::vector<Handle<Transform>> points;
    std::vector<WheelData> wheels;

    // What Awake could see: every field must already be bound.
    bool platformBoundAtAwake = false;
    // Three outcomes can be told apart: -1 if the handle was still empty at Awake, 0 if the marker
    // was bound but its fields were not yet read, and the template's id if both were done.
    int markerIdAtAwake = -1;
    void Awake() override {
        // Must be recorded here. A check after Instantiate returns could not tell a handle bound
        // before Awake from one bound after it.
        platformBoundAtAwake = platform.IsAlive();
        markerIdAtAwake = marker ? marker->id : -1;
    }

    static const FieldTable& Fields() {
        // Modifiers act on the entry before them: Range(0, 20) limits speed, so 99 is refused, and
        // Required() makes a missing or empty platform an error. The other fields may be left out
        // and then keep their member defaults. The strings are the keys used in JSON and in error
        // messages, so renaming one breaks the test data.
        static const FieldTable t = FieldsOf<TestLift>()
                                        .Base<TestBase>()
                                        .Add("speed", &TestLift::speed).Range(0, 20)
                                        .Add("on", &TestLift::on)
                                        .Add("label", &TestLift::label)
                                        .Add("offset", &TestLift::offset)
                                        .Add("size", &TestLift::size)
                                        .Add("tint", &TestLift::tint)
                                        .Enum("mode", &TestLift::mode, {{"Idle", LiftMode::Idle}, {"Run", LiftMode::Run}})
                                        .Add("platform", &TestLift::platform).Required()
                                        .Add("target", &TestLift::target)
                                        .Add("marker", &TestLift::marker)
                                        .Sound("sound", &TestLift::sound)
                                        .Sprite("icon", &TestLift::icon)
                                        .Template("spawn", &TestLift::spawn)
                                        .Add("ints", &TestLift::ints)
                                        .Add("points", &TestLift::points)
                                        .Add("wheels", &TestLift::wheels);
        return t;
    }
};

// Registers under the bare class name, which is what "type" holds in a template. The name with its
// namespace, "eng::TestLift", is not known to the registry.
PARKHAVEN_COMPONENT(TestMarker);
PARKHAVEN_COMPONENT(TestBase);
PARKHAVEN_COMPONENT(TestLift);

struct TemplatesTest : testing::Test {
    std::vector<std::string> logged;
    int sink = 0;
    void SetUp() override {
        Engine::Init({});
        Assets::SetRoot(PARKHAVEN_TEST_ASSETS "/templates");
        // The overlay test points the root at a missing folder, adds an overlay and restores
        // neither, so the tests after it depend on this reset.
        Assets::ClearOverlayRoots();
        Templates::ClearCache();
        ResourceNames::Clear(NameKind::Sprite);
        ResourceNames::Clear(NameKind::Sound);
        // The sink gets a view of the line, and emplace_back makes a string of its own from it.
        // The lambda holds this fixture's address, so it must not outlive the fixture.
        sink = Log::AddSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
    }
    void TearDown() override {
        // Needed before the fixture is destroyed, since a later log line would otherwise write
        // into a dead vector. Removing it ahead of Shutdown also keeps shutdown messages out of
        // the list.
        Log::RemoveSink(sink);
        Engine::Shutdown();
    }
    // Matches any part of a line, so the tests do not depend on what the logger puts around the
    // message.
    bool Logged(std::string_view text) const {
        for (auto& l : logged)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TemplatesTest, InstantiatesEveryFieldKindAndBindsBeforeAwake) {
    GameObject* root = Templates::Instantiate("Prefabs/TestLift");
    // A failed load by path explains itself only in the log, so the first caught line is printed
    // as the reason. The assert also stops the test before root is used.
    ASSERT_NE(root, nullptr) << (logged.empty() ? "" : logged.front());
    EXPECT_EQ(root->name, "Lift");
    EXPECT_EQ(root->tag, "Machine");
    EXPECT_EQ(root->layer, 3);
    EXPECT_EQ(root->transform()->localPosition, glm::vec3(1, 2, 3));
    EXPECT_NEAR(root->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform()->localScale, glm::vec3(2));

    auto* lift = root->GetComponent<TestLift>();
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->baseValue, 7) << "base table fields are inherited";
    EXPECT_FLOAT_EQ(lift->speed, 3.5f);
    EXPECT_TRUE(lift->on);
    EXPECT_EQ(lift->label, "Deck lift");
    EXPECT_EQ(lift->offset, glm::vec2(1, 2));
    EXPECT_EQ(lift->size, glm::vec3(1, 2, 3));
    EXPECT_NEAR(lift->tint.r, 1.0f, 1e-6f);
    // Colour channels come from 8-bit steps: 128 / 255 is about 0.50196, which a comparison with
    // 0.5 at this tolerance would reject.
    EXPECT_NEAR(lift->tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(lift->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(lift->mode, LiftMode::Run);
    Transform* deck = root->transform()->Find("Deck");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(lift->platform.Get(), deck);
    EXPECT_EQ(lift->target.Get(), root);
    // The marker's object is inactive in the template. Finding it by path and binding handles to
    // it must work all the same.
    GameObject* markerObj = root->transform()->Find("Deck/Marker")->gameObject();
    EXPECT_EQ(lift->marker.Get(), markerObj->GetComponent<TestMarker>());
    EXPECT_FALSE(markerObj->activeSelf());
    EXPECT_EQ(lift->spawn, "Prefabs/TestMarker");
    EXPECT_EQ(lift->ints, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(lift->points.size(), 2u);
    EXPECT_EQ(lift->points[1].Get(), markerObj->transform());
    ASSERT_EQ(lift->wheels.size(), 2u);
    EXPECT_FLOAT_EQ(lift->wheels[0].radius, 0.5f);
    EXPECT_FLOAT_EQ(lift->wheels[1].radius, 0.3f) << "a missing field keeps the member's default";
    EXPECT_EQ(lift->wheels[1].name, "back");

    EXPECT_TRUE(lift->platformBoundAtAwake);
    EXPECT_EQ(lift->markerIdAtAwake, 42) << "the marker's own fields are read before any Awake";
    EXPECT_EQ(markerObj->GetComponent<TestMarker>()->awakeCount, 0) << "inactive objects are not awoken";

    // Nested template: overrides on its root, its own children kept.
    Transform* spare = root->transform()->Find("Spare");
    // Spare comes from another template placed inside this one. Its position is set by the outer
    // document, while its child Dot comes from the inner one.
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->localPosition, glm::vec3(5, 0, 0));
    EXPECT_NE(spare->Find("Dot"), nullptr);
    ASSERT_EQ(spare->gameObject()->GetComponents<TestMarker>().size(), 1u) << "override, not a second component";
    EXPECT_EQ(spare->gameObject()->GetComponent<TestMarker>()->id, 9);
    // Spare is active, so its marker wakes exactly once even though it was built as part of a
    // larger tree.
    EXPECT_EQ(spare->gameObject()->GetComponent<TestMarker>()->awakeCount, 1);
}

// Places the same template twice under one panel. The override on First/Dot gives id 5 while
// Second/Dot still reads 2, so an override must change the instance and not the shared source.
TEST_F(TemplatesTest, NestedTemplatesAreComposedWithOverrides) {
    GameObject* panel = Templates::Instantiate("Prefabs/TestPanel");
    ASSERT_NE(panel, nullptr);
    Transform* first = panel->transform()->Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->GetComponent<TestMarker>()->id, 1) << "not overridden";
    EXPECT_EQ(first->Find("Dot")->gameObject()->GetComponent<TestMarker>()->id, 5);
    EXPECT_NE(first->Find("Extra"), nullptr);
    Transform* second = panel->transform()->Find("Second");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(second->Find("Dot")->gameObject()->GetComponent<TestMarker>()->id, 2) << "each instance is its own copy";
    EXPECT_EQ(second->gameObject()->GetComponent<TestMarker>()->awakeCount, 0);

    struct Case {
        const char* json;
        const char* expect;
    };
    // Overrides that must fail: a path with no node, a node without the named component, a field
    // the component does not have, and overrides on a node that names no template. In the third,
    // the error path is 'P/M/Dot' because the nested node was renamed to M.
    const Case bad[] = {
        {R"({"name":"P","children":[{"template":"Prefabs/TestMarker","overrides":[{"path":"Nope","type":"TestMarker"}]}]})",
         "overrides[0]: no node at path 'Nope'"},
        {R"({"name":"P","children":[{"template":"Prefabs/TestMarker","overrides":[{"path":"Dot","type":"TestLift"}]}]})",
         "overrides[0]: node 'Dot' has no TestLift"},
        {R"({"name":"P","children":[{"template":"Prefabs/TestMarker","name":"M","overrides":[{"path":"Dot","type":"TestMarker","idd":3}]}]})",
         "p.json: node 'P/M/Dot': TestMarker.idd: unknown field"},
        {R"({"name":"P","overrides":[]})", "overrides: only a nested template node has them"},
    };
    for (const Case& c : bad) {
        std::vector<std::string> errors;
        EXPECT_EQ(Templates::InstantiateJson(Json::parse(c.json), "p.json", nullptr, &errors), nullptr);
        // Exactly one error each: a bad override must not set off further messages about the same
        // node.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    }
}

// Compares two serialized documents with each other rather than with the file, so key order and
// number format on disk do not matter. Whatever Serialize writes, InstantiateJson must accept.
TEST_F(TemplatesTest, SerializeThenInstantiateGivesTheSameDocument) {
    GameObject* root = Templates::Instantiate("Prefabs/TestLift");
    ASSERT_NE(root, nullptr);
    Json first = Templates::Serialize(root);
    std::vector<std::string> errors;
    GameObject* again = Templates::InstantiateJson(first, "roundtrip", nullptr, &errors);
    ASSERT_NE(again, nullptr) << (errors.empty() ? "" : errors.front());
    Json second = Templates::Serialize(again);
    EXPECT_EQ(first.dump(), second.dump());
    EXPECT_EQ(first["components"][0]["mode"], "Run") << "named enums are written by name";
    EXPECT_EQ(first["components"][0]["marker"], "Deck/Marker");
    // Both trees are alive here and both have a Deck. The second lift must point at its own, not
    // at the one in the tree it was written from.
    EXPECT_EQ(again->GetComponent<TestLift>()->platform.Get(), again->transform()->Find("Deck"));
}

// Each broken document must fail as a whole, leave nothing behind, and say
// where: file, node path, component and field.
TEST_F(TemplatesTest, LoadErrorsNameFileNodeAndField) {
    struct Case {
        const char* json;
        std::vector<std::string> expect;
    };
    // Each case pairs a broken document with fragments its errors must contain. Lift cases aimed
    // at another field set platform to "." because that field is required, and leaving it out
    // would add an error of its own.
    const Case cases[] = {
        {R"({"name":"A","components":[{"type":"Nope"}]})", {"doc.json: node 'A': ", "unknown component 'Nope'"}},
        {R"({"name":"A","children":[{"name":"B","components":[{"type":"TestMarker","idd":1}]}]})",
         {"node 'A/B'", "TestMarker.idd: unknown field"}},
        {R"({"name":"A","components":[{"type":"TestMarker","id":"seven"}]})", {"TestMarker.id: expected int"}},
        {R"({"name":"A","components":[{"type":"TestMarker","id":1.5}]})", {"TestMarker.id: expected int"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":"Missing/Path"}]})",
         {"node 'A'", "TestLift.platform: no node at path 'Missing/Path'"}},
        {R"({"name":"A","components":[{"type":"TestLift"}]})", {"TestLift.platform: required field is missing"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":""}]})", {"TestLift.platform: required value is empty"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":".","marker":"."}]})",
         {"TestLift.marker: node '.' has no TestMarker"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":".","speed":99}]})", {"TestLift.speed: value 99"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":".","size":[1,2]}]})",
         {"TestLift.size: expected 3 numbers, got 2"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":".","mode":"Fly"}]})",
         {"TestLift.mode: unknown value 'Fly'"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":".","points":[".","Nowhere"]}]})",
         {"TestLift.points[1]: no node at path 'Nowhere'"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":".","wheels":[{"radius":0}]}]})",
         {"TestLift.wheels[0].radius: value 0"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":".","spawn":"Prefabs/Gone"}]})",
         {"TestLift.spawn: unknown template 'Prefabs/Gone'"}},
        {R"({"name":"A","components":[{"type":"TestLift","platform":".","icon":"no_such_sprite"}]})",
         {"TestLift.icon: unknown sprite 'no_such_sprite'"}},
        {R"({"name":"A","children":[{"template":"Prefabs/Gone","name":"G"}]})",
         {"node 'A/G'", "template 'Prefabs/Gone' not found"}},
        {R"({"name":"A","transform":{"position":[0,0,0],"spin":[1,1,1]}})", {"transform.spin: unknown field"}},
        {R"({"name":"A","colour":1})", {"unknown key 'colour'"}},
        {R"({"name":"A","layer":40})", {"layer: expected an int from 0 to 31"}},
    };
    // Gives the sprite list one known name, so 'no_such_sprite' is judged against a list that is
    // not empty.
    ResourceNames::Add(NameKind::Sprite, "lift_icon");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Taken afresh for every case, before the load. Equal counts afterwards mean that nodes
        // built before the error was found are gone again.
        size_t live = ObjectDB::LiveCount();
        std::vector<std::string> errors;
        GameObject* go = Templates::InstantiateJson(Json::parse(c.json), "doc.json", nullptr, &errors);
        EXPECT_EQ(go, nullptr);
        EXPECT_EQ(ObjectDB::LiveCount(), live) << "a failed load leaves nothing in the scene";
        ASSERT_FALSE(errors.empty());
        // The errors are joined so that the wanted fragments may come from different messages and
        // in any order.
        std::string all;
        for (auto& e : errors) all += e + "\n";
        for (auto& want : c.expect) EXPECT_NE(all.find(want), std::string::npos) << "want '" << want << "' in:\n" << all;
        EXPECT_NE(all.find("doc.json: node '"), std::string::npos) << all;
    }
}

TEST_F(TemplatesTest, BadFieldPathInFileFailsWithFileNodeAndField) {
    std::vector<std::string> errors;
    // Checks the same bad file along both routes. Validate hands back the full message, compared
    // here word for word; Instantiate below returns null and puts that message in the log.
    EXPECT_FALSE(Templates::Validate("Broken/BadPath", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Broken/BadPath.json: node 'Lift': TestLift.platform: no node at path 'Dekc'");

    EXPECT_EQ(Templates::Instantiate("Broken/BadPath"), nullptr);
    EXPECT_TRUE(Logged("Broken/BadPath.json: node 'Lift': TestLift.platform"));
}

// Covers a file that is absent, one that does not parse, and a path that climbs out of the asset
// root. None of them may throw: the caller sees null.
TEST_F(TemplatesTest, MissingOrUnparsableTemplateYieldsNothingAndALogLine) {
    EXPECT_EQ(Templates::Instantiate("Prefabs/DoesNotExist"), nullptr);
    EXPECT_TRUE(Logged("Template not found: Prefabs/DoesNotExist"));
    EXPECT_EQ(Templates::Instantiate("Broken/NotJson"), nullptr);
    EXPECT_TRUE(Logged("Broken/NotJson.json: "));
    // A number no double holds is a load error like bad syntax, not a crash.
    EXPECT_EQ(Templates::Instantiate("Broken/NumberOutOfRange"), nullptr);
    EXPECT_TRUE(Logged("Broken/NumberOutOfRange.json: "));
    EXPECT_EQ(Templates::Instantiate("../outside"), nullptr);
}

TEST_F(TemplatesTest, ANewAssetRootIsReadAfreshNotFromTheCache) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs at the same time from writing to each
    // other's files.
    const fs::path dir = fs::temp_directory_path() / ("parkhaven_roots_" + std::to_string(::getpid()));
    for (const char* side : {"a", "b"}) {
        fs::create_directories(dir / side / "UI");
        // The two raw strings close around the name, giving {"name": "a"} for the first folder.
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything reads it.
        std::ofstream(dir / side / "UI" / "Window.json") << R"({"name": ")" << side << R"("})";
    }
    // Changes the root and then loads the same relative path, so a cache keyed by path alone would
    // return the name from the earlier root. A failed load gives "(none)", which matches neither
    // folder.
    auto nameUnder = [&](const char* side) {
        Assets::SetRoot((dir / side).string());
        GameObject* go = Templates::Instantiate("UI/Window");
        return go ? go->name : std::string("(none)");
    };
    EXPECT_EQ(nameUnder("a"), "a");
    EXPECT_EQ(nameUnder("b"), "b") << "the same path under another root is another file";
    // Going back to the first root checks that the second load did not leave its own document
    // behind under this path.
    EXPECT_EQ(nameUnder("a"), "a");
    fs::remove_all(dir);
}

TEST_F(TemplatesTest, SelfIncludingTemplateIsAnErrorNotARecursion) {
    std::vector<std::string> errors;
    EXPECT_FALSE(Templates::Validate("Broken/Self", errors));
    // One error in all: the loader stops at the first repeat instead of reporting it at each
    // level.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Broken/Self.json: node 'Self/GameObject': template 'Broken/Self' includes itself");
}

TEST_F(TemplatesTest, ValidateRunsNoLifeCycle) {
    std::vector<std::string> errors;
    // Validating must not leave objects in the scene, so the live count is compared before and
    // after, as for failed loads.
    size_t live = ObjectDB::LiveCount();
    EXPECT_TRUE(Templates::Validate("Prefabs/TestMarker", errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(ObjectDB::LiveCount(), live);
}

// Copies a live object instead of a template. The members are changed after loading, so a copy
// made from the template file would show the old values.
TEST_F(TemplatesTest, CopyOfALiveObjectRemapsInternalHandlesAndKeepsOuterOnes) {
    // Serves twice: as the target of a handle that leads out of the tree, and as the parent of the
    // copy. Being an ancestor of the copy does not make it part of the copied tree, so the handle
    // must stay as it is.
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = Templates::Instantiate("Prefabs/TestLift");
    ASSERT_NE(root, nullptr);
    auto* lift = root->GetComponent<TestLift>();
    lift->target = Handle<GameObject>(outside);
    lift->speed = 9.0f;
    lift->wheels[1].name = "changed";
    lift->SetEnabled(false);

    GameObject* copy = Templates::Instantiate(root, outside->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), outside->transform());
    // The local position is carried over unchanged under the new parent.
    EXPECT_EQ(copy->transform()->localPosition, glm::vec3(1, 2, 3));
    auto* c = copy->GetComponent<TestLift>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, lift);
    EXPECT_FALSE(c->enabled());
    EXPECT_FLOAT_EQ(c->speed, 9.0f);
    EXPECT_EQ(c->wheels[1].name, "changed");
    EXPECT_EQ(c->platform.Get(), copy->transform()->Find("Deck")) << "handles into the copied tree follow the copy";
    EXPECT_EQ(c->points[1].Get(), copy->transform()->Find("Deck/Marker"));
    EXPECT_EQ(c->marker->id, 42);
    EXPECT_NE(c->marker.Get(), lift->marker.Get());
    EXPECT_EQ(c->target.Get(), outside) << "handles outside the tree are kept";
    EXPECT_FALSE(copy->transform()->Find("Deck/Marker")->gameObject()->activeSelf());
    // The source marker has already woken once. A copy that took over the counter and then woke
    // would show 2.
    EXPECT_EQ(copy->transform()->Find("Spare")->gameObject()->GetComponent<TestMarker>()->awakeCount, 1);
}

// Registering the same pair of name and class again succeeds, but a second class cannot take over
// a name, since templates find their component by that name alone.
TEST_F(TemplatesTest, ComponentRegistryRejectsANameTakenByAnotherClass) {
    EXPECT_TRUE(ComponentRegistry::Register<TestMarker>("TestMarker")) << "same class again is fine";
    EXPECT_FALSE(ComponentRegistry::Register<TestBase>("TestMarker"));
    EXPECT_EQ(ComponentRegistry::Find("eng::TestLift"), nullptr);
    EXPECT_NE(ComponentRegistry::Find<TestLift>(), nullptr);
}

// Every template in the test data folder must load; the walk itself must see
// the template folders only.
TEST_F(TemplatesTest, EveryTestTemplateLoads) {
    std::vector<std::string> list = Templates::List();
    // The order counts in this comparison. Broken and Data lie under the same root yet are not
    // listed, though their files can be read by path. A new template in a listed folder must be
    // added here.
    EXPECT_EQ(list, (std::vector<std::string>{"Prefabs/TestLift", "Prefabs/TestMarker", "Prefabs/TestPanel", "UI/TestWindow"}));
    for (const std::string& path : list) {
        std::vector<std::string> errors;
        EXPECT_TRUE(Templates::Validate(path, errors)) << path << ": " << (errors.empty() ? "" : errors.front());
    }
}

// Paths are relative to a root. A path that steps up with ".." or starts at the file system root
// gives an empty optional, the same answer as a missing file.
TEST_F(TemplatesTest, AssetsReadTextFromRootThenOverlayAndRefuseEscapes) {
    EXPECT_EQ(Assets::ReadText("Data/hello.txt"), std::optional<std::string>("hello\n"));
    EXPECT_FALSE(Assets::ReadText("Data/missing.txt").has_value());
    EXPECT_FALSE(Assets::ReadText("../assets/Data/hello.txt").has_value());
    EXPECT_FALSE(Assets::ReadText("/etc/hostname").has_value());

    // The overlay is searched after the main root.
    Assets::SetRoot("/nonexistent-root");
    // The main root now leads nowhere, so whatever is found below can only come from the overlay.
    // Templates look through the same roots as plain text reads.
    Assets::AddOverlayRoot(PARKHAVEN_TEST_ASSETS "/templates");
    EXPECT_TRUE(Assets::ReadText("Data/hello.txt").has_value());
    EXPECT_TRUE(Templates::Exists("Prefabs/TestMarker"));
}

// The operation is taken by value, so the coroutine shares ownership while it is suspended. The
// two pointers are not owned: what they point to must live until the routine has finished.
Routine ReadLater(std::shared_ptr<TextReadOperation> op, std::optional<std::string>* out, int* resumedAtFrame) {
    co_await op;
    *out = op->text;
    *resumedAtFrame = int(Time::frameCount());
}

TEST_F(TemplatesTest, AsyncReadCompletesOnTheNextFrame) {
    auto op = Assets::ReadTextAsync("Data/hello.txt");
    EXPECT_FALSE(op->isDone);
    std::optional<std::string> text;
    int frame = -1;
    int startFrame = int(Time::frameCount());
    // Routines run on a component, so the test needs an object to host one; which component it is
    // does not matter.
    GameObject* host = GameObject::Create("Host");
    auto* comp = host->AddComponent<TestMarker>();
    comp->StartRoutine(ReadLater(op, &text, &frame));
    // Still -1, so the routine has stopped at co_await instead of running through when it was
    // started.
    EXPECT_EQ(frame, -1);
    // Two steps leave room for the read to finish in one and the routine to resume in the next.
    Engine::Step();
    Engine::Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(text, std::optional<std::string>("hello\n"));
    EXPECT_GT(frame, startFrame);

    auto missing = Assets::ReadTextAsync("Data/none.txt");
    Engine::Step();
    // A missing file also ends as done, with no text. Callers must therefore test text, not
    // isDone, to know whether the read worked.
    EXPECT_TRUE(missing->isDone);
    EXPECT_FALSE(missing->text.has_value());
}

} // namespace
