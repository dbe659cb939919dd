#pragma once

#include "views/controls/PXAppearance.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>
#include <gtest/gtest.h>

/// The program's own style and colours for the length of a test, and what there was before afterwards.
class ProgramLook : public testing::Test {
protected:
    ProgramLook() { PXAppearance::Apply(); }
    ~ProgramLook() override {
        QApplication::setStyle(mStyleName);
        QApplication::setPalette(mPalette);
        QIcon::setThemeSearchPaths(mIconFolders);
        QIcon::setFallbackThemeName(mFallbackIcons);
        QIcon::setThemeName(mIcons);
    }

private:
    QString mStyleName = QApplication::style()->name();
    QPalette mPalette = QApplication::palette();
    QStringList mIconFolders = QIcon::themeSearchPaths();
    QString mFallbackIcons = QIcon::fallbackThemeName();
    QString mIcons = QIcon::themeName();
};
