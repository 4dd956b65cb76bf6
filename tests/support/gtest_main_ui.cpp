#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

namespace {
// Every window and dialog a test opens must fit a 1366 × 768 office laptop at the size it
// opens with: its frame (a title bar of 30) included.
class KontrolaVelikosti : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow() || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip || w->windowType() == Qt::Desktop)
            return false;
        if (w->width() > 1366 || w->height() + 30 > 768)
            ADD_FAILURE() << "the window " << w->metaObject()->className() << " \""
                          << w->objectName().toStdString() << "\" opens " << w->width() << " x "
                          << w->height() << ", more than a 1366 x 768 screen holds";
        return false;
    }
};
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    KontrolaVelikosti kontrola;
    app.installEventFilter(&kontrola);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
