// Tests de fenêtres : Qt hors écran, sauf si l'environnement en décide autrement.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include "ui/bureau.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Des réglages de Qt neufs, effacés à la fin (dernier dossier du dialogue de fichiers...) :
    // les tests n'écrivent pas dans ceux de l'utilisateur, et deux rendus des captures donnent
    // les mêmes images quoi qu'aient laissé les lancements précédents.
    const QTemporaryDir reglages;
    if (reglages.isValid()) qputenv("XDG_CONFIG_HOME", reglages.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    // Les textes de Qt en français, comme dans le programme.
    krt::InstallerTraductions(application);
    return RUN_ALL_TESTS();
}
