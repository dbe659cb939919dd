#pragma once

#include <QLabel>

/// A label that looks and acts like a link, for the mouse and the keyboard.
class PXStaticLink : public QLabel {
public:
    /// Without a target the label's own text is opened.
    explicit PXStaticLink(const QString& text, QString target = {}, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void Open();
    void ShowColor();

    QString mTarget;
    bool mVisited = false;
};
