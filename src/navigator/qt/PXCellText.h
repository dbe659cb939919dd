#pragma once

#include "core/styles/PWAttributedString.h"

#include <QMetaType>

class QTextDocument;

/// A cell's styled text and a Qt text document, both ways. Bold, italic, underline, strikeout and the text's
/// colour go across; what a cell cannot show (fonts, sizes) stays out, so a cell edited and put back without a
/// change compares equal to itself.
namespace PXCellText {

void Fill(QTextDocument& document, const PWAttributedString& text);
[[nodiscard]] PWAttributedString Read(const QTextDocument& document);
/// The text as it would come back from an editor that changed nothing.
[[nodiscard]] PWAttributedString Normalized(const PWAttributedString& text);

} // namespace PXCellText

Q_DECLARE_METATYPE(PWAttributedString)
