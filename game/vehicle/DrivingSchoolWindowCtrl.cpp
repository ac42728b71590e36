/*
 * Runs a lesson browser and a timed picture test in one window by switching three containers on
 * and off. SetOptions copies the lessons, hooks the countdown's end and opens the first lesson; a
 * test run then goes question by question through _LoadTest. The last answer and the countdown
 * both end in _OnFinishTest, where _testRunning and _testFinished let a run be scored only once.
 * _backEntryPushed tracks the entry on the menu's back stack, so that finishing, closing or
 * destroying the window can each ask for its removal.
 */
#include "vehicle/DrivingSchoolWindowCtrl.h"

#include <algorithm>
#include <utility>

#include "core/LocalStore.h"
#include "data/Items.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/CountDownTimerCtrl.h"
#include "ui/MenuPanelCtrl.h"
#include "ui/UIController.h"
#include "vehicle/GarageArt.h"

eng::Handle<DrivingSchoolWindowCtrl> DrivingSchoolWindowCtrl::instance;

namespace {
void SetText(const eng::Handle<eng::Text>& h, const std::string& s) {
    // An unset handle is skipped, which is what lets LessonTitleText be optional.
    if (eng::Text* t = h.Get()) t->text = s;
}
void Show(const eng::Handle<eng::GameObject>& h, bool on) {
    if (eng::GameObject* go = h.Get()) go->SetActive(on);
}
} // namespace

void DrivingSchoolWindowCtrl::Awake() {
    ClosableWindowCtrl::Awake();
    instance = this;
    _testOrder.resize(kQuestions);
    for (int i = 0; i < kQuestions; ++i) _testOrder[size_t(i)] = i;
}

void DrivingSchoolWindowCtrl::OnDestroy() {
    // The entry is taken off before the base teardown, so the back stack keeps no way into a
    // window that is going away.
    _RemoveBackEntry();
    ClosableWindowCtrl::OnDestroy();
    if (instance.Get() == this) instance.Reset();
}

void DrivingSchoolWindowCtrl::SetOptions(ClosableWindowOptionsPtr newOptions) {
    ClosableWindowCtrl::SetOptions(std::move(newOptions));
    _options = std::dynamic_pointer_cast<DrivingSchoolWindowOptions>(options);
    GarageArt::EnsureLessonSprites();
    // The window works on its own copy, so lesson indices stay valid until the next SetOptions.
    // Without a catalogue the list is empty, and the code below handles that.
    _lessons = Items::instance ? Items::instance->GetAlLessonItems() : std::vector<Data::LessonItemData>{};
    if (CountDownTimerCtrl* t = Timer.Get()) {
        // The callback holds a handle rather than `this`, and looks it up on each call, because
        // the timer may outlive the window.
        eng::Handle<DrivingSchoolWindowCtrl> self(this);
        // One callback, however many runs start.
        t->OnFinishCallback = [self] {
            if (DrivingSchoolWindowCtrl* w = self.Get()) w->_OnFinishTest();
        };
    }
    _LoadLearningContainer();
}

void DrivingSchoolWindowCtrl::Close() {
    // A repeated call during closing must not run the base close again.
    if (IsClosing()) return;
    // The countdown is stopped and the run flag dropped before the base close, so a run left
    // halfway is neither scored nor stored.
    if (CountDownTimerCtrl* t = Timer.Get()) t->Stop();
    _testRunning = false;
    _RemoveBackEntry();
    ClosableWindowCtrl::Close();
}

int DrivingSchoolWindowCtrl::QuestionCount() const { return std::min<int>(kQuestions, int(_lessons.size())); }

bool DrivingSchoolWindowCtrl::Passes(int mark, int questions) {
    // 8 of 12; the same two thirds for a shorter list.
    return questions > 0 && mark * 3 >= questions * 2;
}

std::string DrivingSchoolWindowCtrl::ResultText(int mark, int questions) {
    return std::to_string(mark) + "/" + std::to_string(questions) + "\nRESULT: " +
           (Passes(mark, questions) ? "<color=green>PASSED</color>" : "<color=red>FAILED</color>");
}

int DrivingSchoolWindowCtrl::OptionLesson(int testIndex, int slot, int answerSlot, int lessonCount) {
    // _ShowPicture ignores -1, so this value is harmless as an index there.
    if (lessonCount <= 0) return -1;
    if (slot == answerSlot) return testIndex % lessonCount;
    // For question 3 of 12 with the answer in slot 1, slot 0 first gives 3, which is the answer,
    // and becomes 4; slot 2 gives 7 and slot 3 gives 9. The modulo wraps near the end of the list:
    // question 11 in slot 2 gives 15 % 12 = 3.
    int k = (testIndex + 2 * slot) % lessonCount;
    if (k == testIndex % lessonCount) k = (testIndex + 1) % lessonCount;
    return k;
}

