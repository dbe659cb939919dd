#pragma once

#include <QByteArray>
#include <QString>

/// What a font file says about itself.
struct PXFontLabel {
    QString family;
    QString style;
    QString postScriptName; ///< Without spaces; it becomes the font's name in a PDF.
    bool bold = false;
    bool italic = false;
};

/// A copy of a TrueType or OpenType file under another label. Empty when the bytes are no such file.
[[nodiscard]] QByteArray RelabelFont(QByteArray file, const PXFontLabel& label);
