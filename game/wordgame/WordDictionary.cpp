/*
 * Keeps one word set per length and answers a lookup from the set of the word's length alone. Init
 * fills the sets through a routine that suspends at each read, LoadAllNow in one blocking call;
 * both clear the sets first and split the text with AddWords.
 */
#include "wordgame/WordDictionary.h"

#include <cctype>

#include "engine/templates/assets.h"

eng::Handle<WordDictionary> WordDictionary::instance;

void WordDictionary::Awake() { instance = this; }

void WordDictionary::Start() {
    if (!IsLoaded() && !IsLoading()) Init();
}

void WordDictionary::OnDestroy() {
    // Another component may have taken over instance in its Awake, so only the current holder
    // clears it.
    if (instance.Get() == this) instance.Reset();
}

void WordDictionary::Init() {
    // Two routines running at once would write the same slots.
    if (_loading.IsRunning()) StopRoutine(_loading);
    _loading = StartRoutine(_LoadMissionConfigs());
}

eng::Routine WordDictionary::_LoadMissionConfigs() {
    _tables = {};
    for (int n = 0; n <= maxLength; ++n) {
        auto read = eng::Assets::ReadTextAsync(_ListPath(n));
        co_await read;
        Table table;
        if (read->text) AddWords(*read->text, table);
        _tables[size_t(n)] = std::move(table);
    }
}

void WordDictionary::LoadAllNow() {
    if (_loading.IsRunning()) StopRoutine(_loading);
    _tables = {};
    for (int n = 0; n <= maxLength; ++n) {
        Table table;
        if (auto text = eng::Assets::ReadText(_ListPath(n))) AddWords(*text, table);
        _tables[size_t(n)] = std::move(table);
    }
}

// Pieces keep their case while lookups lower-case the word, so list entries have to be lower-case
// to match.
void WordDictionary::AddWords(std::string_view text, Table& table) {
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        if (end > i) table.emplace(text.substr(i, end - i));
        i = end;
    }
}

bool WordDictionary::IsWordIsInDictionary(std::string_view word) const {
    // Guards both the _tables index and the fixed buffer below.
    if (word.size() > size_t(maxLength)) return false;
    const auto& table = _tables[word.size()];
    if (!table) return false;
    char buffer[maxLength];
    for (size_t k = 0; k < word.size(); ++k)
        buffer[k] = char(std::tolower(static_cast<unsigned char>(word[k])));
    return table->find(std::string_view(buffer, word.size())) != table->end();
}

const eng::FieldTable& WordDictionary::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<WordDictionary>();
    return table;
}
PARKHAVEN_COMPONENT(WordDictionary);
