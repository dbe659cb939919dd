#pragma once

#include <QWidget>
#include <string>

/// A page of an options sheet. Its window title is the caption of its tab.
class PXPropertyPage : public QWidget {
public:
    enum class Direction { ToControls, FromControls };

    using QWidget::QWidget;

    void SetTitle(const std::string& title);
    /// Moves the page's values while its controls send no signals. False when a control holds a value that is refused.
    bool ExchangeData(Direction direction);

protected:
    /// A page that refuses a value tells the user why.
    virtual bool DoDataExchange(Direction direction) = 0;
};
