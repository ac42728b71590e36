#include "core/TemplateCheck.h"

#include <set>

#include "core/GameBoot.h"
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
    for (const eng::Field& f : UIController::Fields().fields())
        if (f.names == eng::NameKind::Template && f.write) AddNames(f.write(&defaults, ctx), names);
    for (int n = 1; n <= SceneController::drivingStageCount; ++n) names.push_back("Prefabs/Stage" + std::to_string(n));
    for (const std::string& v : SceneController::DefaultVehicleTemplates()) names.push_back(v);
    names.push_back(SceneController::menuSceneTemplate);
    names.push_back(SceneController::surroundingsTemplate);
    std::set<std::string> seen;
    std::erase_if(names, [&](const std::string& n) { return !seen.insert(n).second; });
    return names;
}

std::vector<std::string> Problems() {
    std::vector<std::string> problems;
    for (const std::string& name : OpenedByName()) {
        if (!eng::Templates::Exists(name)) {
            problems.push_back("template " + name + " is missing (the game opens it by name)");
            continue;
        }
        std::vector<std::string> errors;
        if (!eng::Templates::Validate(name, errors))
            for (const std::string& e : errors) problems.push_back("template " + name + ": " + e);
    }
    return problems;
}

} // namespace TemplateCheck
