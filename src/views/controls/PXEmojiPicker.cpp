#include "views/controls/PXEmojiPicker.h"

#include "views/controls/PXPopover.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QShortcut>
#include <unicode/uchar.h>

namespace {

constexpr char32_t kFirstSymbol = 0x2000;
constexpr char32_t kLastEmoji = 0x1FAFF;
/// Symbols are offered from the blocks of punctuation, arrows, shapes and dingbats, below the ideographs.
constexpr char32_t kLastSymbol = 0x2BFF;
constexpr int kCellSize = 36;
constexpr int kColumns = 10;
constexpr int kRows = 8;

QString TextOf(char32_t character) {
    return QString::fromUcs4(&character, 1);
}

} // namespace

const QStringList& PXEmojiPicker::GetCharacters() {
    static const QStringList characters = [] {
        QStringList emoji;
        QStringList symbols;
        for (char32_t character = kFirstSymbol; character <= kLastEmoji; ++character) {
            const auto code = static_cast<UChar32>(character);
            if (u_hasBinaryProperty(code, UCHAR_EMOJI_PRESENTATION))
                emoji << TextOf(character);
            else if (character <= kLastSymbol && u_charType(code) == U_OTHER_SYMBOL)
                symbols << TextOf(character);
        }
        return emoji + symbols;
    }();
    return characters;
}

void PXEmojiPicker::Show(QWidget* target) {
    // A view hands its keys to the window inside it.
    while (target && target->focusProxy())
        target = target->focusProxy();
    if (!target || !target->window())
        return;
    mTarget = target;
    PXPopover& card = CreatePopover(*target->window(), PXPopover::kDefaultMargin);
    auto* layout = new QVBoxLayout(&card);
    auto* list = new QListWidget(&card);
    list->setAccessibleName("Emoji and Symbols");
    list->setViewMode(QListView::IconMode);
    list->setGridSize(QSize(kCellSize, kCellSize));
    list->setUniformItemSizes(true);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    QFont font = list->font();
    font.setPixelSize(kCellSize * 2 / 3);
    list->setFont(font);
    for (const QString& character : GetCharacters()) {
        auto* item = new QListWidgetItem(character, list);
        item->setTextAlignment(Qt::AlignCenter);
        item->setData(Qt::AccessibleTextRole, character);
    }
    list->setMinimumSize(kCellSize * kColumns + 24, kCellSize * kRows);
    list->setCurrentRow(0);
    layout->addWidget(list);
    QObject::connect(list, &QListWidget::itemActivated, list, [this](QListWidgetItem* item) { Choose(item->text()); });
    // The card takes every key, so that none reaches the script beneath; Escape puts it away, as it would a menu.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &card);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, &card, [this] { Close(); });
    const QRect where(target->mapTo(target->window(), QPoint()), target->size());
    card.Show(where, *target->window(), PXPopoverPreferredEdge::Below, true, 0);
    list->setFocus();
}

void PXEmojiPicker::Close() {
    if (PXPopover* card = GetPopover())
        card->FadeOut();
    if (mTarget)
        mTarget->setFocus(Qt::OtherFocusReason);
}

void PXEmojiPicker::Choose(const QString& character) {
    if (PXPopover* card = GetPopover())
        card->FadeOut();
    QWidget* target = mTarget;
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
    QApplication::sendEvent(target, &release);
}
