#include "dialogs/app/PXTraining.h"

#include "boards/qt/PXStoryMapView.h"

#include "navigator/shell/PWNavigatorPalette.h"
#include "online/PWDefaultTemplate.h"
#include "panes/windows/PWSplitView.h"
#include "platform/qt/ui/PXApp.h"
#include "views/commands/PXCommandRouter.h"
#include "views/controls/PXPopover.h"
#include "views/documents/PXChildFrame.h"
#include "views/documents/PXDocumentFrame.h"
#include "views/documents/PXDocumentTabs.h"
#include "views/documents/PXSplitterWnd.h"
#include "views/documents/PXView.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <fmt/format.h>

namespace {

constexpr int kCardWidth = 320;
constexpr int kIndentPerLevel = 10;
constexpr const char* kTutorialNames[] = {"Beat Board", "Outline Editor", "Script"};

std::unique_ptr<PXTutorialPopover>& Current() {
    static std::unique_ptr<PXTutorialPopover> current;
    return current;
}

PXSplitterWnd* ActiveSplitter() {
    PXDocumentFrame* frame = PXDocumentTabs::Get().GetActiveFrame();
    return frame ? dynamic_cast<PXSplitterWnd*>(frame->GetSplitView()) : nullptr;
}

/// A card that goes while it has the keys hands them to the pane that had them, not to whatever control of the
/// window comes next.
void FadeOutGivingKeysBack(PXPopover& card) {
    if (card.isAncestorOf(QApplication::focusWidget())) {
        if (PXSplitterWnd* splitter = ActiveSplitter())
            splitter->GetActiveView().setFocus(Qt::OtherFocusReason);
    }
    card.FadeOut();
}

} // namespace

// ---- Starting

void PXTraining::SetDefaultTemplate() {
    PWDefaultTemplate::SetForFormat(mFormat);
}

void PXTraining::StartTutorial() {
    if (PWNavigatorPalette* navigator = PWNavigatorPalette::GetInstance())
        navigator->Hide();
    SetDefaultTemplate();
    PXCommandRouter& router = PXCommandRouter::Get();
    router.Execute(CommandId::New);
    router.Execute(CommandId::PageView);
    router.Execute(CommandId::SplitVertically);
    // The Beat Board takes the second panel, beside the script.
    if (PXSplitterWnd* splitter = ActiveSplitter())
        splitter->SetActivePaneIndex(PWSplitView::kSecondPanel);
    router.Execute(CommandId::BeatBoardView);
    auto popover = std::make_unique<PXTutorialPopover>(mFormat);
    PXTutorialPopover& shown = *popover;
    PXTutorialPopover::SetCurrent(std::move(popover));
    shown.Show();
}

// ---- The card

PXTutorialPopover::PXTutorialPopover(int format) : mCursor(format), mPages(BuildTutorialPages(format)) {
    SkipEmptyTutorials();
}

PXTutorialPopover::~PXTutorialPopover() {
    if (PXPopover* popover = GetPopover())
        popover->Dispose();
}

PXTutorialPopover* PXTutorialPopover::GetCurrent() {
    return Current().get();
}

void PXTutorialPopover::SetCurrent(std::unique_ptr<PXTutorialPopover> popover) {
    Current() = std::move(popover);
}

void PXTutorialPopover::SkipEmptyTutorials() {
    while (mCursor.GetStepCount() == 0)
        mCursor.NextStep();
}

PXTutorialPopover::Place PXTutorialPopover::GetPlace() const {
    switch (mCursor.GetTutorial()) {
    case 0:
        return kBeatBoardPane;
    case 1:
        return kStoryMap;
    default:
        return mCursor.GetStep() == 0 ? kSendToScript : kScriptPane;
    }
}

void PXTutorialPopover::Show() {
    QWidget* window = PXApp::GetMainWnd();
    if (window == nullptr)
        return;
    PXPopover& card = CreatePopover(*window, PXPopover::kDefaultMargin);
    card.setObjectName("TutorialCard");
    card.setAccessibleName("Tutorial");
    // The card stays while the writer works beside it: F6 reaches its buttons after the panes.
    card.SetInPaneRound(true);
    card.setFixedWidth(kCardWidth);
    auto* layout = new QVBoxLayout(&card);
    mProgress = new QLabel;
    mHeadline = new QLabel;
    mHeadline->setWordWrap(true);
    QFont bold = mHeadline->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    mHeadline->setFont(bold);
    mItems = new QWidget;
    new QVBoxLayout(mItems);
    mItems->layout()->setContentsMargins({});
    // Not Alt+B, which opens the Board menu.
    mBack = new QPushButton("Bac&k");
    mNext = new QPushButton("&Next");
    auto* close = new QPushButton("&Close");
    card.SetCommand(*mBack, kBack);
    card.SetCommand(*mNext, kNext);
    card.SetCommand(*close, kClose);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mBack);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(mNext);
    layout->addWidget(mProgress);
    layout->addWidget(mHeadline);
    layout->addWidget(mItems);
    layout->addLayout(buttons);
    Fill();
}

