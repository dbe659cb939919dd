#include "views/controls/PXRibbon.h"

#include "platform/qt/ui/PXAccessibleFactory.h"
#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandActions.h"
#include "views/controls/PXCommandList.h"

#include <QAccessibleWidget>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QIconEngine>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QStackedWidget>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>
#include <utility>

namespace {

using Form = RibbonGroup::Form;

constexpr QSize kSmallIcon(16, 16);
constexpr QSize kMediumIcon(22, 22);
constexpr QSize kLargeIcon(32, 32);

/// A line between groups, or under the ribbon, which a screen reader meets as a separator, where a bare frame
/// reads as an unnamed frame.
class Rule final : public QFrame {
public:
    static QAccessibleInterface* MakeAccessible(const QString& /*className*/, QObject* object) {
        auto* rule = qobject_cast<QWidget*>(object) ? dynamic_cast<Rule*>(object) : nullptr;
        return rule ? new QAccessibleWidget(rule, QAccessible::Separator) : nullptr;
    }
};

QFrame* MakeRule(Qt::Orientation orientation) {
    PXInstallAccessibleFactory<&Rule::MakeAccessible>();
    auto* rule = new Rule;
    rule->setObjectName("rule");
    if (orientation == Qt::Horizontal)
        rule->setFixedHeight(1);
    else
        rule->setFixedWidth(1);
    return rule;
}

/// The blank columns that the theme's small icons keep on their right, and so the room between a labelled button's
/// icon and its text. A few icons are drawn out to their very edge, where the text would touch them.
constexpr int kIconRoom = 2;

/// How many columns of the icon's picture at `size`, from its right, are blank.
int CountBlankColumnsOnRight(const QIcon& icon, QSize size) {
    const QImage picture = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int x = picture.width() - 1; x >= 0; --x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (qAlpha(picture.pixel(x, y)) > 0)
                return picture.width() - 1 - x;
        }
    }
    return picture.width();
}

/// An icon with blank columns added on its right.
class WidenedIconEngine final : public QIconEngine {
public:
    WidenedIconEngine(QIcon icon, int extra) : mIcon(std::move(icon)), mExtra(extra) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        const QSize layoutSize = (QSizeF(size) / scale).toSize();
        QPixmap widened(size);
        widened.setDevicePixelRatio(scale);
        widened.fill(Qt::transparent);
        const QPixmap drawn = mIcon.pixmap(layoutSize - QSize(mExtra, 0), scale, mode, state);
        QPainter painter(&widened);
        painter.drawPixmap(QPointF(0, (layoutSize.height() - drawn.deviceIndependentSize().height()) / 2), drawn);
        return widened;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        mIcon.paint(painter, rect.adjusted(0, 0, -mExtra, 0), Qt::AlignLeft | Qt::AlignVCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return mIcon.actualSize(size - QSize(mExtra, 0), mode, state) + QSize(mExtra, 0);
    }
    QString key() const override { return QStringLiteral("PXRibbonWidenedIcon"); }
    QIconEngine* clone() const override { return new WidenedIconEngine(mIcon, mExtra); }

private:
    QIcon mIcon;
    int mExtra;
};

/// A button of the ribbon. With its text beside an icon that is drawn to its right edge, it keeps the room between
/// them that the other buttons have.
class RibbonButton final : public QToolButton {
protected:
    void initStyleOption(QStyleOptionToolButton* option) const override {
        QToolButton::initStyleOption(option);
        if (option->toolButtonStyle != Qt::ToolButtonTextBesideIcon || option->icon.isNull())
            return;
        if (option->icon.cacheKey() != mMeasuredKey || option->iconSize != mMeasuredSize) {
            mMeasuredKey = option->icon.cacheKey();
            mMeasuredSize = option->iconSize;
            mExtra = std::max(0, kIconRoom - CountBlankColumnsOnRight(option->icon, option->iconSize));
            mWidened = mExtra > 0 ? QIcon(new WidenedIconEngine(option->icon, mExtra)) : QIcon();
        }
        if (mExtra > 0) {
            option->iconSize.rwidth() += mExtra;
            option->icon = mWidened;
        }
    }

private:
    // The icon last measured, and what it needs.
    mutable qint64 mMeasuredKey = 0;
    mutable QSize mMeasuredSize;
    mutable int mExtra = 0;
    mutable QIcon mWidened;
};

