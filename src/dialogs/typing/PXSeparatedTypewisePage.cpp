#include "dialogs/typing/PXSeparatedTypewisePage.h"

#include "platform/qt/PXConversions.h"

#include <QLineEdit>

namespace {
/// Separators are a few characters, ". " or " - ", and the frame takes some of the width.
constexpr int kSeparatorWidthInCharacters = 10;
} // namespace

PXSeparatedTypewisePage::PXSeparatedTypewisePage(const QString& title, PWTypewiseDialog& core, TypewiseKind kind)
    : PXTypewisePage(title, core, kind), mSeparator(new QLineEdit) {
    mSeparator->setMaximumWidth(mSeparator->fontMetrics().averageCharWidth() * kSeparatorWidthInCharacters);
    AddBesideName("&Separator:", mSeparator);
}

void PXSeparatedTypewisePage::SetSeparator(const std::string& separator) {
    mSeparator->setText(ToQString(separator));
}

std::string PXSeparatedTypewisePage::GetSeparator() const {
    return mSeparator->text().toStdString();
}
