#pragma once

#include <QWidget>

class PWFontSpec;

/// A font's description beside a button that opens the font dialog and writes the choice to the font.
class PXFontButton : public QWidget {
public:
    explicit PXFontButton(PWFontSpec& font, const QString& label = "&Set Font...", bool offerHighlight = false);
};
