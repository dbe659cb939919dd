#include "platform/qt/dialogs/PXProgressWindow.h"

#include "core/errors/PWErrors.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr int kMinimumBarWidth = 340;

} // namespace

PXProgressWindow::PXProgressWindow(const std::string& title, std::function<void()> onCancel)
    : mOnCancel(std::move(onCancel)), mText(new QLabel(this)), mBar(new QProgressBar(this)) {
    setWindowTitle(title.empty() ? "Penwick" : ToQString(title));
    setWindowFlag(Qt::WindowCloseButtonHint, static_cast<bool>(mOnCancel));
    mText->setTextFormat(Qt::PlainText);
    mText->setWordWrap(true);
    mBar->setAccessibleName("Progress");
    mBar->setMinimumWidth(std::max(kMinimumBarWidth, fontMetrics().horizontalAdvance(windowTitle())));
    mBar->setTextVisible(false);
    mBar->setValue(0);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(mText);
    column->addWidget(mBar);
    if (mOnCancel) {
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        // A writer who is still typing must not cancel the work with Enter or a space.
        buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
        setFocus();
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        column->addWidget(buttons);
    }
    // Shown, it takes the keyboard from the window of the work, which gets it back when the work is done.
    PXApp::HandKeyboardBack(*this);
}

void PXProgressWindow::Show(Qt::WindowModality modality) {
    setWindowModality(modality);
    PXApp::PlaceOverSafeOwner(*this);
    show();
}

void PXProgressWindow::SetText(const std::string& text) {
    mText->setText(ToQString(text));
}

void PXProgressWindow::reject() {
    // A copy is called, since the callback may destroy this window.
    if (const auto onCancel = mOnCancel)
        pw::RunGuarded(onCancel);
}