std::string DrivingSchoolWindowCtrl::_Number(int index) const {
    // Indices count from 0 and labels from 1, so index 0 of 12 reads "1/12".
    return std::to_string(index + 1) + "/" + std::to_string(QuestionCount());
}

void DrivingSchoolWindowCtrl::_ShowPicture(eng::Image* image, int lessonIndex) const {
    // An index outside the list leaves the image as it was.
    if (!image || lessonIndex < 0 || lessonIndex >= int(_lessons.size())) return;
    const auto& thumb = _lessons[size_t(lessonIndex)].thumbName;
    UIController* ui = UIController::instance.Get();
    // A lesson without a thumbnail clears the image, so the previous lesson's picture does not
    // stay beside the new text.
    image->sprite = (ui && thumb) ? ui->GetSpriteByName(*thumb) : nullptr;
}

// ---- learning ----

void DrivingSchoolWindowCtrl::_LoadLearningContainer() {
    // Back from a test that is still running: its countdown must not end it later.
    if (CountDownTimerCtrl* t = Timer.Get()) t->Stop();
    _testRunning = false;
    Show(TestContainer, false);
    Show(ResultContainer, false);
    Show(LearningContainer, true);
    _LoadLessons(0);
}

void DrivingSchoolWindowCtrl::_LoadLessons(int lessonIndex) {
    const int n = int(_lessons.size());
    // The empty list has to be dealt with before the modulo below, which would divide by zero.
    if (n == 0) {
        SetText(LessonDescriptionText, "");
        SetText(LessonTitleText, "");
        SetText(LessonNumberText, "");
        if (eng::Image* img = LessonThumb.Get()) img->sprite = nullptr;
        _currentLessonIndex = 0;
        return;
    }
    // In C++ -1 % n is -1, so n is added before the second modulo. With 12 lessons, back from the
    // first gives 11 and next from the last gives 0.
    lessonIndex = ((lessonIndex % n) + n) % n;
    const Data::LessonItemData& l = _lessons[size_t(lessonIndex)];
    SetText(LessonDescriptionText, l.description);
    SetText(LessonTitleText, l.name);
    _ShowPicture(LessonThumb.Get(), lessonIndex);
    _currentLessonIndex = lessonIndex;
    SetText(LessonNumberText, _Number(lessonIndex));
}

void DrivingSchoolWindowCtrl::OnClickNextButton() { _LoadLessons(_currentLessonIndex + 1); }
void DrivingSchoolWindowCtrl::OnClickBackButton() { _LoadLessons(_currentLessonIndex - 1); }

// ---- test ----

UIAction DrivingSchoolWindowCtrl::_BackToLearning() {
    eng::Handle<DrivingSchoolWindowCtrl> self(this);
    // The action is built anew for pushing and for removing, so its owner and name must stay the
    // same in both cases for the removal to match the pushed entry.
    return UIAction::Bind(this, "DrivingSchoolBackToLearning", [self] {
        if (DrivingSchoolWindowCtrl* w = self.Get()) {
            w->_backEntryPushed = false; // the menu panel consumes it
            w->_LoadLearningContainer();
        }
    });
}

void DrivingSchoolWindowCtrl::_RemoveBackEntry() {
    if (!_backEntryPushed) return;
    // The flag is cleared even when there is no menu panel, so a later call does not try again.
    _backEntryPushed = false;
    if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get()) menu->RemoveFromBackButtonStack(_BackToLearning());
}

void DrivingSchoolWindowCtrl::OnClickLetsTestButton() {
    if (QuestionCount() == 0) return;
    _LoadTestContainer();
}

void DrivingSchoolWindowCtrl::OnClickRetryButton() { _LoadTestContainer(); }

void DrivingSchoolWindowCtrl::_LoadTestContainer() {
    // Retry comes here directly, so the check in OnClickLetsTestButton does not cover it.
    if (QuestionCount() == 0) return;
    Show(TestContainer, true);
    Show(LearningContainer, false);
    Show(ResultContainer, false);
    _testRunning = true;
    // Loading question 0 also clears _testFinished, which a retry finds set by the run before.
    // Together with _testRunning this makes OnClickOption accept answers again.
    _LoadTest(0);
    _currentMark = 0;
    if (CountDownTimerCtrl* t = Timer.Get()) t->SetTime(kTestSeconds);
    // One entry back to the lessons while a run is on.
    if (!_backEntryPushed)
        if (MenuPanelCtrl* menu = MenuPanelCtrl::instance.Get()) {
            // A retry pushes a new entry, because _OnFinishTest removed the one from the run
            // before. The flag is set only when a menu panel took the entry.
            menu->AddToBackButtonStack(_BackToLearning());
            _backEntryPushed = true;
        }
}

