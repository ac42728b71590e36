#pragma once
// The driving school: lessons (a picture and a description each) and a timed
// picture test. Opened only through UIController::ShowDrivingSchoolWindow;
// class-wide `instance` is the window while its object exists.
//
// Screens: learning (every opening starts at lesson 0) -> test (lets-test
// button) -> result (after the last answer or when the 120 s countdown ends)
// -> retry (a new run) or next (window closed, village shown).
//
// The test asks one question per lesson, at most twelve: the question is the
// lesson's description and the player picks its picture out of four slots.
// The right slot is drawn uniformly from 0..3; the other slots s show the
// pictures of lessons (q + 2s) mod n, with q itself replaced by q + 1 (so
// lessons q+1, q+2, q+4 and q+6 for slots 0..3 with twelve lessons). A run
// passes with at least two thirds right (8 of 12), which stores
// "numberplate_unlocked" = 1 for good; a failed run never clears it.
//
// Lessons come from the catalogue (Items::GetAlLessonItems) in content order,
// copied at every opening. Fewer than twelve lessons make a shorter test (and
// labels "/n"); none at all leaves the learning screen empty and the test
// closed. The back-stack entry the test pushes (returns to learning) is
// removed when the run finishes or the window closes, and there is only ever
// one; the countdown has one end callback, set once.
#include <string>
#include <vector>

#include "data/WorldData.h"
#include "ui/ClosableWindowCtrl.h"

namespace eng {
class Image;
class Text;
} // namespace eng
class CountDownTimerCtrl;

struct DrivingSchoolWindowOptions : ClosableWindowOptions {};

class DrivingSchoolWindowCtrl : public ClosableWindowCtrl {
public:
    static constexpr int kQuestions = 12;
    static constexpr int kTestSeconds = 120;
    static constexpr int kOptions = 4;

    static eng::Handle<DrivingSchoolWindowCtrl> instance;

    eng::Handle<eng::Text> LessonDescriptionText;
    eng::Handle<eng::Image> LessonThumb;
    eng::Handle<eng::Text> LessonNumberText;
    eng::Handle<eng::Text> TestDescriptionText;
    eng::Handle<eng::GameObject> LearningContainer, TestContainer, ResultContainer;
    std::vector<eng::Handle<eng::Image>> OptionsImages;
    eng::Handle<CountDownTimerCtrl> Timer;
    eng::Handle<eng::Text> ResultTest;
    // Optional: the lesson's title (learning).
    eng::Handle<eng::Text> LessonTitleText;

    // Base, options kept, lessons copied, learning screen at lesson 0.
    void SetOptions(ClosableWindowOptionsPtr options) override;
    // Base, and the test's back-stack entry goes.
    void Close() override;

    void OnClickNextButton();
    void OnClickBackButton() override;
    void OnClickLetsTestButton();
    void OnClickOption(int optionIndex);
    void OnClickRetryButton();
    void OnClickResultNextButton();

    void _LoadLearningContainer();
    void _LoadLessons(int lessonIndex);
    void _LoadTestContainer();
    void _LoadTest(int testIndex);
    void _OnFinishTest();

    // Questions in a run: min(12, lessons).
    int QuestionCount() const;
    // True for a mark that passes a run of `questions` questions.
    static bool Passes(int mark, int questions);
    // The result text: "8/12\nRESULT: <color=green>PASSED</color>" and so on.
    static std::string ResultText(int mark, int questions);
    // The lesson shown in slot `slot` of question `testIndex` when `answerSlot`
    // holds the right picture, for `lessonCount` lessons.
    static int OptionLesson(int testIndex, int slot, int answerSlot, int lessonCount);

    int currentLessonIndex() const { return _currentLessonIndex; }
    int currentTestIndex() const { return _currentTestIndex; }
    int currentAnswerIndex() const { return _currentAnswerIndex; }
    int currentMark() const { return _currentMark; }
    bool testFinished() const { return _testFinished; }
    // Lessons shown by the option slots of the current question.
    const std::vector<int>& optionLessons() const { return _optionLessons; }
    const std::vector<Data::LessonItemData>& lessons() const { return _lessons; }

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;
    static const eng::FieldTable& Fields();

private:
    std::string _Number(int index) const;
    void _ShowPicture(eng::Image* image, int lessonIndex) const;
    void _RemoveBackEntry();
    UIAction _BackToLearning();

    std::shared_ptr<DrivingSchoolWindowOptions> _options;
    std::vector<Data::LessonItemData> _lessons;
    std::vector<int> _testOrder;
    std::vector<int> _optionLessons;
    int _currentLessonIndex = 0;
    int _currentTestIndex = 0;
    int _currentAnswerIndex = 0;
    int _currentMark = 0;
    bool _testFinished = false;
    bool _testRunning = false;
    bool _backEntryPushed = false;
};
