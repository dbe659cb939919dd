#pragma once

#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWValueBase.h"

#include <stdexcept>

namespace attributes {

/// What a new value of a type holds.
template <typename T>
[[nodiscard]] T InitialValue() {
    return {};
}
template <>
inline double InitialValue() {
    return -1.0;
}
template <>
inline PWColor InitialValue() {
    return PWColor::kUnset;
}
/// Empty texts in Arial. These are defined in the folders that hold their classes.
template <>
std::shared_ptr<PWStyledText> InitialValue();
template <>
std::shared_ptr<PWSPScrapText> InitialValue();

// The text forms. A number that does not parse reads as 0; an identifier that does not stays as it was.
[[nodiscard]] std::string ToText(bool value);
[[nodiscard]] std::string ToText(int value);
[[nodiscard]] std::string ToText(double value);
[[nodiscard]] std::string ToText(const std::string& value);
[[nodiscard]] std::string ToText(const PWUUID& value);
/// The plain text of the scrap.
[[nodiscard]] std::string ToText(const std::shared_ptr<PWSPScrapText>& value);
void FromText(const std::string& text, bool& value);
void FromText(const std::string& text, int& value);
void FromText(const std::string& text, double& value);
void FromText(const std::string& text, std::string& value);
void FromText(const std::string& text, PWUUID& value);

} // namespace attributes

/// The value of one attribute of one item. It announces every Set, even of the value that it already holds.
/// A type without a text form reads as "" and ignores texts; lists and list items refuse with std::domain_error.
template <typename T>
class PWAttributeValue : public PWValueBase {
public:
    [[nodiscard]] const T& Get() const { return mValue; }
    void Set(T value) {
        AssignValue(std::move(value));
        NotifyChanged();
    }
    /// Tells nobody.
    void AssignValue(T value) {
        mValue = std::move(value);
        NoteWrite();
        if constexpr (kNamesItems)
            NoteLinkWrite();
    }
    /// Whether a value of this type names other items, so that writing it is counted as a link write as well.
    static constexpr bool kNamesItems =
        std::is_same_v<T, std::list<PWUUID>> || std::is_same_v<T, std::shared_ptr<PWListItem>>;

    [[nodiscard]] std::string GetAsString() const override {
        CheckTextIsAllowed();
        if constexpr (requires { attributes::ToText(mValue); })
            return attributes::ToText(mValue);
        else
            return {};
    }

    PWAttributeValue& SetFromString([[maybe_unused]] const std::string& text) override {
        CheckTextIsAllowed();
        if constexpr (requires { attributes::FromText(text, mValue); }) {
            attributes::FromText(text, mValue);
            NoteWrite();
            NotifyChanged();
        }
        return *this;
    }

private:
    static void CheckTextIsAllowed() {
        if constexpr (std::is_same_v<T, std::list<PWUUID>> || std::is_same_v<T, std::shared_ptr<PWListItem>>)
            throw std::domain_error("NOT IMPLEMENTED");
    }

    T mValue = attributes::InitialValue<T>();
};

namespace pw {

/// A position in pages counted from 0, as a page number and eighths: 2.5 gives "3½".
[[nodiscard]] std::string FormatPagePosition(double pages);
/// Empty when the value is gone or holds no position.
[[nodiscard]] std::string GetPagePositionString(const std::weak_ptr<PWAttributeValue<double>>& value);

} // namespace pw
