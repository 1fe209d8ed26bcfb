#include <QApplication>

#include "app/menuprincipal.h"
#include "ui/bureau.h"
#include "ui/dialogues.h"
#include "ui/plateforme_linux.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("KRT Arbitre"));
    QApplication::setApplicationName(QStringLiteral("KRT Arbitre"));
    QApplication::setWindowIcon(krt::IconeBureau());
    // Sans les traductions de Qt installées, le bureau démarre avec les textes anglais de Qt.
    krt::InstallerTraductions(application);
    krt::TDialoguesQt dialogues;
    krt::TServicesLinux plateforme;
    krt::TMenuPrincipal fenetre(dialogues, plateforme);
    fenetre.showMaximized();
    return QApplication::exec();
}
