#include "dialogs/header/PXHeaderFooterHeaderPage.h"

#include "core/PWCoreUtils.h"
#include "dialogs/controls/PXForm.h"
#include "text/PWStyledText.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {
constexpr int kEditorLines = 7;
}

PXHeaderFooterHeaderPage::PXHeaderFooterHeaderPage(const QString& title, PWHeaderDialog& dialog,
                                                   PWHeaderDialog::Band band, std::span<const FieldButton> buttons)
    : PXSheetPage(title), mFormats(*dialog.GetEditText(band)), mEditor(dialog.GetEditText(band)) {
    auto* row = new QHBoxLayout;
    for (const auto& [label, field] : buttons) {
        QPushButton* button = MakeButton(label, [this, &dialog, field = field] {
            dialog.InsertField(field);
            mEditor.setFocus();
        });
        button->setFocusPolicy(Qt::TabFocus);
        row->addWidget(button);
    }
    row->addStretch();
    GetForm().addRow(row);

    // The lines wrap as they will on the page, whatever the window's size, and the window shows them whole.
    PWStyledText& text = *dialog.GetEditText(band);
    text.SetFitViewToDisplay(false);
    const int pageWidth =
        PWCoreUtils::Round(PWCoreUtils::PointsToPixels(text.GetPageAreaRect().width * text.GetZoomPercent() / 100));
    mEditor.setFrameShape(QFrame::StyledPanel);
    mEditor.setMinimumSize(pageWidth + 2 * mEditor.frameWidth() + mEditor.verticalScrollBar()->sizeHint().width(),
                           kEditorLines * fontMetrics().height());
    mEditor.setAccessibleName(title);
    mEditor.ApplyRulerPreference();
    GetForm().Add(&mEditor);
    mEditor.installEventFilter(this);
    setFocusProxy(&mEditor);
}

bool PXHeaderFooterHeaderPage::eventFilter(QObject* watched, QEvent* event) {
    // Tab types a tab in the header, so Ctrl+Tab leaves it for the buttons, the tabs and OK, as in a text field.
    // The main window would take it for its next document otherwise, as the header's window leaves it its keys.
    const QEvent::Type type = event->type();
    if (watched == &mEditor && (type == QEvent::ShortcutOverride || type == QEvent::KeyPress)) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool backward = key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
        if (key.modifiers().testFlag(Qt::ControlModifier) &&
            (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)) {
            if (type == QEvent::KeyPress)
                focusNextPrevChild(!backward);
            event->accept();
            return true;
        }
    }
    return PXSheetPage::eventFilter(watched, event);
}
