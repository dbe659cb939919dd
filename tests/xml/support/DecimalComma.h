#pragma once

#include <clocale>
#include <locale>

/// For the length of a scope, numbers are written with a comma: by streams, and by C where that locale is installed.
class [[nodiscard]] DecimalComma {
public:
    DecimalComma() { std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); }
    DecimalComma(const DecimalComma&) = delete;
    DecimalComma& operator=(const DecimalComma&) = delete;
    ~DecimalComma() { std::locale::global(mFormer); }

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };

    // The locale owns the facet.
    std::locale mFormer = std::locale::global(std::locale(std::locale::classic(), new Comma));
};
