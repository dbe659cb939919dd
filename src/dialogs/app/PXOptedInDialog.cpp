#include "dialogs/app/PXOptedInDialog.h"

#include "online/PWInternetCommandHandler.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/qt/ui/PXApp.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr char kQuestion[] =
    "<h3>Help make Penwick better</h3>"
    "<p>May Penwick keep anonymous statistics of which features you use? They never hold what you write, and "
    "you can change your mind at any time with Help &gt; Share Usage Statistics.</p>";

/// A link button that opens a page and leaves the dialog open; without its page's host it is disabled.
QPushButton* MakeLinkButton(const char* text, int command) {
    auto* button = new QPushButton(text);
    button->setFlat(true);
    button->setEnabled(PWInternetCommandHandler::HasCommandURL(command));
    QObject::connect(button, &QPushButton::clicked,
                     [command] { PWInternetCommandHandler::HandleInternetCommand(command); });
    return button;
}

} // namespace

void PXOptedInDialog::Show() {
    QDialog dialog(PXApp::GetSafeOwner());
    mDialog = &dialog;
    dialog.setObjectName(kWindowName);
    dialog.setWindowTitle("Usage Statistics");

    auto* text = new QLabel(kQuestion);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setMinimumWidth(400);

    auto* links = new QHBoxLayout;
    links->addWidget(MakeLinkButton("&Terms of Service", PWInternetCommandIds::kTermsOfServiceCommand));
    links->addWidget(MakeLinkButton("&Privacy Policy", PWInternetCommandIds::kPrivacyPolicyCommand));
    links->addStretch();

    // Made inside the dialog, so that the dialog learns which button is its default.
    auto* buttons = new QDialogButtonBox(&dialog);
    auto* accept = buttons->addButton("&Accept", QDialogButtonBox::AcceptRole);
    buttons->addButton("&Decline", QDialogButtonBox::RejectRole);
    accept->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addLayout(links);
    layout->addWidget(buttons);
    // The keyboard starts on the default answer: on the first link, which comes first in the window, Enter would
    // open a web page rather than answer.
    accept->setFocus();
    const bool answer = PXApp::RunModal(dialog);
    // Closing the window is no consent either.
    if (auto* analytics = PWAnalytics::GetInstance())
        analytics->SetOptIn(answer);
}

void PXOptedInDialog::Close() {
    if (mDialog)
        mDialog->reject();
}