void DrivingSchoolWindowCtrl::_LoadTest(int testIndex) {
    const int n = int(_lessons.size());
    // Answering the last question asks for one past the end; with 12 questions that is index 12.
    // The run ends here, before _lessons is indexed.
    if (testIndex >= QuestionCount()) {
        _OnFinishTest();
        return;
    }
    _currentTestIndex = testIndex;
    _testFinished = false;
    // The right slot is drawn again for each question, so a retry also moves the answers around.
    _currentAnswerIndex = eng::Random::Global().Range(0, kOptions);
    SetText(TestDescriptionText, _lessons[size_t(testIndex)].description);
    _optionLessons.assign(size_t(kOptions), -1);
    for (int s = 0; s < kOptions; ++s) {
        const int k = OptionLesson(testIndex, s, _currentAnswerIndex, n);
        _optionLessons[size_t(s)] = k;
        // The lesson of a slot is recorded even if the window has fewer images than slots.
        if (size_t(s) < OptionsImages.size()) _ShowPicture(OptionsImages[size_t(s)].Get(), k);
    }
    _currentLessonIndex = testIndex;
    SetText(LessonNumberText, _Number(testIndex));
}

void DrivingSchoolWindowCtrl::OnClickOption(int optionIndex) {
    // The test container stays active under the result, so clicks can still arrive after the run.
    // Ignoring them keeps the mark fixed for OnClickResultNextButton, which checks it again.
    if (!_testRunning || _testFinished) return;
    if (optionIndex == _currentAnswerIndex) ++_currentMark;
    // A right or wrong answer moves on alike, with no second try.
    _LoadTest(_currentTestIndex + 1);
}

void DrivingSchoolWindowCtrl::_OnFinishTest() {
    if (CountDownTimerCtrl* t = Timer.Get()) t->Stop();
    // The countdown's end and the last answer can both lead here, and only the first of them may
    // score the run.
    if (_testFinished || !_testRunning) return;
    _testRunning = false;
    const int questions = QuestionCount();
    // The mark is held against the full question count, so questions left open when time runs out
    // count as wrong: 7 right with 5 open fails, 8 right with 4 open passes.
    if (Passes(_currentMark, questions)) LocalStore::SetData("numberplate_unlocked", 1);
    Show(ResultContainer, true);
    SetText(ResultTest, ResultText(_currentMark, questions));
    _testFinished = true;
    _RemoveBackEntry();
    eng::Log::Info("Driving test finished: " + std::to_string(_currentMark) + "/" + std::to_string(questions));
}

void DrivingSchoolWindowCtrl::OnClickResultNextButton() {
    // The outcome is taken before Close, so nothing that closing does to the window can change it.
    const bool passed = _testFinished && Passes(_currentMark, QuestionCount());
    Close();
    UIController* ui = UIController::instance.Get();
    if (!ui) return;
    ui->ShowVillageWindow();
    if (passed) ui->ShowMessageWindow("UNLOCKED NUMBER PLATE EDITING!", 1.0f);
}

// ---- bindings ----

const eng::InvokeTable* DrivingSchoolWindowCtrl::GetInvokeTable() const {
    static const eng::InvokeTable table = [] {
        using D = DrivingSchoolWindowCtrl;
        eng::InvokeTable t = eng::MakeInvokeTable<D>(
            {
                {"OnClickNextButton", &D::OnClickNextButton},
                {"OnClickBackButton", &D::OnClickBackButton},
                {"OnClickLetsTestButton", &D::OnClickLetsTestButton},
                {"OnClickRetryButton", &D::OnClickRetryButton},
                {"OnClickResultNextButton", &D::OnClickResultNextButton},
                {"Close", &D::Close},
            },
            &ClosableWindowCtrl::WindowInvokeTable());
        // Adds "OnClickOption0" to "OnClickOption3", one name per slot. Each handler captures its
        // own copy of i, since the loop variable is gone when a button is pressed.
        for (int i = 0; i < kOptions; ++i)
            t.methods["OnClickOption" + std::to_string(i)] = [i](eng::Component* c) { static_cast<D*>(c)->OnClickOption(i); };
        return t;
    }();
    return &table;
}

const eng::FieldTable& DrivingSchoolWindowCtrl::Fields() {
    using D = DrivingSchoolWindowCtrl;
    static const eng::FieldTable table = eng::FieldsOf<D>()
        .Base<ClosableWindowCtrl>()
        .Add("LessonDescriptionText", &D::LessonDescriptionText)
        .Add("LessonThumb", &D::LessonThumb)
        .Add("LessonNumberText", &D::LessonNumberText)
        .Add("TestDescriptionText", &D::TestDescriptionText)
        .Add("LearningContainer", &D::LearningContainer)
        .Add("TestContainer", &D::TestContainer)
        .Add("ResultContainer", &D::ResultContainer)
        .Add("OptionsImages", &D::OptionsImages)
        .Add("Timer", &D::Timer)
        .Add("ResultTest", &D::ResultTest)
        .Add("LessonTitleText", &D::LessonTitleText);
    return table;
}
PARKHAVEN_COMPONENT(DrivingSchoolWindowCtrl);
