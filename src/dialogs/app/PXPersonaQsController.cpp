#include "dialogs/app/PXPersonaQsController.h"

#include "dialogs/app/PXTraining.h"
#include "document/PWEngineDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/prefs/PWAppPrefs.h"
#include "platform/qt/ui/PXApp.h"
#include "text/pages/PWMultiPageText.h"
#include "views/commands/PXCommandRouter.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXEngineDocument.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <algorithm>

namespace {

struct Choice {
    const char* text;
    int value;
};

constexpr Choice kPenwickExperience[] = {{"I am ne&w to Penwick", 1}, {"I have &used Penwick before", 2}};
constexpr Choice kWritingExperience[] = {{"I am &starting out as a writer", 1}, {"I am an e&xperienced writer", 2}};
constexpr Choice kFormats[] = {{"&Screenplay", 1}, {"Tele&vision pilot", 2}, {"S&tage play", 3},
                               {"&Manuscript", 4}, {"&Graphic novel", 5},    {"&Podcast", 6}};
constexpr Choice kThemes[] = {{"&Day", 0}, {"Ni&ght", 1}, {"&Midnight", 2}};
constexpr Choice kStarts[] = {
    {"Start with a &tutorial", static_cast<int>(PWPersonaStart::Tutorial)},
    {"Start a script on the Be&at Board", static_cast<int>(PWPersonaStart::BeatBoard)},
    {"Choose a t&emplate", static_cast<int>(PWPersonaStart::ChooseTemplate)},
    {"&Open a script", static_cast<int>(PWPersonaStart::OpenDocument)},
    {"&Just take me to Penwick", static_cast<int>(PWPersonaStart::JustClose)},
};
constexpr const char* kFrequencies[] = {"a day", "a week", "a month", "a year"};

/// A page with a heading and one choice of several, of which none is made at first.
class ChoicePage {
public:
    ChoicePage(QStackedWidget& pages, const QString& heading, std::span<const Choice> choices) {
        auto* page = new QWidget;
        mLayout = new QVBoxLayout(page);
        auto* title = new QLabel(heading);
        title->setWordWrap(true);
        QFont font = title->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        font.setBold(true);
        title->setFont(font);
        mLayout->addWidget(title);
        for (const Choice& choice : choices) {
            auto* button = new QRadioButton(choice.text);
            mGroup.addButton(button, choice.value);
            mLayout->addWidget(button);
        }
        mLayout->addStretch();
        pages.addWidget(page);
    }

    /// 0 while nothing is chosen.
    [[nodiscard]] int Value(int none = 0) const { return mGroup.checkedId() == -1 ? none : mGroup.checkedId(); }
    [[nodiscard]] QButtonGroup& Group() { return mGroup; }
    [[nodiscard]] QVBoxLayout& Layout() { return *mLayout; }

private:
    QButtonGroup mGroup;
    QVBoxLayout* mLayout = nullptr;
};

bool IsUntouchedBlank(const PXDocumentFrame& frame) {
    const PXEngineDocument& document = frame.GetPlatformDocument();
    return !document.IsModified() && document.GetFileSpec().IsEmpty() && document.CanClose() &&
           document.GetEngineDocument().GetText()->GetLength() <= 1;
}

/// The blank script of a fresh start while nothing has been written in it and it is the only one, or null.
PXDocumentFrame* FindUntouchedBlank() {
    const std::vector<PXDocumentFrame*> frames = PXDocumentTabs::Get().GetFrames();
    return frames.size() == 1 && IsUntouchedBlank(*frames.front()) ? frames.front() : nullptr;
}

QComboBox* MakeFrequency(const QString& name) {
    auto* box = new QComboBox;
    for (const char* text : kFrequencies)
        box->addItem(text);
    box->setAccessibleName(name);
    return box;
}

} // namespace

PXPersonaQsController::~PXPersonaQsController() {
    if (mDialog)
        mDialog->reject();
}

