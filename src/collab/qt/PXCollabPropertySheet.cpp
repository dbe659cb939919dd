#include "collab/qt/PXCollabPropertySheet.h"

#include "platform/files/PWFileSpec.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

namespace {

/// Keeps what is typed in capitals.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

/// Each field stands beside a label of its own, which also moves the focus to it by its mnemonic.
QWidget* MakePage(QWidget* parent, const QString& about, QLineEdit* name, const QString& fieldLabel, QWidget* field,
                  const QString& hint, const std::function<void()>& confirm, const std::function<void()>& cancel) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* intro = new QLabel(about, page);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* fields = new QFormLayout;
    const auto labelled = [&](const QString& text, QWidget* control) {
        auto* label = new QLabel(text, page);
        label->setBuddy(control);
        fields->addRow(label, control);
    };
    labelled(QObject::tr("Your &name:"), name);
    labelled(fieldLabel, field);
    layout->addLayout(fields);
    layout->addWidget(new QLabel(hint, page));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, page);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, page, confirm);
    QObject::connect(buttons, &QDialogButtonBox::rejected, page, cancel);
    layout->addWidget(buttons);
    return page;
}

} // namespace

PXCollabPropertySheet::PXCollabPropertySheet(PXCollabScriptSource source, const std::string& userName,
                                             QWidget* parent)
    : QDialog(parent), mSource(std::move(source)), mUserName(userName), mPages(new QTabWidget(this)) {
    setWindowTitle(tr("Collaborate"));
    // Its row of tabs reads by the sheet's name, where it read as the page shown.
    mPages->setAccessibleName(windowTitle());
    mPages->addTab(MakeHostPage(), tr("Host"));
    mPages->addTab(MakeJoinPage(), tr("Join"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages);
    // Each page has an OK of its own, and a dialog has one default button: Enter presses the OK of the page shown,
    // where it pressed the hidden page's, which is to say nothing.
    const auto makeDefault = [this](int index) {
        if (auto* buttons = mPages->widget(index)->findChild<QDialogButtonBox*>())
            buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    };
    connect(mPages, &QTabWidget::currentChanged, this, makeDefault);
    // A page that the keys turn to takes them in its field to fill; arrows on the row of tabs keep them there.
    connect(mPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (!mPages->tabBar()->hasFocus())
            FocusFieldToFill(index);
    });
    makeDefault(mPages->currentIndex());
    FillScripts(nullptr);
    FocusFieldToFill(mPages->currentIndex());
}

void PXCollabPropertySheet::FocusFieldToFill(int page) {
    if (page == 0)
        mHostName->setFocus();
    else
        (mJoinName->text().trimmed().isEmpty() ? mJoinName : mSessionField)->setFocus();
}

QWidget* PXCollabPropertySheet::MakeHostPage() {
    mHostName = new QLineEdit(QString::fromStdString(mUserName), this);
    mHostName->setAccessibleName(tr("Your name"));
    mScripts = new QComboBox(this);
    mScripts->setAccessibleName(tr("Script to host"));
    mScripts->setPlaceholderText(tr("No Script Selected"));
    connect(mScripts, &QComboBox::activated, this, [this](int index) { OnScriptChosen(index); });
    return MakePage(this,
                    tr("Hosting a session allows you to share and edit a selected script and to invite "
                       "collaborators."),
                    mHostName, tr("&Script to host:"), mScripts, tr("Select a script to host."), [this] { ConfirmHost(); },
                    [this] { done(kCancelled); });
}

QWidget* PXCollabPropertySheet::MakeJoinPage() {
    mJoinName = new QLineEdit(QString::fromStdString(mUserName), this);
    mJoinName->setAccessibleName(tr("Your name"));
    mSessionField = new QLineEdit(this);
    mSessionField->setAccessibleName(tr("Session ID"));
    mSessionField->setPlaceholderText(tr("Session ID"));
    mSessionField->setValidator(new UpperCaseValidator(mSessionField));
    return MakePage(this, tr("Joining a session allows you to view and edit a script shared by the Host."), mJoinName,
                    tr("&Session ID:"), mSessionField, tr("Obtain Session ID from the Host."), [this] { ConfirmJoin(); },
                    [this] { done(kCancelled); });
}

void PXCollabPropertySheet::FillScripts(const Entry* select) {
    mFilling = true;
    mScripts->clear();
    mEntries.clear();
    mSelected = {};
    mScripts->addItem(tr("Open..."));
    mScripts->addItem(tr("New from Template..."));
    mScripts->setCurrentIndex(-1);

    std::shared_ptr<PWDocument> wanted = select ? select->document : nullptr;
    if (!select && mSource.activeScript)
        wanted = mSource.activeScript();
    const auto add = [&](Entry entry, const QString& label) {
        mEntries.push_back(std::move(entry));
        mScripts->addItem(label, static_cast<int>(mEntries.size() - 1));
        const Entry& added = mEntries.back();
        const bool chosen = wanted ? added.document == wanted
                                   : select && !select->document && !added.document && select->path == added.path;
        if (chosen) {
            mScripts->setCurrentIndex(mScripts->count() - 1);
            mSelected = added;
        }
    };
    if (mSource.openScripts)
        for (auto& script : mSource.openScripts())
            add({script.document, script.path}, QString::fromStdString(script.title));
    if (mSource.recentFiles)
        for (const std::string& path : mSource.recentFiles()) {
            // An open script keeps its place under its title; a file that has gone is left out.
            const bool listed = std::ranges::any_of(mEntries, [&](const Entry& entry) { return entry.path == path; });
            std::error_code missing;
            if (!listed && std::filesystem::exists(path, missing))
                add({nullptr, path}, QFileInfo(QString::fromStdString(path)).fileName());
        }
    mFilling = false;
}

void PXCollabPropertySheet::OnScriptChosen(int index) {
    if (mFilling)
        return;
    if (index == 0 || index == 1) {
        const auto& command = index == 0 ? mSource.openFile : mSource.newFromTemplate;
        if (command)
            command();
        FillScripts(nullptr);
        return;
    }
    const QVariant data = mScripts->itemData(index);
    if (!data.isValid()) {
        FillScripts(nullptr);
        return;
    }
    const Entry chosen = mEntries.at(static_cast<std::size_t>(data.toInt()));
    FillScripts(&chosen);
}

void PXCollabPropertySheet::ConfirmHost() {
    const std::string name = mHostName->text().trimmed().toStdString();
    if (name.empty() || mScripts->currentIndex() < kFirstScript || !mScripts->currentData().isValid())
        return;
    mUserName = name;
    done(kHosted);
}

void PXCollabPropertySheet::ConfirmJoin() {
    const std::string name = mJoinName->text().trimmed().toStdString();
    const QString id = mSessionField->text().trimmed();
    if (name.empty() || id.isEmpty())
        return;
    mUserName = name;
    // A session ID pasted from a link may arrive escaped.
    mSessionId = QUrl::fromPercentEncoding(id.toUtf8()).toStdString();
    done(kJoined);
}
