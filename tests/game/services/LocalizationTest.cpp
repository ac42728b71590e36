/*
 * Loads small translation tables from text and checks lookups, the choice of the starting
 * language, language changes, and the label and button components that depend on them. A test
 * first builds a controller with Make, then calls InitFromText, which reads the table and picks
 * the current language. Labels follow the controller by themselves after that. Two tests take the
 * other route and let activation of the component decide whether to read a table asset.
 */
#include "core/LanguageItemButtonCtrl.h"
#include "core/LocalizationController.h"
#include "core/LocalizationLabel.h"
#include "engine/templates/assets.h"
#include "ServicesFixture.h"

namespace {

// The first row names the languages and the first column holds the keys, so column 0 is both key
// and base language. The second row gives each language its own name. The rest are edge cases: a
// '^' for a comma, a row that is too short, an empty cell, and a second PLAY row that differs from
// Play only in case.
const char* kTable =
    "English,German,French\n"
    "ENGLISH,DEUTSCH,FRANÇAIS\n"
    "Play,Spielen,Jouer\n"
    "Yes^ please,Ja^ bitte,Oui^ merci\n"
    "Short,Kurz\n"
    "Blank,,Vide\n"
    "PLAY,Doppelt,Double\n";

struct LocalizationTest : ServicesFixture {
    // Builds the language list by position, so entry i belongs to table column i. Passing other
    // system languages lets a test create duplicates. No table is loaded yet: the caller has to
    // call InitFromText.
    LocalizationController* Make(std::vector<std::string> systemLanguages = {"English", "German", "French"}) {
        auto* loc = Spawn<LocalizationController>("Localization");
        std::vector<std::string> names = {"English", "German", "French"};
        loc->localizedLanguages.clear();
        for (size_t i = 0; i < systemLanguages.size(); ++i)
            loc->localizedLanguages.push_back({i < names.size() ? names[i] : "Extra", "", systemLanguages[i], true});
        return loc;
    }
};

TEST_F(LocalizationTest, LookUpIgnoresCaseAndFallsBackToTheWord) {
    auto* loc = Make();
    loc->InitFromText(kTable);
    // Matches the "Play" row. The later "PLAY" row with "Doppelt" is a duplicate once case is
    // ignored, and the first row wins.
    EXPECT_EQ(loc->GetLocalizedWord("PLAY", 1), "Spielen");
    EXPECT_EQ(loc->GetLocalizedWord("play", 2), "Jouer");
    EXPECT_EQ(loc->GetLocalizedWord("PLAY", 0), "PLAY") << "index 0 is the base language";
    EXPECT_EQ(loc->GetLocalizedWord("Unknown word", 1), "Unknown word");
    EXPECT_EQ(loc->GetLocalizedWord("", 1), "");
    EXPECT_EQ(loc->GetLocalizedWord("yes, please", 1), "Ja, bitte") << "'^' stands for a comma, in keys too";
    // The map gives the column number, so French, the third column, is 2.
    EXPECT_EQ(loc->languageToIndexMap.at("French"), 2);
}

TEST_F(LocalizationTest, ShortRowsEmptyCellsAndBadIndexesGiveTheWord) {
    auto* loc = Make();
    loc->InitFromText(kTable);
    EXPECT_EQ(loc->GetLocalizedWord("Short", 1), "Kurz");
    EXPECT_EQ(loc->GetLocalizedWord("Short", 2), "Short") << "a row without that cell";
    EXPECT_EQ(loc->GetLocalizedWord("Blank", 1), "Blank") << "an empty cell";
    // Indexes outside the table on either side return the word itself rather than reading past the
    // row.
    EXPECT_EQ(loc->GetLocalizedWord("Play", 99), "Play");
    EXPECT_EQ(loc->GetLocalizedWord("Play", -3), "Play");
}

TEST_F(LocalizationTest, OffMeansNoTableAndLanguageZero) {
    __Config::localizationEnabled = false;
    // A stored choice of 2 is in place before the controller wakes, to show that the switch
    // overrides even an explicit selection.
    LocalStore::SetData(LocalizationController::SelectedLanguageKey, 2);
    auto* go = eng::GameObject::Create("Localization");
    // Kept inactive until the table path is set, since activation is when the controller decides
    // whether to load it.
    go->SetActive(false);
    auto* loc = go->AddComponent<LocalizationController>();
    loc->localizationData = "Localization/translations.txt";
    go->SetActive(true);
    EXPECT_FALSE(loc->IsTableRead());
    EXPECT_EQ(loc->GetCurrentLanguageIndex(), 0);
    EXPECT_EQ(loc->GetLocalizedWord("PLAY", 2), "PLAY");
}

TEST_F(LocalizationTest, ShippedTableReadsWhenSwitchedOn) {
    __Config::localizationEnabled = true;
    eng::Assets::SetRoot(PARKHAVEN_SOURCE_ASSETS);
    auto* go = eng::GameObject::Create("Localization");
    go->SetActive(false);
    auto* loc = go->AddComponent<LocalizationController>();
    loc->localizationData = "Localization/translations.txt";
    go->SetActive(true);
    ASSERT_TRUE(loc->IsTableRead());
    // Lower bounds and a few known words are checked rather than exact sizes, so adding languages
    // to the table does not break the test.
    EXPECT_GE(loc->LanguageCount(), 2);
    EXPECT_EQ(loc->GetLocalizedWord("PLAY", 1), "SPIELEN");
    EXPECT_EQ(loc->GetLocalizedWord("ENGLISH", 1), "DEUTSCH");
    EXPECT_EQ(loc->GetLocalizedWord("Ad not available, try again later.", 2),
              "Publicité indisponible, réessayez plus tard.");
}

TEST_F(LocalizationTest, LanguageChoiceStoredBeatsDeviceAndLastDeviceMatchWins) {
    DeviceInfo::Override({std::string("German"), std::nullopt, std::nullopt});
    // Entries 1 and 2 both name the device language German, so the result shows which match is
    // taken.
    auto* loc = Make({"English", "German", "German"});
    loc->InitFromText(kTable);
    EXPECT_EQ(loc->currentLanguageIndex, 2) << "the later entry for the device language";

    LocalStore::SetData(LocalizationController::SelectedLanguageKey, 1);
    loc->InitFromText(kTable);
    EXPECT_EQ(loc->currentLanguageIndex, 1);

    // A stored index that names no column (an older table) is ignored.
    for (int bad : {7, -5}) {
        // The table has columns 0 to 2, so 7 and -5 fit none of them and the device match, 2,
        // applies again.
        LocalStore::SetData(LocalizationController::SelectedLanguageKey, bad);
        loc->InitFromText(kTable);
        EXPECT_EQ(loc->currentLanguageIndex, 2) << bad;
    }
}

TEST_F(LocalizationTest, ChangeLanguageRaisesStoresAndRefusesUnknownIndexes) {
    // The fixture reports English as the device language, so the current index starts at 0 and
    // nothing is stored, which reads as -1.
    auto* loc = Make();
    loc->InitFromText(kTable);
    int raised = 0;
    loc->OnChangeLanguage.Subscribe([&] {
        ++raised;
        EXPECT_EQ(LocalizationController::GetSelectedLanguageIndex(), -1) << "raised before the choice is stored";
    });
    loc->ChangeLanguage(0);
    EXPECT_EQ(raised, 0) << "already the current language";
    EXPECT_EQ(LocalizationController::GetSelectedLanguageIndex(), -1);
    loc->ChangeLanguage(7);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(loc->GetCurrentLanguageIndex(), 0);
    // The subscriber sees -1 during the event, and only afterwards does the stored index become 2.
    // Listeners must therefore ask for the current language, not the stored one.
    loc->ChangeLanguage(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(loc->GetCurrentLanguageIndex(), 2);
    EXPECT_EQ(LocalizationController::GetSelectedLanguageIndex(), 2);
}

TEST_F(LocalizationTest, LabelShowsTheTranslationAndFollowsLanguageChanges) {
    auto* loc = Make();
    loc->InitFromText(kTable);
    loc->ChangeLanguage(1);
    auto* go = eng::GameObject::Create("Label");
    auto* text = go->AddComponent<eng::Text>();
    // The word must be in the text component before the label is added, because the label takes it
    // over as its key when it is attached.
    text->text = "Play";
    auto* label = go->AddComponent<LocalizationLabel>();
    EXPECT_EQ(label->text(), "Play") << "keeps the template's word";
    EXPECT_EQ(text->text, "Spielen");

    label->SetText("Yes, please");
    EXPECT_EQ(text->text, "Ja, bitte") << "writing the text updates what is shown";
    loc->ChangeLanguage(2);
    EXPECT_EQ(text->text, "Oui, merci");

    // Removing the breaks turns this into the key "Play", which is then found in the table.
    label->SetText("Pl<br>a\ny");
    EXPECT_EQ(label->text(), "Play") << "line breaks and <br> are removed";
    EXPECT_EQ(text->text, "Jouer");
}

TEST_F(LocalizationTest, LabelWithoutATableShowsTextAsGiven) {
    auto* go = eng::GameObject::Create("Label");
    auto* text = go->AddComponent<eng::Text>();
    text->text = "Two\nlines";
    auto* label = go->AddComponent<LocalizationLabel>();
    EXPECT_EQ(text->text, "Two\nlines") << "the template's text stays";
    // Without a table the shown text keeps its line break, while the label's own word is still
    // stored with the break removed.
    label->SetText("New\ntext");
    EXPECT_EQ(text->text, "New\ntext");
    EXPECT_EQ(label->text(), "Newtext");
}

TEST_F(LocalizationTest, LanguageButtonShowsTheLanguageUnderItsOwnName) {
    auto* loc = Make();
    loc->InitFromText(kTable);
    auto* go = eng::GameObject::Create("LanguageButton");
    auto* text = go->AddComponent<eng::Text>();
    auto* button = go->AddComponent<LanguageItemButtonCtrl>();
    button->Text = text;
    auto options = std::make_shared<LanguageItemButtonOptions>();
    options->languageindex = 2;
    // Index 2 is French, and the name comes from that column of the table's second row.
    button->SetData(options);
    EXPECT_EQ(text->text, "FRANÇAIS");
    EXPECT_EQ(button->languageIndex, 2);
    // The base options type carries no language index, so the button must recognise it and keep 2.
    // The click that follows then still selects French.
    button->SetData(std::make_shared<UIBehaviourOptions>());
    EXPECT_EQ(button->languageIndex, 2) << "other records change nothing";
    button->OnClickButton();
    EXPECT_EQ(loc->GetCurrentLanguageIndex(), 2);
}

} // namespace
