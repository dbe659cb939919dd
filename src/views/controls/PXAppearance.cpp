#include "views/controls/PXAppearance.h"

#include "core/color/PWColorUtils.h"
#include "platform/qt/PXConversions.h"
#include "platform/themes/PWThemes.h"
#include "views/controls/PXBandedDrawing.h"
#include "views/controls/PXScrollBarPictures.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <utility>
#include <vector>

namespace PXAppearance {
namespace {

/// The few colours from which a whole palette follows.
struct Scheme {
    QColor window;
    QColor field;
    QColor button;
    QColor line;
    QColor text;
    QColor faintText;
    QColor accent;
};

Scheme GetScheme(const QColor& ground) {
    if (ground.lightnessF() > 0.5F)
        return {0xF8F8F9, 0xFFFFFF, 0xFBFBFC, 0xD6D7DB, 0x1F2124, 0x8F9298, 0x2F6FD0};
    return {ground.lighter(135),
            ground.lighter(105),
            ground.lighter(185),
            ground.lighter(215),
            0xE8E9EB,
            0x85888E,
            0x4C8BE8};
}

QPalette MakePalette(const Scheme& scheme) {
    QPalette palette(scheme.button, scheme.window);
    palette.setColor(QPalette::Base, scheme.field);
    palette.setColor(QPalette::AlternateBase, scheme.window);
    palette.setColor(QPalette::ToolTipBase, scheme.field);
    palette.setColor(QPalette::Mid, scheme.line);
    palette.setColor(QPalette::Highlight, scheme.accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, scheme.accent);
    palette.setColor(QPalette::PlaceholderText, scheme.faintText);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, scheme.text);
        palette.setColor(QPalette::Disabled, role, scheme.faintText);
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, scheme.window);
    palette.setColor(QPalette::Disabled, QPalette::Light, scheme.window);
    // A disabled list keeps its selection, but in a shade that does not look as if it could be changed.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, scheme.line);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, scheme.text);
    return palette;
}

/// The desktop's icons suit only the desktop's own shade of window; Breeze has a set for each.
void ChooseIcons(bool dark) {
    static const QString desktopTheme = QIcon::themeName();
    const QString breeze = dark ? "breeze-dark" : "breeze";
    const bool useDesktops = !desktopTheme.isEmpty() && desktopTheme != "hicolor" && dark == IsDesktopDark();

    QStringList folders = QIcon::themeSearchPaths() << "/usr/share/icons";
    folders.removeDuplicates();
    QIcon::setThemeSearchPaths(folders);
    QIcon::setFallbackThemeName(breeze);
    QIcon::setThemeName(useDesktops ? desktopTheme : breeze);
}

/// The field's clear button, found by its action, as neither has a meta-object of its own; null while it has none.
QToolButton* FindClearButton(const QLineEdit& field) {
    for (QToolButton* button : field.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (button->defaultAction() && button->defaultAction()->objectName() == "_q_qlineeditclearaction")
            return button;
    }
    return nullptr;
}

/// A field takes its clear button's icon when the button is turned on, and keeps it through a change of icons. The
/// new button keeps the name that a screen reader heard the old one by.
void RefreshClearButtons() {
    // The fields are found first: turning a button off deletes it, and it may be among the widgets still to look at.
    std::vector<QLineEdit*> fields;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* field = qobject_cast<QLineEdit*>(widget); field && field->isClearButtonEnabled())
            fields.push_back(field);
    }
    for (QLineEdit* field : fields) {
        const QToolButton* former = FindClearButton(*field);
        const QString name = former ? former->accessibleName() : QString();
        field->setClearButtonEnabled(false);
        field->setClearButtonEnabled(true);
        if (QToolButton* clear = FindClearButton(*field))
            clear->setAccessibleName(name);
    }
}

/// How much of a disabled slider shows over the ground behind it.
constexpr double kDisabledSliderOpacity = 0.5;

/// A glyph of straight lines on a grid of 16 by 16, drawn for the size and density it is asked for, in the
/// palette's text colour of the moment, so that it follows the theme.
class LineGlyph : public QIconEngine {
public:
    explicit LineGlyph(std::vector<QLineF> lines) : mLines(std::move(lines)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State /*state*/) override {
        constexpr double kGrid = 16;
        constexpr double kStroke = 1.5;
        const double side = std::min(rect.width(), rect.height());
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(QRectF(rect).center() - QPointF(side / 2, side / 2));
        painter->scale(side / kGrid, side / kGrid);
        painter->setPen(QPen(QApplication::palette().color(group, QPalette::WindowText), kStroke, Qt::SolidLine,
                             Qt::SquareCap, Qt::MiterJoin));
        painter->drawLines(mLines.data(), static_cast<int>(mLines.size()));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return picture;
    }

    [[nodiscard]] QIconEngine* clone() const override { return new LineGlyph(*this); }

private:
    std::vector<QLineF> mLines;
};

/// Fusion outlines a check box or a radio button in a shade of the window darker still, which on a dark ground hides
/// an empty one; there it gets a faint outline of its own, in dialogs and in lists alike. A long scroll bar is
/// drawn a band at a time, and its last few looks are kept. Fusion draws a slider's handle, groove and ticks from
/// the button and window colours, which a disabled slider shares with an enabled one, and a slider has no text to
/// grey; so a disabled one is drawn faded into the ground.
class Style : public QProxyStyle {
public:
    Style() : QProxyStyle("fusion") {}

