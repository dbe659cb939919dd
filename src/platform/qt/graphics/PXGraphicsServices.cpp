#include "platform/qt/graphics/PXGraphicsServices.h"

#include "core/color/PWColorUtils.h"
#include "core/fonts/PWFontTable.h"
#include "core/input/PWClickCounter.h"
#include "core/input/PWKey.h"
#include "platform/qt/PXConversions.h"
#include "platform/qt/fonts/PXLanguageUtils.h"
#include "platform/qt/graphics/PXGraphicsFactory.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace {

/// Qt knows a family's pitch; beyond that only its name says what kind it is.
PWFontTable::Family Classify(const std::string& name) {
    const QString family = ToQString(name);
    if (QFontDatabase::isFixedPitch(family) || family.contains("Courier") || family.contains("Mono"))
        return PWFontTable::Family::Modern;
    if (family.contains("Sans") || family == fontnames::kArial)
        return PWFontTable::Family::Swiss;
    if (family.contains("Serif") || family.contains("Roman"))
        return PWFontTable::Family::Roman;
    return PWFontTable::Family::Unknown;
}

std::vector<PWFontTable::Entry> ListFonts() {
    std::vector<PWFontTable::Entry> entries;
    for (const std::string& name : PWGraphicsFactory::Get().GetFontFamilies())
        entries.push_back({.name = name, .family = Classify(name)});
    return entries;
}

PWColorUtils::SystemColors ReadSystemColors() {
    const QPalette palette = QGuiApplication::palette();
    const auto color = [&](QPalette::ColorRole role) { return ToPWColor(palette.color(QPalette::Active, role)); };
    return {.light = color(QPalette::Midlight),
            .shadow = color(QPalette::Dark),
            .darkShadow = color(QPalette::Shadow),
            .buttonFace = color(QPalette::Button),
            .grayText = ToPWColor(palette.color(QPalette::Disabled, QPalette::Text)),
            .highlightText = color(QPalette::HighlightedText),
            .highlight = color(QPalette::Highlight),
            .appWorkspace = color(QPalette::Mid)};
}

/// Qt can tell only of the modifiers; Escape reaches the program as a key event. The state is asked of the
/// desktop, because the one that Qt keeps from the last event may still count a modifier that was let go.
bool IsKeyHeld(HeldKey key) {
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return (key == HeldKey::Alt && held.testFlag(Qt::AltModifier)) ||
           (key == HeldKey::Control && held.testFlag(Qt::ControlModifier)) ||
           (key == HeldKey::Shift && held.testFlag(Qt::ShiftModifier));
}

} // namespace

void InstallGraphicsServices() {
    // An earlier factory must let go of the program's fonts before the next one looks for them.
    PWGraphicsFactory::ClearInstance();
    PWGraphicsFactory::SetInstance(std::make_unique<PXGraphicsFactory>());
    PWAbstractSingleton<PWLanguageUtils>::SetInstance(std::make_unique<PXLanguageUtils>());
    PWFontTable::SetEnumerator(ListFonts);
    PWColorUtils::SetSystemColorSource(ReadSystemColors);
    PWKey::SetKeyStateSource(IsKeyHeld);
    PWClickCounter::SetDoubleClickTime(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}
