#include "platform/qt/fonts/PXLanguageUtils.h"

#include "platform/graphics/PWGraphicsFactory.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>
#include <utility>

InputLanguage PXLanguageUtils::GetInputLanguage() const {
    static constexpr std::pair<QLocale::Language, InputLanguage> kLanguages[] = {
        {QLocale::Chinese, InputLanguage::Chinese}, {QLocale::Czech, InputLanguage::Czech},
        {QLocale::English, InputLanguage::English}, {QLocale::C, InputLanguage::English},
        {QLocale::Polish, InputLanguage::Polish},   {QLocale::Portuguese, InputLanguage::Portuguese},
        {QLocale::Russian, InputLanguage::Russian}, {QLocale::Turkish, InputLanguage::Turkish},
        {QLocale::Hindi, InputLanguage::Hindi},     {QLocale::Tamil, InputLanguage::Tamil}};
    const QLocale::Language keyboard = QGuiApplication::inputMethod()->locale().language();
    for (const auto& [language, ours] : kLanguages) {
        if (language == keyboard)
            return ours;
    }
    return InputLanguage::Other;
}

bool PXLanguageUtils::FontHasGlyph(const std::string& family, char32_t character) {
    return PWGraphicsFactory::Get().GetFont(PWFontRequest{family})->HasGlyph(character);
}