/// A button that opens a menu, whose key opens the menu at once. A button's key presses it and lets it go a tenth of
/// a second after its menu has closed, dropping the key until then: F10 typed again as soon as the menu had chosen,
/// or while the program did what was chosen, was lost.
class MenuButton final : public QToolButton {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            showMenu();
            return true;
        }
        return QToolButton::event(event);
    }
};

QToolButton* MakeMenuButton(const QString& text, QMenu* menu) {
    auto* button = new MenuButton;
    button->setText(text);
    button->setAccessibleName(PXCommandActions::GetPlainText(text));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

/// A menu that a button at the right end of a bar opens: it hangs from the button's right edge, over the window,
/// and stays whole on the screen. Qt hangs it from the left edge, out past the window's right edge and, on a window
/// that reaches the screen's, the screen's.
class HangsFromRightEdge : public QObject {
public:
    HangsFromRightEdge(QToolButton& button, QMenu& menu) : QObject(&button), mButton(button), mRoot(menu) {
        menu.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (event->type() != QEvent::Show || !menu || !mButton.isVisible())
            return false;
        if (menu != &mRoot) {
            OpenTowardsTheLeft(*menu);
            return false;
        }
        QPoint topLeft(mButton.mapToGlobal(QPoint(mButton.width(), 0)).x() - menu->width(), menu->y());
        if (const QScreen* screen = mButton.screen()) {
            const QRect room = screen->availableGeometry();
            topLeft.setX(std::max(room.left(), std::min(topLeft.x(), room.right() + 1 - menu->width())));
        }
        menu->move(topLeft);
        WatchSubmenus(*menu);
        return false;
    }

private:
    /// The menus that open from the root's, at any depth; those that a menu builds anew as it opens among them.
    void WatchSubmenus(QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (QMenu* submenu = action->menu()) {
                submenu->installEventFilter(this);
                WatchSubmenus(*submenu);
            }
        }
    }

    /// The root hangs at the window's right end, so its menus open to its left. Qt opens theirs to the right wherever
    /// they fit, which puts them over the root and hides its entries: they open on the left of the menu they come
    /// from, like the rest of the cascade.
    void OpenTowardsTheLeft(QMenu& menu) const {
        if (!mRoot.isVisible() || !menu.geometry().intersects(mRoot.geometry()))
            return;
        QMenu* from = nullptr;
        for (QObject* holder : menu.menuAction()->associatedObjects()) {
            auto* candidate = qobject_cast<QMenu*>(holder);
            if (candidate && candidate->isVisible())
                from = candidate;
        }
        if (!from)
            return;
        int left = from->x() - menu.width();
        if (const QScreen* screen = from->screen())
            left = std::max(left, screen->availableGeometry().left());
        menu.move(left, menu.y());
    }

    QToolButton& mButton;
    QMenu& mRoot;
};

QWidget* MakeControl(CommandId id, Form form) {
    const CommandInfo* info = FindCommandInfo(id);
    if (info && info->kind == CommandInfo::Kind::List && form == Form::IconRow)
        return new PXCommandList(id);

    auto* button = new RibbonButton;
    button->setDefaultAction(PXCommandActions::Create(id, PXCommandActions::Place::Button, button));
    if (info->kind != CommandInfo::Kind::Plain) {
        button->setPopupMode(info->kind == CommandInfo::Kind::List ? QToolButton::InstantPopup
                                                                   : QToolButton::MenuButtonPopup);
    }
    switch (form) {
    case Form::Large:
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(kLargeIcon);
        break;
    case Form::Labelled:
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(kSmallIcon);
        break;
    case Form::IconRow:
        button->setIconSize(kMediumIcon);
        break;
    }
    return button;
}

QBoxLayout* MakeBox(QBoxLayout::Direction direction, int spacing) {
    auto* box = new QBoxLayout(direction);
    box->setSpacing(spacing);
    box->setContentsMargins({});
    return box;
}

