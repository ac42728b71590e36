/*
 * Turns a comma-separated table into a map from lower-case base words to rows of translations, and
 * answers look-ups by language index. Awake publishes the instance and, if allowed, Init reads the
 * asset and hands its text to InitFromText, which ends by choosing a language. That index selects
 * both the cell in a row and the entry in localizedLanguages for the font, so the two must keep
 * the same order. ChangeLanguage then moves the index, raises the event for listeners such as
 * labels, and stores the choice through LocalStore.
 */
#include "core/LocalizationController.h"

#include <algorithm>
#include <cctype>

#include "config/__Config.h"
#include "core/DeviceInfo.h"
#include "core/LocalStore.h"
#include "engine/core/log.h"
#include "engine/templates/assets.h"

eng::Handle<LocalizationController> LocalizationController::instance;

const eng::FieldTable& LocalizationController::LocalizedLanguage::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LocalizedLanguage>()
                                             .Add("language", &LocalizedLanguage::language)
                                             .Add("font", &LocalizedLanguage::font)
                                             .Add("systemLanguage", &LocalizedLanguage::systemLanguage)
                                             .Add("isBoldSupported", &LocalizedLanguage::isBoldSupported);
    return table;
}

const eng::FieldTable& LocalizationController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<LocalizationController>()
                                             .Add("localizationData", &LocalizationController::localizationData)
                                             .Add("localizedLanguages", &LocalizationController::localizedLanguages);
    return table;
}
PARKHAVEN_COMPONENT(LocalizationController);

namespace {

// Keeps empty pieces and returns at least one, so cells[0] exists for every line: "a,,b" gives
// "a", "" and "b", and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because std::tolower is undefined for negative char values, which bytes
    // above 127 can be. Case is folded byte by byte, so multi-byte UTF-8 letters are not matched
    // across case in the default C locale.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Unescape(std::string s) {
    std::replace(s.begin(), s.end(), '^', ',');
    return s;
}

} // namespace

void LocalizationController::Awake() {
    // Set even when the table is not read, so labels can find the service and see from IsTableRead
    // that there is nothing to translate.
    instance = this;
    if (!localizationData.empty() && __Config::localizationEnabled) Init();
}

void LocalizationController::OnDestroy() {
    // Another instance may have awoken since; its handle must survive the destruction of this one.
    if (instance.Get() == this) instance.Reset();
}

void LocalizationController::Init() {
    auto text = eng::Assets::ReadText(localizationData);
    if (!text) {
        eng::Log::Warning("Localization: table not found: " + localizationData);
        // Drops what an earlier Init may have read, so that a failed reload does not leave old
        // entries beside a false _tableRead.
        localizationEntries.clear();
        languageToIndexMap.clear();
        _columnCount = 0;
        _tableRead = false;
        _ChooseLanguage();
        return;
    }
    InitFromText(*text);
}

void LocalizationController::InitFromText(std::string_view table) {
    localizationEntries.clear();
    languageToIndexMap.clear();
    auto lines = Split(table, '\n');
    _columnCount = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto cells = Split(lines[i], ',');
        if (i == 0) {
            _columnCount = int(cells.size());
            // emplace ignores a name already present, which is how the first of two equal columns
            // wins.
            for (size_t c = 0; c < cells.size(); ++c) languageToIndexMap.emplace(cells[c], int(c));
            continue;
        }
        if (lines[i].empty()) continue; // the end of the file, or a blank line
        // Unescaping has to follow the split, or the restored comma would cut the cell. The key
        // "Hello^ World" ends up as "hello, world", the form GetLocalizedWord searches for.
        std::string key = Lower(Unescape(cells[0]));
        if (!localizationEntries.count(key)) localizationEntries.emplace(key, Data::LocalizationData(cells));
    }
    _tableRead = true;
    _ChooseLanguage();
}

bool LocalizationController::IsValidLanguageIndex(int languageIndex) const {
    if (languageIndex == 0) return true;
    if (languageIndex < 0) return false;
    // The larger of the two counts applies: with 3 columns and 4 listed languages, index 3 is
    // accepted and its words fall back to the base language.
    int known = std::max(_columnCount, int(localizedLanguages.size()));
    return languageIndex < known;
}

// Does not store a language taken from the device, so until the player chooses one it is worked
// out again at each start. The event is not raised here either.
void LocalizationController::_ChooseLanguage() {
    currentLanguageIndex = 0;
    int stored = GetSelectedLanguageIndex();
    if (stored != -1) {
        if (IsValidLanguageIndex(stored)) {
            currentLanguageIndex = stored;
            return;
        }
        eng::Log::Warning("Localization: stored language " + std::to_string(stored) + " is unknown; ignored");
    }
    const std::string device = DeviceInfo::Language();
    for (size_t i = 0; i < localizedLanguages.size(); ++i)
        if (localizedLanguages[i].systemLanguage == device) currentLanguageIndex = int(i);
}

std::string LocalizationController::GetLocalizedWord(std::string_view defaultWord, int languageIndex) const {
    if (languageIndex == 0) return std::string(defaultWord);
    if (defaultWord.empty()) return {};
    // Keys were lowered when the table was read, so the word must be lowered the same way; every
    // miss returns it in its original spelling.
    auto it = localizationEntries.find(Lower(defaultWord));
    if (it == localizationEntries.end() || languageIndex < 0) return std::string(defaultWord);
    const auto& cells = it->second.translations;
    if (size_t(languageIndex) >= cells.size() || cells[size_t(languageIndex)].empty()) return std::string(defaultWord);
    return cells[size_t(languageIndex)];
}

std::shared_ptr<eng::Font> LocalizationController::GetFont(int languageIndex) const {
    if (languageIndex < 0 || size_t(languageIndex) >= localizedLanguages.size()) return nullptr;
    const std::string& name = localizedLanguages[size_t(languageIndex)].font;
    return name.empty() ? nullptr : eng::Font::Get(name);
}

bool LocalizationController::IsCurrentFontSupportsBold() const {
    // An index without a language entry counts as supporting bold, which fits GetFont returning
    // null and the label using its default font.
    if (currentLanguageIndex < 0 || size_t(currentLanguageIndex) >= localizedLanguages.size()) return true;
    return localizedLanguages[size_t(currentLanguageIndex)].isBoldSupported;
}

void LocalizationController::ChangeLanguage(int languageIndex) {
    if (languageIndex == currentLanguageIndex) return;
    if (!IsValidLanguageIndex(languageIndex)) {
        eng::Log::Warning("Localization: no language " + std::to_string(languageIndex));
        return;
    }
    // Must be set before the event, because listeners read the current index while they refresh.
    currentLanguageIndex = languageIndex;
    OnChangeLanguage.Raise();
    SetSelectedLanguageIndex(languageIndex);
}

int LocalizationController::GetSelectedLanguageIndex() { return LocalStore::GetDataInt(SelectedLanguageKey, -1); }

void LocalizationController::SetSelectedLanguageIndex(int languageIndex) {
    LocalStore::SetData(SelectedLanguageKey, languageIndex);
}
