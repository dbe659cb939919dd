#include "dialogs/app/PXOnLaunchDialogController.h"

#include "online/PWHelpVideos.h"
#include "online/PWInternetCommandHandler.h"
#include "platform/analytics/PWAnalytics.h"
#include "platform/qt/ui/PXApp.h"
#include "views/commands/PXCommandRouter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

void PXOnLaunchDialogController::Show() {
    // One welcome at a time: not over itself, nor over What's New.
    if (IsShowing() || PWPenwickDialogFactory::GetInstance()->GetDialogState(PWPenwickDialogKind::WhatsNew))
        return;
    QDialog dialog(PXApp::GetSafeOwner());
    mDialog = &dialog;
    dialog.setWindowTitle("Welcome to Penwick");

    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    columns->addLayout(MakeButtons());
    columns->addLayout(MakeRecentFiles(), 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    PXApp::RunModal(dialog);
}

void PXOnLaunchDialogController::Close() {
    if (mDialog)
        mDialog->reject();
}

void PXOnLaunchDialogController::StartNewDocument() {
    PXCommandRouter::Get().Execute(CommandId::New);
}

void PXOnLaunchDialogController::OpenRecentFile(int index) {
    if (index >= 0 && index < std::ssize(PXCommandRouter::Get().GetList(CommandId::RecentFiles)))
        PXCommandRouter::Get().Execute(kRecentFileCommands.At(index));
    else
        OpenOtherFile();
}

bool PXOnLaunchDialogController::OpenOtherFile() {
    PXCommandRouter::Get().Execute(CommandId::Open);
    return true;
}

QLayout* PXOnLaunchDialogController::MakeButtons() {
    auto* picture = new QLabel;
    picture->setPixmap(QApplication::windowIcon().pixmap(96));

    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    const auto addButton = [column](const char* text, auto action) {
        auto* button = new QPushButton(text);
        QObject::connect(button, &QPushButton::clicked, action);
        column->addWidget(button);
    };
    addButton("&New Script", [this] { StartNewDocument(); });
    addButton("New from &Template...", [] { PXCommandRouter::Get().Execute(CommandId::NewFromTemplate); });
    addButton("&Open...", [this] { OpenOtherFile(); });
    // A link with nowhere to go would be a button that can never be pressed.
    if (PWInternetCommandHandler::HasCommandURL(PWInternetCommandIds::kPenwickResourcesCommand)) {
        auto* resources = new QPushButton("Re&sources");
        QObject::connect(resources, &QPushButton::clicked, [] {
            PWAnalytics::TrackEvent("WelcLearn", {});
            PWInternetCommandHandler::HandleInternetCommand(PWInternetCommandIds::kPenwickResourcesCommand);
        });
        column->addWidget(resources);
    }
    AddVideoButtons(*column);
    column->addStretch();
    return column;
}

void PXOnLaunchDialogController::AddVideoButtons(QVBoxLayout& column) {
    constexpr std::array<std::pair<int, const char*>, 3> kButtons = {{
        {pw::welcome::kWelcomeQuickStartCommand, "&Getting Started"},
        {pw::welcome::kWelcomeIdeaToScriptCommand, "From &Idea to Script"},
        {pw::welcome::kWelcomeWhatsNewCommand, "What's New in &Penwick 13"},
    }};
    const auto videos = pw::welcome::GetFeatures();
    for (const auto& [command, text] : kButtons) {
        const auto video = videos.find(command);
        const QString title = video != videos.end() ? QString::fromStdString(std::get<1>(video->second)) : QString();
        // A video with nowhere to play from is named, as text, rather than offered as a button that cannot be
        // pressed.
        if (video == videos.end() || std::get<0>(video->second).empty()) {
            const QString name = QString(text).remove('&');
            auto* label = new QLabel(QString::fromUtf8("\u2022 ") + name);
            label->setProperty("video", command);
            label->setAccessibleName(name);
            label->setAccessibleDescription(title);
            column.addWidget(label);
            continue;
        }
        auto* button = new QPushButton(QIcon::fromTheme("media-playback-start"), text);
        button->setProperty("video", command);
        button->setToolTip(title);
        button->setAccessibleDescription(title);
        QObject::connect(button, &QPushButton::clicked,
                         [command] { PWInternetCommandHandler::HandleInternetCommand(command); });
        column.addWidget(button);
    }
}

QLayout* PXOnLaunchDialogController::MakeRecentFiles() {
    auto* list = new QListWidget;
    list->setAccessibleName("Recent documents");
    for (const auto& item : PXCommandRouter::Get().GetList(CommandId::RecentFiles)) {
        auto* row = new QListWidgetItem(QString::fromStdString(item->title.GetText()).replace("&&", "&"), list);
        row->setToolTip(QString::fromStdString(item->identifier));
    }
    QObject::connect(list, &QListWidget::itemActivated, [this, list] { OpenRecentFile(list->currentRow()); });

    auto* label = new QLabel("&Recent documents");
    label->setBuddy(list);
    auto* column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(label);
    column->addWidget(list);
    return column;
}
