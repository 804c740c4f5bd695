#include <QApplication>

#include <gtest/gtest.h>

// Widgets need an application object before any test builds a window.
int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
