#pragma once
// Translates the words of the interface from the base language into the
// player's language and picks a font per language.
//
// The translation table is a text asset (`localizationData`, a path in the
// data folder such as "Localization/translations.txt"):
//   - lines end with a line feed, cells are separated by commas, nothing is
//     trimmed; a comma inside a cell is written "^";
//   - line 0 names the languages, one per column; column 0 is the base
//     language (the words as the interface writes them);
//   - every later line is one entry: its key (the base word) and the
//     translations in the header's column order.
// Keys are looked up without regard to letter case; the first line of a
// repeated key wins, as does the first column of a repeated language name.
//
// The table is read once, when the service starts, and only when
// __Config::localizationEnabled is set; otherwise every look-up returns the
// word unchanged and the language stays 0. The language is the stored choice
// "selected_language_index" when it names a column of the table, otherwise
// the last entry of `localizedLanguages` whose systemLanguage is the device
// language, otherwise 0. A row with fewer cells than the language asks for,
// or an empty cell, gives the base word.
//
// `instance` is the live service (set on Awake, cleared on destroy).
// OnChangeLanguage is raised after the language changes, before the choice
// is stored.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/WorldData.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/font.h"
#include "engine/templates/fields.h"

class LocalizationController : public eng::Component {
public:
    struct LocalizedLanguage {
        std::string language;       // the language's own column name
        std::string font;           // font file stem; empty: the default font
        std::string systemLanguage; // device language that selects it ("German")
        bool isBoldSupported = true;
        static const eng::FieldTable& Fields();
    };

    static eng::Handle<LocalizationController> instance;
    static constexpr const char* SelectedLanguageKey = "selected_language_index";

    // Path of the table in the data folder; the shipped table by default.
    std::string localizationData = "Localization/translations.txt";
    std::map<std::string, Data::LocalizationData> localizationEntries;
    std::map<std::string, int> languageToIndexMap;
    // In the table's column order; the shipped table's languages by default.
    std::vector<LocalizedLanguage> localizedLanguages = {
        {"English", "", "English", true},
        {"German", "", "German", true},
        {"French", "", "French", true},
        {"Spanish", "", "Spanish", true},
    };
    eng::Event<> OnChangeLanguage;
    int currentLanguageIndex = 0;

    // Reads the table and chooses the language.
    void Init();
    // The same from a table text (tests, tools).
    void InitFromText(std::string_view table);

    std::string GetLocalizedWord(std::string_view defaultWord, int languageIndex) const;
    std::string GetLocalizedWord(std::string_view defaultWord) const {
        return GetLocalizedWord(defaultWord, currentLanguageIndex);
    }
    std::shared_ptr<eng::Font> GetCurrentFont() const { return GetFont(currentLanguageIndex); }
    // nullptr for an index without a language or a font that cannot be found
    // (labels then use the default font).
    std::shared_ptr<eng::Font> GetFont(int languageIndex) const;
    bool IsCurrentFontSupportsBold() const;

    // No change for the current index or one outside the languages known.
    void ChangeLanguage(int languageIndex);
    int GetCurrentLanguageIndex() const { return currentLanguageIndex; }
    static int GetSelectedLanguageIndex();
    static void SetSelectedLanguageIndex(int languageIndex);

    // Columns of the table read (0 before Init).
    int LanguageCount() const { return _columnCount; }
    bool IsTableRead() const { return _tableRead; }
    // True when an index names a language column (or 0, the base language).
    bool IsValidLanguageIndex(int languageIndex) const;

    void Awake() override;
    void OnDestroy() override;

    static const eng::FieldTable& Fields();

private:
    void _ChooseLanguage();
    int _columnCount = 0;
    bool _tableRead = false;
};
