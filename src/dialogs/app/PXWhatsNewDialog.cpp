#include "dialogs/app/PXWhatsNewDialog.h"

#include "online/PWHelpVideos.h"
#include "online/PWInternetCommandHandler.h"
#include "platform/qt/ui/PXApp.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <limits>
#include <vector>

namespace {

constexpr char kIntroduction[] =
    "<h2>What's New in Penwick</h2>"
    "<p>Penwick now meets you on its first start: tell it how you like to write, and it sets up your format, "
    "your template and your theme.</p>"
    "<p>The Help menu takes you to the user guide, to support and to a place for your feedback, in your own "
    "browser, wherever those pages have been set up.</p>";

/// What the videos' titles begin with, left off their buttons.
constexpr char kTitleStart[] = "Watch a video about ";

/// Three to a row, or fewer where the dialog would otherwise be wider than a small or magnified screen.
void ArrangeInColumns(QDialog& dialog, QGridLayout& grid, const std::vector<QWidget*>& buttons) {
    constexpr int kMostColumns = 3;
    const QScreen* screen = dialog.screen();
    const int room = screen ? screen->availableGeometry().width() : std::numeric_limits<int>::max();
    for (int columns = kMostColumns; columns >= 1; --columns) {
        for (QWidget* button : buttons)
            grid.removeWidget(button);
        for (int index = 0; index < static_cast<int>(buttons.size()); ++index)
            grid.addWidget(buttons[index], index / columns, index % columns);
        dialog.layout()->activate();
        if (dialog.minimumSizeHint().width() <= room)
            return;
    }
}

} // namespace

void PXWhatsNewDialog::Show() {
    QDialog dialog(PXApp::GetSafeOwner());
    mDialog = &dialog;
    dialog.setObjectName(kWindowName);
    dialog.setWindowTitle("What's New");

    auto* text = new QLabel(kIntroduction);
    text->setWordWrap(true);
    text->setTextFormat(Qt::RichText);
    text->setMinimumWidth(420);

    // A feature whose video has nowhere to play from is still news: it is named, as text, not as a button that
    // could never be pressed.
    auto* videos = new QGridLayout;
    std::vector<QWidget*> features;
    const auto listed = pw::whats_new::GetFeatures();
    for (int index = 0; index < static_cast<int>(listed.size()); ++index) {
        const auto& [link, title] = listed[index];
        std::string_view name = title;
        if (name.starts_with(kTitleStart))
            name.remove_prefix(std::string_view(kTitleStart).size());
        if (link.empty()) {
            auto* label = new QLabel(QString::fromUtf8("\u2022 ") + QString::fromUtf8(name));
            label->setProperty("feature", index);
            label->setAccessibleName(QString::fromUtf8(name));
            features.push_back(label);
            continue;
        }
        auto* button = new QPushButton(QIcon::fromTheme("media-playback-start"), QString::fromUtf8(name));
        button->setProperty("feature", index);
        button->setToolTip(QString::fromStdString(title));
        button->setAccessibleDescription(QString::fromStdString(title));
        QObject::connect(button, &QPushButton::clicked, [link] { PWInternetCommandHandler::OpenURL(link); });
        features.push_back(button);
    }

    // Made inside the dialog, so that the dialog learns which button is its default.
    auto* buttons = new QDialogButtonBox(&dialog);
    if (PWInternetCommandHandler::HasCommandURL(PWInternetCommandIds::kPenwickLearnCommand)) {
        auto* learnMore = buttons->addButton("&Learn More", QDialogButtonBox::HelpRole);
        QObject::connect(learnMore, &QPushButton::clicked, [] {
            PWInternetCommandHandler::HandleInternetCommand(PWInternetCommandIds::kPenwickLearnCommand);
        });
    }
    auto* continueButton = buttons->addButton("&Continue", QDialogButtonBox::AcceptRole);
    continueButton->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(text);
    layout->addLayout(videos);
    layout->addWidget(buttons);
    ArrangeInColumns(dialog, *videos, features);
    PXApp::RunModal(dialog);
}

void PXWhatsNewDialog::Close() {
    if (mDialog)
        mDialog->reject();
}
