/*
 * Checks that the templates the game opens by name exist and are valid, and that the local-network
 * lane can be built. OpenedByName gathers the names from the same constants and default field
 * values the game code holds, and Problems tests each of them after NetworkLaneProblem has built
 * the lane once. Findings are returned as readable lines, and an empty result means that no
 * problem was found.
 */
#include "core/TemplateCheck.h"

#include <set>

#include "battle/play/LaneBuilder.h"
#include "core/GameBoot.h"
#include "engine/core/random.h"
#include "engine/templates/assets.h"
#include "core/SceneController.h"
#include "engine/templates/fields.h"
#include "engine/templates/templates.h"
#include "ui/UIController.h"

namespace TemplateCheck {

namespace {
// Only writes plain values: no paths or copies are asked for here.
class ValueContext : public eng::FieldContext {
public:
    void Fail(std::string_view) override {}
    eng::GameObject* ResolvePath(std::string_view) override { return nullptr; }
    std::optional<std::string> PathOf(const eng::GameObject*) override { return std::nullopt; }
    eng::Object* CopyOf(const eng::Object*) override { return nullptr; }
};

// A field may hold one name or a list of them, so arrays are walked recursively. Empty strings
// mean that no template is set, and other kinds of value add nothing.
void AddNames(const eng::Json& value, std::vector<std::string>& out) {
    if (value.is_string()) {
        if (!value.get_ref<const std::string&>().empty()) out.push_back(value.get<std::string>());
    } else if (value.is_array()) {
        for (const auto& v : value) AddNames(v, out);
    }
}
} // namespace

std::vector<std::string> OpenedByName() {
    std::vector<std::string> names = {GameBoot::loaderSceneTemplate, GameBoot::uiRootTemplate};
    // The window fields as the UI root starts with them: the one list the
    // show operations open from.
    const UIController defaults;
    ValueContext ctx;
    // Going through the field table picks up a new template field of UIController without a change
    // here.
    for (const eng::Field& f : UIController::Fields().fields())
        if (f.names == eng::NameKind::Template && f.write) AddNames(f.write(&defaults, ctx), names);
    for (int n = 1; n <= SceneController::drivingStageCount; ++n) names.push_back("Prefabs/Stage" + std::to_string(n));
    for (const std::string& v : SceneController::DefaultVehicleTemplates()) names.push_back(v);
    names.push_back(SceneController::menuSceneTemplate);
    names.push_back(SceneController::surroundingsTemplate);
    std::set<std::string> seen;
    // insert reports false for a name already seen, so the first occurrence stays and the order of
    // the list is kept.
    std::erase_if(names, [&](const std::string& n) { return !seen.insert(n).second; });
    return names;
}

std::string NetworkLaneProblem() {
    // The lane as the quick game builds it: raw line 101 of the table on the
    // template's left clamp.
    const std::optional<std::string> table = eng::Assets::ReadText("missionconfig.csv");
    const std::optional<std::string> stage = eng::Assets::ReadText(networkStageTemplate + std::string(".json"));
    if (!table || !stage) return "missionconfig.csv or " + std::string(networkStageTemplate) + " cannot be read";
    // Parsing without exceptions turns broken text into a value that is not an object. The search
    // below then finds nothing, and the result is the "no CameraClampLeft" message.
    const eng::Json doc = eng::Json::parse(*stage, nullptr, false);
    float clampLeft = 0.0f;
    bool found = false;
    // `doc` is const, so the key must be known to exist before doc["children"] is used; the same
    // goes for the lookups further in.
    if (doc.is_object() && doc.contains("children") && doc["children"].is_array())
        for (const eng::Json& c : doc["children"])
            if (c.is_object() && c.value("name", "") == "CameraClampLeft" && c.contains("transform")) {
                const eng::Json& t = c["transform"];
                if (t.contains("position") && t["position"].is_array() && !t["position"].empty() && t["position"][0].is_number()) {
                    clampLeft = t["position"][0].get<float>();
                    found = true;
                }
            }
    if (!found) return std::string(networkStageTemplate) + " has no CameraClampLeft";
    lane::LaneInput in;
    in.layoutLine = lane::LayoutLineOf(*table, 101);
    in.currentMission = 101;
    // Only x is taken from the template: a position of [-12.5, 1, 3] gives the clamp (-12.5, 0,
    // 0).
    in.clampLeft = glm::vec3(clampLeft, 0.0f, 0.0f);
    if (in.layoutLine.empty()) return "missionconfig.csv has no line 101 (the local-network lane)";
    eng::Random random;
    const std::string why = lane::MirrorProblem(lane::Build(in, random));
    // An empty text stands for no problem and is passed on as it is, so the line prefix is added
    // only to a real finding.
    return why.empty() ? why : "missionconfig.csv line 101 (the local-network lane): " + why;
}

std::vector<std::string> Problems() {
    std::vector<std::string> problems;
    if (std::string why = NetworkLaneProblem(); !why.empty()) problems.push_back(why);
    for (const std::string& name : OpenedByName()) {
        if (!eng::Templates::Exists(name)) {
            problems.push_back("template " + name + " is missing (the game opens it by name)");
            // A missing template gets this one line and is not validated as well.
            continue;
        }
        std::vector<std::string> errors;
        if (!eng::Templates::Validate(name, errors))
            for (const std::string& e : errors) problems.push_back("template " + name + ": " + e);
    }
    return problems;
}

} // namespace TemplateCheck