bool PXTutorialPopover::OnCommand(int command) {
    switch (command) {
    case kBack:
        mCursor.PreviousStep();
        while (mCursor.GetStepCount() == 0 && (mCursor.GetTutorial() > 0 || mCursor.GetStep() > 0))
            mCursor.PreviousStep();
        break;
    case kNext:
        mCursor.NextStep();
        SkipEmptyTutorials();
        break;
    case kClose:
        if (PXPopover* popover = GetPopover())
            FadeOutGivingKeysBack(*popover);
        return true;
    default:
        return false;
    }
    if (mCursor.GetTutorial() >= PWTrainingDelegate::kFinished) {
        if (PXPopover* popover = GetPopover())
            FadeOutGivingKeysBack(*popover);
        return true;
    }
    Fill();
    return true;
}

void PXTutorialPopover::Fill() {
    PXPopover* card = GetPopover();
    const int tutorial = mCursor.GetTutorial();
    const int step = mCursor.GetStep();
    if (!card || tutorial < 0 || tutorial >= static_cast<int>(mPages.size()) ||
        step >= static_cast<int>(mPages[tutorial].size()))
        return;
    const PWTutorialPage& page = mPages[tutorial][step];
    mProgress->setText(QString::fromStdString(
        fmt::format("{}: step {} of {}", kTutorialNames[tutorial], step + 1, mPages[tutorial].size())));
    mHeadline->setText(QString::fromStdString(page.headline).trimmed());
    QLayout* items = mItems->layout();
    while (QLayoutItem* item = items->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const PWTutorialListItem& line : page.items) {
        const std::string text = line.prefix.empty() ? line.text : line.prefix + " " + line.text;
        auto* label = new QLabel(QString::fromStdString(text));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setContentsMargins(kIndentPerLevel * line.level, 0, 0, line.prefix.empty() ? 4 : 2);
        items->addWidget(label);
        // Shown now rather than later, so that the card's new height counts it.
        label->show();
    }
    mBack->setEnabled(tutorial > 0 || step > 0);
    // The wrapped lines of the new page decide the card's height at its fixed width.
    QLayout* layout = card->layout();
    layout->invalidate();
    layout->activate();
    card->resize(kCardWidth, layout->hasHeightForWidth() ? layout->totalHeightForWidth(kCardWidth)
                                                         : layout->totalSizeHint().height());
    PopOver(GetPlace());
}

QWidget* PXTutorialPopover::FindSource(Place place) {
    PXSplitterWnd* splitter = ActiveSplitter();
    if (!splitter)
        return nullptr;
    switch (place) {
    // The panel that shows it, wherever the writer has moved it, else where the tutorial put it.
    case kScriptPane:
        if (PXView* script = splitter->FindPaneOfType(PanelType::Script))
            return script;
        return splitter->GetPaneView(PWSplitView::kFirstPanel);
    case kBeatBoardPane:
        if (PXView* board = splitter->FindPaneOfType(PanelType::BeatBoard))
            return board;
        return splitter->GetPaneView(PWSplitView::kSecondPanel);
    case kStoryMap:
    case kSendToScript:
        break;
    }
    // With the Story Map hidden, the card stays beside the panes.
    const auto* frame = dynamic_cast<PXChildFrame*>(PXDocumentTabs::Get().GetActiveFrame());
    PXStoryMapView* storyMap = frame ? frame->GetStoryMapView() : nullptr;
    if (storyMap && storyMap->isVisible())
        return place == kStoryMap ? static_cast<QWidget*>(storyMap) : &storyMap->GetSendToScriptButton();
    return splitter->GetPaneView(PWSplitView::kSecondPanel) ? splitter->GetPaneView(PWSplitView::kSecondPanel)
                                                            : splitter->GetPaneView(PWSplitView::kFirstPanel);
    return nullptr;
}

void PXTutorialPopover::PopOver(Place place) {
    PXPopover* card = GetPopover();
    QWidget* window = PXApp::GetMainWnd();
    if (!card || !window)
        return;
    QWidget* source = FindSource(place);
    QRect target = window->rect();
    if (source && source->isVisible())
        target = QRect(source->mapTo(window, QPoint(0, 0)), source->size());
    // Beside the script it stands over the Beat Board, and beside the boards over the script.
    card->Show(target, *window, place == kScriptPane ? PXPopoverPreferredEdge::Right : PXPopoverPreferredEdge::Left,
               false, 0);
}
