#include <QApplication>
#include <gtest/gtest.h>

// A Qt application object exists for every test program, so code that draws
// with QPainter, measures text or uses timers behaves as in the product.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