    /// The buttons of title bars, a docked window's among them, are Fusion's small bitmaps, blurred at twice the
    /// scale and dark on a dark title bar.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        switch (icon) {
        case SP_TitleBarCloseButton:
        case SP_DockWidgetCloseButton:
            return QIcon(new LineGlyph({{4, 4, 12, 12}, {12, 4, 4, 12}}));
        case SP_TitleBarNormalButton:
            // Two windows, one over the other.
            return QIcon(new LineGlyph({{3, 7, 10, 7},
                                        {10, 7, 10, 13},
                                        {10, 13, 3, 13},
                                        {3, 13, 3, 7},
                                        {6, 7, 6, 3},
                                        {6, 3, 13, 3},
                                        {13, 3, 13, 10},
                                        {13, 10, 10, 10}}));
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control == CC_Slider && painter && !(option->state & State_Enabled)) {
            painter->save();
            painter->setOpacity(painter->opacity() * kDisabledSliderOpacity);
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            painter->restore();
            return;
        }
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control == CC_ScrollBar && bar && painter) {
            const auto draw = [&](QPainter& band, const QRect& area) {
                QStyleOptionSlider part = *bar;
                part.subControls = PartsMeeting(*bar, area, widget);
                QProxyStyle::drawComplexControl(control, &part, &band, widget);
            };
            // A bar that fades in and out is drawn as it stands each time; the others keep their last looks.
            if (styleHint(SH_ScrollBar_Transient, option, widget) ? PXBandedDrawing::Draw(*painter, option->rect, draw)
                                                                  : mBarPictures.Paint(*painter, *bar, widget, draw))
                return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const bool radio = element == PE_IndicatorRadioButton;
        if ((element != PE_IndicatorCheckBox && !radio) || option->palette.window().color().lightnessF() >= 0.5F)
            return;
        // Enabled, as faint as a placeholder; disabled, as faint as a line.
        const QColor line =
            option->palette.color(option->state & State_Enabled ? QPalette::PlaceholderText : QPalette::Mid);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, radio);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(line);
        if (radio)
            painter->drawEllipse(QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5));
        else
            painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }

private:
    mutable PXScrollBarPictures mBarPictures;

    /// A band in the middle of a long bar needs neither its arrows nor, away from it, its slider. A part is drawn
    /// within its rectangle, its frame a pixel outside at most.
    SubControls PartsMeeting(const QStyleOptionSlider& bar, const QRect& area, const QWidget* widget) const {
        SubControls parts = bar.subControls & SC_ScrollBarGroove;
        for (const SubControl part : {SC_ScrollBarSubLine, SC_ScrollBarAddLine, SC_ScrollBarSubPage,
                                      SC_ScrollBarAddPage, SC_ScrollBarFirst, SC_ScrollBarLast, SC_ScrollBarSlider}) {
            if ((bar.subControls & part) &&
                subControlRect(CC_ScrollBar, &bar, part, widget).adjusted(-2, -2, 2, 2).intersects(area))
                parts |= part;
        }
        return parts;
    }
};

QString Translucent(QColor color, float alpha) {
    color.setAlphaF(alpha);
    return color.name(QColor::HexArgb);
}

} // namespace

bool IsDesktopDark() {
    static const bool dark = QApplication::palette().window().color().lightnessF() < 0.5F;
    return dark;
}

void Apply() {
    const Scheme scheme = GetScheme(ToQColor(PWThemes::GetInstance().GetColor(themes::kBackgroundColor)));
    static_cast<void>(IsDesktopDark()); // Settled before our palette hides the desktop's.
    ChooseIcons(scheme.window.lightnessF() < 0.5F);

    // Only Fusion follows a palette everywhere.
    if (!dynamic_cast<Style*>(QApplication::style()))
        QApplication::setStyle(new Style);
    const QPalette palette = MakePalette(scheme);
    QApplication::setPalette(palette);
    QToolTip::setPalette(palette);
    PWColorUtils::RefreshSystemColors();
    RefreshClearButtons();
}

QString GetFrameStyleSheet() {
    const QPalette palette = QApplication::palette();
    const QColor text = palette.color(QPalette::WindowText);
    const QColor accent = palette.color(QPalette::Highlight);
    return QString(R"(
        QToolButton { border: 1px solid transparent; border-radius: 4px; padding: 2px; }
        QToolButton:hover { background: @hover; }
        QToolButton:checked, QToolButton:pressed { background: @chosen; }
        QToolButton:focus { border-color: @accent; }
        QToolButton::menu-indicator { image: none; }
        QToolButton::menu-button { border: none; width: 12px; }
        QToolButton[popupMode="1"] { padding-right: 12px; }
        QToolButton#fileButton { background: @accent; color: white; padding: 3px 12px; }
        QTabBar::tab { color: @text; border: none; border-bottom: 2px solid transparent; padding: 5px 12px; }
        QTabBar::tab:hover { background: @hover; }
        QTabBar::tab:selected { border-bottom-color: @accent; }
        QLabel#caption { color: @faint; }
        QFrame#rule { background: @line; border: none; }
        QStatusBar { border-top: 1px solid @line; }
        QStatusBar::item { border: none; })")
        .replace("@hover", Translucent(text, 0.08F))
        .replace("@chosen", Translucent(accent, 0.22F))
        .replace("@accent", accent.name())
        .replace("@text", text.name())
        .replace("@faint", Translucent(text, 0.62F))
        .replace("@line", palette.color(QPalette::Mid).name());
}

QIcon MakeSwatch(const PWColor& color) {
    constexpr QRect kSquare(4, 4, 40, 40);
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);

    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 3));
    const QColor fill = ToQColor(color);
    painter.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
    painter.drawRoundedRect(kSquare, 6, 6);
    if (!fill.isValid())
        painter.drawLine(kSquare.bottomLeft(), kSquare.topRight());
    return pixmap;
}

} // namespace PXAppearance
