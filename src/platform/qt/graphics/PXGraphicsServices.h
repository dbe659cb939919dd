#pragma once

/// Installs Qt's graphics and fonts, and tells the core of the font families, the desktop's colours and
/// the keyboard. It needs a QGuiApplication, which must outlive the services, but no display.
void InstallGraphicsServices();
