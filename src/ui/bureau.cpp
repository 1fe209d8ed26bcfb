#include "ui/bureau.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Les ressources d'une bibliothèque statique s'enregistrent à la main, hors de tout espace de noms.
static void EnregistrerRessources() { Q_INIT_RESOURCE(bureau); }

namespace krt {

bool InstallerTraductions(QCoreApplication& application) {
    // Une seule traduction pour tout le processus, gardée jusqu'à sa fin.
    static QTranslator* traduction = nullptr;
    if (traduction) return true;
    auto* t = new QTranslator(&application);
    if (!t->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduction = t;
    return true;
}

QIcon IconeBureau() {
    // Avec le greffon d'images SVG de Qt, l'icône se rend à chaque taille demandée.
    static const bool enregistrees = (EnregistrerRessources(), true);
    (void)enregistrees;
    return QIcon(QStringLiteral(":/krt/krt-arbitre.svg"));
}

}  // namespace krt
