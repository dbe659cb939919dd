#pragma once

#include <QObject>

/// Shift+F10 opens the menu of the widget that has the keys, as the menu key does. The desktop makes a menu event of
/// the menu key alone, and Shift+F10 is that key on a keyboard without one: every window that answers the menu key
/// answers both.
class PXMenuKey final : public QObject {
public:
    /// Watches the keys of the whole program while it lives.
    explicit PXMenuKey(QObject* parent = nullptr);
    ~PXMenuKey() override;
    PXMenuKey(const PXMenuKey&) = delete;
    PXMenuKey& operator=(const PXMenuKey&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;
};