/// The buttons of a group whose text stands beside their icons, which a narrow ribbon shows as icons alone.
using LabelledButtons = std::vector<QToolButton*>;

QBoxLayout* MakePart(const RibbonGroup::Part& part, LabelledButtons& labelled) {
    QBoxLayout* box =
        part.form == Form::Labelled ? MakeBox(QBoxLayout::TopToBottom, 0) : MakeBox(QBoxLayout::LeftToRight, 2);
    for (const CommandId id : part.commands) {
        QWidget* control = MakeControl(id, part.form);
        if (auto* button = qobject_cast<QToolButton*>(control); button && part.form == Form::Labelled)
            labelled.push_back(button);
        box->addWidget(control);
    }
    box->addStretch();
    return box;
}

QLayout* MakeGroup(const RibbonGroup& group, LabelledButtons& labelled) {
    QBoxLayout* parts = MakeBox(QBoxLayout::LeftToRight, 2);
    QBoxLayout* rows = nullptr;
    for (const RibbonGroup::Part& part : group.parts) {
        if (part.form != Form::IconRow) {
            rows = nullptr;
        } else if (!rows) {
            rows = MakeBox(QBoxLayout::TopToBottom, 2);
            parts->addLayout(rows);
        }
        (rows ? rows : parts)->addLayout(MakePart(part, labelled));
    }

    auto* caption = new QLabel(group.caption);
    caption->setObjectName("caption");
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.87);
    caption->setFont(small);

    QBoxLayout* box = MakeBox(QBoxLayout::TopToBottom, 0);
    box->addLayout(parts);
    box->addStretch(1);
    box->addWidget(caption, 0, Qt::AlignHCenter);
    return box;
}

/// A tab's groups. In a window too narrow for them, the groups from the right show the icons of their labelled
/// buttons alone, each button still named and its text in its tooltip, as many groups as it takes to fit; when
/// even that is too wide they scroll, rather than keep the window wide.
class RibbonPage final : public QScrollArea {
public:
    explicit RibbonPage(const RibbonTab& tab) {
        auto* content = new QWidget;
        auto* groups = new QHBoxLayout(content);
        groups->setContentsMargins(8, 4, 8, 2);
        for (const RibbonGroup& group : tab.groups) {
            groups->addLayout(MakeGroup(group, mLabelled.emplace_back()));
            groups->addWidget(MakeRule(Qt::Vertical));
        }
        groups->addStretch(1);

        setWidget(content);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAccessibleName(PXCommandActions::GetPlainText(tab.title));
        // A button's text can change with its command's state, and with it the width that the groups need.
        for (QToolButton* button : content->findChildren<QToolButton*>()) {
            if (QAction* action = button->defaultAction()) {
                connect(action, &QAction::changed, this, [this, button, shown = button->text()]() mutable {
                    if (button->text() == shown)
                        return;
                    shown = button->text();
                    FitGroupsLater();
                });
            }
        }
    }

    /// The least width at which every group shows its labels and nothing scrolls.
    [[nodiscard]] int MeasureWholeWidth() {
        ShowCompact(0);
        const int width = MeasureWidth();
        FitGroups();
        return width;
    }

    QSize sizeHint() const override {
        const bool scrolls = isVisible() && widget()->minimumSizeHint().width() > width();
        return {0, widget()->sizeHint().height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    /// The groups scroll only sideways, and a mouse's wheel turns up and down: either way, it scrolls them.
    void wheelEvent(QWheelEvent* event) override {
        QScrollBar* sideways = horizontalScrollBar();
        if (sideways->maximum() > sideways->minimum())
            QCoreApplication::sendEvent(sideways, event);
        else
            event->ignore();
    }

    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        FitGroups();
        updateGeometry();
    }

private:
    /// Once, after the commands being brought up to date have all changed their texts.
    void FitGroupsLater() {
        if (!std::exchange(mFitPending, true))
            QTimer::singleShot(0, this, [this] { FitGroups(); });
    }

    /// The fewest compact groups with which the page fits its width, or all of them.
    void FitGroups() {
        mFitPending = false;
        const int room = viewport()->width();
        if (room <= 0)
            return;
        const int count = static_cast<int>(mLabelled.size());
        for (int compact = 0; compact <= count; ++compact) {
            ShowCompact(compact);
            if (MeasureWidth() <= room)
                break;
        }
    }

    /// The last `count` groups show their labelled buttons as icons alone, the others with their text.
    void ShowCompact(int count) {
        const int first = static_cast<int>(mLabelled.size()) - count;
        for (int group = 0; group < static_cast<int>(mLabelled.size()); ++group) {
            const Qt::ToolButtonStyle style = group >= first ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
            for (QToolButton* button : mLabelled[group])
                button->setToolButtonStyle(style);
        }
    }

    [[nodiscard]] int MeasureWidth() const {
        // The layouts hear of their buttons' new sizes only at the next event; they are asked at once.
        for (QLayout* layout : widget()->findChildren<QLayout*>())
            layout->invalidate();
        return widget()->minimumSizeHint().width();
    }

    std::vector<LabelledButtons> mLabelled;
    bool mFitPending = false;
};

} // namespace

