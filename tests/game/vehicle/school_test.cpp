// The driving school on the shipped game: lessons, the timed picture test,
// the pass mark and what a pass unlocks, the back-stack entry of a run, and a
// content with fewer lessons than questions.
#include <array>
#include <fstream>
#include <sstream>

#include "VillageFixture.h"
#include "data/JsonPath.h"
#include "engine/render/sprite.h"
#include "engine/render/sprites.h"
#include "engine/ui/graphic.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/MessageWindowCtrl.h"
#include "vehicle/DrivingSchoolWindowCtrl.h"

namespace {
// These tests drive the driving school window through its own click handlers and read back what it
// then shows and stores. SetUp opens the window from the village, so a test starts on the learning
// page with the first lesson. A run goes from the start button through one click per question to
// the result, and both the countdown's callback and the back button can cut it short. The window,
// menu, preference store and catalogue are reached through static instances, so a change made
// early in a test is still there for its later steps.
class SchoolTest : public VillageTest {
public:
    void SetUp() override {
        VillageTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check keeps
        // the window from being opened on a half-built village.
        if (HasFatalFailure()) return;
        DefaultButtonCtrl::EnableAllButtons();
        Open();
    }
    void Open() {
        V()->OnClickDrivingSchoolButton();
        StepSeconds(0.4f);
        std::string log;
        // Keeps the last eight log lines for the failure message. The size is compared first
        // because an unsigned subtraction would wrap: 20 lines start at 12, 5 lines start at 0.
        for (size_t i = logLines.size() > 8 ? logLines.size() - 8 : 0; i < logLines.size(); ++i) log += logLines[i] + "\n";
        ASSERT_TRUE(W() && W()->IsActive()) << "the driving school did not open\n" << log;
    }
    static DrivingSchoolWindowCtrl* W() { return DrivingSchoolWindowCtrl::instance.Get(); }
    // Asks for activity in the whole hierarchy, so a page under a hidden parent counts as hidden.
    // A path that is not found also reads as not shown.
    static bool WShown(const std::string& path) {
        eng::Transform* t = W()->transform()->Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    static std::string Text(const eng::Handle<eng::Text>& h) { return h.Get() ? h.Get()->text : "<none>"; }
    static std::string SpriteOf(const eng::Handle<eng::Image>& h) {
        // The conditional yields a temporary, which the const reference keeps alive until the
        // function returns.
        const auto& s = h.Get() ? h.Get()->sprite : nullptr;
        return s ? s->name : "<none>";
    }
    // Answers every question of a run, the first `right` of them correctly.
    static void Answer(int right) {
        for (int q = 0; q < W()->QuestionCount(); ++q) {
            // The answer's slot is read afresh before each click, because the click moves the
            // window on to the next question.
            const int a = W()->currentAnswerIndex();
            // The slot after the right one is always wrong, and the remainder keeps it in range: a
            // right answer in slot 3 gives a wrong click on slot 0.
            W()->OnClickOption(q < right ? a : (a + 1) % 4);
        }
    }
    // The open window has an entry of its own here, so tests compare against a count taken earlier
    // instead of a fixed number.
    static size_t BackEntries() { return MenuPanelCtrl::instance->backButtonActionStack().size(); }
};
} // namespace

TEST_F(SchoolTest, LessonsStepRoundTheListWithTheirPictures) {
    const auto& lessons = W()->lessons();
    ASSERT_EQ(lessons.size(), 12u);
    EXPECT_TRUE(WShown("Body/LearningContainer"));
    EXPECT_FALSE(WShown("Body/TestContainer"));
    EXPECT_EQ(Text(W()->LessonNumberText), "1/12");
    EXPECT_EQ(Text(W()->LessonDescriptionText), lessons[0].description);
    // Back from the first lesson wraps to the last, index 0 to 11. The two next clicks further
    // down go 11 to 0 to 1, which shows as 2/12.
    W()->OnClickBackButton();
    EXPECT_EQ(W()->currentLessonIndex(), 11);
    EXPECT_EQ(Text(W()->LessonNumberText), "12/12");
    EXPECT_EQ(SpriteOf(W()->LessonThumb), *lessons[11].thumbName);
    W()->OnClickNextButton();
    W()->OnClickNextButton();
    EXPECT_EQ(Text(W()->LessonNumberText), "2/12");
    // Every lesson's picture exists.
    for (const auto& l : lessons) EXPECT_TRUE(eng::Sprites::Exists(*l.thumbName)) << *l.thumbName;
}

// The stop sign carries its word: down the first letter's middle, the S
// shows its three white bars with red between them (a plain white band on
// red would read as no entry).
TEST_F(SchoolTest, TheStopSignIsLettered) {
    auto sprite = eng::Sprites::Get("lesson_stop");
    ASSERT_TRUE(sprite && sprite->texture);
    const eng::Texture& t = *sprite->texture;
    // Turns fractions of the picture into a pixel, four bytes each, so the test holds at other
    // texture sizes. Both fractions must stay below 1, or the index leaves the row or the picture.
    auto at = [&](float x, float y) {
        const int px = int(x * float(t.width())), py = int(y * float(t.height()));
        const uint8_t* c = &t.pixels()[size_t(py * t.width() + px) * 4];
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    // The two colour tests cannot both hold, since white needs green above 220 and red needs it
    // below 110. A blended edge pixel may match neither.
    auto white = [](std::array<int, 3> c) { return c[0] > 220 && c[1] > 220 && c[2] > 220; };
    auto red = [](std::array<int, 3> c) { return c[0] > 150 && c[1] < 110 && c[2] < 110; };
    // The heights are symmetric about the middle, so the texture's row order does not matter.
    for (float y : {0.39f, 0.5f, 0.61f}) EXPECT_TRUE(white(at(0.26f, y))) << "a bar of the S at " << y;
    // These heights are the midpoints between neighbouring bars: 0.445 lies halfway from 0.39 to
    // 0.5.
    for (float y : {0.445f, 0.555f}) EXPECT_TRUE(red(at(0.26f, y))) << "red between the bars at " << y;
}

// A wrong picture depends on its slot: slots 0 to 3 take the lessons 1, 2, 4 and 6 ahead, wrapping
// at the end, so question 11 of 12 gives 0, 1, 3 and 5. The right picture replaces whatever its
// slot would hold: question 0 with the answer in slot 2 shows 1, 2, 0, 6.
TEST_F(SchoolTest, WrongPicturesComeFromTheLessonsTwoFourAndSixAhead) {
    const struct {
        int question;
        int slots[4];
    } cases[] = {{0, {1, 2, 4, 6}}, {11, {0, 1, 3, 5}}, {5, {6, 7, 9, 11}}};
    for (const auto& c : cases)
        for (int answer = 0; answer < 4; ++answer)
            for (int s = 0; s < 4; ++s) {
                // Packs the case into one number: question 11, answer 2, slot 3 reads 1123.
                SCOPED_TRACE(c.question * 100 + answer * 10 + s);
                EXPECT_EQ(DrivingSchoolWindowCtrl::OptionLesson(c.question, s, answer, 12), s == answer ? c.question : c.slots[s]);
            }
    // The window shows exactly those pictures, question by question.
    W()->OnClickLetsTestButton();
    const auto& lessons = W()->lessons();
    for (int q = 0; q < 12; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(Text(W()->LessonNumberText), std::to_string(q + 1) + "/12");
        EXPECT_EQ(Text(W()->TestDescriptionText), lessons[size_t(q)].description);
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(SpriteOf(W()->OptionsImages[size_t(s)]), *lessons[size_t(W()->optionLessons()[size_t(s)])].thumbName);
        EXPECT_EQ(W()->optionLessons()[size_t(W()->currentAnswerIndex())], q);
        // Must come last in the loop, as the click replaces the texts and pictures checked above.
        W()->OnClickOption(W()->currentAnswerIndex());
    }
}

TEST_F(SchoolTest, EightRightPassAndUnlockThePlateSevenFailAndALaterFailKeepsIt) {
    // The order matters, because the cases share one store: 7 leaves the plate locked, 8 unlocks
    // it, and 3 then shows that a failed run does not lock it again.
    const struct {
        int right;
        std::string result;
        bool flag;
    } cases[] = {{7, "7/12\nRESULT: <color=red>FAILED</color>", false},
                 {8, "8/12\nRESULT: <color=green>PASSED</color>", true},
                 {3, "3/12\nRESULT: <color=red>FAILED</color>", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        W()->OnClickLetsTestButton();
        Answer(c.right);
        EXPECT_TRUE(W()->testFinished());
        EXPECT_TRUE(WShown("Body/ResultContainer"));
        EXPECT_EQ(Text(W()->ResultTest), c.result);
        EXPECT_EQ(LocalStore::GetDataInt("numberplate_unlocked", 0), c.flag ? 1 : 0);
        EXPECT_FALSE(W()->Timer.Get()->isRunning());
        // Retry starts a fresh run at once, with no marks and the full 120 seconds. No frame is
        // stepped before the check, so the time is still exact.
        W()->OnClickRetryButton();
        EXPECT_EQ(W()->currentMark(), 0);
        EXPECT_EQ(W()->Timer.Get()->GetRemainingTime(), 120);
        EXPECT_FALSE(WShown("Body/ResultContainer"));
        W()->_LoadLearningContainer();
    }
    // The message follows the result's next button of a passed run only.
    for (int right : {7, 8}) {
        SCOPED_TRACE(right);
        // The result's next button may have closed the window in the previous round.
        if (!W() || !W()->IsActive()) Open();
        W()->OnClickLetsTestButton();
        Answer(right);
        W()->OnClickResultNextButton();
        StepSeconds(0.3f);
        MessageWindowCtrl* m = MessageWindowCtrl::instance.Get();
        const bool shown = m && m->IsActive() && Text(m->MessageText) == "UNLOCKED NUMBER PLATE EDITING!";
        EXPECT_EQ(shown, right == 8);
        EXPECT_TRUE(V() && V()->IsActive());
        StepSeconds(1.5f);
    }
}

TEST_F(SchoolTest, TheCountdownEndsARunOnceAndTheBackEntryLivesOnlyDuringARun) {
    // Includes the window's own entry, which is why closing at the end leaves one fewer than this.
    const size_t before = BackEntries();
    W()->OnClickLetsTestButton();
    EXPECT_EQ(BackEntries(), before + 1);
    W()->OnClickRetryButton(); // a second run does not stack a second entry
    EXPECT_EQ(BackEntries(), before + 1);
    // Nine right answers and three questions left open, so the run can only end through the
    // countdown.
    for (int q = 0; q < 9; ++q) W()->OnClickOption(W()->currentAnswerIndex());
    // Time is up: the mark so far is the result, once.
    CountDownTimerCtrl* timer = W()->Timer.Get();
    ASSERT_TRUE(timer && timer->OnFinishCallback);
    // Calling the callback directly stands for the time running out, without stepping through 120
    // seconds.
    timer->OnFinishCallback();
    EXPECT_EQ(Text(W()->ResultTest), "9/12\nRESULT: <color=green>PASSED</color>");
    EXPECT_EQ(BackEntries(), before);
    W()->OnClickOption(W()->currentAnswerIndex()); // the finished run takes no answer
    timer->OnFinishCallback();
    EXPECT_EQ(W()->currentMark(), 9);

    // Back from a running test: learning again, and its countdown no longer counts.
    W()->OnClickRetryButton();
    EXPECT_EQ(BackEntries(), before + 1);
    MenuPanelCtrl::instance->OnClickBackButton();
    EXPECT_TRUE(WShown("Body/LearningContainer"));
    EXPECT_EQ(BackEntries(), before);
    timer->OnFinishCallback();
    EXPECT_FALSE(WShown("Body/ResultContainer"));

    // Closing in the middle of a run takes the entry away too.
    W()->OnClickLetsTestButton();
    // Two entries go here, the run's and the window's: from before + 1 down to before - 1.
    W()->Close();
    EXPECT_EQ(BackEntries(), before - 1); // the window's own entry went as well
}

TEST_F(SchoolTest, FewerLessonsMakeAShorterTestAndNoneMakeNoTest) {
    std::ifstream in(std::string(PARKHAVEN_SOURCE_ASSETS) + "/appconfig.txt");
    std::stringstream text;
    text << in.rdbuf();
    Json config = Json::parse(text.str());
    Json* lessons = nullptr;
    // Searches depth first and stops at the first match, so the test does not depend on where the
    // lessons sit in the config. The result points into config, so erasing through it changes what
    // config.dump() writes.
    std::function<void(Json&)> find = [&](Json& j) {
        if (lessons) return;
        if (j.is_object()) {
            if (j.contains("DRIVING_SCHOOL_LESSONS")) lessons = &j["DRIVING_SCHOOL_LESSONS"]["items"];
            else for (auto& [k, v] : j.items()) find(v);
        } else if (j.is_array()) {
            for (auto& v : j) find(v);
        }
    };
    find(config);
    ASSERT_TRUE(lessons && lessons->size() == 12);
    // The longer list comes first because each round only cuts the same array further: 12 to 5,
    // then 5 to 0.
    for (size_t count : {5u, 0u}) {
        SCOPED_TRACE(count);
        lessons->erase(lessons->begin() + std::ptrdiff_t(count), lessons->end());
        Items shortList;
        shortList.LoadFromTexts(config.dump(), std::nullopt, std::nullopt, std::nullopt);
        Items* shipped = Items::instance;
        Items::instance = &shortList;
        // The window is closed and opened again so that it takes its lessons from the swapped
        // catalogue.
        W()->Close();
        StepSeconds(0.4f);
        V()->OnClickDrivingSchoolButton();
        StepSeconds(0.4f);
        ASSERT_EQ(W()->lessons().size(), count);
        W()->OnClickBackButton();
        if (count == 5) {
            EXPECT_EQ(Text(W()->LessonNumberText), "5/5");
            W()->OnClickLetsTestButton();
            for (int q = 0; q < 5; ++q) {
                for (int s = 0; s < 4; ++s) {
                    const int k = W()->optionLessons()[size_t(s)];
                    EXPECT_TRUE(k >= 0 && k < 5) << k;
                }
                const int a = W()->currentAnswerIndex();
                // Four right and one wrong. With five lessons 4 passes and 3 fails, so the pass
                // mark shrinks with the test; the 8 needed of twelve could never be reached.
                W()->OnClickOption(q < 4 ? a : (a + 1) % 4);
            }
            EXPECT_EQ(Text(W()->ResultTest), "4/5\nRESULT: <color=green>PASSED</color>");
            W()->OnClickRetryButton();
            Answer(3);
            EXPECT_EQ(Text(W()->ResultTest), "3/5\nRESULT: <color=red>FAILED</color>");
        } else {
            // With no lessons the start click is ignored and the learning page stays.
            W()->OnClickLetsTestButton();
            EXPECT_TRUE(WShown("Body/LearningContainer"));
            EXPECT_FALSE(WShown("Body/TestContainer"));
        }
        Items::instance = shipped;
    }
}
