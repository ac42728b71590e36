#pragma once
// WordDictionary: whether a typed word that is not in the crossword is a
// real word (a bonus word) or a wrong one. A long-lived scene service
// (class-wide `instance`, set when it wakes), loaded once from the eleven
// lists "words/0.txt" .. "words/10.txt" of the data folder and read-only
// after that.
//
// Loading (Init / InitWordDictionary, identical): a routine on the service's
// object reads one list a frame, 0 to 10; a second call starts over. A
// missing list leaves that length empty. Lists are split at runs of white
// space (spaces, line breaks, CR), empty pieces dropped, so a list ending in
// a line break or written with CRLF keeps its last word; a repeated word is
// kept once.
//
// Lookups (IsWordIsInDictionary) lower-case the word into a fixed buffer and
// probe the table of its length through a transparent hash: no allocation.
// Longer than 10 letters, or a length whose list is not read yet: false.
// Main thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/templates/fields.h"

class WordDictionary : public eng::Component {
public:
    static eng::Handle<WordDictionary> instance;
    static constexpr int maxLength = 10;

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_set<std::string, Hash, std::equal_to<>>;

    void Init();
    void InitWordDictionary() { Init(); }
    bool IsWordIsInDictionary(std::string_view word) const;
    // Slot n is set once list n has been read (empty when the file is missing).
    const std::array<std::optional<Table>, maxLength + 1>& wordDictionaries() const { return _tables; }
    bool IsLoaded() const { return _tables[maxLength].has_value(); }
    bool IsLoading() const { return _loading.IsRunning(); }

    // Adds every white-space separated piece of `text` to `table`.
    static void AddWords(std::string_view text, Table& table);
    // Reads every list at once from the data folder (tools, benchmarks).
    void LoadAllNow();

    void Awake() override;
    // Starts the load when nobody has yet (the start-up of the main scene).
    void Start() override;
    void OnDestroy() override;
    static const eng::FieldTable& Fields();

private:
    eng::Routine _LoadMissionConfigs();
    static std::string _ListPath(int n) { return "words/" + std::to_string(n) + ".txt"; }

    std::array<std::optional<Table>, maxLength + 1> _tables;
    eng::RoutineHandle _loading;
};