PXRibbon::PXRibbon(std::span<const RibbonTab> tabs, QMenu* fileMenu, QMenu* allMenus, QWidget* parent)
    : QWidget(parent), mTabs(new QTabBar), mPages(new QStackedWidget) {
    setAccessibleName("Ribbon");
    mTabs->setAccessibleName("Ribbon tabs");
    mTabs->setDrawBase(false);
    mTabs->setExpanding(false);
    mPages->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (const RibbonTab& tab : tabs) {
        mTabs->addTab(tab.title);
        mPages->addWidget(new RibbonPage(tab));
    }

    QToolButton* fileButton = MakeMenuButton("&File", fileMenu);
    fileButton->setObjectName("fileButton");
    QToolButton* menuButton = MakeMenuButton("All Menus", allMenus);
    menuButton->setIcon(QIcon::fromTheme("application-menu"));
    menuButton->setShortcut(Qt::Key_F10);
    menuButton->setToolTip("All Menus (F10)");
    if (allMenus)
        new HangsFromRightEdge(*menuButton, *allMenus);

    QBoxLayout* header = MakeBox(QBoxLayout::LeftToRight, 6);
    header->setContentsMargins(8, 4, 8, 0);
    header->addWidget(fileButton);
    header->addWidget(mTabs);
    header->addStretch(1);
    header->addWidget(menuButton);

    QBoxLayout* layout = MakeBox(QBoxLayout::TopToBottom, 0);
    layout->addLayout(header);
    layout->addWidget(mPages);
    layout->addWidget(MakeRule(Qt::Horizontal));
    setLayout(layout);

    connect(mTabs, &QTabBar::tabBarClicked, [this] { SetMinimized(false); });
    connect(mTabs, &QTabBar::currentChanged, [this](int index) {
        mPages->setCurrentIndex(index);
        SetMinimized(false);
    });
}

int PXRibbon::MeasureWidthShowingEveryTab() {
    // The pages claim no width of their own, so that they fit or scroll in a narrow window: the layout's least is
    // the header's, and each page's groups are asked for theirs with every label shown.
    const QMargins margins = layout()->contentsMargins();
    int width = layout()->minimumSize().width();
    for (int index = 0; index < mPages->count(); ++index) {
        if (auto* page = dynamic_cast<RibbonPage*>(mPages->widget(index))) {
            RefreshPage(*page);
            width = std::max(width, margins.left() + page->MeasureWholeWidth() + margins.right());
        }
    }
    return width;
}

void PXRibbon::Refresh() {
    if (isHidden() || IsMinimized())
        return;
    RefreshPage(*mPages->currentWidget());
}

void PXRibbon::RefreshPage(QWidget& page) {
    for (QWidget* control : page.findChildren<QWidget*>()) {
        if (auto* button = qobject_cast<QToolButton*>(control); button && button->defaultAction())
            PXCommandActions::Refresh(*button->defaultAction());
        else if (auto* list = dynamic_cast<PXCommandList*>(control))
            list->Refresh();
    }
}

bool PXRibbon::IsMinimized() const {
    return mPages->isHidden();
}

void PXRibbon::SetMinimized(bool minimized) {
    mPages->setHidden(minimized);
    Refresh();
}
