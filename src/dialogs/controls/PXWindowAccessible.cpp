#include "dialogs/controls/PXWindowAccessible.h"

#include <QAccessibleWidget>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

std::vector<bool (*)(const QObject&)>& Kinds() {
    static std::vector<bool (*)(const QObject&)> kinds;
    return kinds;
}

QAccessibleInterface* MakeWindowInterface(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    const bool own = std::ranges::any_of(Kinds(), [&](const auto isOwn) { return isOwn(*object); });
    return own ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

} // namespace

void PXWindowAccessible::Register(bool (*isOwn)(const QObject&)) {
    if (Kinds().empty())
        QAccessible::installFactory(MakeWindowInterface);
    if (std::ranges::find(Kinds(), isOwn) == Kinds().end())
        Kinds().push_back(isOwn);
}
