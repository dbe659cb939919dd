#include "dialogs/app/PXAboutDialog.h"

#include "platform/analytics/PWAnalytics.h"
#include "platform/files/PWDirectoryFactory.h"
#include "platform/files/PWFileSpec.h"
#include "platform/qt/ui/PXApp.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

constexpr int kCopyrightYear = 2026;

void LayOutAboveOK(QDialog& dialog, QLayout* content) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(content);
    layout->addWidget(buttons);
}

} // namespace

PXAboutHtmlDialog::PXAboutHtmlDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Penwick");

    auto* picture = new QLabel;
    picture->setPixmap(QApplication::windowIcon().pixmap(112));

    auto* text = new QLabel(QString("<h1>Penwick</h1><p>A word processor for screenwriters</p><p>Version %1</p>"
                                    "<p><a href='?acknowledgements'>Acknowledgments</a></p><small>© %2</small>")
                                .arg(PWAnalytics::kProgramVersion)
                                .arg(kCopyrightYear));
    text->setAccessibleName("About Penwick");
    text->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(text, &QLabel::linkActivated, [this] {
        PXAcknowledgmentsDialog acknowledgments(this);
        PXApp::RunModal(acknowledgments);
    });

    auto* content = new QHBoxLayout;
    content->setContentsMargins(12, 12, 24, 12);
    content->setSpacing(24);
    content->addWidget(picture);
    content->addWidget(text);
    LayOutAboveOK(*this, content);
}

PXAcknowledgmentsDialog::PXAcknowledgmentsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Acknowledgments");

    auto* text = new QPlainTextEdit;
    text->setAccessibleName("Acknowledgments");
    text->setReadOnly(true);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setMinimumSize(text->fontMetrics().size(0, "M") * 22 +
                         QSize(text->fontMetrics().horizontalAdvance('M') * 66, 0));

    const PWFileSpec spec(PWDirectoryFactory::GetInstance()->GetResourcesDirectorySpec(), "Acknowledgments.txt");
    if (QFile file(QString::fromStdString(spec.GetFullPath())); file.open(QFile::ReadOnly))
        text->setPlainText(QString::fromUtf8(file.readAll()));

    auto* content = new QVBoxLayout;
    content->addWidget(text);
    LayOutAboveOK(*this, content);
}

void PXAboutDialog::Show() {
    PXAboutHtmlDialog dialog(PXApp::GetSafeOwner());
    mDialog = &dialog;
    PXApp::RunModal(dialog);
}

void PXAboutDialog::Close() {
    if (mDialog)
        mDialog->reject();
}
