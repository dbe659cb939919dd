#pragma once

#include "core/styles/PWFontDesc.h"

class PWChangeTracker;
class PWWriterMarkupTable;
class PWXML;

/// The colours that need not be written, since they are the page's own.
struct PWXMLPageColors {
    PWColor text = PWColor::kBlack;
    PWColor page = PWColor::kWhite;
};

/// A character format as attributes of the current element.
namespace PWXMLFontAttributes {

/// Sets what the element has, and leaves the rest of the description alone.
void Read(const PWXML& xml, PWFontDesc& format);
/// Writes what is valid in the description, unless the base has the same.
void Write(PWXML& xml, const PWFontDesc& format, const PWFontDesc& base = {}, bool allowsColor = true,
           bool allowsBackground = true);

/// A file names a tracked change by a record of the markup table, which names the writer.
void ReadTrackedChanges(const PWXML& xml, PWFontDesc& format, const PWWriterMarkupTable& markup,
                        const PWChangeTracker& tracker);
/// The same for the mark that ends a paragraph, whose attribute names the kind of change, whatever the record says.
void ReadParagraphMarkChanges(const PWXML& xml, PWFontDesc& format, const PWWriterMarkupTable& markup,
                              const PWChangeTracker& tracker);
/// Adds a record for each change; a run whose writers are not all in the list has none written.
void WriteTrackedChanges(PWXML& xml, const PWFontDesc& format, PWWriterMarkupTable& markup,
                         const PWChangeTracker& tracker);
/// The same for the mark that ends a paragraph, which is written whoever its writer: one who is not in the list
/// is recorded as the nameless writer.
void WriteParagraphMarkChanges(PWXML& xml, const PWFontDesc& format, PWWriterMarkupTable& markup,
                               const PWChangeTracker& tracker);

} // namespace PWXMLFontAttributes

/// The same attributes on a child named "FontSpec". Without one, reading changes nothing.
void ReadFontSpecElement(PWXML& xml, PWFontDesc& format);
void WriteFontSpecElement(PWXML& xml, const PWFontDesc& format, const PWXMLPageColors& implied = {});
/// Takes over what is valid, but for tracked changes.
void ApplyFontDesc(PWFontSpec& spec, const PWFontDesc& format);
