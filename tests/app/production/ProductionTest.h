#pragma once

#include "document/PWSPDocument.h"
#include "script/text/PWSPText.h"
#include "tests/app/support/AppTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

/// The application, with ways to work a dialog as its user does.
class ProductionTest : public AppTest {
protected:
    PWSPText& Text() { return *Document().GetScriptText(); }

    int OffsetOf(std::u16string_view words) {
        return static_cast<int>(Text().GetWideText(Text().GetWholeRange()).find(words));
    }
    void PutCaret(int offset) { Text().SetEngineSelection(PWRangeSpec(offset)); }

    /// The control with that accessible name, or the button with those words.
    template <class Control>
    static Control& Find(const QWidget& window, const QString& name) {
        for (Control* control : window.findChildren<Control*>()) {
            if (control->accessibleName() == name || control->property("text").toString().remove('&') == name)
                return *control;
        }
        throw std::runtime_error("There is no control " + name.toStdString());
    }
    static void Click(const QWidget& window, const QString& name) { Find<QAbstractButton>(window, name).click(); }

    /// Has `work` fill in and end the modal dialog that is about to open.
    static void OnNextDialog(const std::function<void(QDialog&)>& work) {
        QTimer::singleShot(0, [work] { work(dynamic_cast<QDialog&>(*QApplication::activeModalWidget())); });
    }
};