void PXPersonaQsController::Start() {
    QDialog dialog(PXApp::GetSafeOwner());
    mDialog = &dialog;
    dialog.setObjectName(kWindowName);
    dialog.setWindowTitle("Welcome to Penwick");
    dialog.setMinimumWidth(480);

    auto* pages = new QStackedWidget;
    ChoicePage penwick(*pages, "Have you used Penwick before?", kPenwickExperience);
    ChoicePage writing(*pages, "How much have you written?", kWritingExperience);
    ChoicePage format(*pages, "What are you writing?", kFormats);

    auto* goalsPage = new QWidget;
    auto* goalsLayout = new QVBoxLayout(goalsPage);
    auto* goalsHeading = new QLabel;
    QFont headingFont = goalsHeading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    headingFont.setBold(true);
    goalsHeading->setFont(headingFont);
    auto* goalsHint = new QLabel;
    goalsHint->setWordWrap(true);
    auto* pageGoal = new QDoubleSpinBox;
    pageGoal->setRange(0, 999);
    pageGoal->setDecimals(1);
    pageGoal->setAccessibleName("Pages");
    auto* wordGoal = new QSpinBox;
    wordGoal->setRange(0, 99999);
    wordGoal->setAccessibleName("Words");
    auto* timeGoal = new QDoubleSpinBox;
    timeGoal->setRange(0, 9999);
    timeGoal->setDecimals(0);
    timeGoal->setAccessibleName("Time");
    // The hint above suggests goals; a field left alone sets none, and says so rather than showing a figure.
    for (QAbstractSpinBox* goal : std::initializer_list<QAbstractSpinBox*>{pageGoal, wordGoal, timeGoal})
        goal->setSpecialValueText("No goal");
    auto* timeUnit = new QComboBox;
    timeUnit->addItems({"minutes", "hours"});
    timeUnit->setAccessibleName("Unit of time");
    QComboBox* pageFrequency = MakeFrequency("Pages per");
    QComboBox* wordFrequency = MakeFrequency("Words per");
    QComboBox* timeFrequency = MakeFrequency("Time per");
    auto* goals = new QFormLayout;
    const auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        line->addStretch();
        return line;
    };
    auto* pagesLabel = new QLabel("Pa&ges:");
    pagesLabel->setBuddy(pageGoal);
    auto* wordsLabel = new QLabel("&Words:");
    wordsLabel->setBuddy(wordGoal);
    auto* timeLabel = new QLabel("T&ime:");
    timeLabel->setBuddy(timeGoal);
    goals->addRow(pagesLabel, row({pageGoal, pageFrequency}));
    goals->addRow(wordsLabel, row({wordGoal, wordFrequency}));
    goals->addRow(timeLabel, row({timeGoal, timeUnit, timeFrequency}));
    goalsLayout->addWidget(goalsHeading);
    goalsLayout->addWidget(goalsHint);
    goalsLayout->addLayout(goals);
    goalsLayout->addStretch();
    pages->addWidget(goalsPage);

    ChoicePage theme(*pages, "How should Penwick look?", kThemes);
    ChoicePage start(*pages, "How would you like to begin?", kStarts);
    auto* tutorialHint = new QLabel("The tutorials follow the kind of project you chose.");
    tutorialHint->setWordWrap(true);
    start.Layout().insertWidget(start.Layout().count() - 1, tutorialHint);

    auto* back = new QPushButton("< &Back");
    auto* next = new QPushButton("&Next >");
    auto* finish = new QPushButton("&Finish");
    auto* skip = new QPushButton("S&kip");
    finish->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(skip);
    buttons->addStretch();
    buttons->addWidget(back);
    buttons->addWidget(next);
    buttons->addWidget(finish);

    const auto refresh = [&] {
        const int index = pages->currentIndex();
        back->setEnabled(index > 0);
        const bool last = index == pages->count() - 1;
        next->setVisible(!last);
        finish->setVisible(last);
        const int experience = writing.Value();
        goalsHeading->setText(QString::fromStdString(GetGoalsHeadline(experience)));
        goalsHint->setText(QString::fromStdString(GetGoalsHint(experience)));
        // A tutorial is made for one kind of project.
        QAbstractButton* tutorial = start.Group().button(static_cast<int>(PWPersonaStart::Tutorial));
        tutorial->setEnabled(format.Value() > 0);
        if (!tutorial->isEnabled() && tutorial->isChecked())
            start.Group().button(static_cast<int>(PWPersonaStart::JustClose))->setChecked(true);
        tutorialHint->setVisible(!tutorial->isEnabled());
        tutorialHint->setText("Choose what you are writing to start with its tutorial.");
        // Enter presses the button that shows, also before the dialog itself shows.
        (last ? finish : next)->setDefault(true);
    };
    QObject::connect(back, &QPushButton::clicked, [&] {
        pages->setCurrentIndex(pages->currentIndex() - 1);
        refresh();
    });
    QObject::connect(next, &QPushButton::clicked, [&] {
        pages->setCurrentIndex(pages->currentIndex() + 1);
        refresh();
    });
    QObject::connect(skip, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(finish, &QPushButton::clicked, [&] {
        PWPersonaAnswers answers;
        answers.pwExperience = penwick.Value();
        answers.writingExperience = writing.Value();
        answers.format = format.Value();
        answers.pageGoal = {pageGoal->value(), pageFrequency->currentIndex()};
        answers.wordGoal = {static_cast<double>(wordGoal->value()), wordFrequency->currentIndex()};
        answers.timeGoal = {timeGoal->value(), timeFrequency->currentIndex()};
        answers.timeUnit =
            timeUnit->currentIndex() == 1 ? PWPersonaAnswers::TimeUnit::Hours : PWPersonaAnswers::TimeUnit::Minutes;
        answers.themeSet = theme.Group().checkedId() != -1;
        answers.themeOption = theme.Value(-1);
        answers.startingOption = static_cast<PWPersonaStart>(start.Value(static_cast<int>(PWPersonaStart::JustClose)));
        CloseDialog(answers);
    });
    // The buttons are in the dialog before the first page picks its default button, so Enter finds it.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    start.Group().button(static_cast<int>(PWPersonaStart::JustClose))->setChecked(true);
    refresh();
    PXApp::RunModal(dialog);
}

