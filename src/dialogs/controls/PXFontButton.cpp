#include "dialogs/controls/PXFontButton.h"

#include "core/PWCoreUtils.h"
#include "core/styles/PWFontDesc.h"
#include "dialogs/controls/PXForm.h"
#include "platform/dialogs/PWCommonDialogFactory.h"

PXFontButton::PXFontButton(PWFontSpec& font, const QString& label, bool offerHighlight) {
    auto* description = new QLabel;
    description->setTextFormat(Qt::PlainText);
    const auto describe = [description, &font] {
        description->setText(QString::fromStdString(PWCoreUtils::GetFontDescription(font)));
    };
    describe();
    QPushButton* button = MakeButton(label, [&font, offerHighlight, describe] {
        if (const std::optional<PWFontDesc> chosen = PWFontPicker::PickFont(font, offerHighlight))
            font = *chosen;
        describe();
    });
    setFocusProxy(button);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->addWidget(description, 1);
    row->addWidget(button);
}
