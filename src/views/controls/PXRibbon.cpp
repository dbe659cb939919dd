#include "views/controls/PXRibbon.h"

#include "views/commands/CommandTable.h"
#include "views/commands/PXCommandActions.h"
#include "views/controls/PXCommandList.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>

namespace {

using Form = RibbonGroup::Form;

constexpr QSize kSmallIcon(16, 16);
constexpr QSize kMediumIcon(22, 22);
constexpr QSize kLargeIcon(32, 32);

QFrame* MakeRule(Qt::Orientation orientation) {
    auto* rule = new QFrame;
    rule->setObjectName("rule");
    if (orientation == Qt::Horizontal)
        rule->setFixedHeight(1);
    else
        rule->setFixedWidth(1);
    return rule;
}

QToolButton* MakeMenuButton(const QString& text, QMenu* menu) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setAccessibleName(PXCommandActions::GetPlainText(text));
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

QWidget* MakeControl(CommandId id, Form form) {
    const CommandInfo* info = FindCommandInfo(id);
    if (info && info->kind == CommandInfo::Kind::List && form == Form::IconRow)
        return new PXCommandList(id);

    auto* button = new QToolButton;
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

QBoxLayout* MakePart(const RibbonGroup::Part& part) {
    QBoxLayout* box =
        part.form == Form::Labelled ? MakeBox(QBoxLayout::TopToBottom, 0) : MakeBox(QBoxLayout::LeftToRight, 2);
    for (const CommandId id : part.commands)
        box->addWidget(MakeControl(id, part.form));
    box->addStretch();
    return box;
}

QLayout* MakeGroup(const RibbonGroup& group) {
    QBoxLayout* parts = MakeBox(QBoxLayout::LeftToRight, 2);
    QBoxLayout* rows = nullptr;
    for (const RibbonGroup::Part& part : group.parts) {
        if (part.form != Form::IconRow) {
            rows = nullptr;
        } else if (!rows) {
            rows = MakeBox(QBoxLayout::TopToBottom, 2);
            parts->addLayout(rows);
        }
        (rows ? rows : parts)->addLayout(MakePart(part));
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

/// A tab's groups. In a window too narrow for them they scroll, rather than keep the window wide.
class RibbonPage final : public QScrollArea {
public:
    explicit RibbonPage(const RibbonTab& tab) {
        auto* content = new QWidget;
        auto* groups = new QHBoxLayout(content);
        groups->setContentsMargins(8, 4, 8, 2);
        for (const RibbonGroup& group : tab.groups) {
            groups->addLayout(MakeGroup(group));
            groups->addWidget(MakeRule(Qt::Vertical));
        }
        groups->addStretch(1);

        setWidget(content);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAccessibleName(PXCommandActions::GetPlainText(tab.title));
    }

    QSize sizeHint() const override {
        const bool scrolls = isVisible() && widget()->minimumSizeHint().width() > width();
        return {0, widget()->sizeHint().height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0)};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        updateGeometry();
    }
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
    // The pages claim no width of their own, so that they scroll in a narrow window: the layout's least is the
    // header's, and each page's groups are asked for theirs.
    const QMargins margins = layout()->contentsMargins();
    int width = layout()->minimumSize().width();
    for (int index = 0; index < mPages->count(); ++index) {
        if (auto* page = qobject_cast<QScrollArea*>(mPages->widget(index))) {
            RefreshPage(*page);
            // The layouts of a hidden page hear nothing of changes to its buttons, and keep the sizes first worked out.
            for (QLayout* layout : page->widget()->findChildren<QLayout*>())
                layout->invalidate();
            width = std::max(width, margins.left() + page->widget()->minimumSizeHint().width() + margins.right());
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