void PXPersonaQsController::CloseWindow() {
    if (mDialog)
        mDialog->accept();
}

void PXPersonaQsController::NewDocument() {
    // The writer asked to begin a script: it takes the place of the blank one that the program started with, so
    // that they begin with one script and not beside an empty one.
    PXDocumentFrame* blank = FindUntouchedBlank();
    PXCommandRouter::Get().Execute(CommandId::New);
    PXDocumentTabs& tabs = PXDocumentTabs::Get();
    PXDocumentFrame* made = tabs.GetActiveFrame();
    const std::vector<PXDocumentFrame*> frames = tabs.GetFrames();
    if (!blank || !made || made == blank || std::ranges::find(frames, blank) == frames.end() ||
        !IsUntouchedBlank(*blank))
        return;
    const std::string title = blank->GetPlatformDocument().GetEngineDocument().GetTitle();
    tabs.DiscardFrame(*blank);
    made->GetPlatformDocument().GetEngineDocument().SetTitle(title);
    tabs.ShowTitles();
}

void PXPersonaQsController::NewDocumentFromTemplate() {
    mDocumentBefore = PWDisplayMgr::GetInstance()->GetActiveDocument();
    PXCommandRouter::Get().Execute(CommandId::NewFromTemplate);
}

void PXPersonaQsController::OpenDocument() {
    mDocumentBefore = PWDisplayMgr::GetInstance()->GetActiveDocument();
    PXCommandRouter::Get().Execute(CommandId::Open);
}

void PXPersonaQsController::ShowBeatBoard() {
    PXCommandRouter::Get().Execute(CommandId::BeatBoardView);
}

void PXPersonaQsController::StartTutorial(int format) {
    PXTraining(format).StartTutorial();
}

bool PXPersonaQsController::HasCurrentDocument() const {
    // The script that the program started with does not count: only one that the writer chose.
    const PWDocument* current = PWDisplayMgr::GetInstance()->GetActiveDocument();
    return current != nullptr && current != mDocumentBefore;
}

std::unique_ptr<PWPersona> PXPersonaFactory::CreatePersona() {
    return std::make_unique<PXPersonaQsController>(PWAppPrefs::GetAppPrefs());
}
