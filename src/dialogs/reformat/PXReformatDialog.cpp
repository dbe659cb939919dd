#include "dialogs/reformat/PXReformatDialog.h"

#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/PWNotificationNames.h"
#include "dialogs/controls/PXForm.h"
#include "document/PWSPDocument.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/ui/PXApp.h"
#include "platform/qt/ui/PXKeyTranslation.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

void PXReformatDialog::Show() {
    static QPointer<PXReformatDialog> window;
    if (!window || !window->isVisible())
        window = new PXReformatDialog;
    window->show();
    window->raise();
    window->activateWindow();
}

PXReformatDialog::PXReformatDialog()
    : PXDialog("Reformat", Buttons::Close), mElementName(new QLabel), mElements(new QListWidget) {
    setParent(PXApp::GetSafeOwner(), Qt::Tool);
    setAttribute(Qt::WA_DeleteOnClose);
    PXApp::HandKeyboardBack(*this);

    QFont bold = font();
    bold.setBold(true);
    mElementName->setFont(bold);
    mElementName->setTextFormat(Qt::PlainText);
    GetForm().Add("Selected: ", mElementName);
    NameControl(*mElements, GetForm().AddText("Change element to:")->text());
    GetForm().Add(mElements);
    connect(mElements, &QListWidget::itemClicked, this,
            [this] { Step([this] { ApplyElementAndNext(mElements->currentRow()); }); });

    QWidget* remove = MakeButton("&Delete", [this] { Step([this] { DeleteParagraph(); }); });
    QWidget* previous = MakeButton("&Previous", [this] { Step([this] { Previous(); }); });
    QWidget* next = MakeButton("&Next", [this] { Step([this] { Next(); }); });
    GetForm().AddRow({}, {remove, previous, next});
    mControls = {mElements, remove, previous, next};
    for (QWidget* control : mControls)
        control->installEventFilter(this);

    for (const std::string_view name : {notifications::kActiveDocumentChanged, notifications::kDocumentClosed})
        pw::Notifications().AddObserver(this, name);
    Refresh();
}

PWScript* PXReformatDialog::GetScript() const {
    const auto* document = dynamic_cast<PWSPDocument*>(PWDisplayMgr::GetInstance()->GetActiveDocument());
    return document && !document->IsSecure() ? document->GetScript() : nullptr;
}

void PXReformatDialog::Step(const std::function<void()>& step) {
    if (GetScript())
        pw::RunGuarded(step);
}

void PXReformatDialog::Refresh() {
    const PWScript* script = GetScript();
    for (QWidget* control : mControls)
        control->setEnabled(script != nullptr);
    mElementName->clear();
    mElements->clear();
    if (!script)
        return;
    for (const PWElement& element : script->GetElementList())
        mElements->addItem(ToQString(GetElementLabel(element)));
    if (isActiveWindow() || !isVisible())
        GoToParagraphAt(script->GetText()->GetSelectionOffsets().start);
}

void PXReformatDialog::DidShowCurrent() {
    PWSPText& text = *GetScript()->GetText();
    const PWElement* element = text.FindElement(text.GetSelectionOffsets().start);
    mElementName->setText(element ? ToQString(element->GetDisplayName()) : QString());
    mElements->setCurrentRow(GetScript()->GetElementList().IndexOfElement(element));
}

void PXReformatDialog::Notify(const PWNotification& /*notification*/) {
    // A document that says it has closed may still be the active one.
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void PXReformatDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isVisible())
        Refresh();
    PXDialog::changeEvent(event);
}

bool PXReformatDialog::eventFilter(QObject* control, QEvent* event) {
    bool used = false;
    if (event->type() == QEvent::KeyPress)
        Step([&] { used = HandleKey(static_cast<const QKeyEvent&>(*event)); });
    return used || PXDialog::eventFilter(control, event);
}

bool PXReformatDialog::HandleKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool deletes = event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace;
    // A key that is held a moment too long must not work its way through the script.
    if (event.isAutoRepeat())
        return !event.text().isEmpty();
    if (deletes)
        return FilterKey("\b");

    if (mElements->hasFocus() && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
        ApplyElementAndNext(mElements->currentRow());
        return true;
    }
    if (FilterKey(event.text().toStdString()))
        return true;
    const PWElementList& elements = GetScript()->GetElementList();
    const std::optional<PWKeyEvent> key = MakeKeyEvent(event);
    const PWElement* element = key ? elements.FindElementByKeyEvent(*key) : nullptr;
    if (element)
        ApplyElementAndNext(elements.IndexOfElement(element));
    // A digit is only ever an element's shortcut here, even when no element has it.
    const bool isDigit =
        event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9 && !(event.modifiers() & Qt::KeypadModifier);
    return element != nullptr || isDigit;
}
