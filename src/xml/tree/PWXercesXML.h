#pragma once

#include <string>
#include <string_view>

class PWXML;
struct PWXMLNode;

/// Turns bytes into trees and back, with Xerces-C. Nothing else in the program knows that library.
namespace PWXercesXML {

/// Far more than any document needs, and few enough for readers to recurse.
inline constexpr int kMaxDepth = 200;

/// How Parse reads a document without a schema.
enum class Scanner {
    /// For well-formedness alone: no document type, and no element of more than a hundred attributes.
    WellFormedness,
    /// In full, where an element has so many attributes that the other scanner's check for a repeated one would take
    /// time in the square of their number.
    Full,
    /// In full, with the limit on expanding entities: where the document may declare a type and entities.
    FullWithEntityLimit,
};
[[nodiscard]] Scanner ChooseScanner(std::string_view bytes);

/// Fills a tree that has no document. Refuses what is not well formed, nests deeper than `kMaxDepth` or multiplies
/// itself through entities. No other file is ever read: an external entity is empty.
[[nodiscard]] bool Parse(std::string_view bytes, PWXML& tree, bool showsErrors = false);
/// The line and the nature of the first mistake in bytes that are not well formed; empty for any others.
[[nodiscard]] std::string DescribeFault(std::string_view bytes);
/// The same bounds, with namespaces and the schema processed. Problems go to standard output; a warning counts as one.
[[nodiscard]] bool ValidateAgainstSchema(std::string_view bytes, const std::string& schemaLocation);
/// A UTF-8 document with its declaration. A failure throws; the text is never partial.
[[nodiscard]] std::string Serialize(const PWXMLNode& root);

} // namespace PWXercesXML
