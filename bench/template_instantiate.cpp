// Instantiating a 1,000-node UI-like template: 10 panels of 10 rows of 9
// cells (plus the panel and row nodes), each cell with a component whose
// fields include node-path handles.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/templates/assets.h"
#include "engine/templates/templates.h"

namespace {

// The component on each cell. It mixes plain values with two handles, which the template gives as
// path strings, so instantiating a cell includes finding other nodes in the new tree.
class BenchCell : public eng::Component {
public:
    int index = 0;
    float weight = 1.0f;
    std::string label;
    glm::vec4 color{1.0f};
    eng::Handle<eng::Transform> row;
    eng::Handle<eng::GameObject> panel;
    // Maps the template's keys to members. The names must match the keys MakeDocument writes. The
    // table is built on the first call and shared afterwards.
    static const eng::FieldTable& Fields() {
        static const eng::FieldTable t = eng::FieldsOf<BenchCell>()
                                             .Add("index", &BenchCell::index)
                                             .Add("weight", &BenchCell::weight)
                                             .Add("label", &BenchCell::label)
                                             .Add("color", &BenchCell::color)
                                             .Add("row", &BenchCell::row)
                                             .Add("panel", &BenchCell::panel);
        return t;
    }
};
PARKHAVEN_COMPONENT(BenchCell);

// Builds the template in memory and sets `nodes` to its size, whatever it held before: 1 root + 10
// panels + 100 rows + 900 cells = 1011.
eng::Json MakeDocument(int& nodes) {
    eng::Json root = {{"name", "Screen"}, {"children", eng::Json::array()}};
    nodes = 1;
    for (int p = 0; p < 10; ++p) {
        std::string panelName = "Panel" + std::to_string(p);
        eng::Json panel = {{"name", panelName}, {"children", eng::Json::array()}};
        ++nodes;
        for (int r = 0; r < 10; ++r) {
            std::string rowName = "Row" + std::to_string(r);
            eng::Json row = {{"name", rowName},
                             {"transform", {{"position", {0, -40 * r, 0}}}},
                             {"children", eng::Json::array()}};
            ++nodes;
            for (int c = 0; c < 9; ++c) {
                // Paths start below the root, so its name is left out: a cell in the eighth row of
                // the fourth panel has row "Panel3/Row7" and panel "Panel3".
                eng::Json cell = {{"name", "Cell" + std::to_string(c)},
                                  {"transform", {{"position", {50 * c, 0, 0}}, {"scale", {1, 1, 1}}}},
                                  {"components",
                                   {{{"type", "BenchCell"},
                                     {"index", c},
                                     {"weight", 0.5},
                                     {"label", "cell"},
                                     {"color", "#FFCC00FF"},
                                     {"row", panelName + "/" + rowName},
                                     {"panel", panelName}}}}};
                row["children"].push_back(cell);
                ++nodes;
            }
            // Added only when its cells are complete, because push_back stores a copy and later
            // changes to `row` would not reach the panel.
            panel["children"].push_back(row);
        }
        root["children"].push_back(panel);
    }
    return root;
}

// Times instantiation alone: writing the file, the first load and the destruction of each copy are
// kept outside the measurement.
void BM_InstantiateUiTemplate(benchmark::State& state) {
    eng::Log::SetQuiet(true);
    eng::Engine::Init({});
    // The process id keeps runs at the same time out of each other's files.
    auto dir = std::filesystem::temp_directory_path() / ("parkhaven-bench-tpl-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "UI");
    int nodes = 0;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the template is read. The same statement fills in `nodes`.
    std::ofstream(dir / "UI" / "BigScreen.json") << MakeDocument(nodes).dump();
    eng::Assets::SetRoot(dir.string());
    eng::Templates::ClearCache();
    // This first call loads the template, so the loop does not pay for reading the file. After an
    // error here the loop runs zero times and control still reaches the cleanup below.
    if (!eng::Templates::Instantiate("UI/BigScreen")) state.SkipWithError("template failed to load");
    for (auto _ : state) {
        eng::GameObject* go = eng::Templates::Instantiate("UI/BigScreen");
        benchmark::DoNotOptimize(go);
        state.PauseTiming();
        // Each copy is removed at once, with the clock stopped, so the scene does not grow by 1011
        // nodes per iteration.
        eng::GameObject::DestroyImmediate(go);
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
    eng::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateUiTemplate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
