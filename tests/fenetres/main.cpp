// Tests de fenêtres : Qt hors écran, sauf si l'environnement en décide autrement.
#include <gtest/gtest.h>
#include <QApplication>

#include "ui/bureau.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // Les textes de Qt en français, comme dans le programme.
    krt::InstallerTraductions(application);
    return RUN_ALL_TESTS();
}
