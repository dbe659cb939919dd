#include "dialogs/controls/PXPageKeys.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QTabWidget>

namespace {

/// Hands the keys that turn the pages from the pages' lists to the tabs, which would never see them otherwise.
class PageKeys final : public QObject {
public:
    explicit PageKeys(QTabWidget& tabs) : QObject(&tabs), mTabs(tabs) { tabs.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The pages are all there by the time the tabs show.
        if (watched == &mTabs) {
            if (event->type() == QEvent::Show)
                for (QComboBox* list : mTabs.findChildren<QComboBox*>())
                    list->installEventFilter(this);
            return false;
        }
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        const int step = StepOf(static_cast<const QKeyEvent&>(*event));
        if (step == 0)
            return false;
        // Claimed before any shortcut of the window can take it, then carried out as it is pressed.
        event->accept();
        if (type == QEvent::KeyPress)
            Turn(step);
        return true;
    }

private:
    /// 1 for the next page, -1 for the one before, 0 for a key that turns none.
    static int StepOf(const QKeyEvent& key) {
        if (!key.modifiers().testFlag(Qt::ControlModifier) || key.modifiers().testFlag(Qt::AltModifier))
            return 0;
        const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
        switch (key.key()) {
        case Qt::Key_Tab:
            return shift ? -1 : 1;
        case Qt::Key_Backtab:
            return -1;
        default:
            return 0;
        }
    }

    /// To the next page that may be shown, round from the last to the first. The keys that were on the page move on
    /// to the new page's first control, as with the tabs' own turn.
    void Turn(int step) {
        const int count = mTabs.count();
        int page = mTabs.currentIndex();
        for (int tried = 0; tried < count; ++tried) {
            page = ((page + step) % count + count) % count;
            if (mTabs.isTabEnabled(page) && mTabs.isTabVisible(page)) {
                mTabs.setCurrentIndex(page);
                return;
            }
        }
    }

    QTabWidget& mTabs;
};

} // namespace

void KeepPageKeys(QTabWidget& tabs) {
    new PageKeys(tabs);
}
