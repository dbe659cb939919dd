#include "platform/qt/dialogs/PXMessageBox.h"

#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kMinimumTextWidth = 340;
constexpr int kSpacing = 14;

QIcon GetIcon(PWDialogType type, const QStyle& style) {
    switch (type) {
    case PWDialogType::Error:
        return QIcon::fromTheme("dialog-error", style.standardIcon(QStyle::SP_MessageBoxCritical));
    case PWDialogType::Question:
        return QIcon::fromTheme("dialog-question", style.standardIcon(QStyle::SP_MessageBoxQuestion));
    case PWDialogType::Warning:
        return QIcon::fromTheme("dialog-warning", style.standardIcon(QStyle::SP_MessageBoxWarning));
    case PWDialogType::Information:
        break;
    }
    return QIcon::fromTheme("dialog-information", style.standardIcon(QStyle::SP_MessageBoxInformation));
}

QLabel* MakeParagraph(const std::string& text, bool bold, QWidget* parent) {
    // Each paragraph has a label and margins of its own, so the spaces and line ends that a text brings around it,
    // as the collaboration's questions do, would only push it out of line with the other and leave an empty line.
    auto* label = new QLabel(ToQString(text).replace("\r\n", "\n").replace('\r', '\n').trimmed(), parent);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::NoFocus);
    label->setWordWrap(true);
    label->setMinimumWidth(kMinimumTextWidth);
    QFont font;
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

PXMessageBox::PXMessageBox(const std::string& title, const std::string& text, const std::string& detail,
                           std::optional<PWDialogType> type)
    : mColumn(new QVBoxLayout), mButtons(new QDialogButtonBox(this)) {
    setWindowTitle(title.empty() ? "Penwick" : ToQString(title));
    setAccessibleDescription(ToQString(text + ' ' + detail));

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    grid->setSpacing(kSpacing);
    grid->addLayout(mColumn, 0, type ? 1 : 0, 1, type ? 1 : 2);
    grid->addWidget(mButtons, 1, 0, 1, 2);
    mColumn->setSpacing(kSpacing / 2);
    if (type) {
        auto* icon = new QLabel(this);
        icon->setPixmap(GetIcon(*type, *style()).pixmap(style()->pixelMetric(QStyle::PM_MessageBoxIconSize)));
        grid->addWidget(icon, 0, 0, Qt::AlignTop);
    }
    if (!text.empty())
        mColumn->addWidget(MakeParagraph(text, !detail.empty(), this));
    if (!detail.empty())
        mColumn->addWidget(MakeParagraph(detail, false, this));
}

QPushButton* PXMessageBox::AddButton(const QString& label, QDialogButtonBox::ButtonRole role) {
    const auto index = static_cast<int>(mButtons->buttons().size());
    QPushButton* button = mButtons->addButton(label, role);
    connect(button, &QPushButton::clicked, this, [this, index] {
        mPressed = index;
        accept();
    });
    if (index == 0) {
        button->setDefault(true);
        button->setFocus();
    }
    return button;
}

QCheckBox* PXMessageBox::AddCheckBox(const QString& label) {
    auto* box = new QCheckBox(label, this);
    mColumn->addWidget(box);
    return box;
}

std::optional<int> PXMessageBox::Run() {
    mPressed.reset();
    PXApp::RunModal(*this);
    return mPressed;
}
