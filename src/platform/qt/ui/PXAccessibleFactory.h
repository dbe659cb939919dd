#pragma once

#include <QAccessible>

#include <tuple>

/// Hands Qt `Factory` for every widget made from now on, once for the process however often it is called. Install
/// it before the first widget that it speaks for is named: naming a widget makes Qt build and keep its interface.
template <QAccessible::InterfaceFactory Factory>
void PXInstallAccessibleFactory() {
    static const bool kInstalled = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    std::ignore = kInstalled;
}

/// A factory that gives each `Widget` an `Accessible` made from it, and leaves every other object to the next one.
template <typename Widget, typename Accessible>
QAccessibleInterface* PXMakeAccessibleFor(const QString& /*className*/, QObject* object) {
    auto* widget = qobject_cast<Widget*>(object);
    return widget ? new Accessible(*widget) : nullptr;
}
