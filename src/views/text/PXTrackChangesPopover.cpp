#include "views/text/PXTrackChangesPopover.h"

#include "views/controls/PXPopover.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int kWidthInCharacters = 44;

} // namespace

PXTrackChangesPopover::PXTrackChangesPopover(PXPopover& popover)
    : name(new QLabel("Name")), time(new QLabel), contents(new QLabel) {
    popover.setAccessibleName("Tracked change");
    popover.setFixedWidth(kWidthInCharacters * popover.fontMetrics().averageCharWidth());

    name->setAccessibleName("Writer");
    name->setTextFormat(Qt::PlainText);
    time->setAccessibleName("Time of the change");
    contents->setAccessibleName("Change");
    contents->setTextFormat(Qt::PlainText);
    contents->setWordWrap(true);

    auto* heading = new QHBoxLayout;
    heading->addWidget(name, 1);
    heading->addWidget(time);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](Command command, const char* label, const char* accessibleName) {
        auto* button = new QToolButton;
        button->setText(label);
        button->setAccessibleName(accessibleName);
        button->setToolTip(accessibleName);
        button->setFocusPolicy(Qt::NoFocus);
        popover.SetCommand(*button, static_cast<int>(command));
        buttons->addWidget(button);
    };
    addButton(Command::Accept, "Accept", "Accept Change");
    addButton(Command::Reject, "Reject", "Reject Change");
    buttons->addStretch();
    addButton(Command::Previous, "<", "Previous Change");
    addButton(Command::Next, ">", "Next Change");

    auto* rows = new QVBoxLayout(&popover);
    rows->addLayout(heading);
    rows->addWidget(contents);
    rows->addLayout(buttons);
}
